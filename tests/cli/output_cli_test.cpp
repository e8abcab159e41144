// kelvane-search's output as it meets the world: a full disk, a reader that
// goes away, SIGINT and SIGTERM. Each run is a child process.
#include <gtest/gtest.h>
#include <signal.h>

#include <algorithm>
#include <string>
#include <vector>

#include "TChildProcess.h"

namespace {

const std::vector<std::string> kLongList = {KELVANE_SEARCH_PATH, "--list", "13", "13", "PermsRev"};

void IgnoreSigpipe() {
  signal(SIGPIPE, SIG_IGN);
}

// Catches a failed write that passes as success.
TEST(SearchCliOutput, ListOnAFullDiskFails) {
  TChildOptions o;
  o.OutPath = "/dev/full";
  const TChildResult r = RunChild(kLongList, o);
  EXPECT_EQ(r.Status, 1);
  EXPECT_EQ(r.Err, "kelvane-search: cannot write standard output: No space left on device\n");
}

// `kelvane-search --list ... | head -1`: ends at once with the shell's 141,
// quietly, also when the parent ignores SIGPIPE (which then cannot kill it).
TEST(SearchCliOutput, ListEndsWhenTheReaderGoes) {
  for (const bool ignored : {false, true}) {
    TChildOptions o;
    o.CloseOutAfter = 100;
    if (ignored) o.Setup = IgnoreSigpipe;
    const TChildResult r = RunChild(kLongList, o);
    EXPECT_EQ(r.Status, 141) << "SIGPIPE ignored: " << ignored;
    EXPECT_EQ(r.Err, "");
    EXPECT_LT(r.Seconds, 10);  // the whole listing would take minutes
  }
}

// Ctrl-C and kill stop the listing at the next selection: whole lines only,
// flushed, 130 and 143.
TEST(SearchCliOutput, ListStopsOnSigintAndSigterm) {
  for (const int sig : {SIGINT, SIGTERM}) {
    TChildOptions o;
    o.Signal = sig;
    o.SignalAfterBytes = 1 << 20;
    const TChildResult r = RunChild(kLongList, o);
    EXPECT_EQ(r.Status, 128 + sig);
    ASSERT_GT(r.Out.size(), 1u << 20);
    EXPECT_EQ(r.Out.rfind("6227020800\n13 12 11 10 9 8 7 6 5 4 3 2 1\n", 0), 0u);
    EXPECT_EQ(r.Out.back(), '\n');
    EXPECT_LT(r.Seconds, 10);
  }
}

}  // namespace

namespace {

// Many solutions for as long as one wants: about 66,000 a second here.
const std::vector<std::string> kEndless = {KELVANE_SEARCH_PATH, "--min-prob", "55", "--max-set",
                                           "100"};
const char* const kCannotWrite =
    "kelvane-search: cannot write standard output: No space left on device\n";

bool EndsWith(const std::string& text, const std::string& tail) {
  return text.size() >= tail.size() &&
         text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

// Catches a full disk that passes as success, or a run that goes on
// writing into it: the reason last, after the status lines and the die to
// resume from, exit 1.
TEST(SearchCliOutput, SearchOnAFullDiskFails) {
  for (const auto& args : {std::vector<std::string>{KELVANE_SEARCH_PATH}, kEndless}) {
    TChildOptions o;
    o.OutPath = "/dev/full";
    const TChildResult r = RunChild(args, o);
    EXPECT_EQ(r.Status, 1);
    EXPECT_TRUE(EndsWith(r.Err, kCannotWrite)) << r.Err;
    EXPECT_NE(r.Err.find("\nBegin search from: "), std::string::npos) << r.Err;
    EXPECT_LT(r.Seconds, 10);
  }
}

// `kelvane-search | head -1`: 141 at once and quietly, SIGPIPE ignored or not.
TEST(SearchCliOutput, SearchEndsWhenTheReaderGoes) {
  for (const bool ignored : {false, true}) {
    TChildOptions o;
    o.CloseOutAfter = 100;
    if (ignored) o.Setup = IgnoreSigpipe;
    const TChildResult r = RunChild(kEndless, o);
    EXPECT_EQ(r.Status, 141) << "SIGPIPE ignored: " << ignored;
    EXPECT_EQ(r.Err, "");
    EXPECT_LT(r.Seconds, 10);
  }
}

// SIGINT and SIGTERM during the walk act as the Stop button: whole
// solutions written and flushed, the stop line and the die to resume from,
// 130 and 143.
TEST(SearchCliOutput, SignalsDuringTheWalkStopLikeTheButton) {
  for (const int sig : {SIGINT, SIGTERM}) {
    TChildOptions o;
    o.Signal = sig;
    o.SignalAfterBytes = 1 << 20;
    const TChildResult r = RunChild(kEndless, o);
    EXPECT_EQ(r.Status, 128 + sig);
    ASSERT_GT(r.Out.size(), 1u << 20);
    EXPECT_EQ(r.Out.back(), '\n');
    EXPECT_EQ(std::count(r.Out.begin(), r.Out.end(), '\n') % 2, 0);
    EXPECT_NE(r.Err.find("Search stopped by user\nBegin search from: 1,"), std::string::npos)
        << r.Err;
    EXPECT_LT(r.Seconds, 10);
  }
}

// The same while phase 2 counts the pairs of 31,824 dice (seconds of work).
TEST(SearchCliOutput, SignalsDuringThePairsStopLikeTheButton) {
  for (const int sig : {SIGINT, SIGTERM}) {
    TChildOptions o;
    o.Signal = sig;
    o.DelayMs = UnderSanitizer() ? 1500 : 300;  // past making the dice
    // One thread: on many cores the pairs of these 31,824 dice take less
    // than the delay.
    const TChildResult r = RunChild({KELVANE_SEARCH_PATH, "--faces", "7", "--max-face", "12",
                                     "--min-prob", "66", "--max-set", "3", "--threads", "1"},
                                    o);
    EXPECT_EQ(r.Status, 128 + sig);
    EXPECT_EQ(r.Out, "");
    const bool inPairs = r.Err.find(
                             "Building nodes,31824 Nodes built\n"
                             "For each die, find those which it beats \n"
                             "Search stopped by user\n") != std::string::npos;
    // A loaded machine under a sanitizer may still be making the dice.
    const bool inNodes = r.Err.rfind("Building Nodes\nSearch stopped by user\n", 0) == 0;
    EXPECT_TRUE(inPairs || (UnderSanitizer() && inNodes)) << r.Err;
    EXPECT_LT(r.Seconds, o.DelayMs / 1000.0 + (UnderSanitizer() ? 10.0 : 0.5)) << r.Err;
  }
}

// Memory stays flat however many solutions are written: the tool keeps
// none it has written (it grew by about 5 MB a second when it kept them).
TEST(SearchCliOutput, MemoryStaysFlatOverALongListing) {
  if (UnderSanitizer()) GTEST_SKIP() << "ASan holds freed memory back for a while";
  TChildOptions o;
  o.KeepOut = 0;
  o.RssAtMs = {500, 2500};
  o.Signal = SIGINT;
  o.DelayMs = 2600;
  const TChildResult r = RunChild(kEndless, o);
  EXPECT_EQ(r.Status, 130);
  ASSERT_EQ(r.RssKb.size(), 2u);
  EXPECT_GT(r.RssKb[0], 0);
  EXPECT_LT(r.RssKb[1] - r.RssKb[0], 1024) << r.RssKb[0] << " KB, then " << r.RssKb[1] << " KB";
}

}  // namespace

namespace {

// kelvane-dice's output is checked the same way.
TEST(DiceCliOutput, AFullDiskFailsWithTheReason) {
  TChildOptions o;
  o.OutPath = "/dev/full";
  const TChildResult r =
      RunChild({KELVANE_DICE_PATH, "check", "1,1,5,5,5,5", "4,4,4,4,4,4", "3,3,3,3,7,7"}, o);
  EXPECT_EQ(r.Status, 1);
  EXPECT_EQ(r.Err, "kelvane-dice: cannot write standard output: No space left on device\n");
}

}  // namespace
