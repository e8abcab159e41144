// kelvane-search asked more of every set once: the rules, the strongest
// sets, required dice, face sums, shared values and the result formats.
#include "SearchProcess.h"

#include <gtest/gtest.h>
#include <signal.h>

#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Puts queries to the search program through RunSearch and judges the exit status, the standard
// output and the error text of each run. Expected numbers come from three places: fixed texts, a
// small recursive count made here, and the program's own answers in one format compared with those
// in another. The JSON listing serves as the yardstick: its sets are tallied by size, and the
// text, JSON counts and CSV must agree with that tally. Refused queries must end with status 2 and
// print no result at all.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// The dice of f faces with values from low to m whose faces add up to sum.
int DiceWithSum(int f, int m, int sum, int low = 1) {
  // With no faces left the choice counts just when the sum is used up exactly; an overshot,
  // negative sum ends here as 0 too.
  if (f == 0) return sum == 0 ? 1 : 0;
  int n = 0;
  // The chosen value becomes the lowest one for the next face, so faces never fall and each die is
  // counted once. For 2 faces up to 3 with sum 4 this finds 1,3 and 2,2 but not 3,1, giving 2.
  for (int v = low; v <= m; ++v) n += DiceWithSum(f - 1, m, sum - v, v);
  return n;
}

// The published and the field's own answers, as the command line prints them.
TEST(SearchQueryCli, CountsOfTheRulesAndTheStrongest) {
  struct TCase {
    std::vector<std::string> args;
    const char* out;
  };
  // The two 9780 rows ask the same thing in different words: with 36 face pairs, 18 wins are 50%
  // and 19 are 52.8%, so both rules start at 19 wins. The required die is given unsorted on
  // purpose and must still be recognised as 1,1,5,5,5,5.
  const TCase cases[] = {
      {{"--count-only", "--beats", "more-wins", "--faces", "4", "--max-face", "4", "--max-set",
        "4"},
       "1 die: 0\n2 dice: 0\n3 dice: 1\n4 dice: 1\n"},
      {{"--count-only", "--beats", "over-half", "--max-set", "3"},
       "1 die: 0\n2 dice: 0\n3 dice: 9780\n"},
      {{"--count-only", "--beats=min-prob:52", "--max-set", "3"},
       "1 die: 0\n2 dice: 0\n3 dice: 9780\n"},
      {{"--count-only", "--strongest", "--beats", "over-half", "--max-set", "4"},
       "3 dice: 29 at 7/12\n4 dice: 1 at 2/3\n"},
      {{"--count-only", "--strongest", "--max-set", "4"}, "3 dice: 0\n4 dice: 1 at 2/3\n"},
      {{"--count-only", "--require", "5,5,5,1,1,5"},
       "1 die: 0\n2 dice: 0\n3 dice: 0\n4 dice: 1\n5 dice: 0\n"},
  };
  for (const TCase& c : cases) {
    const RunResult r = RunSearch(c.args);
    EXPECT_EQ(r.status, 0) << r.err;
    // The failure message reads args[1] and args[2], so a new row needs at least three arguments.
    EXPECT_EQ(r.out, c.out) << c.args[1] << " " << c.args[2];
  }
  // A proper die here has the face sum 6 * (1 + 7) / 2 = 24. The node count shows that other dice
  // are dropped before the nodes are built, not filtered from the finished sets.
  const RunResult proper = RunSearch({"--count-only", "--proper", "--max-set", "3"});
  EXPECT_EQ(proper.status, 0);
  EXPECT_NE(
      proper.err.find("Building nodes," + std::to_string(DiceWithSum(6, 7, 24)) + " Nodes built"),
      std::string::npos)
      << proper.err;
}

// Every set as JSON parses, and the sets by size are the counts of the text
// and of the JSON counts object; CSV has one row per set under its header.
TEST(SearchQueryCli, JsonAndCsvHoldTheSetsOfTheText) {
  const std::vector<std::string> query = {"--beats", "at-least:5/9", "--faces", "3", "--max-face",
                                          "6",       "--max-set",    "4"};
  auto with = [&](std::vector<std::string> more) {
    more.insert(more.begin(), query.begin(), query.end());
    return RunSearch(more);
  };
  const RunResult json = with({"--every-set-once", "--format", "json"});
  ASSERT_EQ(json.status, 0) << json.err;
  // Reading a missing size through operator[] gives 0, which is what the text prints for sizes
  // without sets.
  std::map<std::size_t, long long> bySize;
  for (const std::string& line : Lines(json.out)) {
    const auto set = nlohmann::json::parse(line);
    // As many links as dice means the ring is closed: the last die's link back to the first is
    // listed too.
    ASSERT_EQ(set["links"].size(), set["dice"].size());
    for (const auto& link : set["links"]) {
      // Two dice of 3 faces meet in 3 * 3 = 9 pairs, and the rule at-least:5/9 asks for 5 wins
      // among them.
      EXPECT_EQ(link["wins"].get<int>() + link["ties"].get<int>() + link["losses"].get<int>(), 9);
      EXPECT_GE(link["wins"].get<int>(), 5);
    }
    ++bySize[set["dice"].size()];
  }
  // Without a single set the comparisons below would agree on zeros and prove nothing.
  ASSERT_FALSE(bySize.empty());
  const RunResult text = with({"--count-only"});
  std::string expected;
  for (int k = 1; k <= 4; ++k)
    expected +=
        std::to_string(k) + (k == 1 ? " die: " : " dice: ") + std::to_string(bySize[k]) + "\n";
  EXPECT_EQ(text.out, expected);
  const RunResult counts = with({"--count-only", "--format", "json"});
  const auto object = nlohmann::json::parse(counts.out);
  EXPECT_EQ(object["rule"], "at-least:5/9");
  for (const auto& size : object["counts"])
    EXPECT_EQ(size["sets"].get<long long>(), bySize[size["dice"].get<std::size_t>()]);
  const RunResult listed = with({"--every-set-once"});
  EXPECT_NE(listed.out.find("(5/9)>"), std::string::npos);
  const RunResult csv = with({"--every-set-once", "--format", "csv"});
  const std::vector<std::string> rows = Lines(csv.out);
  ASSERT_FALSE(rows.empty());
  EXPECT_EQ(rows[0], "size,dice,wins,ties,losses,total");
  EXPECT_EQ(static_cast<long long>(rows.size()) - 1, bySize[1] + bySize[2] + bySize[3] + bySize[4]);
}

// Wrong values and combinations that make no sense: a message and status 2.
TEST(SearchQueryCli, RefusesImpossibleQueries) {
  struct TCase {
    std::vector<std::string> args;
    const char* says;
  };
  // Several rows rest on small sums: six faces up to 7 reach 42 at most, so 50 is impossible;
  // three faces up to 6 would need the sum 3 * 7 / 2 = 10.5; five dice of two faces show at most
  // 10 of 12 values.
  const TCase cases[] = {
      {{"--beats", "fewer-wins"}, "unknown rule"},
      {{"--beats", "at-least:7/5"}, "more than 1"},
      {{"--beats"}, "needs a value"},
      {{"--face-sum", "50"}, "no die has face sum 50"},
      {{"--face-sum", "x"}, "--face-sum must be a whole number"},
      {{"--face-sum", "24", "--proper"}, "exclude each other"},
      {{"--proper", "--faces", "3", "--max-face", "6"}, "10.5"},
      {{"--require", "1,1,5,5,5"}, "not a die of 6 faces"},
      {{"--require", "1,1,5,5,5,9"}, "1 to 7"},
      {{"--require", "1,1,5,5,5,5", "--face-sum", "20"}, "adds up to 22"},
      {{"--use-all", "--faces", "2", "--max-face", "12", "--max-set", "5"}, "cannot show all"},
      {{"--format", "xml"}, "text, json or csv"},
      {{"--strongest=yes"}, "takes no value"},
  };
  for (const TCase& c : cases) {
    const RunResult r = RunSearch(c.args);
    EXPECT_EQ(r.status, 2) << c.args[0];
    EXPECT_NE(r.err.find(c.says), std::string::npos) << c.args[0] << ": " << r.err;
    EXPECT_EQ(r.out, "");
  }
}

}  // namespace
