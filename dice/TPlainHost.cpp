/*
 * Counts or stores what a run reports and calls the matching hook where one is set.
 */
#include "TPlainHost.h"

void TPlainHost::StatusChanged(const TRunState& run) {
  if (OnStatus) OnStatus(run);
}

void TPlainHost::SolutionAdded(const TSolutions& list, std::int64_t index) {
  ++Solutions;
  if (OnSolution) OnSolution(list, index);
}

void TPlainHost::StartDieChanged(const std::string& text) {
  Fields.StartDie = text;
  ++StartDieWrites;
}

void TPlainHost::RunChanged(TRunChange change) {
  // A stop request leaves Busy as it is, since the run has yet to end.
  if (change != TRunChange::StopRequested) Busy = change == TRunChange::Started;
}

void TPlainHost::Yield() {
  ++Yields;
  if (OnYield) OnYield(Yields);
}
