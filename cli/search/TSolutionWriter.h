// The solution lines of kelvane-search on standard output: gathered in one
// buffer and written in large blocks; to a terminal at once, elsewhere also
// when the first line held back has waited a tenth of a second. Every write
// goes through a TOutput, which checks it: after a failure nothing more is
// written, and each call says so.
#pragma once

#include <chrono>
#include <cstdint>
#include <string>

#include "SetRecords.h"

class TOutput;
class TSolutions;

class TSolutionWriter {
 public:
  // out writes to standard output.
  explicit TSolutionWriter(TOutput& out);

  // Each false once a write has failed.
  bool Add(const TSolutions& list, std::int64_t index);
  // How each solution is written: the two text lines, or a JSON or CSV record.
  TResultFormat Format = TResultFormat::Text;
  // Every so many yields of the run (the tool calls it at every 64th):
  // writes out lines that have waited long enough. The clock is read only
  // at every 64th call, as yields come by the million.
  bool Tick();
  // Writes out every line held back.
  bool Flush();

 private:
  TOutput& Out;
  bool AtOnce;  // standard output is a terminal
  std::string Pending;
  std::int64_t Ticks = 0;
  std::chrono::steady_clock::time_point PendingSince{};
};
