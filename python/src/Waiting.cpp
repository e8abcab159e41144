/*
 * Runs work on a second thread while the caller wakes at intervals to check Python's signals, with
 * the mutex guarding the done flag and any failure kept until the worker is joined.
 */
#include "Waiting.h"

#include <pybind11/pybind11.h>

#include <chrono>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <thread>

namespace py = pybind11;

namespace kelvane_py {

bool SignalRaised() {
  return PyErr_CheckSignals() != 0;
}

void RunWithoutGil(const std::function<void()>& work, const std::function<void()>& stop) {
  std::mutex lock;
  std::condition_variable ended;
  bool done = false;
  std::exception_ptr failure;
  bool interrupted = false;
  {
    py::gil_scoped_release released;
    std::thread worker([&] {
      try {
        work();
      } catch (...) {
        failure = std::current_exception();
      }
      const std::lock_guard<std::mutex> guard(lock);
      done = true;
      ended.notify_one();
    });
    std::unique_lock<std::mutex> wait(lock);
    while (!done) {
      if (ended.wait_for(wait, std::chrono::milliseconds(kSignalPollMs), [&] { return done; }))
        break;
      // The mutex is released before waiting for the GIL, so the worker can still report its end
      // meanwhile.
      wait.unlock();
      bool raised = false;
      if (!interrupted) {
        const py::gil_scoped_acquire held;
        raised = SignalRaised();
      }
      if (raised) {
        // The error stays set until the work has returned and we throw.
        interrupted = true;
        stop();
      }
      wait.lock();
    }
    wait.unlock();
    worker.join();
  }
  // The GIL is held again here, as the Python error requires. An interrupt takes precedence over
  // whatever the work threw.
  if (interrupted) throw py::error_already_set();
  if (failure) std::rethrow_exception(failure);
}

}  // namespace kelvane_py
