#include "TRandom.h"

#include <QTime>

void TRandom::SeedFromClock() {
  Seed(static_cast<std::uint32_t>(QTime::currentTime().msecsSinceStartOfDay()));
}

// A Weyl sequence passed through an avalanche mix: every 32-bit state is
// valid (zero included), and neighbouring seeds give unrelated sequences, which
// matters because clock seeds a few milliseconds apart are common.
std::uint32_t TRandom::NextWord() {
  state_ += 0x9E3779B9u;
  std::uint32_t z = state_;
  z = (z ^ (z >> 16)) * 0x85EBCA6Bu;
  z = (z ^ (z >> 13)) * 0xC2B2AE35u;
  return z ^ (z >> 16);
}

int TRandom::Next(int n) {
  if (n <= 0) return 0;
  // Multiply-shift maps the word onto 0 .. n - 1 without the bias of `%`
  // towards small values that a modulo of a non-power of two would have.
  return static_cast<int>(
      (static_cast<std::uint64_t>(NextWord()) * static_cast<std::uint32_t>(n)) >> 32);
}

TRandom& ProgramRandom() {
  static TRandom random;
  return random;
}
