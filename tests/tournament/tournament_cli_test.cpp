// kelvane-dice design --tournament, run in-process.
#include "DesignCommand.h"
#include "DiceSet.h"
#include "TournamentDesign.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdio>
#include <fstream>
#include <sstream>

namespace {

struct TRun {
  int Status = 0;
  std::string Out, Err;
};

// Gives the command two string streams, so a test can tell standard output from errors and read
// both next to the exit status.
TRun Design(const TDiceCommandArgs& args) {
  std::ostringstream out, err;
  TRun run;
  run.Status = RunDesignCommand(args, out, err);
  run.Out = out.str();
  run.Err = err.str();
  return run;
}

// The stream is a temporary that closes at the end of its statement, so the text is on disk before
// the path goes back to the caller.
std::string TempFile(const std::string& name, const std::string& text) {
  const std::string path = ::testing::TempDir() + name;
  std::ofstream(path) << text;
  return path;
}

}  // namespace

TEST(TournamentCommand, RefusesWithTheReason) {
  const std::string bad = TempFile("both.txt", "1\n0\n");
  const std::string self = TempFile("self.txt", "0 1\n-\n");
  struct Case {
    TDiceCommandArgs Args;
    std::string Message;
  };
  for (const Case& c : {
           Case{{"--tournament", "paley:13"},
                "paley:13: P must be a prime = 3 mod 4 (7, 11, 19, 23, ...)"},
           Case{{"--tournament", bad}, bad + ": line 2: die 1 beats 0, and line 1 says 0 beats 1"},
           Case{{"--tournament", self}, self + ": line 1: die 0 cannot beat itself"},
           Case{{"--tournament", "paley:7", "--dice", "3"},
                "--tournament is a target of its own: not with --dice"},
           Case{{"--tournament", "paley:7", "--matrix", "A>B"},
                "--tournament is a target of its own: not with --matrix"},
           Case{{"--tournament", "paley:7", "--faces", "3", "--min-faces"},
                "--faces and --min-faces are two questions: give one"},
           Case{{"--tournament", "paley:7", "--faces", "0"},
                "--faces takes a whole number from 1 to 100000, not \"0\""},
       }) {
    const TRun run = Design(c.Args);
    EXPECT_EQ(run.Status, 2) << c.Message;
    EXPECT_EQ(run.Err, "kelvane-dice design: " + c.Message + "\n");
    EXPECT_EQ(run.Out, "");
  }
}

TEST(TournamentCommand, WritesTheSetTheFileAndTheJson) {
  const std::string output = ::testing::TempDir() + "paley7.txt";
  // A file left by an earlier run would otherwise be read back as if this run had written it.
  std::remove(output.c_str());
  const TRun text = Design({"--tournament", "paley:7", "--output", output, "--threads", "2"});
  ASSERT_EQ(text.Status, 0) << text.Err;
  // The leading newline in the pattern makes the verdict start a line of its own, after the dice.
  EXPECT_NE(text.Out.find("\noptimal: 3 faces, no set has fewer"), std::string::npos) << text.Out;
  // The file reads back as a set of dice that realizes P_7, as the text shows it.
  std::ifstream file(output);
  std::stringstream lines;
  lines << file.rdbuf();
  // Only a prefix is compared, because the text output goes on after the dice with the verdict.
  EXPECT_EQ(text.Out.substr(0, lines.str().size()), lines.str());
  std::string error, why;
  const auto set = ParseDiceLines(lines.str(), error);
  ASSERT_TRUE(set) << error;
  EXPECT_TRUE(RealizesTournament(*set, *PaleyTournament(7, error), why)) << why;

  // Asking for 5 faces when the bound is 3 gives a valid set that is not optimal, so the three
  // fields below must differ in just this way.
  const TRun json = Design({"--tournament", "paley:7", "--faces", "5", "--json", "--threads", "2"});
  ASSERT_EQ(json.Status, 0) << json.Err;
  const auto object = nlohmann::json::parse(json.Out);
  EXPECT_EQ(object["dice"].size(), 7u);
  EXPECT_EQ(object["dice"][0]["faces"].size(), 5u);
  const auto& design = object["design"];
  EXPECT_EQ(design["target"], "tournament paley:7");
  EXPECT_EQ(design["faces"], 5);
  EXPECT_EQ(design["lower_bound"], 3);
  EXPECT_EQ(design["optimal"], false);
  for (const auto& pair : object["pairs"]) {
    const int a = pair["a"], b = pair["b"];
    // The expected winner comes from a tournament built afresh here, so the JSON is held against
    // the definition and not against the command's own text.
    EXPECT_EQ(pair["beats"].get<bool>(), PaleyTournament(7, error)->Beats(a, b));
  }

  // An impossible count is an answer: no set, the proof's status, exit 0.
  const TRun none = Design({"--tournament", "paley:7", "--faces", "2"});
  EXPECT_EQ(none.Status, 0);
  EXPECT_EQ(none.Out, "impossible: no set of 2 faces (at least 3 by counting)\n");
}
