// Sets past the twelve dice of thirty faces the check once took: pairs of
// large values and many faces against a count written here, what the
// reports leave out, and the players' game on Paley sets against every
// choice tried, with and without the symmetry, on one thread and on several.
#include "CheckDice.h"
#include "CheckJson.h"
#include "CheckText.h"
#include "TTournament.h"
#include "TournamentDesign.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <numeric>
#include <random>

namespace {

TPairCounts CountFaceByFace(const std::vector<int>& a, const std::vector<int>& b) {
  TPairCounts c;
  for (const int x : a)
    for (const int y : b) {
      c.Wins += x > y;
      c.Ties += x == y;
      c.Losses += x < y;
    }
  return c;
}

// 40 dice of 1 to 70 faces: some values up to 2^31 - 1, some from a few
// small ones (so that pairs tie), faces unsorted.
TDiceSet FortyDice() {
  std::mt19937 random(40);
  TDiceSet set;
  for (int d = 0; d < 40; ++d) {
    TDie die{DefaultDieName(d), {}};
    const int faces = d == 0 ? 1 : 1 + static_cast<int>(random() % 70);
    std::uniform_int_distribution<int> value =
        d % 3 == 0 ? std::uniform_int_distribution<int>(0, 3)
                   : std::uniform_int_distribution<int>(1000, kMaxCheckFace);
    for (int f = 0; f < faces; ++f) die.Faces.push_back(value(random));
    set.Dice.push_back(std::move(die));
  }
  set.Dice[1].Faces.push_back(kMaxCheckFace);
  return set;
}

// A set for P_p from the construction alone (a pair of orders per pair of
// dice), with no search: fixed and quick to make.
TDiceSet PaleySet(int p) {
  std::string error;
  return BlockFormSet(PairsOfOrders(*PaleyTournament(p, error)));
}

// The dice renamed by a fixed shuffle: the same relation without the
// structure of the residues, so that no shift keeps it.
TDiceSet Shuffled(const TDiceSet& set) {
  TDiceSet out = set;
  std::mt19937 random(7);
  std::shuffle(out.Dice.begin(), out.Dice.end(), random);
  return out;
}

// Every choice of m - 1 dice in lexicographic order; the first that no die
// beats all of, or nothing.
std::optional<std::vector<int>> FirstUnanswered(const TPairTable& t, int m) {
  const int n = t.N, c = m - 1;
  std::vector<int> dice(static_cast<std::size_t>(c));
  std::iota(dice.begin(), dice.end(), 0);
  while (true) {
    bool answered = false;
    for (int d = 0; d < n && !answered; ++d)
      answered = std::find(dice.begin(), dice.end(), d) == dice.end() &&
                 std::all_of(dice.begin(), dice.end(), [&](int x) { return t.BeatsAt(d, x); });
    if (!answered) return dice;
    int i = c - 1;
    while (i >= 0 && dice[i] == n - c + i) --i;
    if (i < 0) return std::nullopt;
    ++dice[i];
    for (int j = i + 1; j < c; ++j) dice[j] = dice[j - 1] + 1;
  }
}

TCheckOptions PlayersOnly(std::vector<int> ms, TPlayersSymmetry symmetry, unsigned threads = 1) {
  TCheckOptions options;
  options.SumCopies.clear();
  options.Players = std::move(ms);
  options.Symmetry = symmetry;
  options.Threads = threads;
  return options;
}

TEST(CheckBig, FortyDiceOfLargeValuesCountedExactly) {
  const TDiceSet set = FortyDice();
  ASSERT_EQ(CheckProblem(set, {}), "");
  const TCheckResult r = CheckDice(set, {});
  ASSERT_EQ(r.Problem, "");
  bool ties = false;
  for (int a = 0; a < 40; ++a)
    for (int b = 0; b < 40; ++b) {
      const TPairCounts want = CountFaceByFace(set.Dice[a].Faces, set.Dice[b].Faces);
      ASSERT_EQ(r.Pairs.At(a, b), want) << a << " against " << b;
      EXPECT_EQ(r.Pairs.BeatsAt(a, b), want.Wins > want.Losses) << a << " against " << b;
      ties = ties || (a != b && want.Ties > 0);
    }
  EXPECT_TRUE(ties);  // the fixture reaches the ties of the merge
}

TEST(CheckBig, ReportsSayWhatTheyLeaveOut) {
  const TDiceSet set = FortyDice();
  const TCheckResult r = CheckDice(set, {});
  EXPECT_FALSE(r.CyclesCounted);
  EXPECT_TRUE(r.Sums.empty());
  // m = 2 to 6 have at most 658,008 choices of dice; 7 has 3,838,380.
  ASSERT_EQ(r.Players.size(), 5u);
  EXPECT_EQ(r.Players.back().M, 6);
  const std::vector<std::string> leftOut = {
      "pairs: 40 dice, each pair's counts written out for up to 32",
      "cycles: 40 dice, counted for up to 16", "sums: 40 dice, worked out for up to 32",
      "players: 7 to 39 not checked unless asked for (3,838,380 choices of dice for 7)"};
  EXPECT_EQ(WrittenLeftOut(r), leftOut);

  const std::string text = CheckReportText(r);
  EXPECT_EQ(text.find("Every pair:"), std::string::npos);
  EXPECT_NE(text.find("\nLeft out:\n  pairs: 40 dice"), std::string::npos) << text;
  EXPECT_NE(text.find("Cycles: left out: 40 dice (cycles are counted for up to 16)"),
            std::string::npos);
  // Die A's one face of 0..3 beats exactly the dice the table says.
  std::string row = "  A beats ";
  int beaten = 0;
  std::string names;
  for (int b = 1; b < 40; ++b)
    if (r.Pairs.BeatsAt(0, b)) names += (beaten++ ? ", " : ": ") + set.Dice[b].Name;
  EXPECT_NE(text.find(row + std::to_string(beaten) + names + "\n"), std::string::npos);

  const auto json = nlohmann::json::parse(CheckJsonText(r));
  EXPECT_FALSE(json.contains("pairs"));
  EXPECT_FALSE(json.contains("cycles"));
  EXPECT_FALSE(json.contains("cycle_counts"));
  EXPECT_EQ(json["left_out"], leftOut);
  ASSERT_EQ(json["beats"].size(), 40u);
  for (int a = 0; a < 40; ++a)
    for (const int b : json["beats"][a]) EXPECT_TRUE(r.Pairs.BeatsAt(a, b));
  EXPECT_NE(CheckDotText(r).find("  d0 -> d"), std::string::npos);
  EXPECT_EQ(CheckDotText(r).find("label=\"1/"), std::string::npos);

  // Seventeen dice: the pairs are listed, the cycles are not counted.
  TDiceSet seventeen = set;
  seventeen.Dice.resize(17);
  const TCheckResult s = CheckDice(seventeen, PlayersOnly({2}, TPlayersSymmetry::Auto));
  EXPECT_EQ(WrittenLeftOut(s), std::vector<std::string>{"cycles: 17 dice, counted for up to 16"});
  EXPECT_NE(CheckReportText(s).find("Every pair:\n"), std::string::npos);
  // Sixteen: nothing is left out, and the JSON has no "left_out".
  seventeen.Dice.resize(16);
  const TCheckResult sixteen = CheckDice(seventeen, PlayersOnly({2}, TPlayersSymmetry::Auto));
  EXPECT_TRUE(sixteen.CyclesCounted);
  EXPECT_TRUE(WrittenLeftOut(sixteen).empty());
  EXPECT_FALSE(nlohmann::json::parse(CheckJsonText(sixteen)).contains("left_out"));
}

// Past 16 dice the cycles are not counted, but whether there is one is
// known, and whether one runs through every die where every pair has a
// winner; checked here against reachability worked out by Floyd-Warshall.
TEST(CheckBig, CyclesOfSetsTooLargeToCountThem) {
  TDiceSet chain;  // 20 dice, each beating every lower one: no cycle
  for (int d = 0; d < 20; ++d) chain.Dice.push_back({DefaultDieName(d), {d}});
  TDiceSet topped = PaleySet(19);  // P19 and a die that beats all of it
  topped.Dice.push_back({"top", {1000000}});
  TDiceSet twin = PaleySet(19);  // and one with a twin of die 0, which it ties
  twin.Dice.push_back({"twin", twin.Dice[0].Faces});
  struct Case {
    TDiceSet Set;
    const char* Shape;
    nlohmann::json Every;
  };
  const Case cases[] = {
      {PaleySet(19), "a cycle runs through every die", true},
      {chain, "there is no cycle", false},
      {topped, "there are cycles, none through every die", false},
      {FortyDice(), "there are cycles, none through every die", false},
      {twin, "there are cycles; whether one runs through every die is not known", nullptr},
  };
  for (const Case& c : cases) {
    const TCheckResult r = CheckDice(c.Set, PlayersOnly({2}, TPlayersSymmetry::Auto));
    const int n = r.Count();
    std::vector<std::vector<bool>> reach(n, std::vector<bool>(n));
    for (int a = 0; a < n; ++a)
      for (int b = 0; b < n; ++b) reach[a][b] = a != b && r.Pairs.BeatsAt(a, b);
    for (int k = 0; k < n; ++k)
      for (int a = 0; a < n; ++a)
        for (int b = 0; b < n; ++b) reach[a][b] = reach[a][b] || (reach[a][k] && reach[k][b]);
    bool cycle = false, whole = true;
    for (int a = 0; a < n; ++a)
      for (int b = 0; b < n; ++b) {
        cycle = cycle || (a != b && reach[a][b] && reach[b][a]);
        whole = whole && (a == b || reach[a][b]);
      }
    EXPECT_FALSE(r.CyclesCounted);
    EXPECT_EQ(r.CycleExists, cycle) << c.Shape;
    // Not known: each die reaches every other, but some pair has no winner.
    EXPECT_EQ(c.Every.is_boolean() ? c.Every.get<bool>() : true, whole) << c.Shape;
    EXPECT_NE(CyclesText(r).find(std::string("); ") + c.Shape + "\n"), std::string::npos)
        << CyclesText(r);
    const auto json = nlohmann::json::parse(CheckJsonText(r));
    EXPECT_EQ(json["cycle_exists"], cycle);
    EXPECT_EQ(json["cycle_through_every_die"], c.Every) << c.Shape;
  }
}

// Every throw of k copies of each die, compared one by one.
TPairCounts SumsThrowByThrow(const std::vector<int>& a, const std::vector<int>& b, int k) {
  const auto sums = [k](const std::vector<int>& faces) {
    std::vector<long long> all = {0};
    for (int copy = 0; copy < k; ++copy) {
      std::vector<long long> next;
      for (const long long s : all)
        for (const int f : faces) next.push_back(s + f);
      all = std::move(next);
    }
    return all;
  };
  TPairCounts c;
  for (const long long x : sums(a))
    for (const long long y : sums(b)) {
      c.Wins += x > y;
      c.Ties += x == y;
      c.Losses += x < y;
    }
  return c;
}

TEST(CheckBig, SumsOfFacesFarApartAreCountedOrLeftOut) {
  // Faces far apart: the sums are held as the values that come up.
  const TDiceSet wide = {
      {{"A", {0, 300000, 300000}}, {"B", {1, 2, kMaxCheckFace}}, {"C", {5, 150000}}}};
  const TCheckResult r = CheckDice(wide, {});  // sums of 2 and 3
  ASSERT_EQ(r.Problem, "");
  ASSERT_EQ(r.Sums.size(), 2u);
  EXPECT_TRUE(r.LeftOut.empty());
  for (const TSumReport& sum : r.Sums)
    for (int a = 0; a < 3; ++a)
      for (int b = 0; b < 3; ++b)
        EXPECT_EQ(sum.Table.At(a, b),
                  SumsThrowByThrow(wide.Dice[a].Faces, wide.Dice[b].Faces, sum.Table.K))
            << sum.Table.K << ": " << a << " against " << b;

  // 800 faces far apart: 320,400 sums of two can come up, more than are held.
  TDiceSet many = {{{"A", {}}, {"B", {1, 2}}}};
  for (int f = 0; f < 800; ++f) many.Dice[0].Faces.push_back(f * 1000);
  TCheckOptions two;
  two.SumCopies = {2};
  const TCheckResult left = CheckDice(many, two);
  ASSERT_EQ(left.Problem, "");
  EXPECT_TRUE(left.Sums.empty());
  EXPECT_EQ(left.LeftOut, std::vector<std::string>{
                              "sums of 2: those of A spread over 1,598,001 values and can take "
                              "320,400 of them, worked out for up to 262,144"});

  // Faces past what 64 bits count for k = 2: left out when not asked for.
  const TDiceSet big = {{{"A", std::vector<int>(70000, 1)}, {"B", std::vector<int>(70000, 2)}}};
  TCheckOptions options;
  options.SumsAsked = false;
  const TCheckResult unasked = CheckDice(big, options);
  ASSERT_EQ(unasked.Problem, "");
  EXPECT_EQ(unasked.LeftOut.front(),
            "sums of 2: a die of 70000 faces against one of 70000 makes (70000 x 70000)^2 pairs "
            "of throws, more than a 64-bit count holds");
  options.SumsAsked = true;
  EXPECT_NE(CheckProblem(big, options), "");
}

// P7 serves 3 players, P19 4; P11 and 4, P19 and 5 have counterexamples.
TEST(CheckBig, PaleyPlayersAgreeWithEveryChoiceTried) {
  struct Case {
    int P;
    std::vector<int> Ms;
  };
  for (const Case& c : {Case{7, {2, 3, 4}}, Case{11, {3, 4}}, Case{19, {3, 4, 5, 6}}}) {
    const TDiceSet paley = PaleySet(c.P);
    for (const TDiceSet& set : {paley, Shuffled(paley)}) {
      const bool shuffled = !(set == paley);
      const TCheckResult with = CheckDice(set, PlayersOnly(c.Ms, TPlayersSymmetry::Always));
      const TCheckResult without = CheckDice(set, PlayersOnly(c.Ms, TPlayersSymmetry::Never));
      ASSERT_EQ(with.Problem, "");
      for (std::size_t i = 0; i < c.Ms.size(); ++i) {
        const int m = c.Ms[i];
        const auto first = FirstUnanswered(with.Pairs, m);
        const std::string at = "P" + std::to_string(c.P) + (shuffled ? " shuffled" : "") +
                               ", m = " + std::to_string(m);
        for (const TPlayersCheck& p : {with.Players[i], without.Players[i]}) {
          EXPECT_EQ(p.Ok, !first.has_value()) << at;
          EXPECT_EQ(p.Counterexample, first.value_or(std::vector<int>{})) << at;
        }
        EXPECT_EQ(without.Players[i].Fixed, 0) << at;
        // The shift and a square's product keep P_p; a shuffle breaks the shift.
        EXPECT_EQ(with.Players[i].Fixed, shuffled ? 0 : std::min(2, m - 1)) << at;
      }
    }
  }
  EXPECT_TRUE(CheckDice(PaleySet(7), PlayersOnly({3}, TPlayersSymmetry::Never)).Players[0].Ok);
  EXPECT_TRUE(CheckDice(PaleySet(19), PlayersOnly({4}, TPlayersSymmetry::Never)).Players[0].Ok);
}

TEST(CheckBig, ThreadsAndTheSymmetryGiveOneAnswer) {
  // P67: 766,480 choices for 5 players (yes), 9,657,648 for 6 (no).
  const TDiceSet p67 = PaleySet(67);
  const TCheckResult one = CheckDice(p67, PlayersOnly({5, 6}, TPlayersSymmetry::Never, 1));
  const TCheckResult four = CheckDice(p67, PlayersOnly({5, 6}, TPlayersSymmetry::Never, 4));
  const TCheckResult fixed = CheckDice(p67, PlayersOnly({5, 6}, TPlayersSymmetry::Auto, 4));
  for (const TCheckResult* r : {&one, &four, &fixed}) {
    ASSERT_EQ(r->Players.size(), 2u);
    EXPECT_TRUE(r->Players[0].Ok);
    EXPECT_FALSE(r->Players[1].Ok);
    EXPECT_EQ(r->Players[1].Counterexample, one.Players[1].Counterexample);
  }
  EXPECT_EQ(one.Players[0].Choices, 766480u);
  EXPECT_EQ(fixed.Players[0].Fixed, 2);
  EXPECT_EQ(fixed.Players[0].Choices, 2080u);  // C(65, 3): the choices with dice 0 and 1
  // The counterexample's five dice: no die beats all of them.
  const std::vector<int>& none = one.Players[1].Counterexample;
  for (int d = 0; d < 67; ++d)
    EXPECT_FALSE(std::all_of(none.begin(), none.end(), [&](int x) {
      return x != d && one.Pairs.BeatsAt(d, x);
    })) << d;
  const std::string text = PlayersText(fixed);
  EXPECT_NE(text.find("(i -> i + 1 and i -> 4i (mod 67) keeps the beats relation: only the 2,080 "
                      "choices with dice 0 and 1 were tried)"),
            std::string::npos)
      << text;
}

TEST(CheckBig, AStoppedGameAnswersNothing) {
  TCheckOptions options = PlayersOnly({5}, TPlayersSymmetry::Never, 2);
  options.Stopped = [] { return true; };
  const TCheckResult r = CheckDice(PaleySet(67), options);
  EXPECT_TRUE(r.Stopped);
  ASSERT_EQ(r.Players.size(), 1u);
  EXPECT_TRUE(r.Players[0].Stopped);
  EXPECT_NE(PlayersText(r).find("5 players: stopped before it was known"), std::string::npos);
}

}  // namespace
