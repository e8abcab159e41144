// Simulated annealing in block form: F orders of the n dice (F odd), die a
// beating die b exactly when a stands above b in a majority of the orders
// (BlockFormSet turns the orders into dice). For every ordered pair the
// count of orders with a above b is kept as a byte, a row per die, so a
// move that carries die x across d others in one order reads and writes
// only x's row and the d cells of the others' rows: exact, in O(d).
//
// The energy is the sum over the tournament's arcs a -> b of how many orders
// a still lacks above b: max(0, (F + 1) / 2 - count[a][b]); 0 is a set.
#pragma once

#include "TTournament.h"
#include "TTournamentAnneal.h"

#include <atomic>
#include <cstdint>
#include <vector>

struct TBlockSchedule {
  double Hot = 0.5;   // temperature at the start of a round, in orders
  double Cold = 0.1;  // at its end; the next round starts hot again
  std::uint64_t MovesPerRound = 1ull << 31;
  // Share of moves that carry a die across more than one other; their
  // lengths are spread evenly on a log scale over 2..Reach.
  double Long = 0.0;
  int Reach = 1;
};

// Orders with at most this many faces fit the byte counts.
inline constexpr int kMaxBlockFaces = 255;

// The energy's change when a die passes another, by [beats][count before].
struct TBlockDeltas {
  explicit TBlockDeltas(int need);
  std::int8_t Up[512], Down[512];
};

class TBlockAnneal {
 public:
  // `faces` odd, 1..kMaxBlockFaces.
  TBlockAnneal(const TTournament& t, int faces);

  // Every order a random permutation of the dice.
  void RandomOrders(TAnnealRandom& random);
  // `faces` orders, each a permutation of the dice, lowest first; counted anew.
  void SetOrders(const std::vector<std::vector<int>>& orders);

  // Anneals until the energy is 0 (true), `stop` is set or `moves` moves were
  // tried. The orders at return are the last ones, not the best seen.
  bool Run(TAnnealRandom& random, const TBlockSchedule& schedule, std::uint64_t moves,
           const std::atomic<bool>& stop);

  long long Energy() const { return Total; }
  // The energy and the counts recounted from the orders, against the ones
  // kept: false when a kept count or the kept energy differs.
  bool CountsExact() const;
  std::vector<std::vector<int>> Orders() const;
  int Faces() const { return F; }

 private:
  void Recount();
  // Carries the die at place i of order k to place j, the dice between
  // moving one place towards i; returns false when rejected (nothing changed).
  bool TryMove(int k, int i, int j, TAnnealRandom& random);

  int N, F, Need;
  TBlockDeltas Deltas;
  std::vector<std::uint8_t> Beats;  // Beats[a * N + b]: the tournament's a -> b
  std::vector<std::uint8_t> Above;  // Above[a * N + b]: orders with a above b
  std::vector<int> Order;           // Order[k * N + r]: the die of rank r in order k
  long long Total = 0;
  std::uint64_t Moves = 0;  // moves tried so far, for the place in the round
  // Acceptance of an energy rise by 1..kAcceptTable, scaled to 2^32, at the
  // temperature now.
  static constexpr int kAcceptTable = 64;
  std::uint64_t Accept[kAcceptTable + 1] = {};
};

// The orders less two: the pair whose removal leaves the fewest arcs short
// at faces - 2 (an arc exactly at a majority is lost when both hold it, one
// a single order short when either does). A warm start for the count below.
std::vector<std::vector<int>> DropTwoOrders(const std::vector<std::vector<int>>& orders,
                                            const TTournament& t);
