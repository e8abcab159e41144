/*
 * Recounts a finished design from its face values and tests the counts against the target. The
 * shape of the set is tested first, then one n by n array of wins is filled, either from the full
 * check or, for more faces, by CountPairsOnly, and the tests of the target's wins read that array
 * alone. The first failed test writes Problem; the tests after it run only while Problem is empty,
 * so a refusal names a single cause.
 */
#include "DesignCheck.h"

#include "CheckJson.h"
#include "CheckText.h"
#include "PairCounts.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdint>

namespace {

std::string Frac(std::uint64_t wins, int pairs) {
  // The fraction is not reduced: 18 wins of 36 stay 18/36, so all cells share one denominator.
  return std::to_string(wins) + "/" + std::to_string(pairs);
}

// More faces than the full check takes: the table of its pair counts alone.
void CountPairsOnly(const TDesignTarget& target, TDesignCheck& check,
                    std::vector<std::uint64_t>& wins) {
  const int n = target.Dice, pairs = target.Pairs();
  std::size_t width = 1;
  std::vector<std::string> cells(static_cast<std::size_t>(n * n));
  nlohmann::json pairList = nlohmann::json::array();
  for (int a = 0; a < n; ++a)
    for (int b = 0; b < n; ++b) {
      // A die is not counted against itself: its cell stays empty here and its place in wins keeps
      // the caller's 0.
      if (a == b) continue;
      const TPairCounts c = PairCounts(check.Set.Dice[a].Faces, check.Set.Dice[b].Faces);
      wins[a * n + b] = c.Wins;
      cells[a * n + b] = Frac(c.Wins, pairs);
      // The widest fraction sets the width of every column: 480/961 makes them all 7 wide.
      width = std::max(width, cells[a * n + b].size());
      pairList.push_back(
          {{"a", a}, {"b", b}, {"wins", c.Wins}, {"ties", c.Ties}, {"losses", c.Losses}});
    }
  std::string& t = check.Table;
  // Four blanks stand above the column of row names, which is padded to four below.
  t = "    ";
  for (int b = 0; b < n; ++b)
    t += "  " + std::string(width - target.DieName(b).size(), ' ') + target.DieName(b);
  t += "\n";
  for (int a = 0; a < n; ++a) {
    // The min keeps the unsigned subtraction from wrapping when a name is longer than four
    // characters; D1 gets two blanks.
    t += target.DieName(a) +
         std::string(4 - std::min<std::size_t>(4, target.DieName(a).size()), ' ');
    for (int b = 0; b < n; ++b) {
      const std::string cell = a == b ? "-" : cells[a * n + b];
      t += "  " + std::string(width - cell.size(), ' ') + cell;
    }
    t += "\n";
  }
  nlohmann::json j;
  j["dice"] = nlohmann::json::array();
  for (const TDie& die : check.Set.Dice)
    j["dice"].push_back({{"name", die.Name}, {"faces", die.Faces}});
  j["pairs"] = pairList;
  check.Json = j.dump();
}

}  // namespace

TDesignCheck CheckDesign(const TDesignTarget& target, const std::vector<std::vector<int>>& dice,
                         int weakest, bool json) {
  TDesignCheck check;
  const int n = target.Dice, pairs = target.Pairs();
  // Both shape tests must come before any counting, since the code below indexes dice by the
  // target's n.
  if (static_cast<int>(dice.size()) != n) {
    check.Problem =
        "the design has " + std::to_string(dice.size()) + " dice, not " + std::to_string(n);
    return check;
  }
  for (int d = 0; d < n; ++d) {
    if (static_cast<int>(dice[d].size()) != target.Faces) {
      check.Problem = target.DieName(d) + " has " + std::to_string(dice[d].size()) +
                      " faces, not " + std::to_string(target.Faces);
      return check;
    }
    check.Set.Dice.push_back({target.DieName(d), dice[d]});
  }
  std::vector<std::uint64_t> wins(static_cast<std::size_t>(n * n), 0);
  if (target.Faces <= kMaxFullCheckDesignFaces) {
    TCheckOptions options;
    options.SumCopies.clear();  // a design is about one throw of each die
    check.Result = CheckDice(check.Set, options);
    // A refused set has to leave here, before its pair counts are read.
    if (!check.Result.Problem.empty()) {
      check.Problem = "the check refuses the set: " + check.Result.Problem;
      return check;
    }
    check.FullCheck = true;
    // Row a, column b holds the wins of a over b, the same layout that CountPairsOnly fills.
    for (int a = 0; a < n; ++a)
      for (int b = 0; b < n; ++b) wins[a * n + b] = check.Result.Pairs.At(a, b).Wins;
    check.Table = PairTableText(check.Result, check.Result.Pairs, true);
    if (json) check.Json = CheckJsonText(check.Result);
  } else {
    CountPairsOnly(target, check, wins);
  }

  // Reads wins by reference, so it may be called only once the array is filled. Setting Problem is
  // also what ends the loops below.
  auto fail = [&](int x, int y, const std::string& want) {
    check.Problem = target.DieName(x) + " wins " + Frac(wins[x * n + y], pairs) + " against " +
                    target.DieName(y) + ", the target wants " + want;
  };
  if (target.Kind == TDesignKind::Cycle) {
    // A claim of 0 counts as a claim; only a negative value falls back to the target's least.
    const int least = weakest >= 0 ? weakest : target.CycleLeast;
    std::uint64_t found = static_cast<std::uint64_t>(pairs);
    for (int d = 0; d < n && check.Problem.empty(); ++d) {
      // The last die is tested against the first, closing the cycle: with three dice the links are
      // 0-1, 1-2 and 2-0.
      const int y = (d + 1) % n;
      found = std::min(found, wins[d * n + y]);
      if (wins[d * n + y] < static_cast<std::uint64_t>(least))
        fail(d, y, "at least " + Frac(least, pairs));
    }
    // A claim must be met exactly, not just reached: links of 20, 21 and 22 wins pass a claim of
    // 19 in the loop, but the weakest is 20, so the set is refused here.
    if (check.Problem.empty() && weakest >= 0 && found != static_cast<std::uint64_t>(weakest))
      check.Problem = "the weakest link wins " + Frac(found, pairs) + ", not the claimed " +
                      Frac(weakest, pairs);
  } else {
    for (int x = 0; x < n && check.Problem.empty(); ++x)
      for (int y = 0; y < n && check.Problem.empty(); ++y) {
        if (x == y) continue;
        const std::uint64_t w = wins[x * n + y];
        if (w < static_cast<std::uint64_t>(target.Least[x * n + y]))
          fail(x, y, "at least " + Frac(target.Least[x * n + y], pairs));
        else if (w > static_cast<std::uint64_t>(target.Most[x * n + y]))
          fail(x, y, "at most " + Frac(target.Most[x * n + y], pairs));
        else if (!target.MoreWins.empty() && target.MoreWins[x * n + y] && w <= wins[y * n + x])
          // The check counts a tie for neither die: x's losses are y's wins.
          fail(x, y, "more wins than its " + Frac(wins[y * n + x], pairs) + " losses");
      }
  }
  // A MaxValues of 0 means no limit. Values are counted over all dice together: faces 1, 1, 4 and
  // 2, 4, 4 hold three.
  if (check.Problem.empty() && target.MaxValues > 0) {
    std::vector<int> values;
    for (const auto& die : dice) values.insert(values.end(), die.begin(), die.end());
    // std::unique drops only neighbouring repeats, so the values must be sorted first.
    std::sort(values.begin(), values.end());
    const auto distinct = std::unique(values.begin(), values.end()) - values.begin();
    if (distinct > target.MaxValues)
      check.Problem = "the set has " + std::to_string(distinct) + " values, the target allows " +
                      std::to_string(target.MaxValues);
  }
  // A refused design keeps its Problem and Set but shows no table or JSON, which were built before
  // the target was tested.
  if (!check.Problem.empty()) {
    check.Table.clear();
    check.Json.clear();
  }
  return check;
}
