// kelvane-search end to end: the program run as a user runs it.
#include "SearchProcess.h"

#include <gtest/gtest.h>
#include <signal.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

const char* const kCutOff =
    "All sets containing a '1' have been found\n"
    "Remaining sets can be found faster by reducing the max number on a die and finding sets "
    "containing a '1'\n";

// The defaults solve the introduction's puzzle and say where to resume.
TEST(SearchCli, DefaultsPrintTheOneSet) {
  const RunResult r = RunSearch({});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out,
            "Solution set of 4 found: \n"
            "1,1,5,5,5,5(P:0.67)>4,4,4,4,4,4(P:0.67)>3,3,3,3,7,7(P:0.67)>2,2,2,6,6,6(P:0.67)>1,1,"
            "5,5,5,5\n");
  EXPECT_EQ(r.err, std::string(kCutOff) + "Begin search from: 2,2,2,2,2,2\n");
}

// The three-face example: 17 sets, the first as the window shows it.
TEST(SearchCli, ThreeFaceExample) {
  const RunResult r = RunSearch(
      {"--faces", "3", "--max-face", "6", "--min-prob=55", "--max-set", "4", "--start", "1,1,1"});
  EXPECT_EQ(r.status, 0);
  std::istringstream lines(r.out);
  std::vector<std::string> v;
  for (std::string l; std::getline(lines, l);) v.push_back(l);
  ASSERT_EQ(v.size(), 34u);
  EXPECT_EQ(v[0], "Solution set of 3 found: ");
  EXPECT_EQ(v[1], "1,4,4(P:0.67)>3,3,3(P:0.67)>2,2,5(P:0.56)>1,4,4");
  EXPECT_EQ(r.err, std::string(kCutOff) + "Begin search from: 2,2,2\n");
}

// A start text that fails the check keeps the die accepted at activation.
TEST(SearchCli, FailedStartDieKeepsTheActivationsDie) {
  const RunResult r = RunSearch({"--start", "1,2,3"});
  EXPECT_EQ(r.status, 0);
  EXPECT_NE(r.out.find("Solution set of 4 found: "), std::string::npos);
  EXPECT_EQ(r.out, RunSearch({}).out);
}

// Bad numbers are refused with the option and its range, exit status 2.
TEST(SearchCli, RefusesBadOptions) {
  const struct {
    std::vector<std::string> args;
    const char* says;
  } cases[] = {
      {{"--faces", "11"}, "--faces must be a whole number from 2 to 10"},
      {{"--faces", "six"}, "--faces must be a whole number from 2 to 10"},
      {{"--max-face=1"}, "--max-face must be a whole number from 2 to 12"},
      {{"--min-prob", "101"}, "--min-prob must be a whole number from 0 to 100"},
      {{"--min-prob", "-1"}, "--min-prob must be a whole number from 0 to 100"},
      {{"--max-set", "2"}, "--max-set must be a whole number from 3 to 100"},
      {{"--max-set"}, "--max-set needs a value"},
      {{"--colour"}, "unknown option '--colour'"},
  };
  for (const auto& c : cases) {
    const RunResult r = RunSearch(c.args);
    EXPECT_EQ(r.status, 2) << c.says;
    EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
    EXPECT_TRUE(r.out.empty());
  }
}

// Every set once lists the defaults' one set and ends with the counts, with no
// die to resume from; --count-only prints one line per size and no sets.
TEST(SearchCli, EverySetOnceAndCountOnly) {
  const RunResult every = RunSearch({"--every-set-once", "--start", "2,2,2,2,2,2"});
  EXPECT_EQ(every.status, 0);
  EXPECT_EQ(every.out, RunSearch({}).out);
  EXPECT_EQ(every.err,
            "Building nodes,924 Nodes built\n"
            "For each die, find those which it beats , 155142 pairs built\n"
            "Every set found once. Sets found: 4 dice 1\n");

  const RunResult counts = RunSearch({"--count-only", "--min-prob", "52", "--max-set", "3"});
  EXPECT_EQ(counts.status, 0);
  EXPECT_EQ(counts.out, "1 die: 0\n2 dice: 0\n3 dice: 9780\n");
  EXPECT_NE(counts.err.find("Sets found: 3 dice 9780\n"), std::string::npos) << counts.err;

  const RunResult valued = RunSearch({"--count-only=yes"});
  EXPECT_EQ(valued.status, 2);
  EXPECT_NE(valued.err.find("--count-only takes no value"), std::string::npos);
}

TEST(SearchCli, HelpAndVersion) {
  const RunResult help = RunSearch({"--help"});
  EXPECT_EQ(help.status, 0);
  EXPECT_NE(help.out.find("--max-face"), std::string::npos);
  EXPECT_NE(help.out.find("Exit status: 0 the run finished; 1 an error"), std::string::npos);
  EXPECT_NE(help.out.find("143 stopped by SIGTERM"), std::string::npos) << help.out;
  const RunResult version = RunSearch({"--version"});
  EXPECT_EQ(version.status, 0);
  EXPECT_EQ(version.out.rfind("kelvane-search ", 0), 0u);
}

// Ctrl-C is the Stop button: the stop line, the die to resume from, status 130.
TEST(SearchCli, InterruptStopsLikeTheButton) {
  // Eight faces up to 12: 75582 dice, about a second of pairs to test on
  // one thread (0.4 s in all on fifteen).
  const RunResult r =
      RunSearch({"--faces", "8", "--max-face", "12", "--min-prob", "100", "--threads", "1"}, 300);
  EXPECT_EQ(r.status, 130);
  EXPECT_TRUE(r.out.empty());
  // In phase 2 as a rule; a slow machine (or a sanitizer) may still be
  // making the dice, which a stop ends as well.
  const std::string tail = "Search stopped by user\nBegin search from: 1,1,1,1,1,1,1,1\n";
  EXPECT_TRUE(r.err ==
                  "Building nodes,75582 Nodes built\nFor each die, find those which it beats \n"
                  "Search stopped by user\n" +
                      tail ||
              r.err == "Building Nodes\n" + tail)
      << r.err;
}

}  // namespace

namespace {

// Found by fuzzing: a second --list appended its words to the first's.
TEST(SearchCli, LastListOptionCounts) {
  const RunResult r = RunSearch({"--list", "2", "3", "Perms", "--list", "1", "2", "Combos"});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, "2\n1\n2\n");
}

}  // namespace
