// The program's pseudo-random generator of whole numbers 0 to n - 1. Every
// card made re-seeds the program-wide instance from the clock; the card sheet
// draws its backs from it. Tests seed it with a number to repeat a draw.
#pragma once

#include <cstdint>

class TRandom {
 public:
  explicit TRandom(std::uint32_t seed = 0) : state_(seed) {}

  // Seeds from the local clock: milliseconds since midnight.
  void SeedFromClock();
  void Seed(std::uint32_t seed) { state_ = seed; }
  std::uint32_t State() const { return state_; }

  // A whole number uniformly distributed over 0 .. n - 1 (up to the generator's
  // 32-bit resolution); 0 when n is 0 or less.
  int Next(int n);

 private:
  std::uint32_t NextWord();

  std::uint32_t state_;
};

// The one instance the program uses.
TRandom& ProgramRandom();
