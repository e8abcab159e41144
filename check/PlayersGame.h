// The game of m players on a set's beats relation: do every m - 1 dice that
// the opponents may take leave a die that beats each of them? Counted on
// rows of bits; threads share the choices, and a symmetry of the relation,
// where one is proved, leaves only the choices that hold die 0 (and die 1).
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class TBeatRows;
struct TBeatsSymmetry;

struct TPlayersRun {
  unsigned Threads = 1;  // 0: one per CPU the process may use
  // Polled by each thread every few thousand steps (well under a
  // millisecond apart), from those threads: true stops the run.
  std::function<bool()> Stopped;
  // The symmetry to use; null or none: every choice is tried.
  const TBeatsSymmetry* Symmetry = nullptr;
};

struct TPlayersAnswer {
  bool Ok = true;
  bool Stopped = false;  // the run was stopped before it knew; Ok means nothing then
  // The first choice in the set's order (the smallest in lexicographic
  // order) that no die answers; empty when Ok.
  std::vector<int> Counterexample;
  // How many dice the symmetry fixed in each choice (0, 1 or 2), and the
  // choices that were left to try.
  int Fixed = 0;
  std::uint64_t Choices = 0;
};

// m from 2 to n - 1.
TPlayersAnswer PlayersGame(const TBeatRows& rows, int m, const TPlayersRun& run);

// C(n, k), saturated at 2^64 - 1.
std::uint64_t Choose(int n, int k);
