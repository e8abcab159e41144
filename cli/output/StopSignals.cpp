/*
 * Records the first SIGINT or SIGTERM in Arrived for the tool to poll. Later signals leave it
 * unchanged until ClearStopSignal, so the exit code names the first.
 */
#include "StopSignals.h"

#include <csignal>

namespace {

volatile std::sig_atomic_t Arrived = 0;

void OnStopSignal(int signal) {
  if (Arrived == 0) Arrived = signal;
}

}  // namespace

void InstallStopSignals() {
  struct sigaction action = {};
  action.sa_handler = OnStopSignal;
  action.sa_flags = SA_RESTART;
  sigemptyset(&action.sa_mask);
  sigaction(SIGINT, &action, nullptr);
  sigaction(SIGTERM, &action, nullptr);
}

int StopSignal() {
  return Arrived;
}

int StopExitCode() {
  return Arrived != 0 ? 128 + Arrived : 0;
}

void ClearStopSignal() {
  Arrived = 0;
}
