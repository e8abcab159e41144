// kelvane-dice design as a user runs it: options and refusals, the text and
// JSON answers, a design that fails its check, and the signals.
#include "DesignCommand.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>

// Exercises the design command at three depths: in process with string streams for its two
// outputs, through the answer writer with a result altered by hand, and as a spawned program that
// gets a signal partway. The in-process and spawned runs both end in the same status-and-two-texts
// record, so the tests read them alike. Expected texts are mostly fragments that stop short of the
// elapsed time, which differs from run to run.
extern char** environ;

namespace {

// Status stays -1 when the program could not be spawned, which matches no expected exit code.
struct TRun {
  int Status = -1;
  std::string Out, Err;
};

TRun Design(const std::vector<std::string>& args) {
  std::ostringstream out, err;
  TRun run;
  run.Status = RunDesignCommand(args, out, err);
  run.Out = out.str();
  run.Err = err.str();
  return run;
}

TEST(DesignCli, RefusesWhatItCannotDo) {
  struct Case {
    std::vector<std::string> args;
    const char* message;
  };
  // Each message is a fragment looked for in the error text. The value limit follows the dice:
  // three dice of two faces have 3 * 2 = 6 faces in all, so 7 is refused.
  const Case cases[] = {
      {{"--faces", "6"}, "--dice and --faces are needed"},
      {{"--dice", "2", "--faces", "6"}, "--dice takes a whole number from 3 to 8"},
      {{"--dice", "3", "--faces", "41"}, "--faces takes a whole number from 2 to 40"},
      {{"--dice", "3", "--faces", "x"}, "not \"x\""},
      {{"--dice", "3", "--faces", "6", "--at-least", "101"}, "more than 100 %"},
      {{"--dice", "3", "--faces", "6", "--maximize", "--at-least", "60"}, "two targets"},
      {{"--dice", "3", "--faces", "6", "--matrix", "A>B", "--cycle"}, "a target of its own"},
      {{"--dice", "3", "--faces", "6", "--matrix", "A>Q>=3"}, "--matrix:"},
      {{"--dice", "3", "--faces", "6", "--limit", "3"}, "--limit goes with --all"},
      {{"--dice", "3", "--faces", "2", "--max-value", "7"}, "at most 6 values"},
      {{"--dice", "3", "--faces", "6", "--time-limit", "0"}, "--time-limit takes seconds"},
      {{"--dice", "3", "--faces", "6", "--method", "guess"}, "--method takes"},
      {{"--dice", "3", "--faces", "6", "--format", "xml"}, "--format takes"},
      {{"--dice", "3", "--faces", "6", "--frobnicate"}, "unknown option"},
  };
  for (const Case& c : cases) {
    const TRun run = Design(c.args);
    // A refused command line gives 2, apart from the 1 of a design that fails its check.
    EXPECT_EQ(run.Status, 2) << c.message;
    EXPECT_TRUE(run.Out.empty());
    EXPECT_NE(run.Err.find(c.message), std::string::npos) << run.Err;
  }
}

TEST(DesignCli, TextAnswerHasDiceTableAndProof) {
  const TRun run = Design({"--dice", "4", "--faces", "6", "--threads", "2"});
  ASSERT_EQ(run.Status, 0) << run.Err;
  EXPECT_NE(run.Out.find("D1: "), std::string::npos);
  EXPECT_NE(run.Out.find("D4: "), std::string::npos);
  // The check's table: each link of the cycle beats with 2/3.
  EXPECT_NE(run.Out.find("(* beats)"), std::string::npos);
  // 24 of the 36 face pairs, reduced: 24/36 = 2/3 = 0.6667.
  EXPECT_NE(run.Out.find("*2/3 0.6667"), std::string::npos) << run.Out;
  // The refuted target is one pair above the best, 24 + 1 = 25.
  EXPECT_NE(run.Out.find("optimal: no set reaches 25/36 (the limit for 4 dice, proved in "),
            std::string::npos)
      << run.Out;
  EXPECT_NE(run.Out.find("weakest link 24/36 = 0.6667, 1.0000 of the limit 0.6667 for 4 dice"),
            std::string::npos)
      << run.Out;

  // 22/36 is out of reach for three dice of six faces. A proved "impossible" is still an answer,
  // so the status is 0 and no dice are printed.
  const TRun none = Design({"--dice", "3", "--faces", "6", "--at-least", "22/36"});
  EXPECT_EQ(none.Status, 0);
  EXPECT_EQ(none.Out.find("D1:"), std::string::npos);
  EXPECT_NE(none.Out.find("impossible: no set meets the target (proved in"), std::string::npos);
}

TEST(DesignCli, MoreFacesThanTheFullCheckTakesAreCountedPairByPair) {
  // 34 * 34 = 1156 face pairs for two dice. The run only has to reach 700 of them, so the status
  // says "found in" and claims no optimum.
  const TRun run = Design({"--dice", "3", "--faces", "34", "--at-least", "700/1156"});
  ASSERT_EQ(run.Status, 0) << run.Err;
  EXPECT_NE(run.Out.find("D1: 1"), std::string::npos);
  EXPECT_EQ(run.Out.find("(* beats)"), std::string::npos);
  EXPECT_NE(run.Out.find("/1156"), std::string::npos);
  EXPECT_NE(run.Out.find("found in"), std::string::npos);
}

TEST(DesignCli, JsonIsOneObjectPerSet) {
  // A listing writes each set as it comes, with what is known then (the
  // best is proved before the sets are listed), and the run's account last.
  const TRun run =
      Design({"--dice", "3", "--faces", "3", "--maximize", "--all", "--format", "json"});
  ASSERT_EQ(run.Status, 0) << run.Err;
  std::istringstream lines(run.Out);
  std::string line;
  std::vector<nlohmann::json> objects;
  while (std::getline(lines, line)) objects.push_back(nlohmann::json::parse(line));
  // Five sets and the closing account. This must stop the test on failure, as the loop below
  // indexes the first five objects.
  ASSERT_EQ(objects.size(), 6u);
  for (std::size_t k = 0; k < 5; ++k) {
    const nlohmann::json& j = objects[k];
    ASSERT_EQ(j["dice"].size(), 3u);
    EXPECT_EQ(j["dice"][0]["name"], "D1");
    EXPECT_EQ(j["dice"][0]["faces"][0], 1);  // D1 has the lowest face
    EXPECT_EQ(j["design"]["optimal"], true);
    EXPECT_EQ(j["design"]["bound"], "5/9");
    EXPECT_EQ(j["design"]["set"], k + 1);
    // Three dice give 3 * 2 = 6 ordered pairs.
    EXPECT_EQ(j["pairs"].size(), 6u);
  }
  const nlohmann::json& last = objects.back();
  EXPECT_FALSE(last.contains("dice"));
  EXPECT_EQ(last["design"]["optimal"], true);
  EXPECT_EQ(last["design"]["complete"], true);
  EXPECT_EQ(last["design"]["sets"], 5);
  EXPECT_TRUE(last["design"]["seconds"].is_number());
  EXPECT_NE(last["design"]["status"].get<std::string>().find("; 5 sets reach 5/9"),
            std::string::npos);

  // One set: its object holds the whole account.
  const TRun one = Design({"--dice", "3", "--faces", "3", "--format", "json"});
  ASSERT_EQ(one.Status, 0) << one.Err;
  // The whole output is parsed at once, so a second object after the first would throw and fail
  // the test.
  const nlohmann::json j = nlohmann::json::parse(one.Out);
  EXPECT_EQ(j["dice"].size(), 3u);
  EXPECT_EQ(j["design"]["optimal"], true);
  EXPECT_TRUE(j["design"]["seconds"].is_number());
}

TEST(DesignCli, ADesignFailingItsCheckIsNeverShown) {
  TDesignRequest request;
  request.Target = TDesignTarget::MakeCycle(4, 6, 0);
  request.Target.Maximize = true;
  TDesignResult result = RunDesign(request);
  ASSERT_EQ(result.Words.size(), 1u);
  std::ostringstream out, err;
  // The untouched result has to pass first; otherwise the refusals below could not be put down to
  // the swap.
  ASSERT_EQ(WriteDesignAnswer(request, result, false, out, err), 0);
  // Swap two faces of different dice: the word claims 24/36 no more.
  TWord& word = result.Words[0];
  // Swapping the first two unequal neighbours reverses the order of just one pair of faces, while
  // the rest of the result keeps what the search reported. Writing the bound as p + 1 avoids the
  // unsigned wrap of size() - 1 on an empty word.
  for (std::size_t p = 0; p + 1 < word.size(); ++p)
    if (word[p] != word[p + 1]) {
      std::swap(word[p], word[p + 1]);
      break;
    }
  for (const bool json : {false, true}) {
    std::ostringstream badOut, badErr;
    EXPECT_EQ(WriteDesignAnswer(request, result, json, badOut, badErr), 1);
    // Neither format may leave a partial answer on the output before the check refuses it.
    EXPECT_TRUE(badOut.str().empty());
    EXPECT_NE(badErr.str().find("failed its exact check"), std::string::npos) << badErr.str();
  }
}

// The program itself, sent a signal while it works on a long run.
TRun Signalled(int signal) {
  // mkstemp writes the final name over the X's, so both paths must be writable arrays.
  char outPath[] = "/tmp/kelvane-design-out-XXXXXX";
  char errPath[] = "/tmp/kelvane-design-err-XXXXXX";
  const int outFd = mkstemp(outPath), errFd = mkstemp(errPath);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // Output goes to files, not pipes: nobody reads while the child runs, and a full pipe would
  // block it.
  posix_spawn_file_actions_adddup2(&actions, outFd, 1);
  posix_spawn_file_actions_adddup2(&actions, errFd, 2);
  std::vector<std::string> all = {KELVANE_DICE_PATH, "design", "--dice",    "3",
                                  "--faces",         "30",     "--threads", "2"};
  std::vector<char*> argv;
  // argv points into the strings of `all`, which must stay unchanged until the spawn.
  for (auto& a : all) argv.push_back(a.data());
  argv.push_back(nullptr);
  TRun run;
  pid_t pid = 0;
  if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) == 0) {
    // The child needs this time to start and find a first set, yet must still be searching when
    // the signal comes.
    std::this_thread::sleep_for(std::chrono::milliseconds(700));
    kill(pid, signal);
    int ws = 0;
    waitpid(pid, &ws, 0);
    // A child killed outright by SIGINT gives 128 + 2 = 130, the same as one that exits with 130.
    // The caller's checks on the text tell an orderly stop from a kill.
    run.Status = WIFEXITED(ws) ? WEXITSTATUS(ws) : 128 + WTERMSIG(ws);
  }
  posix_spawn_file_actions_destroy(&actions);
  close(outFd);
  close(errFd);
  auto read = [](const char* path) {
    std::ifstream f(path);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
  };
  run.Out = read(outPath);
  run.Err = read(errPath);
  unlink(outPath);
  unlink(errPath);
  return run;
}

TEST(DesignCli, SignalsStopWithTheBestSoFar) {
  // 128 plus the signal's number: SIGINT is 2, SIGTERM 15.
  for (const auto& [signal, status] : {std::pair{SIGINT, 130}, std::pair{SIGTERM, 143}}) {
    const TRun run = Signalled(signal);
    EXPECT_EQ(run.Status, status) << run.Err;
    EXPECT_NE(run.Out.find("D1: 1"), std::string::npos) << run.Out;
    // A stopped run still reports which targets it has ruled out, beside the best set found.
    EXPECT_NE(run.Out.find("and above impossible"), std::string::npos) << run.Out;
    EXPECT_NE(run.Out.find("(stopped after"), std::string::npos) << run.Out;
  }
}

}  // namespace
