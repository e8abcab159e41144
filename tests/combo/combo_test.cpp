// Setup limits, counts and the RepCombos order of the selection generator.
#include "UcomboV2.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace {

// Checks what TComboSet::Setup leaves behind, namely the clamped sizes, Total and the primed
// Selected, and what GetNext then makes of it. Setup has to come first; GetNext turns the primed
// state into the first selection and returns false once the list is used up. Sel reads the digits
// at either stage, so a test can look before the first step, after each step or past the end. It
// joins values without a separator, which keeps them apart only while they have one digit.
std::string Sel(const TComboSet& c) {
  std::string s;
  for (int i = 1; i <= c.SelSize; ++i) s += std::to_string(c.Selected[i]);
  return s;
}

// Takes the set by reference and leaves it at its end, so the caller can go on to test the final
// state. It lists from the current position, hence a fresh Setup is needed for a full list.
std::vector<std::string> ListAll(TComboSet& c) {
  std::vector<std::string> out;
  while (c.GetNext()) out.push_back(Sel(c));
  return out;
}

// The count is C(3 + 4 - 1, 3) = C(6, 3) = 20.
TEST(ComboSetup, RepCombosThreeOfFourInOrderAndStaysAtEnd) {
  TComboSet c;
  c.Setup(3, 4, RepCombos);
  EXPECT_EQ(c.Total, 20);
  const std::vector<std::string> want = {"111", "112", "113", "114", "122", "123", "124",
                                         "133", "134", "144", "222", "223", "224", "233",
                                         "234", "244", "333", "334", "344", "444"};
  EXPECT_EQ(ListAll(c), want);
  EXPECT_FALSE(c.GetNext());
  EXPECT_EQ(Sel(c), "444");
}

struct CountCase {
  int r, n, type;
  std::int64_t total;
  int listed;  // -1: not listed here
};

TEST(ComboSetup, LimitsAndCounts) {
  // The pair with n = 150 shows the clamp at work: RepCombos falls back to 100 values, 100 * 101 /
  // 2 = 5050, while Combos keeps 150, 150 * 149 / 2 = 11175. With repetition r may exceed n, so 5
  // of 3 gives C(7, 5) = 21. Type 12 is outside the list and counts 0.
  const CountCase cases[] = {
      {6, 7, RepCombos, 924, 924},
      {1, 9, RepCombos, 9, 9},
      {5, 3, RepCombos, 21, 21},
      {4, 1, RepCombos, 1, 1},
      {2, 150, RepCombos, 5050, 5050},
      {2, 150, Combos, 11175, -1},
      {3, 4, Perms, 24, -1},
      {3, 4, RepPerms, 64, -1},
      {3, 4, Combos, 4, -1},
      {3, 4, RepCombosRev, 20, -1},
      {3, 4, 12, 0, 0},
      {10, 12, RepCombos, 352716, 352716},
      {6, 10, RepCombos2, 5005, 5005},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(std::to_string(k.r) + "," + std::to_string(k.n) + "," + std::to_string(k.type));
    TComboSet c;
    c.Setup(k.r, k.n, k.type);
    EXPECT_EQ(c.Total, k.total);
    if (k.listed >= 0) {
      EXPECT_EQ(static_cast<int>(ListAll(c).size()), k.listed);
    }
  }
}

TEST(ComboSetup, ZeroArgumentsBecomeOne) {
  for (int t = 0; t < kComboTypeCount; ++t) {
    TComboSet c;
    c.Setup(0, 0, t);
    EXPECT_EQ(c.SelSize, 1);
    EXPECT_EQ(c.ValueRange, 1);
    EXPECT_EQ(c.Total, 1) << ComboTypeName(t);
  }
}

TEST(ComboSetup, ClampsRAndN) {
  TComboSet c;
  c.Setup(2, 150, RepCombos);
  EXPECT_EQ(c.ValueRange, 100);
  c.Setup(2, 150, Combos);
  EXPECT_EQ(c.ValueRange, 150);
  c.Setup(5, 3, Combos);
  // Without repetition no more than n values can be picked, so r drops to 3; RepPerms below keeps
  // its 5.
  EXPECT_EQ(c.SelSize, 3);
  c.Setup(5, 3, RepPerms);
  EXPECT_EQ(c.SelSize, 5);
  c.Setup(150, 3, RepCombos);  // beyond the arrays' capacity
  EXPECT_EQ(c.SelSize, 100);
  EXPECT_EQ(c.Selected[101], 0);
}

TEST(ComboSetup, PrimedStates) {
  struct P {
    int r, n, type;
    std::string primed;
  };
  // Primed digits stand just before the first selection. Combos at 122 needs its last digit raised
  // to reach 123, and RepPermsRev at 556 needs it lowered to reach 555.
  const P cases[] = {
      {3, 4, Combos, "122"},         {3, 4, 12, "122"},           {3, 5, Perms, "054"},
      {3, 5, CombosRev, "346"},      {3, 5, PermsRev, "546"},     {3, 5, ColexCombos, "012"},
      {3, 5, ColexCombosRev, "126"}, {3, 5, RepPerms, "110"},     {3, 5, RepCombos, "110"},
      {3, 5, RepPermsRev, "556"},    {3, 5, RepCombosRev, "556"}, {1, 5, Combos, "0"},
      {1, 5, CombosRev, "6"}};
  for (const auto& p : cases) {
    TComboSet c;
    c.Setup(p.r, p.n, p.type);
    EXPECT_EQ(Sel(c), p.primed) << ComboTypeName(p.type);
  }
  TComboSet c;
  c.Setup(3, 5, Perms);
  // Used has to match the primed 0,5,4. As 5 and 4 cannot rise to a free value, the first step
  // must move the 0 to 1 and refill behind it.
  EXPECT_EQ(c.Used[0], 1);
  EXPECT_EQ(c.Used[4] + c.Used[5], 2);
  EXPECT_EQ(c.Used[3], 0);
}

TEST(ComboSetup, UnlistedTypeListsNothingAndKeepsPrimedState) {
  TComboSet c;
  c.Setup(3, 4, 12);
  EXPECT_FALSE(c.GetNext());
  EXPECT_EQ(Sel(c), "122");
}

TEST(ComboSetup, NeverSetUpListsNothing) {
  TComboSet c;
  EXPECT_FALSE(c.GetNext());
}

TEST(ComboSetup, CountThatDoesNotFitThrowsAndKeepsTotal) {
  TComboSet c;
  c.Setup(3, 4, RepCombos);
  // This known count is the marker: it must survive the four throwing setups that follow.
  ASSERT_EQ(c.Total, 20);
  // 100^10 is past 2^63 while 10 ln 100 stays under the guard.
  EXPECT_THROW(c.Setup(10, 100, RepPerms), std::overflow_error);
  EXPECT_EQ(c.Total, 20);
  EXPECT_EQ(c.SelSize, 10);  // the new setup is primed all the same
  EXPECT_EQ(c.ComboType, RepPerms);
  // Past the guard of Power, and factorials above 20: the rules would give 1.
  EXPECT_THROW(c.Setup(100, 100, RepPerms), std::overflow_error);
  EXPECT_THROW(c.Setup(21, 30, Perms), std::overflow_error);
  EXPECT_THROW(c.Setup(100, 100, RepCombos), std::overflow_error);
  EXPECT_EQ(c.Total, 20);
  // The largest counts that still fit.
  c.Setup(20, 20, Perms);
  // This is 20!, the last factorial below 2^63.
  EXPECT_EQ(c.Total, 2432902008176640000LL);
  c.Setup(2, 65535, Combos);
  // 65535 * 65534 / 2, whose product before halving still lies below 2^32.
  EXPECT_EQ(c.Total, 2147385345LL);
}

}  // namespace
