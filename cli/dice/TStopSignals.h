// SIGINT and SIGTERM turned into a stop flag for as long as the object
// lives; the handlers before it come back afterwards.
#pragma once

#include <atomic>
#include <csignal>

class TStopSignals {
 public:
  TStopSignals();
  ~TStopSignals();
  TStopSignals(const TStopSignals&) = delete;
  TStopSignals& operator=(const TStopSignals&) = delete;

  // 0 until a signal came, then its number. Lock-free, so the handler may set it.
  static const std::atomic<int>& Flag() { return Caught; }
  // 130 for SIGINT, 143 for SIGTERM: what a shell reports for a process the signal ended.
  static int ExitStatus(int signal) { return 128 + signal; }

 private:
  static void OnSignal(int signal);
  static std::atomic<int> Caught;
  struct sigaction OldInt = {}, OldTerm = {};
};
