// The solution lines of kelvane-search on standard output: gathered in one
// buffer and written in large blocks; to a terminal at once, elsewhere also
// when the first line held back has waited a tenth of a second.
#pragma once

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <string>

class TSolutions;

class TSolutionWriter {
 public:
  explicit TSolutionWriter(std::FILE* out);

  void Add(const TSolutions& list, std::int64_t index);
  // A yield of the run: writes out lines that have waited long enough. The
  // clock is read only every few thousand yields, as they come by the million.
  void Tick();
  // Writes out every line held back.
  void Flush();

 private:
  std::FILE* Out;
  bool AtOnce;  // standard output is a terminal
  std::string Pending;
  std::int64_t Ticks = 0;
  std::chrono::steady_clock::time_point PendingSince{};
};
