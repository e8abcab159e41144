// The block-form annealer: small Paley sets found and realized, its counts
// exact after many moves, Cancel, and the choice of the two orders dropped.
#include "TBlockAnneal.h"
#include "TournamentDesign.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <thread>

namespace {

TTournament Paley(int p) {
  std::string error;
  return *PaleyTournament(p, error);
}

// Arcs a -> b held by fewer than a majority of the orders.
int ShortArcs(const std::vector<std::vector<int>>& orders, const TTournament& t) {
  const int n = t.Count(), need = static_cast<int>(orders.size() + 1) / 2;
  std::vector<int> above(static_cast<std::size_t>(n) * n, 0);
  for (const auto& order : orders)
    for (int r = 0; r < n; ++r)
      for (int s = 0; s < r; ++s) ++above[static_cast<std::size_t>(order[r]) * n + order[s]];
  int count = 0;
  for (int a = 0; a < n; ++a)
    for (int b = 0; b < n; ++b)
      if (a != b && t.Beats(a, b) && above[static_cast<std::size_t>(a) * n + b] < need) ++count;
  return count;
}

}  // namespace

TEST(BlockAnneal, FindsSmallPaleySetsThatRealizeThem) {
  const std::atomic<bool> stop{false};
  TBlockSchedule schedule;
  schedule.Reach = 4;
  schedule.MovesPerRound = 20000;
  // P7 at 3 faces is the fewest; P11 and P19 at 7.
  for (const auto& [p, faces] : {std::pair{7, 3}, {11, 7}, {19, 7}}) {
    const TTournament t = Paley(p);
    TAnnealRandom random(static_cast<std::uint64_t>(p));
    TBlockAnneal anneal(t, faces);
    anneal.RandomOrders(random);
    ASSERT_GT(anneal.Energy(), 0);
    ASSERT_TRUE(anneal.Run(random, schedule, 5000000, stop))
        << "P" << p << " energy " << anneal.Energy();
    const auto orders = anneal.Orders();
    ASSERT_EQ(static_cast<int>(orders.size()), faces);
    std::string why;
    EXPECT_TRUE(RealizesTournament(BlockFormSet(orders), t, why)) << "P" << p << ": " << why;
    EXPECT_EQ(ShortArcs(orders, t), 0);
  }
}

TEST(BlockAnneal, CountsStayExactAndCancelStops) {
  // P19 has no set of 3 faces, so the chain runs all its moves; long reach
  // carries dice across many others, short rounds keep it hot.
  const TTournament t = Paley(19);
  TAnnealRandom random(5);
  TBlockAnneal anneal(t, 3);
  anneal.RandomOrders(random);
  TBlockSchedule schedule;
  schedule.Reach = 18;
  schedule.MovesPerRound = 5000;
  const std::atomic<bool> stop{false};
  EXPECT_FALSE(anneal.Run(random, schedule, 200000, stop));
  EXPECT_TRUE(anneal.CountsExact());
  EXPECT_GT(anneal.Energy(), 0);
  for (const auto& order : anneal.Orders()) {
    std::vector<int> sorted = order;
    std::sort(sorted.begin(), sorted.end());
    std::vector<int> dice(19);
    std::iota(dice.begin(), dice.end(), 0);
    EXPECT_EQ(sorted, dice);  // still a permutation
  }
  // Many faces (cells past a byte's range of 2 * 255) stay exact too.
  TBlockAnneal wide(t, 301);
  wide.RandomOrders(random);
  wide.Run(random, schedule, 100000, stop);
  EXPECT_TRUE(wide.CountsExact());

  // Stopped from the start: no move, no set.
  const std::atomic<bool> stopped{true};
  TBlockAnneal big(Paley(103), 19);
  big.RandomOrders(random);
  const long long before = big.Energy();
  EXPECT_FALSE(big.Run(random, schedule, 1ull << 40, stopped));
  EXPECT_EQ(big.Energy(), before);
}

TEST(BlockAnneal, DropsThePairOfOrdersThatLeavesFewestShort) {
  const TTournament t = Paley(19);
  TAnnealRandom random(3);
  TBlockAnneal anneal(t, 9);
  anneal.RandomOrders(random);
  TBlockSchedule schedule;
  schedule.Reach = 8;
  schedule.MovesPerRound = 50000;
  const std::atomic<bool> stop{false};
  ASSERT_TRUE(anneal.Run(random, schedule, 5000000, stop));
  const auto orders = anneal.Orders();
  int fewest = -1;
  for (std::size_t a = 0; a < orders.size(); ++a)
    for (std::size_t b = a + 1; b < orders.size(); ++b) {
      std::vector<std::vector<int>> less;
      for (std::size_t k = 0; k < orders.size(); ++k)
        if (k != a && k != b) less.push_back(orders[k]);
      const int s = ShortArcs(less, t);
      if (fewest < 0 || s < fewest) fewest = s;
    }
  const auto dropped = DropTwoOrders(orders, t);
  ASSERT_EQ(dropped.size(), orders.size() - 2);
  EXPECT_EQ(ShortArcs(dropped, t), fewest);
  // The orders kept are the set's own, in their sequence.
  std::size_t at = 0;
  for (const auto& order : dropped) {
    while (at < orders.size() && orders[at] != order) ++at;
    EXPECT_LT(at++, orders.size());
  }
}

TEST(BlockAnneal, DriverSearchesOddCountsInBlockForm) {
  // Block form from 19 dice on: P19 comes down from the construction in
  // block levels and each set returned realizes the tournament.
  TTournamentRequest request;
  request.Tournament = Paley(19);
  request.Threads = 2;
  request.BlockFromDice = 19;
  request.ExactUpTo = 0;
  request.TimeLimit = 0.3;
  const TTournamentResult r = DesignTournament(request);
  std::string why;
  EXPECT_TRUE(RealizesTournament(r.Set, request.Tournament, why)) << why;
  EXPECT_NE(r.Method.find("block annealing"), std::string::npos) << r.Method;
  EXPECT_LT(r.Faces, 19) << r.Method;
  // A fixed odd count in block form, from random orders cooled over the
  // level's patience (no time limit: the chains run until one finds it).
  request.Faces = 7;
  request.TimeLimit = 0;
  request.LevelPatience = 0.2;
  const TTournamentResult fixed = DesignTournament(request);
  EXPECT_EQ(fixed.Faces, 7) << fixed.Status;
  EXPECT_EQ(fixed.Method, "block annealing; lower bound 3 by counting");
  EXPECT_TRUE(RealizesTournament(fixed.Set, request.Tournament, why)) << why;
}

TEST(BlockAnneal, LaddersFromRandomOrdersReachAPlantedSet) {
  // The majority of three random orders of 31 dice: a tournament with a set
  // of 3 faces, the counting bound. With ladders from 31 dice on, the first
  // ladder (31 / 6.2: 5 faces, and 3 on the second thread) starts from
  // random orders, not from the construction's, and finds at least 5.
  const int n = 31;
  std::vector<std::vector<int>> planted(3, std::vector<int>(n));
  TAnnealRandom random(11);
  for (auto& order : planted) {
    std::iota(order.begin(), order.end(), 0);
    for (int i = n - 1; i > 0; --i)
      std::swap(order[static_cast<std::size_t>(i)],
                order[static_cast<std::size_t>(random.Below(i + 1))]);
  }
  std::vector<std::vector<int>> rank(3, std::vector<int>(n));
  for (std::size_t k = 0; k < 3; ++k)
    for (int r = 0; r < n; ++r) rank[k][static_cast<std::size_t>(planted[k][r])] = r;
  TTournamentRequest request;
  request.Tournament = TTournament(n);
  for (std::size_t a = 0; a < n; ++a)
    for (std::size_t b = a + 1; b < n; ++b) {
      const int above =
          (rank[0][a] > rank[0][b]) + (rank[1][a] > rank[1][b]) + (rank[2][a] > rank[2][b]);
      above >= 2 ? request.Tournament.SetBeats(static_cast<int>(a), static_cast<int>(b))
                 : request.Tournament.SetBeats(static_cast<int>(b), static_cast<int>(a));
    }
  request.Threads = 2;
  request.BlockFromDice = n;
  request.LadderFromDice = n;
  request.ExactUpTo = 0;
  request.TimeLimit = 3;
  const TTournamentResult r = DesignTournament(request);
  std::string why;
  EXPECT_TRUE(RealizesTournament(r.Set, request.Tournament, why)) << why;
  EXPECT_LE(r.Faces, 5) << r.Method;
  const std::string ladders = r.Method.substr(r.Method.find(", ") + 2);
  EXPECT_TRUE(ladders.starts_with("block annealing 5") || ladders.starts_with("block annealing 3"))
      << r.Method;
  EXPECT_EQ(r.Optimal, r.Faces == 3) << r.Status;
}
