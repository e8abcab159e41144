/*
 * Stores the number of an arriving SIGINT or SIGTERM in a static atomic, and keeps the previous
 * actions for the destructor to put back.
 */
#include "TStopSignals.h"

std::atomic<int> TStopSignals::Caught{0};

void TStopSignals::OnSignal(int signal) {
  Caught.store(signal);
}

TStopSignals::TStopSignals() {
  static_assert(std::atomic<int>::is_always_lock_free);
  Caught.store(0);
  struct sigaction action = {};
  action.sa_handler = OnSignal;
  sigemptyset(&action.sa_mask);
  sigaction(SIGINT, &action, &OldInt);
  sigaction(SIGTERM, &action, &OldTerm);
}

TStopSignals::~TStopSignals() {
  sigaction(SIGINT, &OldInt, nullptr);
  sigaction(SIGTERM, &OldTerm, nullptr);
}
