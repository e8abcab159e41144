// Designs for the published cases, matrix targets, the proofs of
// impossibility, the limits on values and sets, and stopping with a bound.
#include "DesignCheck.h"
#include "DesignStatus.h"
#include "DesignTarget.h"
#include "DesignWord.h"
#include "TDesignRun.h"

#include <gtest/gtest.h>

#include <set>
#include <thread>

namespace {

TDesignRequest Cycle(int dice, int faces, int least) {
  TDesignRequest request;
  request.Target = TDesignTarget::MakeCycle(dice, faces, least);
  request.Target.Maximize = least < 0;
  request.Threads = 4;
  return request;
}

TDesignRequest Matrix(int dice, int faces, const char* text) {
  TDesignRequest request;
  request.Target = TDesignTarget::MakeMatrix(dice, faces);
  std::string error;
  EXPECT_TRUE(ParseMatrixText(text, request.Target, error)) << error;
  request.Threads = 4;
  return request;
}

TEST(DesignTarget, PublishedStrengths) {
  // Four dice of six faces reach 2/3 and no more.
  const TDesignRequest request = Cycle(4, 6, -1);
  const TDesignResult efron = RunDesign(request);
  EXPECT_TRUE(efron.Complete);
  EXPECT_EQ(efron.Best, 24);
  EXPECT_EQ(efron.Bound, 24);
  ASSERT_EQ(efron.Words.size(), 1u);
  EXPECT_EQ(WeakestLink(WordWins(efron.Words[0], 4), 4), 24);
  // 2/3 is the limit for four dice: proved by that alone.
  EXPECT_EQ(DesignStatusText(request.Target, request, efron).substr(0, 62),
            "optimal: no set reaches 25/36 (the limit for 4 dice, proved in");

  // Three dice of 13 faces, each beating the next with 104/169.
  const TDesignResult thirteen = RunDesign(Cycle(3, 13, 104));
  ASSERT_EQ(thirteen.Words.size(), 1u);
  EXPECT_GE(WeakestLink(WordWins(thirteen.Words[0], 3), 3), 104);
  EXPECT_EQ(thirteen.Words[0][0], 0);  // D1 has the lowest face
}

TEST(DesignTarget, ImpossibleTargetIsProvedSo) {
  for (const TDesignMethod method :
       {TDesignMethod::Auto, TDesignMethod::Branch, TDesignMethod::Solver}) {
    TDesignRequest request = Cycle(3, 6, 22);
    request.Method = method;
    const TDesignResult result = RunDesign(request);
    EXPECT_TRUE(result.Complete);
    EXPECT_TRUE(result.Words.empty());
    EXPECT_EQ(DesignStatusText(request.Target, request, result).substr(0, 37),
              "impossible: no set meets the target (");
    // A matrix whose bounds contradict each other, and one that asks two
    // dice to beat each other.
    for (const char* text : {"A>B>=10, A>B<=9", "A>B, B>A"}) {
      TDesignRequest m = Matrix(3, 4, text);
      m.Method = method;
      const TDesignResult r = RunDesign(m);
      EXPECT_TRUE(r.Complete) << text;
      EXPECT_TRUE(r.Words.empty()) << text;
    }
  }
}

TEST(DesignTarget, MatrixTargets) {
  for (const TDesignMethod method : {TDesignMethod::Branch, TDesignMethod::Solver}) {
    SCOPED_TRACE(method == TDesignMethod::Branch ? "branch-and-bound" : "solver");
    // Five dice of 6 faces: each beats the next with exactly 24/36 and the
    // one after next with exactly 20/36.
    TDesignRequest request =
        Matrix(5, 6, "A>B=24,B>C=24,C>D=24,D>E=24,E>A=24,A>C=20,B>D=20,C>E=20,D>A=20,E>B=20");
    request.Method = method;
    const TDesignResult five = RunDesign(request);
    ASSERT_EQ(five.Words.size(), 1u);
    const std::vector<int> w5 = WordWins(five.Words[0], 5);
    for (int d = 0; d < 5; ++d) {
      EXPECT_EQ(w5[d * 5 + (d + 1) % 5], 24);
      EXPECT_EQ(w5[d * 5 + (d + 2) % 5], 20);
    }

    // Seven dice of 3 faces, each beating the dice 1, 2 and 4 places after
    // it with at least 5/9: then any two dice are beaten by a third.
    std::string text;
    for (int d = 0; d < 7; ++d)
      for (const int k : {1, 2, 4}) {
        if (!text.empty()) text += ",";
        text += std::string(1, static_cast<char>('A' + d)) + ">" +
                std::string(1, static_cast<char>('A' + (d + k) % 7)) + ">=5/9";
      }
    TDesignRequest paley = Matrix(7, 3, text.c_str());
    paley.Method = method;
    const TDesignResult seven = RunDesign(paley);
    ASSERT_EQ(seven.Words.size(), 1u);
    const std::vector<int> w7 = WordWins(seven.Words[0], 7);
    for (int d = 0; d < 7; ++d)
      for (const int k : {1, 2, 4}) EXPECT_GE(w7[d * 7 + (d + k) % 7], 5);
    // The players check of the exact check says so for three players.
    const TDesignCheck check = CheckDesign(paley.Target, WordDice(seven.Words[0], 7), -1);
    ASSERT_TRUE(check.Problem.empty()) << check.Problem;
    ASSERT_TRUE(check.FullCheck);
    bool three = false;
    for (const TPlayersCheck& players : check.Result.Players)
      if (players.M == 3) {
        three = true;
        EXPECT_TRUE(players.Ok);
      }
    EXPECT_TRUE(three);
  }
}

TEST(DesignTarget, MatrixTextIsReadOrRefused) {
  struct Case {
    const char* text;
    const char* error;  // nullptr: read; else a part of the message
  };
  const Case cases[] = {
      {"A>B>=24, D1>C=20, c>a<=10", nullptr},
      {"A>B>=2/3", nullptr},
      {"A>B>=66.7%", nullptr},
      {"A>B", nullptr},
      {"", "names no pair"},
      {"A>A>=3", "two different dice"},
      {"A>E>=3", "two different dice"},
      {"A<B", "not a pair"},
      {"A>B>=37", "more than the 36"},
      {"A>B=1/7", "not a whole count"},
      {"A>B~3", "needs >=, = or <="},
      {"A>B>=x", "not a count"},
  };
  for (const Case& c : cases) {
    TDesignTarget t = TDesignTarget::MakeMatrix(4, 6);
    std::string error;
    const bool read = ParseMatrixText(c.text, t, error);
    EXPECT_EQ(read, c.error == nullptr) << c.text << ": " << error;
    if (c.error) {
      EXPECT_NE(error.find(c.error), std::string::npos) << c.text << ": " << error;
    }
  }
  TDesignTarget t = TDesignTarget::MakeMatrix(4, 6);
  std::string error;
  ASSERT_TRUE(ParseMatrixText("A>B>=2/3, C>D<=10, D1>C=20, B>C", t, error));
  EXPECT_EQ(t.Least[0 * 4 + 1], 24);
  EXPECT_EQ(t.Most[2 * 4 + 3], 10);
  EXPECT_EQ(t.Least[0 * 4 + 2], 20);
  EXPECT_EQ(t.Most[0 * 4 + 2], 20);
  // A bare pair: more wins than losses, which with ties is no count of wins.
  EXPECT_EQ(t.Least[1 * 4 + 2], 0);
  EXPECT_EQ(t.MoreWins[1 * 4 + 2], 1);
  // 66.7 % of 36 pairs is 24.012: at least 25.
  ASSERT_TRUE(ParseMatrixText("A>B>=66.7%", t, error));
  EXPECT_EQ(t.Least[0 * 4 + 1], 25);
}

TEST(DesignTarget, AtMostSoManyValues) {
  // Three dice of 6 faces with at most 4, 6 or 8 distinct values: every set
  // listed keeps to the limit and passes the check. Faces of two dice may
  // share a value, so sets with ties are listed too, and among them every
  // set without ties at the same strength that keeps to the limit.
  for (const int values : {4, 6, 8}) {
    TDesignRequest request = Cycle(3, 6, -1);
    request.Target.MaxValues = values;
    request.All = true;
    const TDesignResult result = RunDesign(request);
    EXPECT_TRUE(result.Complete);
    ASSERT_FALSE(result.Words.empty());
    for (const TWord& word : result.Words) {
      EXPECT_LE(WordRuns(word), values);
      EXPECT_TRUE(CheckDesign(request.Target, WordDice(word, 3), result.Best).Problem.empty());
    }
    const std::set<TWord> listed(result.Words.begin(), result.Words.end());
    TDesignRequest free = Cycle(3, 6, result.Best);
    free.All = true;
    for (const TWord& word : RunDesign(free).Words)
      if (WordRuns(word) <= values) {
        EXPECT_TRUE(listed.count(word)) << values;
      }
  }
  // One value is no cycle at all: proved so, even when maximising.
  TDesignRequest one = Cycle(3, 6, -1);
  one.Target.MaxValues = 1;
  const TDesignResult none = RunDesign(one);
  EXPECT_TRUE(none.Complete);
  EXPECT_TRUE(none.Words.empty());
  EXPECT_EQ(DesignStatusText(one.Target, one, none).substr(0, 36),
            "impossible: no set meets the target ");
}

TEST(DesignTarget, LimitGivesTheFirstSetsOfTheFullList) {
  TDesignRequest request = Cycle(3, 6, 20);
  request.All = true;
  const TDesignResult full = RunDesign(request);
  ASSERT_GT(full.Words.size(), 10u);
  request.Limit = 10;
  const TDesignResult first = RunDesign(request);
  EXPECT_TRUE(first.LimitReached);
  ASSERT_EQ(first.Words.size(), 10u);
  EXPECT_TRUE(std::equal(first.Words.begin(), first.Words.end(), full.Words.begin()));
  EXPECT_TRUE(std::is_sorted(full.Words.begin(), full.Words.end()));
}

TEST(DesignTarget, StopAndTimeLimitKeepTheBestAndATrueBound) {
  // Three dice of 24 faces: the best is 352/576 (the full run proves it in
  // seconds); stopped long before, best and bound must straddle it.
  TDesignRequest request = Cycle(3, 24, -1);
  request.TimeLimit = 0.3;
  const TDesignResult timed = RunDesign(request);
  EXPECT_EQ(timed.End, TDesignEnd::TimedOut);
  EXPECT_FALSE(timed.Complete);
  EXPECT_LE(timed.Best, 352);
  EXPECT_GE(timed.Bound, 352);
  ASSERT_EQ(timed.Words.size(), 1u);
  EXPECT_EQ(WeakestLink(WordWins(timed.Words[0], 3), 3), timed.Best);

  std::atomic<bool> cancel{false};
  request.TimeLimit = 0;
  request.Cancel = &cancel;
  std::thread stopper([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    cancel = true;
  });
  const TDesignResult stopped = RunDesign(request);
  stopper.join();
  EXPECT_EQ(stopped.End, TDesignEnd::Stopped);
  EXPECT_LE(stopped.Best, 352);
  EXPECT_GE(stopped.Bound, 352);
  const std::string status = DesignStatusText(request.Target, request, stopped);
  EXPECT_NE(status.find("and above impossible"), std::string::npos) << status;
}

}  // namespace
