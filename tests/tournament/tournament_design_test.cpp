// The design against an exhaustive search of every word: all tournaments on
// 3 and 4 dice, 1 to 3 faces each.
#include "TTournamentAnneal.h"
#include "TournamentBrute.h"
#include "TournamentCover.h"
#include "TournamentDesign.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <map>
#include <thread>

TEST(TournamentDesign, AgreesWithEveryWordOnThreeAndFourDice) {
  for (const int n : {3, 4}) {
    // Indexed by face count, then by mask: whether some arrangement with that many faces realizes
    // the tournament.
    std::map<int, std::vector<bool>> realizable;
    for (int f = 1; f <= 3; ++f) realizable[f] = RealizableMasks(n, f);
    // One bit for each pair of dice: 3 dice have 3 pairs and 8 masks, 4 dice have 6 pairs and 64
    // masks.
    for (int mask = 0; mask < 1 << (n * (n - 1) / 2); ++mask) {
      const TTournament t = FromMask(n, mask);
      int fewest = 0;
      // Counting down lets the last write win, so fewest ends as the smallest count that works. It
      // stays 0 when none of 1 to 3 does.
      for (int f = 3; f >= 1; --f)
        if (realizable[f][static_cast<std::size_t>(mask)]) fewest = f;
      TTournamentRequest request;
      request.Tournament = t;
      request.Threads = 1;
      request.LevelPatience = 5;
      // Faces is not set yet, so this call looks for the fewest faces. The loop further down
      // reuses the request with a count fixed.
      const TTournamentResult best = DesignTournament(request);
      std::string why;
      ASSERT_TRUE(RealizesTournament(best.Set, t, why))
          << n << " dice, mask " << mask << ": " << why;
      if (fewest > 0) {
        EXPECT_EQ(best.Faces, fewest) << n << " dice, mask " << mask;
        EXPECT_TRUE(best.Optimal) << best.Status;
      } else {
        // The exhaustive search ends at 3 faces, so here it shows only that more are needed. Both
        // the set found and the proven bound must lie above 3.
        EXPECT_GT(best.Faces, 3);
        EXPECT_GT(best.LowerBound, 3) << best.Status;
      }
      for (int f = 1; f <= 3; ++f) {
        request.Faces = f;
        const TTournamentResult r = DesignTournament(request);
        const bool can = realizable[f][static_cast<std::size_t>(mask)];
        // For a fixed count the answer must be exact both ways: a set when one exists, and
        // otherwise Impossible with no dice, not merely a search that gave up.
        EXPECT_EQ(r.Impossible, !can)
            << n << " dice, mask " << mask << ", " << f << " faces: " << r.Status;
        EXPECT_EQ(r.Set.Dice.empty(), !can);
        if (can) {
          EXPECT_TRUE(RealizesTournament(r.Set, t, why)) << why;
          for (const TDie& die : r.Set.Dice) EXPECT_EQ(static_cast<int>(die.Faces.size()), f);
        }
      }
    }
  }
}

TEST(TournamentDesign, ConstructionAndPaddingRealizeAnyCount) {
  std::string error;
  for (const int p : {7, 19, 43}) {
    const auto t = PaleyTournament(p, error);
    const auto cover = TransitiveCoverOrders(*t, 3);
    ASSERT_EQ(cover.size() % 2, 0u);
    // Far fewer orders than the pairs of orders' p(p - 1).
    EXPECT_LT(static_cast<int>(cover.size()), 2 * p);
    // The cover has an even size, so adding 1 or 5 orders gives an odd count and adding 2 an even
    // one. Padding has to keep every pair's winner in both cases, and 0 tests the bare cover.
    for (const int extra : {0, 1, 2, 5}) {
      const auto orders = PadOrders(cover, static_cast<int>(cover.size()) + extra);
      ASSERT_EQ(orders.size(), cover.size() + static_cast<std::size_t>(extra));
      std::string why;
      EXPECT_TRUE(RealizesTournament(BlockFormSet(orders), *t, why))
          << p << "+" << extra << ": " << why;
    }
  }
}

TEST(TournamentDesign, AnnealerKeepsItsMarginsExact) {
  // After a run the kept energy must equal a recount from the word alone.
  std::string error;
  const auto t = PaleyTournament(19, error);
  for (const bool block : {true, false}) {
    TTournamentAnneal anneal(*t, 4, block);
    TAnnealRandom random(5);
    anneal.RandomWord(random);
    // Nothing sets this flag, so the run is not cut short from outside.
    std::atomic<bool> stop{false};
    TAnnealSchedule schedule;
    schedule.Reach = 6;
    anneal.Run(random, schedule, 20000, stop);
    // Built with the same tournament, face count and block mode, but given only the final word, so
    // nothing kept up during the run can leak into the recount.
    TTournamentAnneal fresh(*t, 4, block);
    fresh.SetWord(anneal.Word());
    EXPECT_EQ(anneal.Energy(), fresh.Energy());
    EXPECT_EQ(anneal.WrongPairs(), fresh.WrongPairs());
    if (block)
      for (int r = 0; r < 4; ++r) {
        // In block mode the word is 4 rows of 19 letters, and each row must stay a permutation of
        // the dice. Row 1 is letters 19 to 37, and once sorted it must read 0 to 18. Without block
        // mode this is not required, so it is not checked.
        std::vector<int> order(anneal.Word().begin() + r * 19, anneal.Word().begin() + r * 19 + 19);
        std::sort(order.begin(), order.end());
        for (int a = 0; a < 19; ++a) EXPECT_EQ(order[static_cast<std::size_t>(a)], a);
      }
  }
}

TEST(TournamentDesign, FindsPaleySetsAndAnswersCancel) {
  std::string error;
  TTournamentRequest request;
  request.Tournament = *PaleyTournament(7, error);
  request.Threads = 2;
  const TTournamentResult r = DesignTournament(request);
  EXPECT_EQ(r.Faces, 3);
  EXPECT_TRUE(r.Optimal) << r.Status;
  std::string why;
  EXPECT_TRUE(RealizesTournament(r.Set, request.Tournament, why)) << why;

  // A long run stopped from outside ends soon with a verified set.
  request.Tournament = *PaleyTournament(103, error);
  std::atomic<bool> cancel{false};
  // The request holds a pointer, so the flag has to outlive the design call.
  request.Cancel = &cancel;
  const auto start = std::chrono::steady_clock::now();
  std::thread stopper([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    cancel = true;
  });
  const TTournamentResult stopped = DesignTournament(request);
  // The thread writes to a local flag by reference, and destroying a std::thread that is still
  // joinable ends the program, so it is joined before anything else.
  stopper.join();
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  // The time includes the 100 ms wait before the cancel, which leaves about 900 ms to notice the
  // flag, finish a set and return.
  EXPECT_LT(seconds, 1.0);
  EXPECT_EQ(stopped.End, TTournamentEnd::Stopped);
  EXPECT_TRUE(RealizesTournament(stopped.Set, request.Tournament, why)) << why;
}
