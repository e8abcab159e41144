/*
 * Searches for F orders of N items such that, for every arc a beats b of a tournament, a stands
 * above b in a majority of them, a higher index being higher. Each Cell entry packs both facts
 * about a pair: bit 0 says a must beat b, the bits over it count the orders with a above b. Run
 * moves one item within one order at a time and keeps Cell and Total, the summed shortfall, in
 * step; whatever rewrites whole orders must end in Recount. DropTwoOrders works apart from that
 * state, on a plain list of orders.
 */
#include "TBlockAnneal.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <numeric>

// Tabulates how a pair's energy changes when x gains (Up) or loses (Down) one order above z. The
// index 2 * m + must has the same layout as a Cell entry, so Run looks a cell up without unpacking
// it. With 3 faces and m = 1, Up is -1 if x must beat z (1 short becomes 0) and +1 if z must beat
// x.
TBlockDeltas::TBlockDeltas(int faces)
    : Up(2 * static_cast<std::size_t>(faces) + 2, 0), Down(Up.size(), 0) {
  const int need = (faces + 1) / 2;
  // A pair's energy by m, the orders with x above z: x must beat z and lacks
  // need - m, or z must beat x and lacks need - (faces - m).
  const auto energy = [&](int m, bool must) {
    return std::max(0, must ? need - m : need - (faces - m));
  };
  for (int m = 0; m <= faces; ++m)
    for (const bool must : {false, true}) {
      const std::size_t c = 2 * static_cast<std::size_t>(m) + (must ? 1 : 0);
      // At m = faces nothing can be gained, and at m = 0 nothing lost; the 0 keeps energy from
      // being asked outside 0..faces.
      Up[c] = static_cast<std::int8_t>(m < faces ? energy(m + 1, must) - energy(m, must) : 0);
      Down[c] = static_cast<std::int8_t>(m > 0 ? energy(m - 1, must) - energy(m, must) : 0);
    }
}

TBlockAnneal::TBlockAnneal(const TTournament& t, int faces)
    : N(t.Count()),
      F(std::clamp(faces | 1, 1, kMaxBlockFaces)),
      Need((F + 1) / 2),
      Deltas(F),
      Cell(static_cast<std::size_t>(N) * N, 0),
      Order(static_cast<std::size_t>(N) * F, 0) {
  for (int a = 0; a < N; ++a)
    for (int b = 0; b < N; ++b)
      if (a != b && t.Beats(a, b)) Cell[static_cast<std::size_t>(a) * N + b] = 1;
  for (int k = 0; k < F; ++k)
    std::iota(Order.begin() + static_cast<std::ptrdiff_t>(k) * N,
              Order.begin() + static_cast<std::ptrdiff_t>(k + 1) * N, 0);
  Recount();
}

void TBlockAnneal::RandomOrders(TAnnealRandom& random) {
  for (int k = 0; k < F; ++k) {
    int* order = Order.data() + static_cast<std::size_t>(k) * N;
    std::iota(order, order + N, 0);
    for (int r = N - 1; r > 0; --r) std::swap(order[r], order[random.Below(r + 1)]);
  }
  Recount();
}

// Each order given must be a permutation of 0..N-1. Orders past F are ignored, and with fewer than
// F the remaining ones stay as they were.
void TBlockAnneal::SetOrders(const std::vector<std::vector<int>>& orders) {
  for (int k = 0; k < F && k < static_cast<int>(orders.size()); ++k)
    std::copy(orders[static_cast<std::size_t>(k)].begin(),
              orders[static_cast<std::size_t>(k)].begin() + N,
              Order.begin() + static_cast<std::ptrdiff_t>(k) * N);
  Recount();
}

std::vector<std::vector<int>> TBlockAnneal::Orders() const {
  std::vector<std::vector<int>> orders(static_cast<std::size_t>(F));
  for (int k = 0; k < F; ++k)
    orders[static_cast<std::size_t>(k)].assign(
        Order.begin() + static_cast<std::ptrdiff_t>(k) * N,
        Order.begin() + static_cast<std::ptrdiff_t>(k + 1) * N);
  return orders;
}

void TBlockAnneal::Recount() {
  // Clears the counts but keeps bit 0, which is set only in the constructor.
  for (auto& c : Cell) c &= 1;
  for (int k = 0; k < F; ++k) {
    const int* order = Order.data() + static_cast<std::size_t>(k) * N;
    for (int r = 0; r < N; ++r) {
      std::uint16_t* row = Cell.data() + static_cast<std::size_t>(order[r]) * N;
      for (int s = 0; s < r; ++s) row[order[s]] += 2;
    }
  }
  Total = 0;
  // Only cells with the arc bit add to the total, so each pair is charged once, from its winner's
  // side.
  for (const std::uint16_t c : Cell)
    if ((c & 1) && c / 2 < Need) Total += Need - c / 2;
}

// Checks Run's incremental bookkeeping against a full recount on a copy, leaving this object
// unchanged.
bool TBlockAnneal::CountsExact() const {
  TBlockAnneal fresh(*this);
  fresh.Recount();
  return fresh.Cell == Cell && fresh.Total == Total;
}

bool TBlockAnneal::Run(TAnnealRandom& random, const TBlockSchedule& schedule, std::uint64_t moves,
                       const std::atomic<bool>& stop) {
  // Fewer than two items leave nothing to move, and the clamp of reach below needs N - 1 to be at
  // least 1.
  if (N < 2) return Total == 0;
  const std::uint64_t round = std::max<std::uint64_t>(schedule.MovesPerRound, 1);
  const double ratio = std::log(schedule.Cold / schedule.Hot);
  const int reach = std::clamp(schedule.Reach, 1, N - 1);
  // Weights exp(-(delta - least) / temperature), 0 past the table.
  constexpr int kTable = 64;
  float weigh[kTable + 1];
  std::vector<int> delta(2 * static_cast<std::size_t>(reach) + 1);
  std::vector<int> place(delta.size());
  std::vector<float> weight(delta.size());
  const std::int8_t* up = Deltas.Up.data();
  const std::int8_t* down = Deltas.Down.data();
  for (std::uint64_t move = 0; move < moves && Total > 0; ++move, ++Moves) {
    // Testing the local move, not Moves, makes the first pass of every call fill weigh before it
    // is used. The phase comes from Moves, which outlives the call, so a later call resumes the
    // cooling round where the last one left it.
    if ((move & 1023) == 0) {
      if (stop.load(std::memory_order_relaxed)) return false;
      const double phase = static_cast<double>(Moves % round) / static_cast<double>(round);
      const double temperature = schedule.Hot * std::exp(ratio * phase);
      for (int d = 0; d <= kTable; ++d) weigh[d] = static_cast<float>(std::exp(-d / temperature));
    }
    const std::uint64_t r = random.Next();
    // Scales the low 32 random bits to 0..F-1 and, on the next line, the high 32 to 0..N-1, so one
    // draw picks both order and position.
    const int k = static_cast<int>(((r & 0xFFFFFFFFu) * static_cast<std::uint64_t>(F)) >> 32);
    const int i = static_cast<int>(((r >> 32) * static_cast<std::uint64_t>(N)) >> 32);
    int* order = Order.data() + static_cast<std::size_t>(k) * N;
    const int x = order[i];
    std::uint16_t* row = Cell.data() + static_cast<std::size_t>(x) * N;
    const int lo = std::max(0, i - reach), hi = std::min(N - 1, i + reach);
    // Place c of the window: delta[c] for carrying x to place[c].
    std::size_t n = 0;
    delta[n] = 0;
    place[n++] = i;
    int least = 0;
    for (int q = i + 1, d = 0; q <= hi; ++q) {
      // Carrying x up to q passes every item between, each changing only its own pair with x, so
      // the running sum is the exact change of Total. These cells must be read before any is
      // updated.
      d += up[row[order[q]]];
      least = std::min(least, d);
      delta[n] = d;
      place[n++] = q;
    }
    for (int q = i - 1, d = 0; q >= lo; --q) {
      d += down[row[order[q]]];
      least = std::min(least, d);
      delta[n] = d;
      place[n++] = q;
    }
    float total = 0;
    for (std::size_t c = 0; c < n; ++c) {
      // Measured from the best place, which thus weighs 1 and keeps total above 0 however bad the
      // others are. Staying put competes as an ordinary place with delta 0.
      const int over = delta[c] - least;
      weight[c] = over > kTable ? 0.0f : weigh[over];
      total += weight[c];
    }
    float u = static_cast<float>(random.Unit()) * total;
    std::size_t c = 0;
    for (; c + 1 < n; ++c) {
      u -= weight[c];
      if (u < 0) break;
    }
    const int j = place[c];
    // Float rounding can let the loop above run through to the last place even if its weight is 0;
    // such a move is not made.
    if (j == i || weight[c] == 0.0f) continue;
    if (j > i) {
      for (int q = i + 1; q <= j; ++q) {
        const int z = order[q];
        // Both cells of the pair change together, by 2 because the count starts at bit 1, so their
        // two counts still add up to F.
        row[z] += 2;
        Cell[static_cast<std::size_t>(z) * N + x] -= 2;
        order[q - 1] = z;
      }
    } else {
      for (int q = i - 1; q >= j; --q) {
        const int z = order[q];
        row[z] -= 2;
        Cell[static_cast<std::size_t>(z) * N + x] += 2;
        order[q + 1] = z;
      }
    }
    order[j] = x;
    Total += delta[c];
  }
  return Total == 0;
}

// Tries every pair of orders and removes the one that leaves the fewest arcs short of the new
// majority. It counts arcs, not how far each falls short. Fewer than three orders come back
// unchanged.
std::vector<std::vector<int>> DropTwoOrders(const std::vector<std::vector<int>>& orders,
                                            const TTournament& t) {
  const int f = static_cast<int>(orders.size());
  if (f < 3) return orders;
  const int n = t.Count();
  const std::size_t nn = static_cast<std::size_t>(n);
  const int need = (f + 1) / 2;  // the majority now; need - 1 after the drop
  std::vector<std::uint16_t> above(nn * nn, 0);
  std::vector<std::vector<int>> place(static_cast<std::size_t>(f), std::vector<int>(nn));
  for (int k = 0; k < f; ++k) {
    const auto& order = orders[static_cast<std::size_t>(k)];
    for (int r = 0; r < n; ++r) {
      place[static_cast<std::size_t>(k)][static_cast<std::size_t>(order[r])] = r;
      for (int s = 0; s < r; ++s) ++above[static_cast<std::size_t>(order[r]) * nn + order[s]];
    }
  }
  // Arcs at exactly a majority (lost when both dropped orders hold them) and
  // one short of it (lost when either does); each order's bits over them.
  std::vector<std::pair<int, int>> tight, near;
  int always = 0;  // short whatever is dropped
  for (int a = 0; a < n; ++a)
    for (int b = 0; b < n; ++b) {
      if (a == b || !t.Beats(a, b)) continue;
      // With 13 orders need is 7, and 6 once 11 remain: an arc at 8 survives any drop, one at 7
      // fails if both dropped orders hold it, one at 6 if either does, and one at 5 fails
      // regardless.
      const int m = above[static_cast<std::size_t>(a) * nn + b];
      if (m == need) tight.push_back({a, b});
      if (m == need - 1) near.push_back({a, b});
      if (m < need - 1) ++always;
    }
  const auto bits = [&](const std::vector<std::pair<int, int>>& arcs) {
    const std::size_t words = (arcs.size() + 63) / 64;
    std::vector<std::uint64_t> out(static_cast<std::size_t>(f) * words, 0);
    for (int k = 0; k < f; ++k)
      for (std::size_t e = 0; e < arcs.size(); ++e) {
        const auto& p = place[static_cast<std::size_t>(k)];
        if (p[static_cast<std::size_t>(arcs[e].first)] >
            p[static_cast<std::size_t>(arcs[e].second)])
          out[static_cast<std::size_t>(k) * words + e / 64] |= 1ull << (e % 64);
      }
    return std::pair{out, words};
  };
  const auto [tightBits, tightWords] = bits(tight);
  const auto [nearBits, nearWords] = bits(near);
  long long bestCost = -1;
  int drop1 = 0, drop2 = 1;
  for (int k1 = 0; k1 < f; ++k1)
    for (int k2 = k1 + 1; k2 < f; ++k2) {
      long long cost = always;
      // AND picks the tight arcs that both orders hold, OR below the near arcs that at least one
      // holds; popcount handles 64 arcs a step. An empty list has 0 words and adds nothing.
      for (std::size_t w = 0; w < tightWords; ++w)
        cost += std::popcount(tightBits[static_cast<std::size_t>(k1) * tightWords + w] &
                              tightBits[static_cast<std::size_t>(k2) * tightWords + w]);
      for (std::size_t w = 0; w < nearWords; ++w)
        cost += std::popcount(nearBits[static_cast<std::size_t>(k1) * nearWords + w] |
                              nearBits[static_cast<std::size_t>(k2) * nearWords + w]);
      // The strict comparison keeps the earliest pair among equals; -1 marks that no pair has been
      // scored yet.
      if (bestCost < 0 || cost < bestCost) {
        bestCost = cost;
        drop1 = k1;
        drop2 = k2;
      }
    }
  std::vector<std::vector<int>> out;
  out.reserve(static_cast<std::size_t>(f - 2));
  for (int k = 0; k < f; ++k)
    if (k != drop1 && k != drop2) out.push_back(orders[static_cast<std::size_t>(k)]);
  return out;
}
