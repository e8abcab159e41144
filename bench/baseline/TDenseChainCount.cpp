#include "TDenseChainCount.h"

#include <vector>

std::optional<TU128> DenseChainCount(const TCountRequest& request, std::uint64_t maxBytes) {
  const int F = request.Faces, k = request.SetSize;
  const std::int64_t pairs = static_cast<std::int64_t>(F) * F;
  const bool moreWins = request.Rule.Kind == TBeatRuleKind::MoreWins;
  const std::int64_t need =
      moreWins ? 0
               : static_cast<std::int64_t>(request.Rule.WinThreshold(pairs).value_or(pairs + 1));
  if (!moreWins && 2 * need <= pairs) return std::nullopt;
  // Link values: wins 0..need (need means "at least need"), or wins - losses + pairs.
  const std::int64_t linkValues = moreWins ? 2 * pairs + 1 : need + 1;
  std::int64_t groups = 1, links = 1;
  for (int i = 0; i < k; ++i) {
    groups *= F + 1;
    links *= linkValues;
  }
  const std::int64_t cells = groups * links;
  if (static_cast<std::uint64_t>(cells) * 2 * sizeof(TU128) > maxBytes) return std::nullopt;
  std::vector<TU128> now(cells, 0), next(cells, 0);
  // Cell = group * links + link values in mixed radix; die i is digit i of the group.
  auto cell = [&](const int* n, const std::int64_t* c) {
    std::int64_t g = 0, l = 0;
    for (int i = k - 1; i >= 0; --i) {
      g = g * (F + 1) + n[i];
      l = l * linkValues + c[i];
    }
    return g * links + l;
  };
  int n[4] = {0, 0, 0, 0};
  std::int64_t c[4] = {0, 0, 0, 0};
  for (int i = 0; i < k; ++i) c[i] = moreWins ? pairs : 0;
  now[cell(n, c)] = 1;
  for (std::uint64_t value = 1; value <= request.MaxFace; ++value) {
    std::fill(next.begin(), next.end(), 0);
    for (std::int64_t at = 0; at < cells; ++at) {
      if (now[at] == 0) continue;
      std::int64_t g = at / links, l = at % links;
      for (int i = 0; i < k; ++i) {
        n[i] = static_cast<int>(g % (F + 1));
        g /= F + 1;
        c[i] = l % linkValues;
        l /= linkValues;
      }
      // Every placement x of this value's faces, x[i] from 0 to F - n[i].
      int x[4] = {0, 0, 0, 0};
      for (;;) {
        int m[4];
        std::int64_t d[4];
        for (int i = 0; i < k; ++i) {
          const int j = (i + 1) % k;  // link i: die i beats die i + 1
          m[i] = n[i] + x[i];
          if (moreWins)
            d[i] = c[i] + static_cast<std::int64_t>(x[i]) * n[j] -
                   static_cast<std::int64_t>(x[j]) * n[i];
          else
            d[i] = std::min(need, c[i] + static_cast<std::int64_t>(x[i]) * n[j]);
        }
        next[cell(m, d)] += now[at];
        int i = 0;
        while (i < k && x[i] == F - n[i]) x[i++] = 0;
        if (i == k) break;
        ++x[i];
      }
    }
    now.swap(next);
  }
  TU128 total = 0;
  // Every die full and every link won.
  int full[4] = {F, F, F, F};
  std::int64_t won[4];
  const std::int64_t first = moreWins ? pairs + 1 : need, last = linkValues - 1;
  for (int i = 0; i < k; ++i) won[i] = first;
  for (;;) {
    total += now[cell(full, won)];
    int i = 0;
    while (i < k && won[i] == last) won[i++] = first;
    if (i == k) break;
    ++won[i];
  }
  return total / static_cast<TU128>(k);
}
