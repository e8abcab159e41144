/*
 * Spreads the indices of a loop over threads that live as long as the pool, with the calling
 * thread as worker 0. ParallelFor stores the job under Mutex, raises Generation and wakes the
 * workers; they and the caller then draw indices one by one in RunShare until none is left or a
 * call has thrown. There is room for one job only, so a second ParallelFor must wait until the
 * first has returned.
 */
#include "TWorkerPool.h"

#include "SystemCpus.h"

#include <algorithm>
#include <exception>
#include <system_error>
#include <utility>

TWorkerPool::TWorkerPool(unsigned threads) {
  // One thread needs no look at the system's files.
  const unsigned cpus = threads == 1 ? 1 : UsableCpuCount();
  threads = threads == 0 ? cpus : std::min(threads, cpus);
  Workers.reserve(threads);
  for (unsigned i = 1; i < threads; ++i) {
    // A thread the system cannot make (its stack does not fit a memory
    // limit, too many processes): the pool works with those it has, down to
    // the calling thread alone.
    try {
      Workers.emplace_back([this, i] { WorkerLoop(i); });
    } catch (const std::system_error&) {
      break;
    }
  }
}

TWorkerPool::~TWorkerPool() {
  {
    std::lock_guard<std::mutex> lock(Mutex);
    Quit = true;
  }
  Wake.notify_all();
  for (std::thread& t : Workers) t.join();
}

void TWorkerPool::RunShare(unsigned worker) {
  for (;;) {
    std::int64_t i;
    {
      std::lock_guard<std::mutex> lock(Mutex);
      if (Next >= End || Error) return;
      i = Next++;
    }
    try {
      (*Job)(i, worker);
    } catch (...) {
      std::lock_guard<std::mutex> lock(Mutex);
      if (!Error) Error = std::current_exception();
    }
  }
}

void TWorkerPool::WorkerLoop(unsigned index) {
  std::uint64_t seen = 0;
  for (;;) {
    {
      std::unique_lock<std::mutex> lock(Mutex);
      // Comparing generations keeps a worker that has finished its share from joining the same job
      // twice, and lets one that was not yet waiting at the notify still find the job.
      Wake.wait(lock, [&] { return Quit || Generation != seen; });
      if (Quit) return;
      seen = Generation;
    }
    RunShare(index);
    {
      std::lock_guard<std::mutex> lock(Mutex);
      --Busy;
    }
    Done.notify_all();
  }
}

void TWorkerPool::ParallelFor(std::int64_t begin, std::int64_t end,
                              const std::function<void(std::int64_t, unsigned)>& fn) {
  if (begin >= end) return;
  if (Workers.empty() || end - begin == 1) {
    for (std::int64_t i = begin; i < end; ++i) fn(i, 0);
    return;
  }
  {
    std::lock_guard<std::mutex> lock(Mutex);
    Job = &fn;
    Next = begin;
    End = end;
    Error = nullptr;
    // Every worker is counted, even one that will find no index left. Waiting for zero therefore
    // ensures that none still uses fn or the shared state when ParallelFor returns.
    Busy = static_cast<unsigned>(Workers.size());
    ++Generation;
  }
  Wake.notify_all();
  RunShare(0);
  std::unique_lock<std::mutex> lock(Mutex);
  Done.wait(lock, [&] { return Busy == 0; });
  Job = nullptr;
  if (Error) std::rethrow_exception(std::exchange(Error, nullptr));
}
