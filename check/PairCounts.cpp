#include "PairCounts.h"

#include <algorithm>
#include <limits>
#include <utility>

namespace {

__extension__ typedef unsigned __int128 u128;

constexpr u128 kMaxCount = std::numeric_limits<std::uint64_t>::max();

}  // namespace

TPairCounts PairCounts(const std::vector<int>& a, const std::vector<int>& b) {
  TPairCounts counts;
  for (const int x : a) {
    for (const int y : b) {
      counts.Wins += x > y;
      counts.Ties += x == y;
      counts.Losses += x < y;
    }
  }
  return counts;
}

TPairCounts SortedPairCounts(const std::vector<int>& a, const std::vector<int>& b) {
  TPairCounts counts;
  // For each face x of a, in rising order: `below` faces of b are less than
  // x and `notAbove` at most x. Both only grow, so one pass does it.
  std::size_t below = 0, notAbove = 0;
  const std::size_t m = b.size();
  for (const int x : a) {
    while (below < m && b[below] < x) ++below;
    if (notAbove < below) notAbove = below;
    while (notAbove < m && b[notAbove] <= x) ++notAbove;
    counts.Wins += below;
    counts.Ties += notAbove - below;
  }
  counts.Losses = static_cast<std::uint64_t>(a.size()) * m - counts.Wins - counts.Ties;
  return counts;
}

TSumDistribution NoThrow(bool sparse) {
  TSumDistribution sum{0, {1}, 1, {}};
  if (sparse) sum.Values = {0};
  return sum;
}

namespace {

// Every sum that comes up plus every distinct face, its count times the
// face's: sorted and the equal sums merged.
void AddSparseThrow(TSumDistribution& sum, const std::vector<int>& faces) {
  std::vector<int> sorted(faces);
  std::sort(sorted.begin(), sorted.end());
  std::vector<std::pair<std::int64_t, std::uint64_t>> next;
  for (std::size_t i = 0; i < sorted.size();) {
    std::size_t j = i;
    while (j < sorted.size() && sorted[j] == sorted[i]) ++j;
    for (std::size_t s = 0; s < sum.Values.size(); ++s)
      next.emplace_back(sum.Values[s] + sorted[i], sum.Counts[s] * (j - i));
    i = j;
  }
  std::sort(next.begin(), next.end(),
            [](const auto& x, const auto& y) { return x.first < y.first; });
  sum.Values.clear();
  sum.Counts.clear();
  for (const auto& [value, count] : next) {
    if (!sum.Values.empty() && sum.Values.back() == value) {
      sum.Counts.back() += count;
    } else {
      sum.Values.push_back(value);
      sum.Counts.push_back(count);
    }
  }
  sum.Low = sum.Values.front();
}

}  // namespace

bool AddThrow(TSumDistribution& sum, const std::vector<int>& faces) {
  const u128 throws = static_cast<u128>(sum.Throws) * faces.size();
  if (throws > kMaxCount) return false;
  if (sum.Sparse()) {
    // Every partial count is part of `throws`, which fits.
    AddSparseThrow(sum, faces);
    sum.Throws = static_cast<std::uint64_t>(throws);
    return true;
  }
  const auto [lowest, highest] = std::minmax_element(faces.begin(), faces.end());
  const std::size_t spread = static_cast<std::size_t>(*highest - *lowest);
  std::vector<std::uint64_t> next(sum.Counts.size() + spread, 0);
  // Every partial sum is part of `throws`, which fits.
  for (std::size_t s = 0; s < sum.Counts.size(); ++s) {
    if (sum.Counts[s] == 0) continue;
    for (const int f : faces) next[s + static_cast<std::size_t>(f - *lowest)] += sum.Counts[s];
  }
  sum.Counts = std::move(next);
  sum.Low += *lowest;
  sum.Throws = static_cast<std::uint64_t>(throws);
  return true;
}

std::optional<TSumDistribution> SumDistribution(const std::vector<int>& faces, int k) {
  if (faces.empty() || k < 1) return std::nullopt;
  // No throw yet: the sum 0, once.
  TSumDistribution sum = NoThrow(false);
  for (int copy = 1; copy <= k; ++copy)
    if (!AddThrow(sum, faces)) return std::nullopt;
  return sum;
}

std::optional<TPairCounts> PairCounts(const TSumDistribution& a, const TSumDistribution& b) {
  // Every count below is part of the total, so a total that fits keeps them all in range.
  if (static_cast<u128>(a.Throws) * b.Throws > kMaxCount) return std::nullopt;
  TPairCounts counts;
  if (a.Sparse() || b.Sparse()) {
    // Both walked in rising order of their sums: `below` counts the
    // throws of b under the current sum of a.
    const auto value = [](const TSumDistribution& d, std::size_t i) {
      return d.Sparse() ? d.Values[i] : d.Low + static_cast<std::int64_t>(i);
    };
    std::uint64_t below = 0;
    std::size_t j = 0;
    for (std::size_t i = 0; i < a.Counts.size(); ++i) {
      if (a.Counts[i] == 0) continue;
      const std::int64_t s = value(a, i);
      while (j < b.Counts.size() && value(b, j) < s) below += b.Counts[j++];
      counts.Wins += a.Counts[i] * below;
      if (j < b.Counts.size() && value(b, j) == s) counts.Ties += a.Counts[i] * b.Counts[j];
    }
    counts.Losses = a.Throws * b.Throws - counts.Wins - counts.Ties;
    return counts;
  }
  // Sum i of a is sum i + delta of b. `below` counts the throws of b under
  // the current sum of a: first those under a's lowest, then one sum of b
  // more with each step; past b's highest it is all of b's throws.
  const std::int64_t delta = a.Low - b.Low;
  const std::int64_t na = static_cast<std::int64_t>(a.Counts.size());
  const std::int64_t nb = static_cast<std::int64_t>(b.Counts.size());
  std::uint64_t below = 0;
  for (std::int64_t j = 0; j < std::min(delta, nb); ++j) below += b.Counts[j];
  std::int64_t i = std::max<std::int64_t>(0, -delta);  // a's sums under b's lowest win nothing
  for (; i < na && i + delta < nb; ++i) {
    const std::uint64_t x = a.Counts[i], y = b.Counts[i + delta];
    counts.Wins += x * below;
    counts.Ties += x * y;
    below += y;
  }
  for (; i < na; ++i) counts.Wins += a.Counts[i] * below;
  counts.Losses = a.Throws * b.Throws - counts.Wins - counts.Ties;
  return counts;
}

int CompareWinShare(const TPairCounts& x, const TPairCounts& y) {
  const u128 left = static_cast<u128>(x.Wins) * y.Total();
  const u128 right = static_cast<u128>(y.Wins) * x.Total();
  return left < right ? -1 : (left > right ? 1 : 0);
}

std::string WithSeparator(std::string decimal, std::string_view separator) {
  if (const auto point = decimal.find('.'); point != std::string::npos)
    decimal.replace(point, 1, separator);
  return decimal;
}

std::string WinDecimalText(const TPairCounts& counts, std::string_view separator) {
  return WithSeparator(DecimalText(counts.Wins, counts.Total(), 4), separator);
}

std::string WinFractionText(const TPairCounts& counts) {
  const TFraction share = counts.WinShare();
  if (share.Num == 0) return "0";
  if (share.Num == share.Den) return "1";
  return FractionText(share);
}

std::string WinShareText(const TPairCounts& counts, std::string_view separator) {
  return WinFractionText(counts) + " " + WinDecimalText(counts, separator);
}
