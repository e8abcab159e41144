/*
 * Packs a pair table's beats into bit rows, stored both ways round.
 */
#include "BeatRows.h"

#include "CheckDice.h"

// W rounds up: 67 dice take (67 + 63) / 64 = 2 words.
TBeatRows::TBeatRows(const TPairTable& table) : N(table.N), W((table.N + 63) / 64) {
  BeatsBits.assign(static_cast<std::size_t>(N) * W, 0);
  BeatenBits.assign(static_cast<std::size_t>(N) * W, 0);
  AllBits.assign(static_cast<std::size_t>(W), 0);
  for (int a = 0; a < N; ++a) {
    AllBits[static_cast<std::size_t>(a >> 6)] |= std::uint64_t{1} << (a & 63);
    for (int b = 0; b < N; ++b) {
      if (a == b || !table.BeatsAt(a, b)) continue;
      // For b = 70: word 1, bit 6.
      BeatsBits[Offset(a) + static_cast<std::size_t>(b >> 6)] |= std::uint64_t{1} << (b & 63);
      BeatenBits[Offset(b) + static_cast<std::size_t>(a >> 6)] |= std::uint64_t{1} << (a & 63);
    }
  }
}
