// What a search run holds while it goes and after it: its status lines, its
// stop flag and its progress, with the host that shows them. The start-die
// walk and the every-set walk write through the same state.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "TSearchHost.h"

class TSolutions;

// The phase a run is in: set when the status lines announce it.
enum class TRunPhase { Idle, Nodes, Edges, Walks };

class TRunState {
 public:
  explicit TRunState(TSearchHost& host) : Host(host) {}

  TSearchHost& RunHost() const { return Host; }
  void Yield() const { Host.Yield(); }

  // The stop flag `Tag`: 0 go on, 1 stop by the button or the close, 2 stop
  // by a click into the solutions box. Every loop of a run ends when it is
  // not 0; it changes only inside a yield.
  int Tag() const { return StopFlag; }
  void SetTag(int tag) { StopFlag = tag; }
  bool Going() const { return StopFlag == 0; }

  // The status lines, counted from 0.
  const std::vector<std::string>& Lines() const { return Status; }
  void Clear();
  void Append(std::string line);
  void Replace(std::size_t index, std::string line);
  // Hands the lines to the host to draw at once.
  void Show();
  // Whether more than the last line changed since the last Show.
  bool Reshaped() const { return IsReshaped; }
  // Grows with every change of the lines, shown or not.
  std::uint64_t Version() const { return Changes; }

  // The walk's line for a start die ("Checking from " and its text) in place
  // of the last line, shown at once, and counted.
  void ShowStart(const std::string& dieText);
  // Start dice announced since the run began.
  std::int64_t StartsBegun() const { return Starts; }

  // The solution records would pass the memory left: the run stops with a
  // status line that says so; the solutions found stay.
  void StopListFull(const TSolutions& list);

  TRunPhase Phase() const { return CurrentPhase; }
  void SetPhase(TRunPhase phase) { CurrentPhase = phase; }
  // A new run: no start dice begun, phase 1.
  void Begin();

 private:
  TSearchHost& Host;
  int StopFlag = 0;
  std::vector<std::string> Status;
  bool IsReshaped = false;
  std::uint64_t Changes = 0;
  std::int64_t Starts = 0;
  TRunPhase CurrentPhase = TRunPhase::Idle;
};
