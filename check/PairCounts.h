// How one die (or a sum of k copies of it) does against another, counted
// exactly over every pair of outcomes. A die of 6 faces against one of 4
// makes 24 face pairs; sums of k copies make (6^k)(4^k) pairs of throws.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "BeatRule.h"

struct TPairCounts {
  std::uint64_t Wins = 0;
  std::uint64_t Ties = 0;
  std::uint64_t Losses = 0;
  std::uint64_t Total() const { return Wins + Ties + Losses; }
  // The win probability in lowest terms.
  TFraction WinShare() const { return Reduced(Wins, Total()); }
  // The same pairs seen from the other die.
  TPairCounts Swapped() const { return {Losses, Ties, Wins}; }
  friend bool operator==(const TPairCounts&, const TPairCounts&) = default;
};

// The distribution of the sum of k throws of one die, in one of two forms.
// Dense (Values empty): Counts[i] is the number of the die's faces^k ordered
// throws whose faces add up to Low + i; Low is the sum of k lowest faces, so
// the vector spans only the sums that can come up (k x (highest - lowest) + 1
// of them). Sparse: Values holds the sums that come up, rising, and Counts[i]
// the throws that add up to Values[i]; for faces far apart, where the span
// would be mostly zeros.
struct TSumDistribution {
  std::int64_t Low = 0;
  std::vector<std::uint64_t> Counts;
  std::uint64_t Throws = 0;  // faces^k, the sum of Counts
  std::vector<std::int64_t> Values;
  bool Sparse() const { return !Values.empty(); }
};

// Face pairs of a against b; a die against itself wins as often as it loses.
// Every face against every face: the fastest for a few dozen faces.
TPairCounts PairCounts(const std::vector<int>& a, const std::vector<int>& b);
// The same for faces sorted in rising order, by one merge of the two lists:
// |a| + |b| steps instead of |a| x |b|, for dice of many faces.
TPairCounts SortedPairCounts(const std::vector<int>& a, const std::vector<int>& b);

// Faces^k throws must fit a 64-bit count; nothing when they do not.
std::optional<TSumDistribution> SumDistribution(const std::vector<int>& faces, int k);
// No throw yet (the sum 0, once), in the dense or the sparse form.
TSumDistribution NoThrow(bool sparse);
// The sum of one more throw of the die whose faces these are, in place, in
// the form `sum` has; false (and `sum` unchanged) when the throws would not
// fit a 64-bit count.
bool AddThrow(TSumDistribution& sum, const std::vector<int>& faces);

// Pairs of throws of the sums. Nothing when a.Throws x b.Throws, the number
// of all pairs, does not fit a 64-bit count.
std::optional<TPairCounts> PairCounts(const TSumDistribution& a, const TSumDistribution& b);

// The win probabilities of two pairs compared exactly: < 0, 0 or > 0 as the
// first is smaller, equal or larger.
int CompareWinShare(const TPairCounts& x, const TPairCounts& y);

// The win probability to 4 places, "0.6667", with the given decimal separator.
std::string WinDecimalText(const TPairCounts& counts, std::string_view separator = ".");
// The win probability as a reduced fraction for people: "2/3", and "0" and
// "1" when no pair or every pair is won, which "0/1" and "1/1" would show as
// if the dice had one face pair between them.
std::string WinFractionText(const TPairCounts& counts);
// "2/3 0.6667": the win probability as WinFractionText writes it and to 4 places.
std::string WinShareText(const TPairCounts& counts, std::string_view separator = ".");
// A decimal as DecimalText writes it, with `separator` for its point.
std::string WithSeparator(std::string decimal, std::string_view separator);
