// The check of one set of dice: every ordered pair counted exactly, who
// beats whom under a rule, the cycles, the best answer to each die, the same
// for sums of several throws, and the games of several players. One result
// object; the text, the JSON, the DOT picture and the window all read it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "BeatRule.h"
#include "DiceSet.h"
#include "PairCounts.h"

inline constexpr int kMaxSumCopies = 8;
inline constexpr std::size_t kDefaultCycleListLimit = 1000;

struct TCheckOptions {
  TBeatRule Rule;  // more wins than losses unless told otherwise
  // The k of the sums to check besides one die each, each 2 to kMaxSumCopies.
  std::vector<int> SumCopies = {2, 3};
  // The numbers of players to check, each 2 to n - 1; empty: every one.
  std::vector<int> Players;
  std::size_t CycleListLimit = kDefaultCycleListLimit;
};

// Every ordered pair of the set for one k: Cells[a * n + b] is a against b
// (the diagonal, a die against itself, included), Beats likewise.
struct TPairTable {
  int K = 1;
  int N = 0;
  std::vector<TPairCounts> Cells;
  std::vector<bool> Beats;
  const TPairCounts& At(int a, int b) const { return Cells[static_cast<std::size_t>(a) * N + b]; }
  bool BeatsAt(int a, int b) const { return Beats[static_cast<std::size_t>(a) * N + b]; }
};

struct TCycle {
  std::vector<int> Dice;  // from the first die in the set's order
  int WeakestLink = 0;    // the link from Dice[WeakestLink] to the die after it
  TPairCounts Weakest;    // that link's counts
};

// What became of a link a > b of one die each when both throw k copies.
enum class TLinkFate : std::uint8_t {
  Holds,     // a still beats b
  Reverses,  // b beats a
  Ties,      // wins and losses are equal
  Lapses,    // neither beats the other, without a tie (a rule stricter than more wins)
};

struct TLinkChange {
  int A = 0;
  int B = 0;
  TLinkFate Fate = TLinkFate::Holds;
};

struct TSumReport {
  TPairTable Table;
  std::vector<TLinkChange> Links;  // every link of one die each, in table order
};

// The dice that beat one die, strongest first (ties in the set's order); the
// first is the best answer to an opponent who takes the die.
struct TAnswerRow {
  int Die = 0;
  std::vector<int> BeatenBy;
};

// m players: the opponents take m - 1 dice; Ok when every such choice
// leaves a die that beats each of them. Counterexample: the first choice in
// the set's order that leaves none.
struct TPlayersCheck {
  int M = 0;
  bool Ok = true;
  std::vector<int> Counterexample;
};

struct TCheckResult {
  // Why the check was refused; when it is not empty, nothing else is filled in.
  std::string Problem;
  TDiceSet Set;
  TBeatRule Rule;
  TPairTable Pairs;  // one die each
  std::vector<TCycle> Cycles;
  std::vector<std::uint64_t> CycleCounts;  // by length, as TCycleSearchResult
  std::uint64_t CycleTotal = 0;
  bool AllCyclesListed = true;
  bool CycleThroughEveryDie = false;
  std::vector<TAnswerRow> Answers;
  std::vector<TSumReport> Sums;
  std::vector<TPlayersCheck> Players;
  int Count() const { return Set.Count(); }
};

// Why the set or the options cannot be checked; empty when they can. Sums
// are refused where the pairs of throws of two dice could pass a 64-bit count.
std::string CheckProblem(const TDiceSet& set, const TCheckOptions& options);

// The whole check, in exact integer arithmetic.
TCheckResult CheckDice(const TDiceSet& set, const TCheckOptions& options);

// "holds", "reverses", "ties", "lapses".
const char* LinkFateName(TLinkFate fate);

// The cycle the picture draws in its own colour: the first listed, which is
// a longest one; null when there is none.
const TCycle* LongestCycle(const TCheckResult& result);
// Whether the link a > b is one of the cycle's.
bool CycleHasLink(const TCycle& cycle, int a, int b);
