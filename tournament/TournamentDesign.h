// Designing a set of dice for a tournament: n dice of F faces each, values
// distinct (a permutation of 1..n*F), die a beating die b (more wins than
// losses) exactly when the tournament says so; with the fewest faces found
// and the lower bound proved.
#pragma once

#include "DiceSet.h"
#include "TTournament.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// What a running design knows, a few times a second.
struct TTournamentProgress {
  int BestFaces = 0;   // the fewest faces of a set found so far, 0 none
  int LowerBound = 1;  // no set with fewer faces exists
  int Trying = 0;      // the face count being searched now
  double Seconds = 0;
};

struct TTournamentRequest {
  TTournament Tournament;
  int Faces = 0;         // find a set with this many faces or prove none; 0: the fewest
  unsigned Threads = 0;  // 0: one per CPU the process may use
  double TimeLimit = 0;  // seconds, 0: none
  const std::atomic<bool>* Cancel = nullptr;  // set from outside: stop with what is known
  std::function<void(const TTournamentProgress&)> Progress;
  std::uint64_t MemoryLimit = 0;  // bytes, 0: what the process may
  // The fewest faces without a TimeLimit: a face count on which annealing
  // finds nothing for this long ends the search (seconds).
  double LevelPatience = 60;
  // Tournaments of at most this many dice also run the exact method, which
  // proves counts impossible; larger ones only anneal.
  int ExactUpTo = 23;
  // Tournaments of at least this many dice search odd counts in block form
  // (TBlockAnneal), the others in the general form; measured in the README.
  int BlockFromDice = 100;
  // Tournaments of at least this many dice (in block form) start with
  // ladders: chains from random orders at spread counts, one cooling each.
  // Below it the warm levels do as well and show a good set sooner (P331
  // in an hour on 4 threads: 49 faces both ways, 53 after 608 s against
  // 1,620 s); at P1163 they stall (193 faces in 45 minutes; ladders: 167).
  int LadderFromDice = 600;
  std::uint64_t Seed = 1;
};

enum class TTournamentEnd { Done, Stopped, TimedOut, NoMemory };

struct TTournamentResult {
  TTournamentEnd End = TTournamentEnd::Done;
  // The set found: Tournament.Count() dice named by their indices, each of
  // Faces faces; empty when none was found (a fixed Faces proved impossible,
  // or stopped first).
  TDiceSet Set;
  int Faces = 0;
  int LowerBound = 1;       // proved: no set has fewer faces
  bool Optimal = false;     // Faces == LowerBound, proved
  bool Impossible = false;  // a fixed Faces: proved that no set has it
  double Seconds = 0;
  std::string Method;  // how the set was found and the bound proved
  unsigned Threads = 0;
  std::string Status;  // one line for the window and the command
};

// The fewest faces (Faces 0) or a set of the given faces: a direct
// construction first (TournamentCover.h), then annealing downward from it,
// the exact method beside it for small tournaments; every set returned has
// passed RealizesTournament.
TTournamentResult DesignTournament(const TTournamentRequest& request);

// The first construction: a pair of orders for every pair of dice (the
// winner just above the loser in both, the other dice in one order and its
// reverse), so each pair is decided by exactly its own two orders; n(n - 1)
// faces. The benchmarks' baseline.
std::vector<std::vector<int>> PairsOfOrders(const TTournament& t);

// The set in block form: F orders of the n dice (orders[j][r] is the die of
// rank r in order j, lowest first) give die a the faces j * n + rank_j(a) + 1.
// A face of a higher block beats every face of a lower one, so a beats b
// exactly when a outranks b in more orders than b outranks a.
TDiceSet BlockFormSet(const std::vector<std::vector<int>>& orders);

// Whether the set realizes the tournament: same count of dice, and for every
// pair, a beats b (more wins than losses) exactly when the tournament says so.
// Counts pairs exactly by merging sorted faces. On failure `why` names the pair.
bool RealizesTournament(const TDiceSet& set, const TTournament& t, std::string& why);
