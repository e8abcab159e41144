// The sets kept in docs/tournaments, each below the best published count for
// its Paley tournament: read back, counted exactly by the check, pair by pair.
#include "CheckDice.h"
#include "DiceSet.h"
#include "TournamentDesign.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <vector>

TEST(TournamentRecords, EveryKeptSetRealizesItsTournament) {
  const std::filesystem::path folder =
      std::filesystem::path(KELVANE_SOURCE_DIR) / "docs/tournaments";
  // The file name carries the claim to be checked: paley-7-3.txt would mean 7 dice of 3 faces. The
  // whole name must match, and other files in the folder are skipped.
  const std::regex name(R"(paley-(\d+)-(\d+)\.txt)");
  int kept = 0;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    std::smatch m;
    const std::string file = entry.path().filename().string();
    if (!std::regex_match(file, m, name)) continue;
    const int p = std::stoi(m[1]), faces = std::stoi(m[2]);
    std::ifstream in(entry.path());
    std::stringstream text;
    text << in.rdbuf();
    std::string error, why;
    const auto set = ParseDiceLines(text.str(), error);
    ASSERT_TRUE(set) << file << ": " << error;
    const auto t = PaleyTournament(p, error);
    ASSERT_TRUE(t) << error;
    // The field's form: the values 1 to p * faces, each on one face.
    std::vector<char> seen(static_cast<std::size_t>(p) * static_cast<std::size_t>(faces) + 1, 0);
    for (const TDie& die : set->Dice) {
      EXPECT_EQ(static_cast<int>(die.Faces.size()), faces) << file;
      for (const int v : die.Faces) {
        // This has to stop the test, since a value out of range would index outside seen on the
        // next lines.
        ASSERT_TRUE(v >= 1 && v < static_cast<int>(seen.size())) << file << ": value " << v;
        EXPECT_FALSE(seen[static_cast<std::size_t>(v)]) << file << ": value " << v << " twice";
        seen[static_cast<std::size_t>(v)] = 1;
      }
    }
    EXPECT_TRUE(RealizesTournament(*set, *t, why)) << file << ": " << why;
    TCheckOptions options;
    // Only the pair results are read below, so the sums are cleared and the player counts cut down
    // to 2.
    options.SumCopies.clear();
    options.Players = {2};
    const TCheckResult check = CheckDice(*set, options);
    ASSERT_EQ(check.Problem, "") << file;
    for (int a = 0; a < p; ++a)
      for (int b = 0; b < p; ++b)
        if (a != b) {
          // Both orders of each pair are compared, so a pair where neither die beats the other
          // fails in one of them.
          EXPECT_EQ(check.Pairs.BeatsAt(a, b), t->Beats(a, b)) << file << " " << a << " " << b;
        }
    ++kept;
  }
  // Without this the test would pass on a folder where no name matches the pattern.
  EXPECT_GT(kept, 0) << "no set kept in " << folder;
}
