// A small fixed pool of threads for the parts of a run that may use every
// core between two yields. The pool never touches the host: callers yield
// only after ParallelFor has returned.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

class TWorkerPool {
 public:
  // threads = 0: one per CPU the process may use (UsableCpuCount), and never
  // more than those. The calling thread counts as one of them. Threads the
  // system refuses to make are done without.
  explicit TWorkerPool(unsigned threads = 0);
  ~TWorkerPool();
  TWorkerPool(const TWorkerPool&) = delete;
  TWorkerPool& operator=(const TWorkerPool&) = delete;

  unsigned Size() const { return static_cast<unsigned>(Workers.size()) + 1; }

  // Calls fn(i, worker) for every i in [begin, end), worker in [0, Size()),
  // spread over the pool; returns when all calls have returned. An exception
  // thrown by fn is rethrown here after the others have finished.
  void ParallelFor(std::int64_t begin, std::int64_t end,
                   const std::function<void(std::int64_t, unsigned)>& fn);

 private:
  void WorkerLoop(unsigned index);
  void RunShare(unsigned worker);

  std::vector<std::thread> Workers;
  std::mutex Mutex;
  std::condition_variable Wake, Done;
  const std::function<void(std::int64_t, unsigned)>* Job = nullptr;
  std::int64_t Next = 0, End = 0;
  std::uint64_t Generation = 0;
  unsigned Busy = 0;
  bool Quit = false;
  std::exception_ptr Error;
};
