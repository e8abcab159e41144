// The beats relation of a list of dice as rows (the dice a die beats) and
// columns (the dice that beat it) of bits, for the graph counts: built in
// parallel from the dice's faces, read by popcounts of a row against a column.
#pragma once

#include <atomic>
#include <cstdint>
#include <vector>

#include "BeatRule.h"

class TWorkerPool;

class TBeatsGraph {
 public:
  using TWord = std::uint64_t;

  // Every pair of `dice` (faces sorted, one die after another) under `rule`;
  // `done` grows by dice * faces per die. Left empty when `stop` turns nonzero.
  TBeatsGraph(int faces, const std::vector<std::int32_t>& dice, const TBeatRule& rule,
              TWorkerPool& pool, const std::atomic<int>& stop, std::atomic<std::uint64_t>& done);

  static std::uint64_t WordsFor(std::uint64_t dice) { return (dice + 63) / 64; }

  std::uint64_t Dice() const { return N; }
  std::uint64_t Words() const { return W; }
  const TWord* Row(std::uint64_t a) const { return Out.data() + a * W; }
  const TWord* Column(std::uint64_t a) const { return In.data() + a * W; }
  bool Beats(std::uint64_t a, std::uint64_t b) const {
    return ((Row(a)[b / 64] >> (b % 64)) & 1) != 0;
  }

  // The dice b apart from a and c with a > b > c.
  std::uint64_t Between(std::uint64_t a, std::uint64_t c) const;
  // The dice b apart from a that beat a and are beaten by it.
  std::uint64_t BothWays(std::uint64_t a) const;

 private:
  std::uint64_t N, W;
  std::vector<TWord> Out, In;
};

// The ones in a & b over `words` words, with the processor's popcount where it has one.
std::uint64_t AndCount(const TBeatsGraph::TWord* a, const TBeatsGraph::TWord* b,
                       std::uint64_t words);
// The sum over the bits d of `row` of the number whose bit k is bit d of
// plane k (k below `planes`, at most 16), the planes of word w side by side
// at column[w * planes ..]: a row of bits against a column of counts kept
// as bit planes, one popcount per plane and word.
std::uint64_t PlaneSum(const TBeatsGraph::TWord* row, const TBeatsGraph::TWord* column,
                       std::uint64_t words, std::uint64_t planes);
