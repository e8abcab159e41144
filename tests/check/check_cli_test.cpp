// kelvane-dice check run in-process: the text, the JSON object, the DOT
// text, and the refusals with exit status 2.
#include "CheckCommand.h"
#include "DiceSet.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <unistd.h>
#include <cstdio>
#include <fstream>
#include <sstream>

namespace {

// Status starts at -1, which is neither the 0 nor the 2 the tests expect, so a status that was
// never set can't pass for a result.
struct TRun {
  int Status = -1;
  std::string Out, Err;
};

// Runs the command on string streams, so the process's own streams are untouched. The arguments
// start after the word "check", and input plays the part of standard input for "--file -".
TRun Check(const std::vector<std::string>& args, const std::string& input = "") {
  std::istringstream in(input);
  std::ostringstream out, err;
  TRun run;
  run.Status = RunCheckCommand(args, in, out, err);
  run.Out = out.str();
  run.Err = err.str();
  return run;
}

// Each die beats the next, and D beats A, in 24 of 36 face pairs. C also beats A in 20, and B and
// D split 18 to 18, so there are five beats in all.
const std::vector<std::string> kEfron = {"A=0,0,4,4,4,4", "B=3,3,3,3,3,3", "C=2,2,2,2,6,6",
                                         "D=1,1,1,5,5,5"};

// Options are taken by value and the dice appended, so the options come first and kEfron is never
// changed.
std::vector<std::string> With(std::vector<std::string> options,
                              const std::vector<std::string>& dice = kEfron) {
  options.insert(options.end(), dice.begin(), dice.end());
  return options;
}

TEST(CheckCli, JsonObjectOfEfronsDice) {
  const TRun run = Check(With({"--format", "json", "--sums", "2", "--players", "3"}));
  ASSERT_EQ(run.Status, 0) << run.Err;
  const auto json = nlohmann::json::parse(run.Out);
  EXPECT_EQ(json["dice"][0]["name"], "A");
  EXPECT_EQ(json["dice"][0]["faces"], nlohmann::json::parse("[0,0,4,4,4,4]"));
  EXPECT_EQ(json["rule"], "more-wins");
  // Ordered pairs without a die against itself: 4 x 3 = 12.
  ASSERT_EQ(json["pairs"].size(), 12u);
  // A's four 4s beat all six 3s, 24 wins, and its two 0s lose to them, 12 losses.
  EXPECT_EQ(json["pairs"][0], nlohmann::json::parse(R"({"a":0,"b":1,"wins":24,"ties":0,
      "losses":12,"total":36,"fraction":"2/3","beats":true})"));
  EXPECT_EQ(json["cycles"][0]["dice"], nlohmann::json::parse("[0,1,2,3]"));
  EXPECT_EQ(json["cycles"][0]["weakest"], "2/3");
  EXPECT_EQ(json["cycle_counts"]["4"], 1);
  ASSERT_EQ(json["sums"].size(), 1u);
  EXPECT_EQ(json["sums"][0]["k"], 2);
  EXPECT_EQ(json["sums"][0]["pairs"].size(), 12u);
  // Reversed and held together cover all five one-die beats, including C over A, which is no link
  // of the four-dice cycle.
  EXPECT_EQ(json["sums"][0]["reversed"], nlohmann::json::parse("[[0,1],[1,2]]"));
  EXPECT_EQ(json["sums"][0]["held"], nlohmann::json::parse("[[2,0],[2,3],[3,0]]"));
  // A is beaten by C and D, but B only by A, which is itself chosen, so no die answers both.
  EXPECT_EQ(json["players"],
            nlohmann::json::parse(R"([{"m":3,"ok":false,"counterexample":[0,1]}])"));
}

TEST(CheckCli, JsonOfANameThatIsNotUtf8) {
  // Bytes from the command line that are not UTF-8 become U+FFFD, not an exception.
  const TRun run = Check({"--format", "json",
                          "Bl\x94"
                          "e=1,2",
                          "3"});
  ASSERT_EQ(run.Status, 0) << run.Err;
  EXPECT_EQ(nlohmann::json::parse(run.Out)["dice"][0]["name"],
            "Bl\xef\xbf\xbd"
            "e");
}

TEST(CheckCli, TextRulesAndDot) {
  TRun run = Check(kEfron);
  ASSERT_EQ(run.Status, 0) << run.Err;
  EXPECT_NE(run.Out.find("Rule: more-wins (more wins than losses; ties count for neither)"),
            std::string::npos);
  EXPECT_NE(run.Out.find("Sums of 3 throws each"), std::string::npos);  // k = 2 and 3 by default

  // At least 7/12: C > A at 5/9 no longer counts, and no sums with --sums 1.
  run = Check(With({"--rule", "at-least:7/12", "--sums", "1"}));
  ASSERT_EQ(run.Status, 0) << run.Err;
  EXPECT_NE(run.Out.find("Rule: at-least:7/12"), std::string::npos);
  // The line is printed although the beat is gone: 20 of 36 is one short of the 21 that 7/12
  // needs, but the counts don't depend on the rule.
  EXPECT_NE(run.Out.find("C against A: 20 wins, 0 ties, 16 losses of 36, 5/9 0.5556\n"),
            std::string::npos);
  EXPECT_EQ(run.Out.find("Sums of"), std::string::npos);

  run = Check(With({"--dot"}, {"1,4", "2,3", "3,3,3"}));
  ASSERT_EQ(run.Status, 0);
  EXPECT_EQ(run.Out.substr(0, 16), "digraph beats {\n");
  // Die 3 wins 3 of 6 pairs and ties the other 3, so it beats die 2 with a share of only 1/2.
  // Nodes are numbered from 0.
  EXPECT_NE(run.Out.find("d2 -> d1 [label=\"1/2\""), std::string::npos) << run.Out;
}

TEST(CheckCli, RefusesBadInputWithStatusTwo) {
  struct Case {
    std::vector<std::string> args;
    const char* message;
  };
  // The last case asks for sums up to 8 but is refused at 7, the first k too large: 900^6 is about
  // 5.3e17 and fits in 64 bits, 900^7 is about 4.8e20 and doesn't.
  const Case cases[] = {
      {{"1,2", "3,x"}, "die 2 (B), face 2: \"x\" is not a whole number"},
      {{"1,2"}, "one die only"},
      {{"1,2", "-4,1"}, "die 2 (B), face 1: \"-4\" is negative"},
      {{"--rule", "fewer", "1", "2"}, "unknown rule \"fewer\""},
      {{"--rule", "min-prob:66", "1", "2"}, "--rule: use more-wins, over-half or at-least:P"},
      {{"--sums", "9", "1", "2"}, "--sums takes a whole number from 1 to 8, not \"9\""},
      {{"--sums"}, "--sums needs a number"},
      {{"--players", "3", "1", "2"}, "3 players: with 2 dice there can be 2 to 1"},
      {{"--format", "xml", "1", "2"}, "--format takes text or json, not \"xml\""},
      {{"--colour", "1", "2"}, "unknown option \"--colour\""},
      {{"--sums", "8",
        "A=1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20,21,22,23,24,25,26,27,"
        "28,29,30",
        "B=1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20,21,22,23,"
        "24,25,26,27,28,29,30"},
       "sums of 7 dice: a die of 30 faces against one of 30 makes (30 x 30)^7 pairs of throws"},
  };
  for (const Case& c : cases) {
    const TRun run = Check(c.args);
    EXPECT_EQ(run.Status, 2) << c.message;
    // A refusal leaves standard output empty, so a caller never reads half a report.
    EXPECT_EQ(run.Out, "");
    EXPECT_NE(run.Err.find(c.message), std::string::npos) << run.Err;
  }
  const TRun help = Check({"--help"});
  EXPECT_EQ(help.Status, 0);
  EXPECT_NE(help.Out.find("Usage: kelvane-dice check"), std::string::npos);
}

// --file reads the dice as the check page's box does: names with ":" or
// "=", blank lines skipped; "-" is standard input.
TEST(CheckCli, DiceFromAFileOrStandardInput) {
  // Mixes both separators, a blank line, a CRLF ending, leading spaces and a last line without a
  // newline, yet must read as kEfron.
  const std::string lines = "A: 0,0,4,4,4,4\n\nB=3,3,3,3,3,3\r\n  C: 2,2,2,2,6,6\nD: 1,1,1,5,5,5";
  char path[] = "/tmp/kelvane-check-file-XXXXXX";
  // mkstemp writes the chosen name over the X's, so path has to be a writable array.
  const int fd = mkstemp(path);
  ASSERT_GE(fd, 0);
  close(fd);
  // The temporary stream is closed at the end of the statement, so the text is on disk before
  // Check opens the file.
  std::ofstream(path) << lines;
  const TRun args = Check(With({"--format", "json"}));
  const TRun file = Check({"--format", "json", "--file", path});
  const TRun input = Check({"--format", "json", "--file", "-"}, lines);
  ASSERT_EQ(file.Status, 0) << file.Err;
  ASSERT_EQ(input.Status, 0) << input.Err;
  EXPECT_EQ(file.Out, args.Out);
  EXPECT_EQ(input.Out, args.Out);

  // The line at fault is the file's own, blank lines counted, 1-based.
  std::ofstream(path) << "Red: 1,2\n\nBlue: 3,x\n";
  const TRun bad = Check({"--file", path});
  EXPECT_EQ(bad.Status, 2);
  EXPECT_EQ(bad.Out, "");
  EXPECT_EQ(bad.Err, "kelvane-dice check: " + std::string(path) +
                         ", line 3: die 2 (Blue), face 2: \"x\" is not a whole number\n");
  // Removing the file also sets up the next case, which needs a path that doesn't exist.
  std::remove(path);
  const TRun missing = Check({"--file", path});
  EXPECT_EQ(missing.Status, 2);
  EXPECT_EQ(missing.Err, "kelvane-dice check: cannot read " + std::string(path) +
                             ": No such file or directory\n");

  std::string many;
  // The <= makes one die more than the limit, one to a line, so the line at fault is the first
  // past it, 4097.
  for (int d = 0; d <= kMaxCheckDice; ++d) many += std::to_string(d) + "\n";
  const TRun tooMany = Check({"--file", "-"}, many);
  EXPECT_EQ(tooMany.Status, 2);
  EXPECT_EQ(tooMany.Err,
            "kelvane-dice check: standard input, line 4097: 4097 dice: a check takes at most "
            "4096\n");
  // Dice from a file and dice as arguments can't be mixed, even when both are valid.
  EXPECT_EQ(Check({"--file", "-", "1,2"}, "3\n4\n").Status, 2);
  EXPECT_EQ(Check({"--file", "-"}, "\n").Err,
            "kelvane-dice check: standard input: no dice: a check needs 2 to 4096 dice\n");
}

}  // namespace
