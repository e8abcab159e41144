/*
 * Checks how tournaments are built, read and refused, and that dice made from pairs of orders
 * realize them. In the text form line k lists the dice that die k beats, with "-" for none, and a
 * tournament written by Lines must come back the same through ParseTournament. Refused input gives
 * an empty result and an exact message.
 */
#include "TTournament.h"
#include "TournamentDesign.h"

#include <gtest/gtest.h>

TEST(Tournament, PaleyBeatsByQuadraticResidues) {
  std::string error;
  const auto t = PaleyTournament(7, error);
  ASSERT_TRUE(t) << error;
  // The nonzero squares mod 7 are 1, 2 and 4.
  EXPECT_EQ(t->Beaten(0), (std::vector<int>{3, 5, 6}));
  // Die a beats b when a - b is a nonzero square mod 7. For die 3 that gives 3 - 1 = 2, 3 - 2 = 1
  // and 3 - 4 = 6.
  EXPECT_EQ(t->Beaten(3), (std::vector<int>{1, 2, 6}));
  for (int a = 0; a < 7; ++a) EXPECT_EQ(t->Beaten(a).size(), 3u);
  int line = 0;
  const auto back = ParseTournament(t->Lines(), error, line);
  ASSERT_TRUE(back) << error;
  for (int a = 0; a < 7; ++a) EXPECT_EQ(back->Beaten(a), t->Beaten(a));
}

TEST(Tournament, RefusesWhatIsNoTournament) {
  struct Case {
    const char* Spec;
    const char* Message;
  };
  for (const Case& c :
       {Case{"paley:9", "paley:9: P must be a prime = 3 mod 4 (7, 11, 19, 23, ...)"},
        Case{"paley:13", "paley:13: P must be a prime = 3 mod 4 (7, 11, 19, 23, ...)"},
        Case{"paley:x", "paley:x: P must be a prime = 3 mod 4 (7, 11, 19, 23, ...)"}}) {
    std::string error;
    EXPECT_FALSE(PaleySpec(c.Spec, error));
    EXPECT_EQ(error, c.Message);
  }
  struct FileCase {
    const char* Text;
    int Line;
    const char* Message;
  };
  // Line is the 0-based index of the line at fault, while the message counts from 1. It is -1 when
  // the text is accepted.
  for (const FileCase& c : {
           FileCase{"1\n2\n0\n", -1, ""},
           FileCase{"1\n2\n", 1, "line 2: die 2 is out of range: the indices run 0 to 1"},
           FileCase{"1 2\n1\n-\n", 1, "line 2: die 1 cannot beat itself"},
           FileCase{"1\n0\n", 1, "line 2: die 1 beats 0, and line 1 says 0 beats 1"},
           FileCase{"1\n-\n0\n", 1, "dice 1 and 2: neither line says which beats the other"},
           FileCase{"1 x\n-\n", 0, "line 1: \"x\" is not a die's index"},
       }) {
    std::string error;
    // Starts at a value no case expects, so the parser must set it on success too.
    int line = 7;
    const auto t = ParseTournament(c.Text, error, line);
    EXPECT_EQ(t.has_value(), c.Line == -1) << c.Text;
    EXPECT_EQ(line, c.Line) << c.Text;
    EXPECT_EQ(error, c.Message) << c.Text;
  }
}

TEST(Tournament, PairsOfOrdersRealizeAnyTournament) {
  std::string error;
  int line = 0;
  // A 3-cycle with a die that beats all three, and P_11.
  for (const auto& t :
       {ParseTournament("1\n2\n0\n0 1 2\n", error, line), PaleyTournament(11, error)}) {
    ASSERT_TRUE(t) << error;
    const TDiceSet set = BlockFormSet(PairsOfOrders(*t));
    std::string why;
    EXPECT_TRUE(RealizesTournament(set, *t, why)) << why;
    // The count is two faces for each pair of dice: 12 for the 4 dice, 110 for the 11.
    for (const TDie& die : set.Dice)
      EXPECT_EQ(static_cast<int>(die.Faces.size()), t->Count() * (t->Count() - 1));
  }
}
