/*
 * Draws a one-line progress bar from a background thread that samples a counter advanced
 * elsewhere. Loop waits on the condition variable between redraws and formats each one with Line;
 * Finish sets Quit, wakes the thread, joins it and then wipes the line. Quit changes under the
 * mutex, and Finish reads Drawn after the join, when no thread can change it.
 */
#include "TCountProgress.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <deque>
#include <ostream>
#include <utility>

// Thread is the last member declared, so everything Loop reads is built before it starts.
TCountProgress::TCountProgress(std::ostream& err, double total, std::string size, double estimate,
                               const std::atomic<std::uint64_t>& done)
    : Err(err), Total(total), Size(std::move(size)), Estimate(estimate), Done(done), Thread([this] {
        Loop();
      }) {}

TCountProgress::~TCountProgress() {
  Finish();
}

void TCountProgress::Finish() {
  {
    std::lock_guard<std::mutex> lock(Mutex);
    // The destructor's call after an explicit Finish returns here, since a thread can be joined
    // only once.
    if (Quit) return;
    Quit = true;
  }
  Wake.notify_all();
  Thread.join();
  if (Drawn) Err << "\r\033[K" << std::flush;
}

std::string TCountProgress::Line(double total, const std::string& size, double estimate,
                                 std::uint64_t done, double rate, double seconds) {
  // The cap at 1 keeps the count of dashes from going negative when done passes total. A share of
  // 0.5 gives 10 of each mark.
  const double share = total > 0 ? std::min(1.0, static_cast<double>(done) / total) : 1.0;
  const int width = 20;
  const int filled = static_cast<int>(share * width);
  std::string bar = "[" + std::string(filled, '#') + std::string(width - filled, '-') + "]";
  const double left =
      rate > 0 ? (total - static_cast<double>(done)) / rate : std::max(1.0, estimate - seconds);
  char text[200];
  std::snprintf(text, sizeof text, "%s %3d %%  %s  %.1f M additions/s  %.0f s left", bar.c_str(),
                static_cast<int>(share * 100), size.c_str(), rate / 1e6, std::max(0.0, left));
  return text;
}

void TCountProgress::Loop() {
  using TClock = std::chrono::steady_clock;
  const TClock::time_point start = TClock::now();
  std::unique_lock<std::mutex> lock(Mutex);
  // Nothing for the first second: most counts are over by then.
  if (Wake.wait_for(lock, std::chrono::seconds(1), [this] { return Quit; })) return;
  // The rate over the last few seconds: the count speeds up once its
  // totals are large enough for every thread, and the time left follows.
  struct TSample {
    double Seconds;
    std::uint64_t Done;
  };
  std::deque<TSample> samples{{0.0, 0}};
  do {
    const double seconds = std::chrono::duration<double>(TClock::now() - start).count();
    const std::uint64_t done = Done.load(std::memory_order_relaxed);
    samples.push_back({seconds, done});
    while (samples.size() > 2 && samples[1].Seconds < seconds - 3.0) samples.pop_front();
    // The front is the last sample older than 3 s, or the start: at 10 s it dates from just before
    // 7 s.
    const TSample& old = samples.front();
    const double rate =
        seconds > old.Seconds ? static_cast<double>(done - old.Done) / (seconds - old.Seconds) : 0;
    Err << "\r" << Line(Total, Size, Estimate, done, rate, seconds) << "\033[K" << std::flush;
    Drawn = true;
  } while (!Wake.wait_for(lock, std::chrono::milliseconds(100), [this] { return Quit; }));
}
