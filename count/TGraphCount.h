// Counting closed chains on the dice themselves, for questions with few
// dice: every die is built, the beats relation is kept as rows (the dice a
// die beats) and columns (the dice that beat it) of bits, and chains of 3 or
// 4 different dice are counted by popcounts of a row against a column (of 5
// by FiveChains, of 6 by SixChains where no die beats one that beats it). The cost is dice^2 pair
// checks and about dice^3 / 64 word operations (times the bits of a count of paths for 5), whatever
// the faces, values and rule, so it wins where the table of states is large and the dice are few (a
// face sum leaves few).
#pragma once

#include <atomic>
#include <cstdint>
#include <optional>
#include <vector>

#include "BeatRule.h"
#include "U128.h"

class TWorkerPool;

// Every die of `faces` sorted faces with values 1..maxFace whose faces add
// up to faceSum (0: any sum), faces one die after another; false (and `dice`
// cut short) when there are more than `limit`.
bool ListDice(int faces, std::uint64_t maxFace, std::uint64_t faceSum, std::size_t limit,
              std::vector<std::int32_t>& dice);

// The work of a graph count of `dice` dice in sets of `set` in the units
// `done` counts.
double GraphWork(std::uint64_t dice, int faces, int set);
// Its memory: the rows and columns of bits, for 5 and 6 also the paths of
// two steps and their bit planes.
std::uint64_t GraphBytes(std::uint64_t dice, int set);

// The share of ordered pairs of `dice` in which the first beats the second,
// from a fixed sample of pairs: the count of three looks at the pairs that beat.
double SampledBeatsShare(int faces, const std::vector<std::int32_t>& dice, const TBeatRule& rule);

// The time of a graph count on `threads` threads, from the speeds of its
// parts measured with count_bench (see the README).
double GraphSeconds(std::uint64_t dice, int faces, int set, double beatsShare, unsigned threads);

// The closed chains of `set` (3 to 6; 6 only where no die beats itself or
// one that beats it) different dice, each cyclic order
// once, among `dice` (as ListDice gives them) under `rule`; nothing when
// `stop` turned nonzero. Dice that beat each other both ways (or themselves)
// are allowed: only chains of different dice are counted.
std::optional<TU128> GraphChains(int faces, const std::vector<std::int32_t>& dice,
                                 const TBeatRule& rule, int set, TWorkerPool& pool,
                                 const std::atomic<int>& stop, std::atomic<std::uint64_t>& done);
