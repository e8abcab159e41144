// Simulated annealing in block form: F orders of the n dice (F odd), die a
// beating die b exactly when a stands above b in a majority of the orders
// (BlockFormSet turns the orders into dice). For every ordered pair (a, b)
// the cell 2 * (orders with a above b) + (a must beat b) is kept, a row per
// die, so a move of die x in one order reads only x's row: exact, in O(d)
// for the d dice it passes.
//
// A move is a heat bath over a window: die x at place i of order k, every
// place j within Reach of i is weighed by exp(-delta_j / temperature), the
// energy's change of carrying x there (one scan of the window, the deltas
// summed outward from i), and one is drawn, i itself included.
//
// The energy is the sum over the tournament's arcs a -> b of how many orders
// a still lacks above b: max(0, (F + 1) / 2 - above[a][b]); 0 is a set.
#pragma once

#include "TTournament.h"
#include "TTournamentAnneal.h"

#include <atomic>
#include <cstdint>
#include <vector>

struct TBlockSchedule {
  double Hot = 3.0;   // temperature at the start of a round, in orders
  double Cold = 0.1;  // at its end; the next round starts hot again
  std::uint64_t MovesPerRound = 1ull << 31;
  int Reach = 32;  // a move carries a die at most this many places
};

// Orders with at most this many faces fit the 16-bit cells.
inline constexpr int kMaxBlockFaces = 32767;

// The energy's change when a die passes another, by the cell before it.
struct TBlockDeltas {
  explicit TBlockDeltas(int faces);
  std::vector<std::int8_t> Up, Down;  // indexed by 2 * above + must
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

  int N, F, Need;
  TBlockDeltas Deltas;
  std::vector<std::uint16_t> Cell;  // Cell[a * N + b]: 2 * (orders with a above b) + (a beats b)
  std::vector<int> Order;           // Order[k * N + r]: the die of rank r in order k
  long long Total = 0;
  std::uint64_t Moves = 0;  // moves tried so far, for the place in the round
};

// The orders less two: the pair whose removal leaves the fewest arcs short
// at faces - 2 (an arc exactly at a majority is lost when both hold it, one
// a single order short when either does). A warm start for the count below.
std::vector<std::vector<int>> DropTwoOrders(const std::vector<std::vector<int>>& orders,
                                            const TTournament& t);
