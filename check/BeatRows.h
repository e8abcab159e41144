// The beats relation of a set as rows of bits, 64 dice a word: for each die
// the dice it beats and the dice that beat it. What the players' game and
// the symmetry test read; ANDs and ORs of rows answer whole questions about
// many dice at once.
#pragma once

#include <cstdint>
#include <vector>

struct TPairTable;

class TBeatRows {
 public:
  TBeatRows() = default;
  // From a table's beats; a die's own cell never counts.
  explicit TBeatRows(const TPairTable& table);

  int Count() const { return N; }
  int Words() const { return W; }
  // Bit b of row a: a beats b.
  const std::uint64_t* Beats(int a) const { return &BeatsBits[Offset(a)]; }
  // Bit b of row a: b beats a.
  const std::uint64_t* BeatenBy(int a) const { return &BeatenBits[Offset(a)]; }
  bool At(int a, int b) const { return (Beats(a)[b >> 6] >> (b & 63) & 1u) != 0; }
  // Every die's bit set, the padding of the last word clear.
  const std::vector<std::uint64_t>& All() const { return AllBits; }

 private:
  std::size_t Offset(int a) const { return static_cast<std::size_t>(a) * W; }
  int N = 0;
  int W = 0;
  std::vector<std::uint64_t> BeatsBits, BeatenBits, AllBits;
};
