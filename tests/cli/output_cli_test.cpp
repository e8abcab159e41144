// kelvane-search's output as it meets the world: a full disk, a reader that
// goes away, SIGINT and SIGTERM. Each run is a child process.
#include <gtest/gtest.h>
#include <signal.h>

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
