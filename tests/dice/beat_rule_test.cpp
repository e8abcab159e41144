// The beat rules: what each accepts and refuses, the exact decisions at their
// boundaries, and that the win thresholds agree with the decisions.
#include "BeatRule.h"
#include "DiceParams.h"

#include <gtest/gtest.h>

namespace {

TBeatRule Rule(const char* text) {
  std::string error;
  auto rule = ParseBeatRule(text, error);
  EXPECT_TRUE(rule.has_value()) << text << ": " << error;
  return rule.value_or(TBeatRule{});
}

TEST(BeatRule, ReadsEveryFormAndRefusesTheRest) {
  struct Case {
    const char* text;
    const char* name;  // nullptr: refused
  };
  const Case cases[] = {
      {"more-wins", "more-wins"},
      {"over-half", "over-half"},
      {"at-least:7/12", "at-least:7/12"},
      {"at-least:14/24", "at-least:7/12"},
      {"at-least:58.5", "at-least:117/200"},
      {"at-least:58.5%", "at-least:117/200"},
      {"at-least:100", "at-least:1/1"},
      {"at-least:0", "at-least:0/1"},
      {"min-prob:66", "min-prob:66"},
      {"at-least:13/12", nullptr},
      {"at-least:100.5", nullptr},
      {"at-least:1/0", nullptr},
      {"at-least:", nullptr},
      {"at-least:5.", nullptr},
      {"at-least:-3", nullptr},
      {"at-least:1e3", nullptr},
      {"min-prob:101", nullptr},
      {"fewer-wins", nullptr},
      {"", nullptr},
      {"at-least:99999999999999999999/3", nullptr},
  };
  for (const Case& c : cases) {
    std::string error;
    const auto rule = ParseBeatRule(c.text, error);
    if (c.name == nullptr) {
      EXPECT_FALSE(rule.has_value()) << c.text;
      EXPECT_FALSE(error.empty()) << c.text;
    } else {
      ASSERT_TRUE(rule.has_value()) << c.text << ": " << error;
      EXPECT_EQ(rule->Name(), c.name);
    }
  }
}

TEST(BeatRule, DecidesExactlyAtTheBoundaries) {
  // 36 pairs: 18 wins is exactly half, not over it; 21/36 is exactly 7/12.
  EXPECT_FALSE(Rule("over-half").Beats(18, 0, 18));
  EXPECT_TRUE(Rule("over-half").Beats(19, 0, 17));
  EXPECT_TRUE(Rule("at-least:7/12").Beats(21, 3, 12));
  EXPECT_FALSE(Rule("at-least:7/12").Beats(20, 4, 12));
  // Ties count for neither side under more-wins, but do count as pairs for over-half.
  EXPECT_TRUE(Rule("more-wins").Beats(10, 20, 6));
  EXPECT_FALSE(Rule("over-half").Beats(10, 20, 6));
  EXPECT_FALSE(Rule("more-wins").Beats(12, 12, 12));
  // The percent rule keeps the search's single-precision test: 24/36 reaches 66 %.
  EXPECT_TRUE(Rule("min-prob:66").Beats(24, 0, 12));
  EXPECT_FALSE(Rule("min-prob:67").Beats(24, 0, 12));
  // Counts whose products pass 64 bits are still compared exactly.
  const std::uint64_t big = 1ull << 40;
  EXPECT_TRUE(Rule("at-least:1/3").Beats(big, big, big));
  EXPECT_FALSE(Rule("at-least:1/3").Beats(big - 1, big, big + 1));
}

TEST(BeatRule, WinThresholdIsTheLeastCountThatBeats) {
  for (const char* text : {"over-half", "at-least:7/12", "at-least:58.5", "at-least:0",
                           "at-least:100", "min-prob:66", "min-prob:0", "min-prob:100"}) {
    const TBeatRule rule = Rule(text);
    for (std::uint64_t pairs : {1u, 9u, 24u, 36u, 100u, 169u}) {
      const auto threshold = rule.WinThreshold(pairs);
      ASSERT_TRUE(threshold.has_value()) << text;
      for (std::uint64_t w = 0; w <= pairs; ++w)
        EXPECT_EQ(rule.Beats(w, 0, pairs - w), w >= *threshold) << text << " " << w << "/" << pairs;
    }
  }
  EXPECT_FALSE(Rule("more-wins").WinThreshold(36).has_value());
  // The percent rule's threshold is the search's own.
  EXPECT_EQ(*Rule("min-prob:66").WinThreshold(36),
            static_cast<std::uint64_t>(BeatThreshold(36, 0.66)));
}

TEST(BeatRule, FractionsAndDecimals) {
  EXPECT_EQ(FractionText(Reduced(24, 36)), "2/3");
  EXPECT_EQ(FractionText(Reduced(0, 24)), "0/1");
  EXPECT_EQ(DecimalText(2, 3, 4), "0.6667");
  EXPECT_EQ(DecimalText(1, 2, 4), "0.5000");
  EXPECT_EQ(DecimalText(1, 1, 4), "1.0000");
  EXPECT_EQ(DecimalText(1, 8, 2), "0.13");  // half up
  EXPECT_EQ(DecimalText(5, 9, 0), "1");
}

}  // namespace
