#include "PairCounts.h"

#include <algorithm>
#include <limits>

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

bool AddThrow(TSumDistribution& sum, const std::vector<int>& faces) {
  const u128 throws = static_cast<u128>(sum.Throws) * faces.size();
  if (throws > kMaxCount) return false;
  const int top = *std::max_element(faces.begin(), faces.end());
  std::vector<std::uint64_t> next(sum.Counts.size() + static_cast<std::size_t>(top), 0);
  // Every partial sum is part of `throws`, which fits.
  for (std::size_t s = 0; s < sum.Counts.size(); ++s) {
    if (sum.Counts[s] == 0) continue;
    // Over the faces themselves: a die has at most 30, its range up to 1000.
    for (const int f : faces) next[s + static_cast<std::size_t>(f)] += sum.Counts[s];
  }
  sum.Counts = std::move(next);
  sum.Throws = static_cast<std::uint64_t>(throws);
  return true;
}

std::optional<TSumDistribution> SumDistribution(const std::vector<int>& faces, int k) {
  if (faces.empty() || k < 1) return std::nullopt;
  // No throw yet: the sum 0, once.
  TSumDistribution sum{{1}, 1};
  for (int copy = 1; copy <= k; ++copy)
    if (!AddThrow(sum, faces)) return std::nullopt;
  return sum;
}

std::optional<TPairCounts> PairCounts(const TSumDistribution& a, const TSumDistribution& b) {
  // Every count below is part of the total, so a total that fits keeps them all in range.
  if (static_cast<u128>(a.Throws) * b.Throws > kMaxCount) return std::nullopt;
  TPairCounts counts;
  std::uint64_t below = 0;  // throws of b that sum to less than s
  for (std::size_t s = 0; s < a.Counts.size(); ++s) {
    const std::uint64_t same = s < b.Counts.size() ? b.Counts[s] : 0;
    counts.Wins += a.Counts[s] * below;
    counts.Ties += a.Counts[s] * same;
    below += same;
  }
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
