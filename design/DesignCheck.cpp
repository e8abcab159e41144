#include "DesignCheck.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdint>

namespace {

std::vector<int> CountWins(const std::vector<std::vector<int>>& dice) {
  const int n = static_cast<int>(dice.size());
  std::vector<int> wins(static_cast<std::size_t>(n * n), 0);
  for (int a = 0; a < n; ++a)
    for (int b = 0; b < n; ++b)
      for (const int x : dice[a])
        for (const int y : dice[b]) wins[a * n + b] += x > y;
  return wins;
}

std::string Frac(int wins, int pairs) {
  return std::to_string(wins) + "/" + std::to_string(pairs);
}

}  // namespace

TDesignCheck CheckDesign(const TDesignTarget& target, const std::vector<std::vector<int>>& dice,
                         int weakest) {
  TDesignCheck check;
  const int n = target.Dice, pairs = target.Pairs();
  if (static_cast<int>(dice.size()) != n) {
    check.Problem =
        "the design has " + std::to_string(dice.size()) + " dice, not " + std::to_string(n);
    return check;
  }
  for (int d = 0; d < n; ++d)
    if (static_cast<int>(dice[d].size()) != target.Faces) {
      check.Problem = target.DieName(d) + " has " + std::to_string(dice[d].size()) +
                      " faces, not " + std::to_string(target.Faces);
      return check;
    }
  const std::vector<int> wins = CountWins(dice);
  auto fail = [&](int x, int y, const std::string& want) {
    check.Problem = target.DieName(x) + " wins " + Frac(wins[x * n + y], pairs) + " against " +
                    target.DieName(y) + ", the target wants " + want;
  };
  if (target.Kind == TDesignKind::Cycle) {
    const int least = weakest >= 0 ? weakest : target.CycleLeast;
    int found = pairs;
    for (int d = 0; d < n && check.Problem.empty(); ++d) {
      const int y = (d + 1) % n;
      found = std::min(found, wins[d * n + y]);
      if (wins[d * n + y] < least) fail(d, y, "at least " + Frac(least, pairs));
    }
    if (check.Problem.empty() && weakest >= 0 && found != weakest)
      check.Problem = "the weakest link wins " + Frac(found, pairs) + ", not the claimed " +
                      Frac(weakest, pairs);
  } else {
    for (int x = 0; x < n && check.Problem.empty(); ++x)
      for (int y = 0; y < n && check.Problem.empty(); ++y) {
        if (x == y) continue;
        const int w = wins[x * n + y];
        if (w < target.Least[x * n + y])
          fail(x, y, "at least " + Frac(target.Least[x * n + y], pairs));
        else if (w > target.Most[x * n + y])
          fail(x, y, "at most " + Frac(target.Most[x * n + y], pairs));
      }
  }
  if (!check.Problem.empty()) return check;

  // The table: row die against column die.
  std::size_t width = 0;
  for (int k = 0; k < n * n; ++k) width = std::max(width, Frac(wins[k], pairs).size());
  std::string& t = check.Table;
  t = "wins of the row die against the column die:\n    ";
  for (int y = 0; y < n; ++y) {
    const std::string name = target.DieName(y);
    t += std::string(width + 2 - name.size(), ' ') + name;
  }
  t += "\n";
  for (int x = 0; x < n; ++x) {
    const std::string name = target.DieName(x);
    t += name + std::string(4 - std::min<std::size_t>(4, name.size()), ' ');
    for (int y = 0; y < n; ++y) {
      const std::string cell = x == y ? "-" : Frac(wins[x * n + y], pairs);
      t += std::string(width + 2 - cell.size(), ' ') + cell;
    }
    t += "\n";
  }
  nlohmann::json j;
  j["dice"] = nlohmann::json::array();
  for (int d = 0; d < n; ++d)
    j["dice"].push_back({{"name", target.DieName(d)}, {"faces", dice[d]}});
  j["pairs"] = nlohmann::json::array();
  for (int x = 0; x < n; ++x)
    for (int y = 0; y < n; ++y)
      if (x != y)
        j["pairs"].push_back({{"a", x},
                              {"b", y},
                              {"wins", wins[x * n + y]},
                              {"losses", wins[y * n + x]},
                              {"ties", pairs - wins[x * n + y] - wins[y * n + x]}});
  check.Json = j.dump();
  return check;
}
