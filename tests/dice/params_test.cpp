// The comma-text rule, the reading of the fields, beating and link texts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CommaText.h"
#include "DiceParams.h"

namespace {

using Items = std::vector<std::string>;

// Each row is a text and the items the rule must give for it.
TEST(CommaText, SplitsAsTheFieldsReadIt) {
  const struct {
    const char* text;
    Items items;
  } cases[] = {
      {"1,1,5,5,5,5", {"1", "1", "5", "5", "5", "5"}},
      {"1, 1, 5", {"1", "1", "5"}},
      {"1 1 5", {"1", "1", "5"}},
      {"1,,5", {"1", "", "5"}},
      {"1,2,", {"1", "2"}},
      {"", {}},
      {"   ", {}},
      {"\t\n 1", {"1"}},
      {",", {""}},
      {",,", {"", ""}},
      {"\"a b\",c", {"a b", "c"}},
      {"\"say \"\"hi\"\"\"", {"say \"hi\""}},
      {"\"open", {"open"}},
      {"\"a\"b", {"a", "b"}},
      {"1 , 2", {"1", "2"}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(CommaTextSplit(c.text), c.items) << '"' << c.text << '"';
    EXPECT_EQ(CommaTextCount(c.text), static_cast<int>(c.items.size())) << '"' << c.text << '"';
  }
}

// Spin texts clamp to the range; what is not a whole number reads as the minimum.
TEST(SearchParams, SpinTextsClampAndNonNumbersReadAsMinimum) {
  EXPECT_EQ(SpinValue("50", kFaceCountField), 10);
  EXPECT_EQ(SpinValue("abc", kFaceCountField), 2);
  EXPECT_EQ(SpinValue("", kFaceCountField), 2);
  EXPECT_EQ(SpinValue("1", kFaceCountField), 2);
  EXPECT_EQ(SpinValue("-7", kMinProbField), 0);
  EXPECT_EQ(SpinValue(" 8 ", kFaceCountField), 8);
  EXPECT_EQ(SpinValue("99999999999999999999", kMaxSetSizeField), 100);
  EXPECT_EQ(SpinValue("4x", kMaxFaceField), 2);
  EXPECT_EQ(SpinValue("+7", kMaxFaceField), 7);
}

// The start-die check counts items only and corrects the edit in place.
TEST(SearchParams, StartDieCheck) {
  TSearchParams p;
  std::string spins[4] = {"6", "7", "66", "5"};
  std::string edit = "1,1,5,5,5,5";
  EXPECT_FALSE(ReadSearchParams(spins, edit, p));
  EXPECT_EQ(p.StartDie, "1,1,5,5,5,5");
  EXPECT_EQ(p.FaceCountSq, 36);
  EXPECT_EQ(p.MinProb, 0.66);
  EXPECT_EQ(p.MaxSetSize, 5);

  edit = "1,2,3";
  EXPECT_TRUE(ReadSearchParams(spins, edit, p));
  EXPECT_EQ(edit, "1,1,1,1,1,1");
  EXPECT_EQ(p.StartDie, "1,1,5,5,5,5");  // keeps the accepted one

  edit = "1, 1, 5, 5, 5, 5";
  EXPECT_FALSE(ReadSearchParams(spins, edit, p));
  EXPECT_EQ(p.StartDie, "1, 1, 5, 5, 5, 5");  // blanks and all

  edit = "";
  TSearchParams fresh;
  EXPECT_TRUE(ReadSearchParams(spins, edit, fresh));
  EXPECT_EQ(edit, "1,1,1,1,1,1");
  EXPECT_EQ(fresh.StartDie, "");

  edit = "x,y,z,1,2,3";  // items are not checked for being numbers
  EXPECT_FALSE(ReadSearchParams(spins, edit, p));
  EXPECT_EQ(p.StartDie, "x,y,z,1,2,3");
}

// Every whole percentage becomes the double nearest to it.
TEST(SearchParams, PercentIsTheNearestDouble) {
  for (int m = 0; m <= 100; ++m) {
    std::string spins[4] = {"6", "7", std::to_string(m), "5"};
    std::string edit = "1,1,1,1,1,1";
    TSearchParams p;
    ReadSearchParams(spins, edit, p);
    EXPECT_EQ(p.MinProb, m / 100.0) << m;
  }
}

TEST(WinProb, FaceByFace) {
  EXPECT_EQ(WinProb("1,1,5,5,5,5", "4,4,4,4,4,4", 36), 24.0f / 36.0f);
  EXPECT_TRUE(Beats(WinProb("1,1,5,5,5,5", "4,4,4,4,4,4", 36), 0.66));
  EXPECT_FALSE(Beats(WinProb("1,1,5,5,5,5", "4,4,4,4,4,4", 36), 0.67));
  EXPECT_EQ(WinProb("4,4,4,4,4,4", "1,1,5,5,5,5", 36), static_cast<float>(12.0 / 36));
  EXPECT_EQ(WinProb("1,2,3,4,5,6", "1,2,3,4,5,6", 36), static_cast<float>(15.0 / 36));
  EXPECT_EQ(WinProb("1,10", "1,9", 4), 0.5f);  // 10 is more than 9, not less
  EXPECT_EQ(WinProb("1,1,1", "2,2", 9), 0.0f);
  EXPECT_EQ(WinProb("2,2", "1,1,1", 9), 0.0f);
  EXPECT_EQ(WinProb("1,1,1,1,1,1", "3,3,3,3,3,3", 36), 0.0f);
}

// Single precision decides exact ties: with 5 and 10 faces some whole
// percentages are just missed; with other face counts every tie beats.
TEST(WinProb, SinglePrecisionTies) {
  auto missedTies = [](int faces) {
    const int sq = faces * faces;
    int missed = 0;
    for (int m = 0; m <= 100; ++m)
      for (int k = 0; k <= sq; ++k)
        if (k * 100 == m * sq && !Beats(WinProbOfCount(k, sq), m / 100.0)) ++missed;
    return missed;
  };
  EXPECT_EQ(missedTies(5), 14);
  EXPECT_EQ(missedTies(10), 50);
  for (int f : {2, 3, 4, 6, 7, 8, 9}) EXPECT_EQ(missedTies(f), 0) << f;
  EXPECT_FALSE(Beats(WinProbOfCount(1, 25), 0.04));
  EXPECT_FALSE(Beats(WinProbOfCount(29, 100), 0.29));
  EXPECT_TRUE(Beats(WinProbOfCount(50, 100), 0.50));
  EXPECT_TRUE(Beats(WinProbOfCount(0, 36), 0.0));
  EXPECT_FALSE(Beats(WinProbOfCount(35, 36), 1.0));
  // The threshold agrees with the rule for every count.
  for (int sq : {4, 25, 36, 100})
    for (int m = 0; m <= 100; ++m) {
      const int t = BeatThreshold(sq, m / 100.0);
      for (int k = 0; k <= sq; ++k)
        EXPECT_EQ(k >= t, Beats(WinProbOfCount(k, sq), m / 100.0)) << sq << " " << m << " " << k;
    }
}

// Half-up rounding on the exact single value, four characters, the caller's separator.
TEST(LinkText, RoundsHalfUpWithTheGivenSeparator) {
  EXPECT_EQ(LinkText(24.0f / 36.0f, "."), "(P:0.67)>");
  EXPECT_EQ(LinkText(0.125f, "."), "(P:0.13)>");
  EXPECT_EQ(LinkText(0.375f, "."), "(P:0.38)>");
  EXPECT_EQ(LinkText(0.625f, "."), "(P:0.63)>");
  EXPECT_EQ(LinkText(0.875f, "."), "(P:0.88)>");
  EXPECT_EQ(LinkText(1.0f, "."), "(P:1.00)>");
  EXPECT_EQ(LinkText(0.0f, "."), "(P:0.00)>");
  EXPECT_EQ(LinkText(static_cast<float>(15.0 / 36), "."), "(P:0.42)>");
  EXPECT_EQ(LinkText(static_cast<float>(5.0 / 9), "."), "(P:0.56)>");
  EXPECT_EQ(LinkText(0.995f, "."), "(P:1.00)>");  // the single lies just above .995
  EXPECT_EQ(LinkText(0.015f, "."), "(P:0.01)>");  // and this one just below .015
  EXPECT_EQ(LinkText(0.125f, ","), "(P:0,13)>");
}

TEST(DieText, JoinsValuesWithCommas) {
  const std::int32_t v[] = {0, 1, 1, 10, 12};
  EXPECT_EQ(DieText(v, 4), "1,1,10,12");
  EXPECT_EQ(AllOnesDie(6), "1,1,1,1,1,1");
  EXPECT_EQ(AllOnesDie(2), "1,1");
  EXPECT_EQ(DieFaces("1,1,10,12"), (std::vector<int>{1, 1, 10, 12}));
}

// The search's own texts take a shortcut past the comma-text split: both
// ways give the same faces, also at the shortcut's edges.
TEST(DieText, PlainTextsReadAsTheSplitReadsThem) {
  auto split = [](const std::string& text) {
    std::vector<int> faces;
    for (const std::string& item : CommaTextSplit(text)) {
      int v = 0;
      for (char c : item)
        if (c >= '0' && c <= '9' && v < 100000000) v = v * 10 + (c - '0');
      faces.push_back(v);
    }
    return faces;
  };
  for (const char* text : {"1,1,5,5,5,5", "7", "012,3", "1234567890123,4", "1,,2", ",1", "1,",
                           "1, 2", "\"3\",4", ""}) {
    EXPECT_EQ(DieFaces(text), split(text)) << text;
  }
}

}  // namespace
