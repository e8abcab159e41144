#include "TFacesClauses.h"
#include "TTournament.h"
#include "TournamentBrute.h"
#include "TournamentDesign.h"
#include "TournamentSolver.h"
#include "TournamentSymmetry.h"

#include <gtest/gtest.h>
#include <cadical.hpp>

#include <algorithm>
#include <map>
#include <numeric>

namespace {

// A set's values are 1..n*F, each once.
bool IsPermutation(const TDiceSet& set) {
  std::vector<int> values;
  for (const TDie& die : set.Dice) values.insert(values.end(), die.Faces.begin(), die.Faces.end());
  std::sort(values.begin(), values.end());
  for (std::size_t k = 0; k < values.size(); ++k)
    if (values[k] != static_cast<int>(k) + 1) return false;
  return true;
}

}  // namespace

// Every tournament on 3 and 4 dice, 1 to 3 faces, against every arrangement
// of values. The symmetry breaks are exercised too: the 3-cycle and many
// 4-dice tournaments have automorphisms and anti-automorphisms.
TEST(TournamentSolver, AgreesWithEveryArrangementOnSmallTournaments) {
  for (int n = 3; n <= 4; ++n) {
    std::map<unsigned, int> fewest;  // the fewest faces up to 3 by brute force
    for (int faces = 1; faces <= 3; ++faces) {
      const std::vector<bool> realizable = RealizableMasks(n, faces);
      for (unsigned mask = 0; mask < realizable.size(); ++mask) {
        const TTournament t = FromMask(n, mask);
        const TFacesProof proof = SolveTournamentFaces(t, faces, 0, nullptr, 1);
        ASSERT_EQ(proof.Answer, realizable[mask] ? TFacesAnswer::Found : TFacesAnswer::None)
            << n << " dice, mask " << mask << ", " << faces << " faces";
        EXPECT_LE(TournamentFacesLowerBound(t), realizable[mask] ? faces : 99) << mask;
        if (realizable[mask]) {
          fewest.emplace(mask, faces);
          std::string why;
          EXPECT_TRUE(RealizesTournament(proof.Set, t, why)) << why;
          EXPECT_TRUE(IsPermutation(proof.Set));
          for (const TDie& die : proof.Set.Dice) EXPECT_EQ(die.Faces.size(), std::size_t(faces));
        }
      }
    }
    for (unsigned mask = 0; mask < (1u << (n * (n - 1) / 2)); ++mask) {
      const TFacesProof proof = FewestFaces(FromMask(n, mask), 1, 0, nullptr, 1);
      ASSERT_EQ(proof.Answer, TFacesAnswer::Found);
      const auto known = fewest.find(mask);
      if (known != fewest.end())
        EXPECT_EQ(proof.Faces, known->second) << mask;
      else
        EXPECT_GT(proof.Faces, 3) << mask;
    }
  }
}

TEST(TournamentSolver, PaleySevenNeedsThreeFacesAndElevenMoreThanFour) {
  std::string error;
  const TTournament p7 = *PaleyTournament(7, error);
  EXPECT_EQ(TournamentFacesLowerBound(p7), 3);
  EXPECT_EQ(SolveTournamentFaces(p7, 2, 0, nullptr, 2).Answer, TFacesAnswer::None);
  const TFacesProof three = FewestFaces(p7, 1, 0, nullptr, 2);
  ASSERT_EQ(three.Answer, TFacesAnswer::Found);
  EXPECT_EQ(three.Faces, 3);
  std::string why;
  EXPECT_TRUE(RealizesTournament(three.Set, p7, why)) << why;

  // Past 9 faces the pairs are held by counters instead of one clause per
  // diagram: an even count (ties possible) and an odd one.
  for (const int faces : {10, 11}) {
    const TFacesProof many = SolveTournamentFaces(p7, faces, 0, nullptr, 2);
    ASSERT_EQ(many.Answer, TFacesAnswer::Found) << faces;
    EXPECT_TRUE(RealizesTournament(many.Set, p7, why)) << why;
  }

  const TTournament p11 = *PaleyTournament(11, error);
  EXPECT_EQ(SolveTournamentFaces(p11, 4, 0, nullptr, 2).Answer, TFacesAnswer::None);
}

TEST(TournamentSolver, CancelAndTimeLimitAnswerUnknown) {
  std::string error;
  const TTournament p19 = *PaleyTournament(19, error);
  const std::atomic<bool> cancel{true};
  EXPECT_EQ(SolveTournamentFaces(p19, 5, 0, &cancel, 2).Answer, TFacesAnswer::Unknown);
  const TFacesProof timed = FewestFaces(p19, 5, 0.05, nullptr, 2);
  EXPECT_EQ(timed.Answer, TFacesAnswer::Unknown);
  EXPECT_EQ(timed.Faces, 5);
  EXPECT_TRUE(timed.Set.Dice.empty());
}

// Every map found is a symmetry; for the Paley tournaments (affine maps by
// squares, and x -> -x reversing) the pairs of lowest and highest dice fall
// into three orbits: the same die, a die it beats, a die that beats it.
TEST(TournamentSolver, SymmetriesAreFoundFromTheTournament) {
  std::string error;
  for (const int p : {7, 11, 19}) {
    const TTournament t = *PaleyTournament(p, error);
    const std::vector<TDiceMap> maps = TournamentSymmetries(t, 100000);
    ASSERT_FALSE(maps.empty());
    for (const TDiceMap& m : maps)
      for (int a = 0; a < p; ++a)
        for (int b = 0; b < p; ++b)
          if (a != b) {
            ASSERT_EQ(t.Beats(a, b),
                      m.Reverses ? t.Beats(m.To[b], m.To[a]) : t.Beats(m.To[a], m.To[b]));
          }
    const std::vector<std::uint8_t> least = LeastLowHighPairs(p, maps);
    EXPECT_EQ(std::accumulate(least.begin(), least.end(), 0), 3) << p;
  }
  // Die 0 beats 1 and 2, 1 beats 2 and 3, 2 beats 3, 3 beats 0: its
  // scores (2, 2, 1, 1) leave only the swap with reversal, (0 3)(1 2).
  int line = 0;
  const TTournament t = *ParseTournament("1 2\n2 3\n3\n0\n", error, line);
  long budget = 1000;
  EXPECT_TRUE(FindDiceMap(t, false, {{0, 1}}, budget).To.empty());
  const TDiceMap anti = FindDiceMap(t, true, {}, budget);
  EXPECT_EQ(anti.To, (std::vector<int>{3, 2, 1, 0}));
  const std::vector<std::uint8_t> least = LeastLowHighPairs(4, TournamentSymmetries(t, 1000));
  EXPECT_EQ(std::accumulate(least.begin(), least.end(), 0), 10);  // 4 fixed pairs, 6 swapped
}

// On a Paley tournament only the identity fixes two dice, and the maps
// fixing one die are x -> r x (r a square): its orbits are the die, the
// dice it beats and the dice that beat it.
TEST(TournamentSolver, SecondLowestDiceReducedByTheMapsFixingBoth) {
  std::string error;
  for (const int p : {7, 19, 23}) {
    const TTournament t = *PaleyTournament(p, error);
    long budget = 1000000;
    const std::vector<std::uint8_t> one = LeastFixingBoth(t, 0, 0, budget);
    EXPECT_EQ(std::accumulate(one.begin(), one.end(), 0), 3) << p;
    EXPECT_TRUE(one[0] && one[1]) << p;  // 0, and 1 the least square
    const std::vector<std::uint8_t> two = LeastFixingBoth(t, 0, 1, budget);
    EXPECT_EQ(std::accumulate(two.begin(), two.end(), 0), p) << p;
  }
}

// The literals of "die d holds the second lowest face", evaluated on every
// arrangement of 4 dice of 2 faces: together true exactly when the word's
// second letter is d (its first being `low`).
TEST(TournamentSolver, SecondLowestLiteralsMeanTheSecondValue) {
  const int n = 4, faces = 2;
  const TFacesClauses clauses(FromMask(n, 0), faces);
  std::vector<int> word;
  for (int d = 0; d < n; ++d) word.insert(word.end(), faces, d);
  int checked = 0;
  do {
    // place[a][i]: where face i of a lies in the word.
    std::vector<std::vector<int>> place(n);
    for (int v = 0; v < n * faces; ++v) place[word[v]].push_back(v);
    std::map<int, bool> truth;  // variable -> value
    for (int a = 0; a < n; ++a)
      for (int b = 0; b < n; ++b)
        if (a != b)
          for (int i = 0; i < faces; ++i)
            for (int j = 0; j < faces; ++j) {
              const int lit = clauses.Above(a, i, b, j);
              truth[std::abs(lit)] = (place[a][i] > place[b][j]) == (lit > 0);
            }
    const int low = word[0];
    for (int d = 0; d < n; ++d) {
      bool all = true;
      for (const int lit : clauses.SecondLowest(low, d))
        all = all && truth[std::abs(lit)] == (lit > 0);
      ASSERT_EQ(all, word[1] == d) << "low " << low << ", d " << d;
      ++checked;
    }
  } while (std::next_permutation(word.begin(), word.end()));
  EXPECT_EQ(checked, 2520 * n);
}

// Mirrored sets against every arrangement of 3 and 4 dice, 1 to 3 faces:
// the solver finds one exactly when some word equal to its mirror image
// (reversed, each die renamed by the mirror) realizes the tournament.
TEST(TournamentSolver, MirroredSetsAgreeWithEveryArrangement) {
  for (int n = 3; n <= 4; ++n) {
    int kinds[2] = {0, 0};  // None, Found
    for (int faces = 1; faces <= 3; ++faces) {
      const unsigned masks = 1u << (n * (n - 1) / 2);
      std::vector<std::vector<int>> mirrors(masks);
      for (unsigned mask = 0; mask < masks; ++mask) {
        long budget = 100000;
        mirrors[mask] = FindMirror(FromMask(n, mask), budget);
      }
      std::vector<bool> mirrored(masks, false);
      std::vector<int> word;
      for (int d = 0; d < n; ++d) word.insert(word.end(), faces, d);
      const int size = static_cast<int>(word.size());
      do {
        bool tie = false;
        const unsigned mask = WordMask(word, n, faces, tie);
        const std::vector<int>& m = mirrors[mask];
        if (tie || m.empty()) continue;
        bool same = true;
        for (int v = 0; v < size && same; ++v) same = word[size - 1 - v] == m[word[v]];
        if (same) mirrored[mask] = true;
      } while (std::next_permutation(word.begin(), word.end()));

      for (unsigned mask = 0; mask < masks; ++mask) {
        if (mirrors[mask].empty()) continue;
        const TTournament t = FromMask(n, mask);
        const TFacesProof proof = SolveMirroredTournamentFaces(t, faces, 0, nullptr, 1);
        ASSERT_EQ(proof.Answer, mirrored[mask] ? TFacesAnswer::Found : TFacesAnswer::None)
            << n << " dice, mask " << mask << ", " << faces << " faces";
        ++kinds[mirrored[mask]];
        if (proof.Answer == TFacesAnswer::Found) {
          std::string why;
          EXPECT_TRUE(RealizesTournament(proof.Set, t, why)) << why;
          EXPECT_TRUE(IsPermutation(proof.Set));
        }
      }
    }
    EXPECT_GT(kinds[0] * kinds[1], 0) << n;  // both answers occur
  }
}

// A mirror is an anti-automorphism and its own inverse; P11 has a mirrored
// set of 5 faces, which is its own image: value v on die d, n*F + 1 - v on
// the mirror of d.
TEST(TournamentSolver, PaleyMirrorAndAMirroredSet) {
  std::string error;
  for (const int p : {7, 11, 23}) {
    const TTournament t = *PaleyTournament(p, error);
    long budget = 1000000;
    const std::vector<int> m = FindMirror(t, budget);
    ASSERT_EQ(m.size(), std::size_t(p));
    for (int a = 0; a < p; ++a) {
      EXPECT_EQ(m[m[a]], a);
      for (int b = 0; b < p; ++b)
        if (a != b) {
          ASSERT_EQ(t.Beats(a, b), t.Beats(m[b], m[a]));
        }
    }
    // The maps commuting with it, x -> r x for a square r once the mirror
    // is x -> -x: the fixed die and the two classes.
    const std::vector<std::uint8_t> least = LeastUnderMirror(t, m, budget);
    EXPECT_EQ(std::accumulate(least.begin(), least.end(), 0), 3) << p;
  }
  const TTournament p11 = *PaleyTournament(11, error);
  const TFacesProof proof = SolveMirroredTournamentFaces(p11, 5, 0, nullptr, 2);
  ASSERT_EQ(proof.Answer, TFacesAnswer::Found);
  std::string why;
  EXPECT_TRUE(RealizesTournament(proof.Set, p11, why)) << why;
  long budget = 1000000;
  const std::vector<int> m = FindMirror(p11, budget);
  std::vector<int> dieOf(56, -1);
  for (int d = 0; d < 11; ++d)
    for (const int v : proof.Set.Dice[d].Faces) dieOf[v] = d;
  for (int v = 1; v <= 55; ++v) EXPECT_EQ(dieOf[56 - v], m[dieOf[v]]) << v;
}

namespace {

// The dice of a set's values, lowest first.
std::vector<int> Word(const TDiceSet& set) {
  std::vector<std::pair<int, int>> faces;
  for (std::size_t d = 0; d < set.Dice.size(); ++d)
    for (const int v : set.Dice[d].Faces) faces.emplace_back(v, static_cast<int>(d));
  std::sort(faces.begin(), faces.end());
  std::vector<int> word;
  for (const auto& face : faces) word.push_back(face.second);
  return word;
}

// Every value just above one of another die lies on a die that beats it.
bool Climbs(const std::vector<int>& word, const TTournament& t) {
  for (std::size_t v = 0; v + 1 < word.size(); ++v)
    if (word[v] != word[v + 1] && !t.Beats(word[v + 1], word[v])) return false;
  return true;
}

}  // namespace

// The climbing order loses no tournament: whatever some arrangement
// realizes, a climbing one does too (3 dice of 4 faces, 4 dice of 3), while
// it leaves out most arrangements.
TEST(TournamentSolver, ClimbingArrangementsRealizeWhatAnyDoes) {
  for (const auto& [n, faces] : std::vector<std::pair<int, int>>{{3, 4}, {4, 3}}) {
    std::vector<int> word;
    for (int d = 0; d < n; ++d) word.insert(word.end(), faces, d);
    const unsigned masks = 1u << (n * (n - 1) / 2);
    std::vector<bool> any(masks, false), climbing(masks, false);
    std::vector<TTournament> tournaments;
    for (unsigned mask = 0; mask < masks; ++mask) tournaments.push_back(FromMask(n, mask));
    long words = 0, climbs = 0;
    do {
      bool tie = false;
      const unsigned mask = WordMask(word, n, faces, tie);
      if (tie) continue;
      ++words;
      any[mask] = true;
      if (Climbs(word, tournaments[mask])) {
        ++climbs;
        climbing[mask] = true;
      }
    } while (std::next_permutation(word.begin(), word.end()));
    EXPECT_EQ(any, climbing) << n << " dice of " << faces;
    EXPECT_GT(std::count(any.begin(), any.end(), true), 0);
    EXPECT_LT(climbs * 2, words) << n << " dice of " << faces;
  }
}

// The clauses with the climbing order, solved alone (no cases): a set
// exactly for the tournaments some arrangement realizes, and its faces climb.
TEST(TournamentSolver, ClimbingClausesAgreeWithEveryArrangement) {
  const std::vector<bool> realizable = RealizableMasks(4, 3);
  for (unsigned mask = 0; mask < realizable.size(); ++mask) {
    const TTournament t = FromMask(4, mask);
    TFacesClauses clauses(t, 3);
    clauses.ClimbingOrder(t);
    CaDiCaL::Solver solver;
    for (const int lit : clauses.Clauses()) solver.add(lit);
    const int got = solver.solve();
    ASSERT_EQ(got, realizable[mask] ? 10 : 20) << mask;
    if (got != 10) continue;
    const TDiceSet set = clauses.Set([&](int v) { return solver.val(v) > 0; });
    std::string why;
    EXPECT_TRUE(RealizesTournament(set, t, why)) << mask << ": " << why;
    EXPECT_TRUE(Climbs(Word(set), t)) << mask;
  }
}
