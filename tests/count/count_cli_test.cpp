// kelvane-dice count as a user runs it: the JSON read back by a JSON
// parser, the text, every refusal with its exit status, and a real process
// stopped by SIGINT and SIGTERM while its progress bar runs.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <nlohmann/json.hpp>
#include <sstream>
#include <thread>

#include "CountCommand.h"
#include "U128.h"

namespace {

// Tests the count command by two routes that both end in a TRun. Most tests call RunCount inside
// the test process with string streams, which is enough for results and refusals. Signals and a
// lowered memory limit would hit the test program itself, so those tests start the real program
// through RunChild. Results belong in Out, while estimates, progress and error messages go to Err,
// so a refused or stopped count must leave Out empty. Status is the exit status, or 1000 plus the
// signal number if a signal killed the child.
struct TRun {
  int Status = -1;
  std::string Out, Err;
};

TRun RunCountArgs(const TDiceCommandArgs& args) {
  std::ostringstream out, err;
  TRun run;
  run.Status = RunCount(args, out, err);
  run.Out = out.str();
  run.Err = err.str();
  return run;
}

TEST(CountCommand, JsonParsesAndHoldsThePublishedCount) {
  // Options are given both as two words and with an equals sign, so both spellings are covered by
  // one run.
  const TRun run =
      RunCountArgs({"--faces", "6", "--max-face=30", "--beats", "over-half", "--format=json"});
  ASSERT_EQ(run.Status, 0) << run.Err;
  const auto j = nlohmann::json::parse(run.Out);
  EXPECT_EQ(j.at("faces"), 6);
  EXPECT_EQ(j.at("max_face"), 30);
  EXPECT_EQ(j.at("rule"), "over-half");
  EXPECT_EQ(j.at("set"), 3);
  // Six faces with values 1..30 give C(35, 6) = 1623160 dice, and the sets below are C(1623160,
  // 3).
  EXPECT_EQ(j.at("dice"), 1623160);
  EXPECT_EQ(j.at("chains"), "973059630185670");
  // Chains and sets are compared as text: a JSON reader that keeps numbers as doubles is exact
  // only up to 2^53, about 9.0e15, and this value is near 7.1e17.
  EXPECT_EQ(j.at("sets"), "712741328271430920");
  // The share is chains / sets in lowest terms.
  const std::string share = j.at("share");
  const auto slash = share.find('/');
  ASSERT_NE(slash, std::string::npos);
  const TU128 p = *ParseU128(share.substr(0, slash)), q = *ParseU128(share.substr(slash + 1));
  EXPECT_EQ(Gcd(p, q), 1u);
  // Cross-multiplying proves p / q equal to chains / sets without any rounding. Both products stay
  // near 7e32 at most, well inside 128 bits.
  EXPECT_EQ(p * *ParseU128("712741328271430920"), q * *ParseU128("973059630185670"));
  EXPECT_NE(run.Err.find("states, about"), std::string::npos);  // the estimate comes first
}

TEST(CountCommand, TextGivesDiceSetsChainsAndShare) {
  TRun run =
      RunCountArgs({"--faces", "4", "--max-face", "4", "--beats", "more-wins", "--set", "4"});
  ASSERT_EQ(run.Status, 0) << run.Err;
  // The numbers follow from each other: C(7, 4) = 35 dice, C(35, 4) = 52360 sets, and one chain
  // among them gives the share.
  EXPECT_EQ(run.Out,
            "4 faces, values 1..4, rule more-wins\n"
            "dice: 35\n"
            "sets of 4 different dice: 52360\n"
            "chains of 4 in a circle, each cyclic order once: 1\n"
            "share in a circle: 1/52360 = 0.0000190985\n");
  // Two faces with values 1..2 allow only the dice 1,1 and 1,2 and 2,2. The share would then be 0
  // / 0, which JSON has to show as null.
  run = RunCountArgs({"--faces", "2", "--max-face", "2", "--set", "4", "--format", "json"});
  ASSERT_EQ(run.Status, 0) << run.Err;
  const auto j = nlohmann::json::parse(run.Out);
  EXPECT_EQ(j.at("sets"), "0");
  EXPECT_TRUE(j.at("share").is_null());  // three dice hold no set of four
}

TEST(CountCommand, DistinctProperAndTheWayItCounts) {
  TRun run = RunCountArgs({"--distinct", "--faces", "6"});
  ASSERT_EQ(run.Status, 0) << run.Err;
  // Turning the circle of three dice gives the same chain, so placements are counted with the 1
  // fixed on the first die: 17! / (5! 6! 6!) = 5717712, a third of all placements.
  EXPECT_EQ(run.Out,
            "3 dice of 6 faces, the numbers 1..18 each once, rule over-half\n"
            "placements with 1 on the first die: 5717712\n"
            "chains D1 > D2 > D3 > D1: 10705\n"
            "share in a circle: 10705/5717712 = 0.00187225\n");
  run = RunCountArgs({"--distinct", "--faces", "3", "--set", "4", "--format", "json"});
  ASSERT_EQ(run.Status, 0) << run.Err;
  EXPECT_EQ(nlohmann::json::parse(run.Out).at("chains"), "170");
  // 1820 dice against a table of gigabytes: the graph, and the table's cost told.
  run = RunCountArgs({"--faces", "12", "--max-face", "5", "--set", "4", "--threads", "2"});
  ASSERT_EQ(run.Status, 0) << run.Err;
  EXPECT_NE(run.Err.find("on the graph of its 1820 dice"), std::string::npos) << run.Err;
  EXPECT_NE(run.Err.find("(the table: 87509180 states"), std::string::npos) << run.Err;
  run = RunCountArgs({"--faces", "6", "--max-face", "6", "--proper", "--format", "json"});
  ASSERT_EQ(run.Status, 0) << run.Err;
  const auto j = nlohmann::json::parse(run.Out);
  // These are the dice with face sum 6 * 7 / 2 = 21.
  EXPECT_EQ(j.at("dice"), 32);
  EXPECT_EQ(j.at("chains"), "8");
  EXPECT_EQ(j.at("proper"), true);
  // Past 128 bits the dice are a decimal text too.
  run = RunCountArgs({"--faces", "6", "--max-face", "1000000", "--format", "json"});
  ASSERT_EQ(run.Status, 0) << run.Err;
  EXPECT_EQ(nlohmann::json::parse(run.Out).at("dice"), "1388909722340278090278158333500000");
}

TEST(CountCommand, RefusesBadOptionsAndCountsPast128Bits) {
  struct TCase {
    TDiceCommandArgs args;
    int status;
    const char* says;
  };
  // Status 2 marks a query refused for its arguments, status 1 a valid one that the machine cannot
  // carry out. The rows with at-least:1/3 matter because two dice can each win a third of the
  // pairs against the other, so both may beat each other, which is the case the method for sets of
  // 6 rules out.
  const TCase cases[] = {
      {{"--max-face", "7"}, 2, "--faces is missing"},
      {{"--faces", "6"}, 2, "--max-face is missing"},
      {{"--faces", "0", "--max-face", "7"}, 2, "--faces must be"},
      {{"--faces", "6", "--max-face", "-3"}, 2, "--max-face must be"},
      {{"--faces", "6", "--max-face", "7", "--set", "7"}, 2, "--set must be 3 to 6"},
      {{"--faces", "6", "--max-face", "7", "--set", "2"}, 2, "--set must be 3 to 6"},
      {{"--faces", "6", "--max-face", "6", "--proper", "--set", "6", "--beats", "at-least:1/3"},
       2,
       "sets of 6 only where no die beats a die that beats it"},
      {{"--faces", "6", "--max-face", "7", "--set", "6", "--beats", "at-least:1/3", "--method",
        "graph"},
       2,
       "the graph counts sets of 6 only where"},
      {{"--faces", "20", "--max-face", "3", "--set", "6", "--beats", "at-least:1/3"},
       2,
       "too many groups of placed faces"},
      {{"--distinct", "--faces", "3", "--set", "6"}, 2, "3, 4 or 5 with --distinct"},
      {{"--faces", "6", "--max-face", "7", "--beats", "most"}, 2, "unknown rule"},
      {{"--faces", "6", "--max-face", "7", "--beats", "at-least:120"}, 2, "more than 100"},
      {{"--faces", "6", "--max-face", "7", "--format", "csv"}, 2, "text or json"},
      {{"--faces", "6", "--max-face", "7", "--threads", "0"}, 2, "--threads must be"},
      {{"--faces", "6", "--max-face", "7", "--verbose"}, 2, "unknown option"},
      {{"--faces", "6", "--max-face"}, 2, "needs a value"},
      {{"--faces", "20", "--max-face", "100", "--set", "4"}, 2, "could pass 128 bits"},
      {{"--distinct", "--faces", "6", "--max-face", "7"}, 2, "--max-face does not go with it"},
      {{"--distinct", "--faces", "6", "--proper"}, 2, "--proper does not go with it"},
      {{"--faces", "6", "--max-face", "6", "--face-sum", "40"}, 2, "no die has face sum 40"},
      {{"--faces", "3", "--max-face", "6", "--proper"}, 2, "10.5"},
      {{"--faces", "6", "--max-face", "7", "--method", "fast"}, 2, "table or graph"},
      {{"--faces", "6", "--max-face", "7", "--face-sum", "20", "--method", "table"},
       2,
       "counted on the graph only"},
      // Terabytes of states: refused before anything is allocated.
      {{"--faces", "20", "--max-face", "8", "--set", "4"}, 1, "not enough memory"},
  };
  for (const TCase& c : cases) {
    const TRun run = RunCountArgs(c.args);
    EXPECT_EQ(run.Status, c.status) << c.says;
    // Only a fragment of the message is matched, so the wording around it may change without
    // breaking the row.
    EXPECT_NE(run.Err.find(c.says), std::string::npos) << run.Err;
    EXPECT_EQ(run.Out, "");
  }
  // Help that was asked for is a result: it goes to standard output with status 0.
  const TRun help = RunCountArgs({"--help"});
  EXPECT_EQ(help.Status, 0);
  EXPECT_NE(help.Out.find("--beats RULE"), std::string::npos);
}

// Starts kelvane-dice count in a process of its own (its address space
// limited to `limit` bytes unless 0), sends `signal` after `wait` unless 0,
// and collects what it wrote and how it ended.
TRun RunChild(const std::vector<std::string>& args, std::chrono::milliseconds wait, int signal,
              rlim_t limit = 0) {
  // One pipe for each stream keeps results and messages apart, as the string streams do in
  // RunCountArgs.
  int out[2], err[2];
  EXPECT_EQ(pipe(out), 0);
  EXPECT_EQ(pipe(err), 0);
  const pid_t pid = fork();
  if (pid == 0) {
    dup2(out[1], STDOUT_FILENO);
    dup2(err[1], STDERR_FILENO);
    // The limit is set after the fork, so it binds the child alone, and it stays in force across
    // execv.
    if (limit != 0) {
      const rlimit space = {limit, limit};
      setrlimit(RLIMIT_AS, &space);
    }
    // execv wants writable char pointers. They point into path, command and copy, which therefore
    // have to stay alive and unchanged until the call.
    std::vector<char*> argv;
    std::string path = KELVANE_DICE_PATH, command = "count";
    argv.push_back(path.data());
    argv.push_back(command.data());
    std::vector<std::string> copy = args;
    for (std::string& a : copy) argv.push_back(a.data());
    argv.push_back(nullptr);
    execv(path.c_str(), argv.data());
    // Reached only if execv failed. _exit skips the exit handlers and stream buffers inherited
    // from the test process, which would otherwise run or be written twice.
    _exit(127);
  }
  // The parent must give up its write ends, or read would never see the end of the stream and
  // drain would wait forever.
  close(out[1]);
  close(err[1]);
  if (signal != 0) {
    std::this_thread::sleep_for(wait);
    // The child is not reaped until waitpid below, so the pid still belongs to it even if it has
    // already ended.
    kill(pid, signal);
  }
  TRun run;
  // Reads until read returns 0, which happens once the last write end is closed, normally when the
  // child ends, or until an error returns -1.
  auto drain = [](int fd) {
    std::string text;
    char buffer[4096];
    for (ssize_t n; (n = read(fd, buffer, sizeof buffer)) > 0;) text.append(buffer, n);
    close(fd);
    return text;
  };
  run.Out = drain(out[0]);
  run.Err = drain(err[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  // The offset keeps a handled signal apart from a fatal one: a program that catches SIGINT and
  // exits gives 130, while one killed by it gives 1000 + 2 = 1002.
  run.Status = WIFEXITED(status) ? WEXITSTATUS(status) : 1000 + WTERMSIG(status);
  return run;
}

// A count of several seconds on one thread in under 100 MB: 9 faces 1..12,
// sets of 4 at a third, fifteen tables one after another.
const std::vector<std::string> kLongCount = {"--faces",   "9", "--max-face", "12",
                                             "--set",     "4", "--beats",    "at-least:1/3",
                                             "--threads", "1", "--progress"};

TEST(CountCommand, CtrlCStopsCleanlyAfterTheProgressBar) {
  // The wait has to be longer than the first second, in which no bar is drawn, and shorter than
  // the whole count, or there would be nothing left to stop.
  const TRun run = RunChild(kLongCount, std::chrono::milliseconds(1500), SIGINT);
  // 130 is 128 + 2, the number of SIGINT, and must come from a normal exit, since a killed child
  // would show 1002.
  EXPECT_EQ(run.Status, 130) << run.Err;
  EXPECT_EQ(run.Out, "");
  EXPECT_NE(run.Err.find("\r["), std::string::npos) << run.Err;  // the bar was drawn
  EXPECT_NE(run.Err.find(" states "), std::string::npos) << run.Err;
  // The carriage return goes back to the start of the bar's line and the escape sequence erases it
  // to the end, so no rest of the bar is left beside the message.
  EXPECT_NE(run.Err.find("\r\033[Kkelvane-dice count: stopped by Ctrl-C\n"), std::string::npos)
      << run.Err;  // wiped before the last line
}

TEST(CountCommand, SigtermStopsCleanly) {
  const TRun run = RunChild(kLongCount, std::chrono::milliseconds(500), SIGTERM);
  // 143 is 128 + 15 for SIGTERM, again reached by a normal exit.
  EXPECT_EQ(run.Status, 143) << run.Err;
  EXPECT_EQ(run.Out, "");
  EXPECT_NE(run.Err.find("stopped by SIGTERM"), std::string::npos) << run.Err;
  EXPECT_EQ(run.Err.find("\r["), std::string::npos);  // no bar in the first second
}

}  // namespace

namespace {

// A table larger than the address space allows: refused before anything
// is allocated, exit status 1, the limit named, no output.
TEST(CountCommand, ALoweredMemoryLimitEndsWithExitOne) {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
  GTEST_SKIP() << "the sanitizers' shadow memory does not fit a lowered address space";
#endif
  // The limit is 300 * 2^20 = 314572800 bytes, about half of the 597.4 MB the table needs. Signal
  // 0 means none is sent, so the child ends by itself.
  const TRun run = RunChild({"--faces", "9", "--max-face", "12", "--set", "4", "--threads", "1"},
                            std::chrono::milliseconds(0), 0, rlim_t{300} << 20);
  EXPECT_EQ(run.Status, 1) << run.Err;
  EXPECT_EQ(run.Out, "");
  // The amount after "but only" is left out of the comparison, so the test does not depend on how
  // much space the process has in use.
  EXPECT_NE(run.Err.find("not enough memory: the table needs 597.4 MB, but only"),
            std::string::npos)
      << run.Err;
  EXPECT_NE(run.Err.find("under the address-space limit"), std::string::npos) << run.Err;
}

}  // namespace
