#include "TBlockAnneal.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <numeric>

// The change of the energy when die x passes die y upward (the count of x
// above y rises by 1) or downward, by [x beats y][count of x above y before
// the move], for need = (F + 1) / 2 orders out of F = 2 * need - 1:
//  up, x beats y: x gains an order against y, short before when count < need;
//  up, y beats x: y loses one, short after when F - count - 1 < need;
//  down: the same turned around.
TBlockDeltas::TBlockDeltas(int need) {
  for (int m = 0; m < 256; ++m) {
    Up[256 + m] = m < need ? -1 : 0;
    Up[m] = m >= need - 1 ? 1 : 0;
    Down[256 + m] = m <= need ? 1 : 0;
    Down[m] = m >= need ? -1 : 0;
  }
}

TBlockAnneal::TBlockAnneal(const TTournament& t, int faces)
    : N(t.Count()),
      F(std::clamp(faces | 1, 1, kMaxBlockFaces)),
      Need((F + 1) / 2),
      Deltas(Need),
      Beats(static_cast<std::size_t>(N) * N, 0),
      Above(static_cast<std::size_t>(N) * N, 0),
      Order(static_cast<std::size_t>(N) * F, 0) {
  for (int a = 0; a < N; ++a)
    for (int b = 0; b < N; ++b)
      if (a != b && t.Beats(a, b)) Beats[static_cast<std::size_t>(a) * N + b] = 1;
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
  std::fill(Above.begin(), Above.end(), 0);
  for (int k = 0; k < F; ++k) {
    const int* order = Order.data() + static_cast<std::size_t>(k) * N;
    for (int r = 0; r < N; ++r) {
      std::uint8_t* row = Above.data() + static_cast<std::size_t>(order[r]) * N;
      for (int s = 0; s < r; ++s) ++row[order[s]];
    }
  }
  Total = 0;
  for (std::size_t ab = 0; ab < Above.size(); ++ab)
    if (Beats[ab] && Above[ab] < Need) Total += Need - Above[ab];
}

bool TBlockAnneal::CountsExact() const {
  TBlockAnneal fresh(*this);
  fresh.Recount();
  return fresh.Above == Above && fresh.Total == Total;
}

bool TBlockAnneal::TryMove(int k, int i, int j, TAnnealRandom& random) {
  int* order = Order.data() + static_cast<std::size_t>(k) * N;
  const int x = order[i];
  std::uint8_t* row = Above.data() + static_cast<std::size_t>(x) * N;
  const std::uint8_t* beats = Beats.data() + static_cast<std::size_t>(x) * N;
  const std::int8_t* table = j > i ? Deltas.Up : Deltas.Down;
  int delta = 0;
  // The dice passed: places i + 1..j going up, j..i - 1 going down.
  for (int r = j > i ? i + 1 : j, end = j > i ? j : i - 1; r <= end; ++r) {
    const int y = order[r];
    delta += table[beats[y] * 256 + row[y]];
  }
  if (delta > 0 &&
      (delta > kAcceptTable || (random.Next() >> 32) >= Accept[static_cast<std::size_t>(delta)]))
    return false;
  if (j > i) {
    for (int r = i + 1; r <= j; ++r) {
      const int y = order[r];
      ++row[y];
      --Above[static_cast<std::size_t>(y) * N + x];
      order[r - 1] = y;
    }
  } else {
    for (int r = i - 1; r >= j; --r) {
      const int y = order[r];
      --row[y];
      ++Above[static_cast<std::size_t>(y) * N + x];
      order[r + 1] = y;
    }
  }
  order[j] = x;
  Total += delta;
  return true;
}

bool TBlockAnneal::Run(TAnnealRandom& random, const TBlockSchedule& schedule, std::uint64_t moves,
                       const std::atomic<bool>& stop) {
  if (N < 2) return Total == 0;
  const std::uint64_t round = std::max<std::uint64_t>(schedule.MovesPerRound, 1);
  const double ratio = std::log(schedule.Cold / schedule.Hot);
  const int reach = std::clamp(schedule.Reach, 1, N - 1);
  const double logReach = std::log(static_cast<double>(reach) + 1);
  const std::uint64_t longShare =
      reach > 1 ? static_cast<std::uint64_t>(std::clamp(schedule.Long, 0.0, 1.0) * 4294967296.0)
                : 0;
  for (std::uint64_t move = 0; move < moves && Total > 0; ++move, ++Moves) {
    if ((move & 4095) == 0) {
      if (stop.load(std::memory_order_relaxed)) return false;
      const double phase = static_cast<double>(Moves % round) / static_cast<double>(round);
      const double temperature = schedule.Hot * std::exp(ratio * phase);
      for (int d = 1; d <= kAcceptTable; ++d)
        Accept[d] = static_cast<std::uint64_t>(std::exp(-d / temperature) * 4294967296.0);
    }
    const std::uint64_t r = random.Next();
    const int k = static_cast<int>(((r & 0xFFFFFFFFu) * static_cast<std::uint64_t>(F)) >> 32);
    if (longShare == 0 || (random.Next() >> 32) >= longShare) {
      // A neighbour swap: the die at place i passes the one above it.
      const int i = static_cast<int>(((r >> 32) * static_cast<std::uint64_t>(N - 1)) >> 32);
      TryMove(k, i, i + 1, random);
      continue;
    }
    const int i = static_cast<int>(((r >> 32) * static_cast<std::uint64_t>(N)) >> 32);
    const std::uint64_t s = random.Next();
    const int length = std::clamp(
        static_cast<int>(std::exp(static_cast<double>(s >> 11) * 0x1.0p-53 * logReach)), 2, reach);
    const int j = std::clamp((s & 1) ? i + length : i - length, 0, N - 1);
    if (j != i) TryMove(k, i, j, random);
  }
  return Total == 0;
}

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
      for (std::size_t w = 0; w < tightWords; ++w)
        cost += std::popcount(tightBits[static_cast<std::size_t>(k1) * tightWords + w] &
                              tightBits[static_cast<std::size_t>(k2) * tightWords + w]);
      for (std::size_t w = 0; w < nearWords; ++w)
        cost += std::popcount(nearBits[static_cast<std::size_t>(k1) * nearWords + w] |
                              nearBits[static_cast<std::size_t>(k2) * nearWords + w]);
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
