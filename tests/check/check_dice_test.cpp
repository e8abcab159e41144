// The check of whole sets: the known sets with their exact fractions, dice of
// different sizes, ties, sums up to five throws of 30-faced dice, players.
#include "CheckDice.h"
#include "CheckText.h"
#include "FamousSets.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

namespace {

TDiceSet Set(const std::vector<std::string>& dice) {
  std::string error;
  auto set = ParseDiceSet(dice, error);
  EXPECT_TRUE(set.has_value()) << error;
  return set.value_or(TDiceSet{});
}

TDiceSet Famous(const std::string& title) {
  for (const TFamousSet& famous : FamousSets())
    if (famous.Title == title) return Set(famous.Dice);
  ADD_FAILURE() << "no famous set " << title;
  return {};
}

std::string Share(const TPairCounts& c) {
  return FractionText(c.WinShare());
}

TCheckOptions Sums(std::vector<int> ks) {
  TCheckOptions options;
  options.SumCopies = std::move(ks);
  return options;
}

const TSumReport& SumsOf(const TCheckResult& r, int k) {
  for (const TSumReport& sum : r.Sums)
    if (sum.Table.K == k) return sum;
  ADD_FAILURE() << "no sums of " << k;
  return r.Sums.front();
}

TLinkFate FateOf(const TSumReport& sum, int a, int b) {
  for (const TLinkChange& link : sum.Links)
    if (link.A == a && link.B == b) return link.Fate;
  ADD_FAILURE() << "no link " << a << " > " << b;
  return TLinkFate::Lapses;
}

TEST(CheckDice, EfronsDice) {
  const TCheckResult r = CheckDice(Famous("Efron's four dice"), Sums({2}));
  ASSERT_EQ(r.Problem, "");
  for (int a = 0; a < 4; ++a) {
    EXPECT_TRUE(r.Pairs.BeatsAt(a, (a + 1) % 4));
    EXPECT_EQ(Share(r.Pairs.At(a, (a + 1) % 4)), "2/3");
  }
  EXPECT_TRUE(r.Pairs.BeatsAt(2, 0));
  EXPECT_EQ(Share(r.Pairs.At(2, 0)), "5/9");
  EXPECT_EQ(r.Pairs.At(1, 3), (TPairCounts{18, 0, 18}));
  EXPECT_FALSE(r.Pairs.BeatsAt(1, 3));
  EXPECT_FALSE(r.Pairs.BeatsAt(3, 1));
  EXPECT_EQ(r.CycleCounts[4], 1u);
  EXPECT_TRUE(r.CycleThroughEveryDie);
  ASSERT_FALSE(r.Cycles.empty());
  EXPECT_EQ(r.Cycles.front().Dice, (std::vector<int>{0, 1, 2, 3}));
  EXPECT_EQ(Share(r.Cycles.front().Weakest), "2/3");

  // Pairs: the first two links turn round at 5/9, the last two hold at 5/9.
  const TSumReport& two = SumsOf(r, 2);
  EXPECT_EQ(FateOf(two, 0, 1), TLinkFate::Reverses);
  EXPECT_EQ(Share(two.Table.At(1, 0)), "5/9");
  EXPECT_EQ(FateOf(two, 1, 2), TLinkFate::Reverses);
  EXPECT_EQ(Share(two.Table.At(2, 1)), "5/9");
  EXPECT_EQ(FateOf(two, 2, 3), TLinkFate::Holds);
  EXPECT_EQ(Share(two.Table.At(2, 3)), "5/9");
  EXPECT_EQ(FateOf(two, 3, 0), TLinkFate::Holds);
  EXPECT_EQ(Share(two.Table.At(3, 0)), "5/9");
  EXPECT_EQ(two.Table.At(0, 1).Total(), 36u * 36u);
}

TEST(CheckDice, GrimeDice) {
  const TCheckResult r = CheckDice(Famous("Grime dice"), Sums({2}));
  ASSERT_EQ(r.Problem, "");
  // Red 0, Blue 1, Olive 2, Yellow 3, Magenta 4.
  struct Chain {
    std::vector<int> dice;
    std::vector<std::string> shares;
  };
  const Chain chains[] = {
      {{0, 1, 2, 3, 4}, {"7/12", "7/12", "5/9", "5/9", "5/9"}},
      {{1, 4, 2, 0, 3}, {"2/3", "13/18", "25/36", "13/18", "2/3"}},
  };
  for (const Chain& chain : chains) {
    for (int i = 0; i < 5; ++i) {
      const int a = chain.dice[i], b = chain.dice[(i + 1) % 5];
      EXPECT_TRUE(r.Pairs.BeatsAt(a, b)) << a << " > " << b;
      EXPECT_EQ(Share(r.Pairs.At(a, b)), chain.shares[i]) << a << " > " << b;
    }
  }
  // Both five-dice cycles, each written from Red, and no other.
  EXPECT_EQ(r.CycleCounts[5], 2u);
  ASSERT_GE(r.Cycles.size(), 2u);
  EXPECT_EQ(r.Cycles[0].Dice, (std::vector<int>{0, 1, 2, 3, 4}));
  EXPECT_EQ(r.Cycles[1].Dice, (std::vector<int>{0, 3, 1, 4, 2}));
  EXPECT_EQ(Share(r.Cycles[0].Weakest), "5/9");

  // With pairs every link of the first cycle turns round.
  const TSumReport& two = SumsOf(r, 2);
  const std::string other[] = {"85/144", "85/144", "56/81", "16/27", "56/81"};
  for (int i = 0; i < 5; ++i) {
    const int a = i, b = (i + 1) % 5;
    EXPECT_EQ(FateOf(two, a, b), TLinkFate::Reverses);
    EXPECT_EQ(Share(two.Table.At(b, a)), other[i]);
  }
  // The best answer to Red is Olive at 25/36.
  EXPECT_EQ(r.Answers[0].BeatenBy, (std::vector<int>{2, 4}));
}

TEST(CheckDice, DiceOfDifferentSizesAndTies) {
  // 6 faces against 4: 24 face pairs; 12 wins, 4 ties, 8 losses.
  const TCheckResult r = CheckDice(Set({"1,2,3,4,5,6", "3,3,3,3", "2,4"}), Sums({2, 3}));
  ASSERT_EQ(r.Problem, "");
  EXPECT_EQ(r.Pairs.At(0, 1), (TPairCounts{12, 4, 8}));
  EXPECT_EQ(Share(r.Pairs.At(0, 1)), "1/2");
  EXPECT_EQ(r.Pairs.At(1, 0), r.Pairs.At(0, 1).Swapped());
  EXPECT_TRUE(r.Pairs.BeatsAt(0, 1));
  EXPECT_EQ(r.Pairs.At(1, 2), (TPairCounts{4, 0, 4}));
  EXPECT_FALSE(r.Pairs.BeatsAt(1, 2));
  EXPECT_FALSE(r.Pairs.BeatsAt(2, 1));
  EXPECT_EQ(SumsOf(r, 2).Table.At(0, 1).Total(), 36u * 16u);
  EXPECT_EQ(SumsOf(r, 3).Table.At(0, 2).Total(), 216u * 8u);

  // Against a die of one face: no pair or every pair won reads as 0 or 1,
  // not as "0/1" (one pair) when there are six.
  const TCheckResult one = CheckDice(Set({"1,2,3,4,5,6", "7", "0"}), Sums({}));
  EXPECT_EQ(WinShareText(one.Pairs.At(0, 1)), "0 0.0000");
  EXPECT_EQ(WinShareText(one.Pairs.At(0, 2)), "1 1.0000");
  EXPECT_EQ(WinShareText(one.Pairs.At(1, 2)), "1 1.0000");
  EXPECT_EQ(WinShareText(r.Pairs.At(0, 1)), "1/2 0.5000");

  // Over half of all pairs is stricter than more wins than losses.
  TCheckOptions half;
  half.Rule.Kind = TBeatRuleKind::OverHalf;
  EXPECT_FALSE(CheckDice(Set({"1,2,3,4,5,6", "3,3,3,3"}), half).Pairs.BeatsAt(0, 1));
}

TEST(CheckDice, ADieAgainstItselfAndTwinDice) {
  const std::vector<int> faces = {1, 2, 2, 7};
  EXPECT_EQ(PairCounts(faces, faces), (TPairCounts{5, 6, 5}));
  // Twins never beat each other by more wins; at least 1/3 both ways makes
  // a cycle of two, counted once.
  const TDiceSet twins = Set({"1,2,3", "1,2,3"});
  EXPECT_EQ(CheckDice(twins, {}).CycleTotal, 0u);
  TCheckOptions third;
  std::string error;
  third.Rule = *ParseBeatRule("at-least:1/3", error);
  const TCheckResult r = CheckDice(twins, third);
  EXPECT_TRUE(r.Pairs.BeatsAt(0, 1));
  EXPECT_TRUE(r.Pairs.BeatsAt(0, 0));  // the diagonal is filled in, and no cycle of one die
  EXPECT_EQ(r.CycleCounts[2], 1u);
  EXPECT_EQ(r.CycleTotal, 1u);
  ASSERT_EQ(r.Cycles.size(), 1u);
  EXPECT_EQ(r.Cycles[0].Dice, (std::vector<int>{0, 1}));
}

TEST(CheckDice, SumsAgreeWithEveryThrowCounted) {
  // Small dice, k = 5: 3^5 x 2^5 pairs of throws, each counted one by one.
  const std::vector<int> a = {0, 4, 9}, b = {3, 5};
  const auto sa = SumDistribution(a, 5), sb = SumDistribution(b, 5);
  ASSERT_TRUE(sa && sb);
  TPairCounts brute;
  for (int x = 0; x < 243; ++x) {
    for (int y = 0; y < 32; ++y) {
      int sx = 0, sy = 0;
      for (int i = 0, t = x; i < 5; ++i, t /= 3) sx += a[t % 3];
      for (int i = 0, t = y; i < 5; ++i, t /= 2) sy += b[t % 2];
      brute.Wins += sx > sy;
      brute.Ties += sx == sy;
      brute.Losses += sx < sy;
    }
  }
  EXPECT_EQ(PairCounts(*sa, *sb), brute);
}

TEST(CheckDice, TwelveDiceOfThirtyFacesWithSumsOfFive) {
  std::mt19937 random(13);
  std::uniform_int_distribution<int> face(0, 999);
  std::vector<std::string> dice;
  for (int d = 0; d < 12; ++d) {
    std::string die;
    for (int f = 0; f < 30; ++f) die += (f ? "," : "") + std::to_string(face(random));
    dice.push_back(die);
  }
  dice[0] = "999";  // a die of one face among them
  for (int f = 1; f < 30; ++f) dice[0] += ",999";
  const TDiceSet set = Set(dice);
  const TCheckResult r = CheckDice(set, Sums({2, 3, 4, 5}));
  ASSERT_EQ(r.Problem, "");
  const std::uint64_t all = 590490000000000;  // 30^10 pairs of throws of five dice each
  const TPairTable& five = SumsOf(r, 5).Table;
  for (int a = 0; a < 12; ++a) {
    for (int b = 0; b < 12; ++b) {
      EXPECT_EQ(five.At(a, b).Total(), all);
      EXPECT_EQ(five.At(b, a), five.At(a, b).Swapped());
    }
  }
  // The all-999 die ties only with the 999s of the others and never loses.
  for (int b = 1; b < 12; ++b) EXPECT_EQ(five.At(0, b).Losses, 0u);
  EXPECT_EQ(five.At(0, 0), (TPairCounts{0, all, 0}));
  // Each k against the one-die table: k = 1 of the sums is the table itself.
  const auto one = SumDistribution(set.Dice[3].Faces, 1),
             two = SumDistribution(set.Dice[5].Faces, 1);
  EXPECT_EQ(*PairCounts(*one, *two), r.Pairs.At(3, 5));
}

TEST(CheckDice, RefusesCountsPastSixtyFourBits) {
  const std::string thirty =
      "1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20,21,22,23,24,25,26,27,28,29,30";
  const TDiceSet set = Set({thirty, thirty, "1,2"});
  // (30 x 30)^6 fits, ^7 (4.8e20) does not.
  EXPECT_EQ(CheckProblem(set, Sums({6})), "");
  EXPECT_EQ(
      CheckProblem(set, Sums({7})),
      "sums of 7 dice: a die of 30 faces against one of 30 makes (30 x 30)^7 pairs of throws, "
      "more than a 64-bit count holds; take a smaller k");
  const TCheckResult refused = CheckDice(set, Sums({2, 7}));
  EXPECT_NE(refused.Problem, "");
  EXPECT_TRUE(refused.Sums.empty());
  EXPECT_FALSE(SumDistribution(std::vector<int>(30, 1), 14).has_value());  // 30^14 throws
  // Two dice of 30 faces and a small one: the small one's sums fit longer.
  EXPECT_EQ(CheckProblem(Set({"1,2", "3,4,5"}), Sums({8})), "");
  EXPECT_NE(CheckProblem(set, Sums({9})), "");
  EXPECT_NE(CheckProblem(set, Sums({1})), "");
}

TEST(CheckDice, SeveralPlayers) {
  const TCheckResult grime = CheckDice(Famous("Grime dice"), {});
  ASSERT_EQ(grime.Players.size(), 3u);  // 2, 3 and 4 players
  EXPECT_TRUE(grime.Players[0].Ok);
  EXPECT_FALSE(grime.Players[1].Ok);
  // Red and Blue: Olive and Magenta beat Red, and neither beats Blue.
  EXPECT_EQ(grime.Players[1].Counterexample, (std::vector<int>{0, 1}));

  // Every die beats every die after it, the last none: even two players lose.
  TCheckOptions two;
  two.Players = {2};
  const TCheckResult line = CheckDice(Set({"9", "5", "1"}), two);
  ASSERT_EQ(line.Players.size(), 1u);
  EXPECT_FALSE(line.Players[0].Ok);
  EXPECT_EQ(line.Players[0].Counterexample, (std::vector<int>{0}));
  two.Players = {3};
  EXPECT_EQ(CheckProblem(Set({"9", "5", "1"}), two), "3 players: with 3 dice there can be 2 to 2");
}

TEST(CheckDice, PlayersAgreeWithEveryChoiceTried) {
  std::mt19937 random(5);
  std::uniform_int_distribution<int> face(0, 9);
  for (int round = 0; round < 40; ++round) {
    std::vector<std::string> dice;
    for (int d = 0; d < 7; ++d) {
      std::string die;
      for (int f = 0; f < 4; ++f) die += (f ? "," : "") + std::to_string(face(random));
      dice.push_back(die);
    }
    const TCheckResult r = CheckDice(Set(dice), Sums({}));
    ASSERT_EQ(r.Players.size(), 5u);
    for (const TPlayersCheck& p : r.Players) {
      // Every choice of m - 1 dice; the smallest that no die answers.
      std::vector<std::vector<int>> unanswered;
      for (std::uint32_t mask = 0; mask < (1u << 7); ++mask) {
        std::vector<int> chosen;
        for (int d = 0; d < 7; ++d)
          if (mask >> d & 1u) chosen.push_back(d);
        if (static_cast<int>(chosen.size()) != p.M - 1) continue;
        bool answered = false;
        for (int y = 0; y < 7 && !answered; ++y) {
          if (mask >> y & 1u) continue;
          answered = std::all_of(chosen.begin(), chosen.end(),
                                 [&](int x) { return r.Pairs.BeatsAt(y, x); });
        }
        if (!answered) unanswered.push_back(chosen);
      }
      EXPECT_EQ(p.Ok, unanswered.empty()) << round << " m " << p.M;
      if (!unanswered.empty()) {
        EXPECT_EQ(p.Counterexample, *std::min_element(unanswered.begin(), unanswered.end()));
      }
    }
  }
}

TEST(CheckDice, TheReportNamesWhatItFound) {
  const TCheckResult r = CheckDice(Famous("Efron's four dice"), Sums({2}));
  const std::string text = CheckReportText(r);
  EXPECT_NE(text.find("A > B > C > D > A   weakest A > B 2/3 0.6667"), std::string::npos) << text;
  EXPECT_NE(text.find("A against C: 16 wins, 0 ties, 20 losses of 36, 4/9 0.4444\n"),
            std::string::npos);
  EXPECT_NE(text.find("  A > B reverses: B wins 5/9 0.5556"), std::string::npos);
  EXPECT_NE(text.find("  A: take D 2/3 0.6667; also C 5/9 0.5556"), std::string::npos);
  const std::string dot = CheckDotText(r);
  EXPECT_NE(dot.find("d0 -> d1 [label=\"2/3\", penwidth=4.33, color="), std::string::npos) << dot;
  EXPECT_NE(dot.find("d2 -> d0 [label=\"5/9\", penwidth=3.77];"), std::string::npos) << dot;
  EXPECT_EQ(dot.find("d1 -> d3"), std::string::npos);
}

}  // namespace
