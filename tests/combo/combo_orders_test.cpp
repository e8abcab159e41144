// The listing orders of all twelve selection types, checked against a
// brute-force enumeration that shares no code with the generator.
#include "UcomboV2.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

enum class Kind { Increasing, Distinct, Any, NonDecreasing };

struct TypeRule {
  Kind kind;
  bool colex;
  bool falling;
};

TypeRule RuleOf(int type) {
  switch (type) {
    case Combos:
      return {Kind::Increasing, false, false};
    case Perms:
      return {Kind::Distinct, false, false};
    case CombosRev:
      return {Kind::Increasing, false, true};
    case PermsRev:
      return {Kind::Distinct, false, true};
    case ColexCombos:
      return {Kind::Increasing, true, false};
    case ColexCombosRev:
      return {Kind::Increasing, true, true};
    case RepPerms:
    case RepPerms2:
      return {Kind::Any, false, false};
    case RepPermsRev:
      return {Kind::Any, false, true};
    case RepCombos:
    case RepCombos2:
      return {Kind::NonDecreasing, false, false};
    default:
      return {Kind::NonDecreasing, false, true};
  }
}

bool IsRepetition(int type) {
  return type >= RepPerms;
}

bool OfKind(const std::vector<int>& t, Kind kind) {
  for (std::size_t i = 0; i < t.size(); ++i) {
    for (std::size_t j = i + 1; j < t.size(); ++j) {
      if (kind == Kind::Increasing && t[i] >= t[j]) return false;
      if (kind == Kind::Distinct && t[i] == t[j]) return false;
      if (kind == Kind::NonDecreasing && t[i] > t[j]) return false;
    }
  }
  return true;
}

// Values 1..7 as base-8 digits, the value compared first most significant: for
// selections of one length, comparing keys is the type's comparison.
std::uint32_t OrderKey(const int* v, int r, bool colex) {
  std::uint32_t key = 0;
  for (int i = 0; i < r; ++i) key = key * 8 + static_cast<std::uint32_t>(v[colex ? r - 1 - i : i]);
  return key;
}

std::string KeyText(std::uint32_t key, int r, bool colex) {
  std::string s(static_cast<std::size_t>(r), '?');
  for (int i = r - 1; i >= 0; --i, key /= 8) s[colex ? r - 1 - i : i] = char('0' + key % 8);
  return s;
}

// Every r-tuple of 1..n of the type's kind, sorted by the type's order.
std::vector<std::uint32_t> Reference(int r, int n, const TypeRule& rule) {
  std::vector<std::uint32_t> keys;
  std::vector<int> t(static_cast<std::size_t>(r), 1);
  for (;;) {
    if (OfKind(t, rule.kind)) keys.push_back(OrderKey(t.data(), r, rule.colex));
    int i = r - 1;
    while (i >= 0 && t[i] == n) t[i--] = 1;
    if (i < 0) break;
    ++t[i];
  }
  std::sort(keys.begin(), keys.end());
  if (rule.falling) std::reverse(keys.begin(), keys.end());
  return keys;
}

// Used matches the selection for Perms and PermsRev and stays clear otherwise;
// the bounding zeros around the selection stay in place.
::testing::AssertionResult ArraysConsistent(const TComboSet& c) {
  const int r = c.SelSize;
  const int n = c.ValueRange;
  if (c.Selected[0] != 0 || c.Selected[r + 1] != 0) {
    return ::testing::AssertionFailure() << "bounding element of Selected overwritten";
  }
  const bool flagged = c.ComboType == Perms || c.ComboType == PermsRev;
  for (int v = 0; v <= n + 1; ++v) {
    const bool in = flagged && std::count(c.Selected + 1, c.Selected + r + 1, v) > 0;
    if (c.Used[v] != (in ? 1 : 0)) {
      return ::testing::AssertionFailure() << "Used[" << v << "] = " << c.Used[v];
    }
  }
  return ::testing::AssertionSuccess();
}

// Lists every selection, each once, in the type's strict order, counts Total of
// them, keeps Used in step, and then stays at the end; catches any wrong step.
TEST(ComboOrders, EveryTypeListsItsSelectionsInOrder) {
  for (int type = 0; type < kComboTypeCount; ++type) {
    const TypeRule rule = RuleOf(type);
    const int maxR = IsRepetition(type) ? 8 : 6;
    for (int n = 1; n <= 6; ++n) {
      for (int r = 1; r <= maxR; ++r) {
        SCOPED_TRACE(std::string(ComboTypeName(type)) + " r=" + std::to_string(r) +
                     " n=" + std::to_string(n));
        const int rr = IsRepetition(type) ? r : std::min(r, n);
        const std::vector<std::uint32_t> want = Reference(rr, n, rule);
        TComboSet c;
        c.Setup(r, n, type);
        ASSERT_EQ(c.SelSize, rr);
        ASSERT_EQ(c.Total, static_cast<std::int64_t>(want.size()));

        std::size_t k = 0;
        while (c.GetNext()) {
          const std::uint32_t got = OrderKey(c.Selected + 1, rr, rule.colex);
          ASSERT_LT(k, want.size()) << "extra selection " << KeyText(got, rr, rule.colex);
          ASSERT_EQ(got, want[k]) << "at " << k << ": " << KeyText(got, rr, rule.colex)
                                  << " instead of " << KeyText(want[k], rr, rule.colex);
          ASSERT_TRUE(ArraysConsistent(c)) << "after " << KeyText(got, rr, rule.colex);
          ++k;
        }
        ASSERT_EQ(k, want.size());
        EXPECT_EQ(OrderKey(c.Selected + 1, rr, rule.colex), want.back());

        const auto selected = std::to_array(c.Selected);
        const auto used = std::to_array(c.Used);
        EXPECT_FALSE(c.GetNext());
        EXPECT_FALSE(c.GetNext());
        EXPECT_EQ(std::to_array(c.Selected), selected);
        EXPECT_EQ(std::to_array(c.Used), used);
      }
    }
  }
}

std::vector<std::string> Listing(int r, int n, int type) {
  TComboSet c;
  c.Setup(r, n, type);
  std::vector<std::string> out;
  while (c.GetNext() && out.size() < 1000) {
    std::string s;
    for (int i = 1; i <= c.SelSize; ++i) s += std::to_string(c.Selected[i]);
    out.push_back(s);
  }
  return out;
}

std::vector<std::string> Words(const std::string& text) {
  std::istringstream in(text);
  std::vector<std::string> out;
  for (std::string w; in >> w;) out.push_back(w);
  return out;
}

// The small orders written out in full; catches a step that lists the right
// set in a wrong order, or misses the first or last selection.
TEST(ComboOrders, SmallListingsInFull) {
  struct Case {
    int r, n, type;
    const char* listing;
  };
  const Case cases[] = {
      {2, 3, Perms, "12 13 21 23 31 32"},
      {2, 3, PermsRev, "32 31 23 21 13 12"},
      {3, 3, Perms, "123 132 213 231 312 321"},
      {3, 3, PermsRev, "321 312 231 213 132 123"},
      {2, 4, Combos, "12 13 14 23 24 34"},
      {2, 4, ColexCombos, "12 13 23 14 24 34"},
      {2, 4, CombosRev, "34 24 23 14 13 12"},
      {2, 4, ColexCombosRev, "34 24 14 23 13 12"},
      {3, 5, ColexCombosRev, "345 245 145 235 135 125 234 134 124 123"},
      {2, 2, RepPerms, "11 12 21 22"},
      {2, 2, RepPerms2, "11 12 21 22"},
      {2, 2, RepPermsRev, "22 21 12 11"},
      {3, 4, RepCombosRev,
       "444 344 334 333 244 234 233 224 223 222 144 134 133 124 123 122 114 113 112 111"},
      {4, 4, Combos, "1234"},
      {4, 4, CombosRev, "1234"},
      {4, 4, ColexCombos, "1234"},
      {4, 4, ColexCombosRev, "1234"},
      {3, 1, Combos, "1"},
      {3, 1, Perms, "1"},
      {3, 1, CombosRev, "1"},
      {3, 1, PermsRev, "1"},
      {3, 1, ColexCombos, "1"},
      {3, 1, ColexCombosRev, "1"},
      {3, 1, RepPerms, "111"},
      {3, 1, RepPerms2, "111"},
      {3, 1, RepPermsRev, "111"},
      {3, 1, RepCombos, "111"},
      {3, 1, RepCombos2, "111"},
      {3, 1, RepCombosRev, "111"},
  };
  for (const Case& k : cases) {
    EXPECT_EQ(Listing(k.r, k.n, k.type), Words(k.listing))
        << ComboTypeName(k.type) << " r=" << k.r << " n=" << k.n;
  }
  // r = 1: the values themselves, rising or falling.
  for (int type = 0; type < kComboTypeCount; ++type) {
    EXPECT_EQ(Listing(1, 5, type), Words(RuleOf(type).falling ? "5 4 3 2 1" : "1 2 3 4 5"))
        << ComboTypeName(type);
  }
}

// r = n: all n! orderings from the identity to its reverse, and back for
// PermsRev; catches refills that take a used value when every value is taken.
TEST(ComboOrders, PermsOfAllValuesRunFromIdentityToReverse) {
  for (const int type : {Perms, PermsRev}) {
    const std::vector<std::string> got = Listing(5, 5, type);
    ASSERT_EQ(got.size(), 120u);
    EXPECT_EQ(got.front(), type == Perms ? "12345" : "54321");
    EXPECT_EQ(got.back(), type == Perms ? "54321" : "12345");
  }
}

// A call after the end keeps the last selection; for Perms and PermsRev the
// raw step would produce a selection with a repeated value on the next call.
TEST(ComboOrders, CallsAfterTheEndStayFalse) {
  TComboSet c;
  c.Setup(3, 4, Combos);
  while (c.GetNext()) {
  }
  EXPECT_FALSE(c.GetNext());
  EXPECT_EQ(c.Selected[1] * 100 + c.Selected[2] * 10 + c.Selected[3], 234);

  for (const int type : {Perms, PermsRev}) {
    c.Setup(3, 4, type);
    int count = 0;
    while (c.GetNext()) ++count;
    EXPECT_EQ(count, 24);
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(c.GetNext()) << ComboTypeName(type);
    // A new Setup lists from the start again.
    c.Setup(3, 4, type);
    ASSERT_TRUE(c.GetNext());
    EXPECT_EQ(c.Selected[1] * 100 + c.Selected[2] * 10 + c.Selected[3], type == Perms ? 123 : 432);
  }
}

// The free-value scans run past several used values at once and up to n = 100,
// where Used[101] alone stops them; catches an unrolled scan that skips a free
// value or reads past the arrays (under the sanitizers).
TEST(ComboOrders, PermsScansAtTheCapacity) {
  TComboSet c;
  // 100! does not fit Total, but the setup is primed and lists all the same.
  EXPECT_THROW(c.Setup(100, 100, Perms), std::overflow_error);
  ASSERT_TRUE(c.GetNext());
  for (int i = 1; i <= 100; ++i) ASSERT_EQ(c.Selected[i], i);
  ASSERT_TRUE(c.GetNext());
  EXPECT_EQ(c.Selected[99], 100);
  EXPECT_EQ(c.Selected[100], 99);
  ASSERT_TRUE(c.GetNext());  // position 98 moves to 99, then 98 and 100 refill
  EXPECT_EQ(c.Selected[98], 99);
  EXPECT_EQ(c.Selected[99], 98);
  EXPECT_EQ(c.Selected[100], 100);
  EXPECT_TRUE(ArraysConsistent(c));

  // Six of twelve values: the scans pass over runs of used values longer than
  // one pass of the loop.
  c.Setup(6, 12, Perms);
  std::int64_t count = 0;
  std::array<int, 6> prev{};
  while (c.GetNext()) {
    std::array<int, 6> cur{};
    std::copy(c.Selected + 1, c.Selected + 7, cur.begin());
    ASSERT_TRUE(count == 0 || prev < cur);
    ASSERT_TRUE(ArraysConsistent(c));
    prev = cur;
    ++count;
  }
  EXPECT_EQ(count, c.Total);
  EXPECT_EQ(count, 665280);
}

}  // namespace
