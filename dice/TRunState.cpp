/*
 * Keeps the status lines of a run and lets the host draw them. Edits only change the lines and
 * note that they did; Show hands them over and then resets the mark, so several edits can share
 * one drawing.
 */
#include "TRunState.h"

#include "SystemMemory.h"
#include "TSolutions.h"

#include <cassert>

void TRunState::Clear() {
  Status.clear();
  IsReshaped = true;
  ++Changes;
}

void TRunState::Append(std::string line) {
  Status.push_back(std::move(line));
  IsReshaped = true;
  ++Changes;
}

void TRunState::Replace(std::size_t index, std::string line) {
  assert(index < Status.size());
  Status[index] = std::move(line);
  // The last line may change without setting the mark: of three lines, replacing index 2 leaves it
  // as it was.
  if (index + 1 != Status.size()) IsReshaped = true;
  ++Changes;
}

void TRunState::Show() {
  Host.StatusChanged(*this);
  IsReshaped = false;
}

void TRunState::ShowStart(const std::string& dieText) {
  std::string line = "Checking from " + dieText;
  if (Status.empty())
    Append(std::move(line));
  else
    Replace(Status.size() - 1, std::move(line));
  ++Starts;
  Show();
}

void TRunState::Begin() {
  Starts = 0;
  CurrentPhase = TRunPhase::Nodes;
}

void TRunState::StopListFull(const TSolutions& list) {
  Append("Search stopped: the list of solutions is full: " + std::to_string(list.Count()) +
         " solutions use " + MemorySizeText(list.MemoryBytes()) +
         MemoryLimitText(list.RefusedBy()));
  StopFlag = 1;
  Show();
}
