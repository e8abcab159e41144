// Reading dice: the accepted forms, and every refusal naming the die and face.
#include "DiceSet.h"

#include <gtest/gtest.h>

namespace {

TEST(DiceSet, ReadsNamedAndUnnamedDice) {
  std::string error;
  const auto set = ParseDiceLines("Red: 4,4,4,4,4,9\n\n  2, 2 ,7\nOlive=0\n", error);
  ASSERT_TRUE(set.has_value()) << error;
  ASSERT_EQ(set->Count(), 3);
  EXPECT_EQ(set->Dice[0], (TDie{"Red", {4, 4, 4, 4, 4, 9}}));
  EXPECT_EQ(set->Dice[1], (TDie{"B", {2, 2, 7}}));  // named by its place
  EXPECT_EQ(set->Dice[2], (TDie{"Olive", {0}}));
  EXPECT_EQ(DiceSetLines(*set), "Red: 4,4,4,4,4,9\nB: 2,2,7\nOlive: 0\n");
  // What it writes, it reads back.
  const auto again = ParseDiceLines(DiceSetLines(*set), error);
  ASSERT_TRUE(again.has_value());
  EXPECT_EQ(*again, *set);
}

TEST(DiceSet, RefusesBadDiceNamingDieAndFace) {
  struct Case {
    std::vector<std::string> dice;
    const char* error;
  };
  std::string tooMany = "1";  // one face more than a die may have
  for (int i = 0; i < kMaxCheckFaces; ++i) tooMany += ",1";
  const Case cases[] = {
      {{"1,2", "Blue: 3,x,4"}, "die 2 (Blue), face 2: \"x\" is not a whole number"},
      {{"1,2", "3,-1"},
       "die 2 (B), face 2: \"-1\" is negative; faces are whole numbers from 0 to 2147483647"},
      {{"2147483648", "1"}, "die 1 (A), face 1: \"2147483648\" is more than 2147483647"},
      {{"1", "99999999999999999999"},
       "die 2 (B), face 1: \"99999999999999999999\" is more than 2147483647"},
      {{"1", "2.5"}, "die 2 (B), face 1: \"2.5\" is not a whole number"},
      {{"1", "+2"}, "die 2 (B), face 1: \"+2\" is not a whole number"},
      {{"Red:", "1"}, "die 1 (Red) has no faces"},
      {{"1", "1,,2"}, "die 2 (B), face 2: empty (two commas in a row, or a comma at an end)"},
      {{"1", ": 1"}, "die 2: the name before \":\" is empty"},
      {{"1", tooMany}, "die 2 (B) has more than 1048576 faces"},
      {{"4,4"}, "one die only: a check needs 2 to 4096 dice"},
      {{}, "no dice: a check needs 2 to 4096 dice"},
      {std::vector<std::string>(4097, "1"), "4097 dice: a check takes at most 4096"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(ParseDiceSet(c.dice, error).has_value()) << c.error;
    EXPECT_EQ(error, c.error);
  }
  std::string error;
  EXPECT_TRUE(ParseDiceSet({"2147483647", tooMany.substr(2)}, error).has_value()) << error;
}

// The window marks the line it is told; a wrong line would point the user
// at a good die.
TEST(DiceSet, NamesTheLineAtFault) {
  struct Case {
    const char* text;
    int line;
  };
  std::string tooMany;  // one die more than a set may have
  for (int i = 0; i <= kMaxCheckDice; ++i)
    tooMany += (i == 5 ? "\n\n" : "") + std::to_string(i + 1) + "\n";
  const Case cases[] = {
      {"Red: 4,4,4,4,4,9\n\n  \nB: 4,x,6\nC: 1\n", 3},  // blank lines count
      {"1,2\n3,4\n5,,6\n7,x", 2},                       // the first of two bad dice
      {": 1\n2", 0},
      {"4,4,4", -1},  // one die only: no line is at fault
      {"", -1},
      {tooMany.c_str(), kMaxCheckDice + 2},  // the die past the most, after two blank lines
  };
  for (const Case& c : cases) {
    std::string error;
    int line = 99;
    EXPECT_FALSE(ParseDiceLines(c.text, error, line).has_value()) << c.text;
    EXPECT_EQ(line, c.line) << c.text << ": " << error;
  }
  std::string error;
  int line = 99;
  EXPECT_TRUE(ParseDiceLines("1\n2\n", error, line).has_value());
  EXPECT_EQ(line, -1);
}

TEST(DiceSet, ProblemsOfSetsBuiltInCode) {
  EXPECT_EQ(DiceSetProblem({{{"A", {1}}, {"B", {2}}}}), "");
  EXPECT_EQ(DiceSetProblem({{{"A", {1}}}}), "1 dice: a check needs 2 to 4096 dice");
  EXPECT_EQ(DiceSetProblem({{{"A", {1}}, {"B", {}}}}), "die 2 (B) has no faces");
  EXPECT_EQ(DiceSetProblem({{{"A", {1}}, {"B", {3, -1}}}}),
            "die 2 (B), face 2: -1 is not a whole number from 0 to 2147483647");
}

}  // namespace
