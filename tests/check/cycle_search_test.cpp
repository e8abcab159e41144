// The cycle counts and listing against a plain enumeration of every cycle.
#include "CycleSearch.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

namespace {

// Every cycle from its lowest die, by trying every order of every subset.
std::vector<std::vector<int>> EveryCycle(const std::vector<std::uint32_t>& beats) {
  const int n = static_cast<int>(beats.size());
  std::vector<std::vector<int>> cycles;
  for (std::uint32_t mask = 1; mask < (1u << n); ++mask) {
    std::vector<int> dice;
    for (int d = 0; d < n; ++d)
      if (mask >> d & 1u) dice.push_back(d);
    if (dice.size() < 2) continue;
    do {
      bool closed = true;
      for (std::size_t i = 0; i < dice.size() && closed; ++i)
        closed = beats[dice[i]] >> dice[(i + 1) % dice.size()] & 1u;
      if (closed) cycles.push_back(dice);
    } while (std::next_permutation(dice.begin() + 1, dice.end()));
  }
  // Longest first, then in the order of the dice.
  std::stable_sort(cycles.begin(), cycles.end(), [](const auto& x, const auto& y) {
    return x.size() != y.size() ? x.size() > y.size() : x < y;
  });
  return cycles;
}

TEST(CycleSearch, AgreesWithEveryOrderTried) {
  std::mt19937 random(7);
  for (int round = 0; round < 60; ++round) {
    const int n = 2 + round % 6;
    std::vector<std::uint32_t> beats(static_cast<std::size_t>(n), 0);
    std::bernoulli_distribution link(round % 3 == 0 ? 0.8 : 0.45);
    for (int a = 0; a < n; ++a)
      for (int b = 0; b < n; ++b)
        if (link(random)) beats[a] |= 1u << b;  // self links too: they must be ignored
    const auto expected = EveryCycle([&] {
      auto plain = beats;
      for (int a = 0; a < n; ++a) plain[a] &= ~(1u << a);
      return plain;
    }());
    const TCycleSearchResult found = FindCycles(beats, 100000);
    EXPECT_EQ(found.Listed, expected) << "round " << round;
    EXPECT_EQ(found.Total, expected.size());
    EXPECT_TRUE(found.AllListed);
    for (std::size_t length = 0; length < found.CountByLength.size(); ++length) {
      const auto count = std::count_if(expected.begin(), expected.end(),
                                       [&](const auto& c) { return c.size() == length; });
      EXPECT_EQ(found.CountByLength[length], static_cast<std::uint64_t>(count));
    }
    // A short list is the start of the whole one.
    const TCycleSearchResult cut = FindCycles(beats, 3);
    if (expected.size() > 3) {
      EXPECT_FALSE(cut.AllListed);
      EXPECT_EQ(cut.Listed, std::vector<std::vector<int>>(expected.begin(), expected.begin() + 3));
    }
  }
}

TEST(CycleSearch, TwelveDiceEachBeatingEveryOther) {
  // C(12, L) (L - 1)! cycles of L dice, 2 <= L <= 12: over 100 million in all.
  const std::vector<std::uint32_t> beats(12, 0xfff);
  const TCycleSearchResult found = FindCycles(beats, 1000);
  std::uint64_t total = 0;
  for (std::uint64_t length = 2; length <= 12; ++length) {
    std::uint64_t count = 1;
    for (std::uint64_t i = 0; i < length; ++i) count = count * (12 - i) / (i + 1);
    for (std::uint64_t i = 2; i < length; ++i) count *= i;
    EXPECT_EQ(found.CountByLength[length], count) << length;
    total += count;
  }
  EXPECT_EQ(found.Total, total);
  EXPECT_GT(total, 100'000'000u);
  ASSERT_EQ(found.Listed.size(), 1000u);
  EXPECT_FALSE(found.AllListed);
  EXPECT_EQ(found.Listed.front(), (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}));
  EXPECT_EQ(found.Listed[1], (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 11, 10}));
}

TEST(CycleSearch, ARingWithAFewChordsListsOnlyWhatCloses) {
  // 0 > 1 > ... > 11 > 0, and chords forward by two that close no ring
  // of twelve: the only cycle of twelve is the ring itself.
  std::vector<std::uint32_t> beats(12, 0);
  for (int d = 0; d < 12; ++d) beats[d] |= 1u << ((d + 1) % 12);
  for (int d = 0; d + 2 < 12; d += 3) beats[d] |= 1u << (d + 2);
  const TCycleSearchResult found = FindCycles(beats, 1000);
  // Every cycle goes once round, taking any of the four chords: C(4, 12 - L) of L dice.
  const std::uint64_t expected[] = {1, 4, 6, 4, 1};
  for (int length = 12; length >= 8; --length)
    EXPECT_EQ(found.CountByLength[length], expected[12 - length]) << length;
  EXPECT_EQ(found.Total, 16u);
  ASSERT_EQ(found.Listed.size(), 16u);
  EXPECT_EQ(found.Listed.front(), (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}));
  EXPECT_EQ(found.Listed.back(), (std::vector<int>{0, 2, 3, 5, 6, 8, 9, 11}));
}

}  // namespace
