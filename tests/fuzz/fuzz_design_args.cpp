// kelvane-dice design's options: any argument list is accepted or refused
// with a message; an accepted small request runs, and whatever it shows
// passes its exact check (a design refused by it would be a fault). On three
// dice of two faces, a target called impossible is tried on every set of
// dice with values 1 to 6, ties included: one that meets it is a false proof.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "DesignCommand.h"
#include "DesignOptions.h"
#include "DesignWord.h"

namespace {

// Whether some set of three dice of two faces, values 1 to 6, meets the
// target, counted here face pair by face pair.
bool AnySetOfThreeTwoFaced(const TDesignTarget& t) {
  std::vector<std::vector<int>> dice;
  for (int a = 1; a <= 6; ++a)
    for (int b = a; b <= 6; ++b) dice.push_back({a, b});
  for (const auto& x : dice)
    for (const auto& y : dice)
      for (const auto& z : dice) {
        const std::vector<std::vector<int>> set = {x, y, z};
        int wins[9] = {};
        for (int i = 0; i < 3; ++i)
          for (int j = 0; j < 3; ++j)
            for (const int u : set[i])
              for (const int v : set[j]) wins[i * 3 + j] += i != j && u > v;
        std::vector<int> values = {x[0], x[1], y[0], y[1], z[0], z[1]};
        std::sort(values.begin(), values.end());
        // Fewest values: a value alone on one die next to another of that
        // die alone could be one with it.
        int fewest = 0;
        int lastHolder = -2;
        for (std::size_t k = 0; k < values.size(); ++k) {
          if (k > 0 && values[k] == values[k - 1]) continue;
          int holder = -1, holders = 0;
          for (int d = 0; d < 3; ++d)
            if (set[d][0] == values[k] || set[d][1] == values[k]) {
              holder = d;
              ++holders;
            }
          const int alone = holders == 1 ? holder : -1;
          if (!(alone >= 0 && alone == lastHolder)) ++fewest;
          lastHolder = alone;
        }
        if (t.MaxValues > 0 && fewest > t.MaxValues) continue;
        bool meets = true;
        for (int i = 0; i < 3 && meets; ++i)
          for (int j = 0; j < 3 && meets; ++j) {
            if (i == j) continue;
            const int w = wins[i * 3 + j];
            if (t.Kind == TDesignKind::Cycle) {
              if (j == (i + 1) % 3) meets = w >= std::max(1, t.CycleLeast);
              continue;
            }
            meets = w >= t.Least[i * 3 + j] && w <= t.Most[i * 3 + j] &&
                    (!t.MoreWins[i * 3 + j] || w > wins[j * 3 + i]);
          }
        if (meets) return true;
      }
  return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // Arguments separated by NUL bytes.
  TDiceCommandArgs args = {""};
  for (std::size_t i = 0; i < size; ++i) {
    if (data[i] == 0)
      args.emplace_back();
    else
      args.back() += static_cast<char>(data[i]);
  }
  TDesignOptions options;
  std::string error;
  const bool ok = ReadDesignOptions(args, options, error);
  if (ok == !error.empty()) std::abort();
  if (!ok || options.Help) return 0;
  TDesignRequest& request = options.Request;
  const TDesignTarget& t = request.Target;
  if (t.Dice < 3 || t.Dice > 8 || t.Faces < 2 || t.Faces > 40) std::abort();
  for (std::size_t k = 0; k < t.Least.size(); ++k)
    if (t.Least[k] < 0 || t.Most[k] > t.Pairs()) std::abort();
  // Only small designs are worth running here, briefly and on one thread.
  if (t.Dice * t.Faces > 15) return 0;
  request.Threads = 1;
  request.TimeLimit = 0.2;
  if (request.All && (request.Limit == 0 || request.Limit > 50)) request.Limit = 50;
  const TDesignResult result = RunDesign(request);
  const bool impossible = result.Complete && result.Words.empty() && result.Listed == 0 &&
                          (result.Best < 0 || !t.Maximize);
  if (impossible && t.Dice == 3 && t.Faces == 2 && AnySetOfThreeTwoFaced(t)) std::abort();
  std::ostringstream out, err;
  if (WriteDesignAnswer(request, result, options.Json, out, err) != 0) std::abort();
  return 0;
}
