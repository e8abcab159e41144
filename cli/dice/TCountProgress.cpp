#include "TCountProgress.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ostream>

TCountProgress::TCountProgress(std::ostream& err, double total, std::uint64_t states,
                               const std::atomic<std::uint64_t>& done)
    : Err(err), Total(total), States(states), Done(done), Thread([this] { Loop(); }) {}

TCountProgress::~TCountProgress() {
  Finish();
}

void TCountProgress::Finish() {
  {
    std::lock_guard<std::mutex> lock(Mutex);
    if (Quit) return;
    Quit = true;
  }
  Wake.notify_all();
  Thread.join();
  if (Drawn) Err << "\r\033[K" << std::flush;
}

std::string TCountProgress::Line(double total, std::uint64_t states, std::uint64_t done,
                                 double seconds) {
  const double share = total > 0 ? std::min(1.0, static_cast<double>(done) / total) : 1.0;
  const int width = 20;
  const int filled = static_cast<int>(share * width);
  std::string bar = "[" + std::string(filled, '#') + std::string(width - filled, '-') + "]";
  const double rate = seconds > 0 ? static_cast<double>(done) / seconds : 0.0;
  const double left = rate > 0 ? (total - static_cast<double>(done)) / rate : 0.0;
  char text[160];
  std::snprintf(text, sizeof text, "%s %3d %%  %llu states  %.1f M additions/s  %.0f s left",
                bar.c_str(), static_cast<int>(share * 100), static_cast<unsigned long long>(states),
                rate / 1e6, std::max(0.0, left));
  return text;
}

void TCountProgress::Loop() {
  using TClock = std::chrono::steady_clock;
  const TClock::time_point start = TClock::now();
  std::unique_lock<std::mutex> lock(Mutex);
  // Nothing for the first second: most counts are over by then.
  if (Wake.wait_for(lock, std::chrono::seconds(1), [this] { return Quit; })) return;
  do {
    const double seconds = std::chrono::duration<double>(TClock::now() - start).count();
    Err << "\r" << Line(Total, States, Done.load(std::memory_order_relaxed), seconds) << "\033[K"
        << std::flush;
    Drawn = true;
  } while (!Wake.wait_for(lock, std::chrono::milliseconds(100), [this] { return Quit; }));
}
