// The check of one set of dice: every ordered pair counted exactly, who
// beats whom under a rule, the cycles, the best answer to each die, the same
// for sums of several throws, and the games of several players. One result
// object; the text, the JSON, the DOT picture and the window all read it.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "BeatRule.h"
#include "DiceSet.h"
#include "PairCounts.h"

inline constexpr int kMaxSumCopies = 8;
inline constexpr std::size_t kDefaultCycleListLimit = 1000;

// What the check works out only for sets small enough, each chosen by
// measurement (see the README): past them the result says what it left out.
// Cycles: a dynamic program over the 2^n subsets, whose time doubles with
// each die (16 dice: 13 ms on one core, 20 dice: 0.4 s).
inline constexpr int kMaxCycleDice = 16;
// Sums: n^2 pairs of distributions, each spanning k x (highest - lowest) + 1
// sums, or, for faces far apart, holding only the sums that come up.
inline constexpr int kMaxSumDice = 32;
inline constexpr std::int64_t kMaxSumSpread = 1 << 18;
// Players, when no m was asked: m = 2, 3, ... as long as the opponents'
// choices number at most this.
inline constexpr std::uint64_t kDefaultPlayersChoices = 1 << 20;
// Those m for n dice, 2, 3, ... (a caller may add one of its own to them).
std::vector<int> DefaultPlayers(int n);
// The written reports list pairs one by one (the table, every pair's counts,
// every answer, per-pair JSON objects) up to this many dice; past it they
// give each die's row of the dice it beats.
inline constexpr int kMaxPairListDice = 32;

enum class TPlayersSymmetry : std::uint8_t {
  Auto,    // where one is proved and the choices pass 2^16
  Never,   // every choice is tried
  Always,  // wherever one is proved
};

struct TCheckOptions {
  TBeatRule Rule;  // more wins than losses unless told otherwise
  // The k of the sums to check besides one die each, each 2 to kMaxSumCopies.
  std::vector<int> SumCopies = {2, 3};
  // Whether SumCopies was chosen by the caller: a chosen k whose pairs of
  // throws could pass a 64-bit count is refused, a default one left out.
  bool SumsAsked = true;
  // The numbers of players to check, each 2 to n - 1; empty: every one that
  // kDefaultPlayersChoices allows.
  std::vector<int> Players;
  std::size_t CycleListLimit = kDefaultCycleListLimit;
  // The players' game: threads (0: one per CPU the process may use), a stop
  // polled from each of them, and whether a symmetry may cut the choices.
  unsigned Threads = 0;
  std::function<bool()> Stopped;
  TPlayersSymmetry Symmetry = TPlayersSymmetry::Auto;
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
  bool Stopped = false;       // stopped before it was known; Ok means nothing then
  std::uint64_t Choices = 0;  // the choices there were to try
  // The symmetry that cut them ("i -> i + 1 (mod 67)"), and the dice it
  // fixed in each choice tried (die 0, or dice 0 and 1); empty and 0: none.
  std::string Symmetry;
  int Fixed = 0;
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
  // False when the set has more than kMaxCycleDice dice: no cycle is counted
  // or listed, the counts above stay empty (and so, trivially, every cycle
  // counted is listed). Whether there is a cycle is known for every set, and
  // whether one runs through every die where the relation is a tournament
  // (else EveryDieCycleKnown is false, as a hard question left open).
  bool CyclesCounted = true;
  bool CycleExists = false;
  bool EveryDieCycleKnown = true;
  // What the check left out and why, one line each ("cycles: 67 dice,
  // counted for up to 16"); empty for a set small enough for all of it.
  std::vector<std::string> LeftOut;
  // A players' game was stopped (TCheckOptions::Stopped).
  bool Stopped = false;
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
