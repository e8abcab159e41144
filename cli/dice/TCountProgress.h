// The progress bar of a long count on standard error: shown once the count
// has run for a second, redrawn ten times a second from a thread of its own,
// wiped before anything else is written.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <iosfwd>
#include <mutex>
#include <string>
#include <thread>

class TCountProgress {
 public:
  // total: the work the count will do; size: what it works on ("152605
  // states", "6188 dice"); estimate: its time in seconds, told until the
  // first work is done.
  TCountProgress(std::ostream& err, double total, std::string size, double estimate,
                 const std::atomic<std::uint64_t>& done);
  ~TCountProgress();  // Finish()
  TCountProgress(const TCountProgress&) = delete;
  TCountProgress& operator=(const TCountProgress&) = delete;

  // Stops the thread and wipes the bar if one was drawn.
  void Finish();

  // "[##########----------]  50 %  152605 states  310.2 M additions/s  4 s left":
  // the share of the work done, the size, the rate of the work (per second,
  // over the last seconds) and the time left at that rate (the estimate less
  // the time gone while nothing is done).
  static std::string Line(double total, const std::string& size, double estimate,
                          std::uint64_t done, double rate, double seconds);

 private:
  void Loop();

  std::ostream& Err;
  const double Total;
  const std::string Size;
  const double Estimate;
  const std::atomic<std::uint64_t>& Done;
  std::mutex Mutex;
  std::condition_variable Wake;
  bool Quit = false, Drawn = false;
  std::thread Thread;
};
