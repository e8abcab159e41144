// kelvane-search under each kind of memory limit and a CPU mask: refused
// before the graph is stored, with a status line naming the limit, or run
// to the end on fewer threads.
#include <gtest/gtest.h>
#include <sched.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <string>

#include "TChildProcess.h"

namespace fs = std::filesystem;

namespace {

constexpr unsigned long long kMiB = 1ull << 20;

// 12,376 dice and 28,983,708 beating pairs: about 240 MB for the graph and
// the walk, so that 200 MiB refuses it on any number of cores (the threads'
// arenas count against the limit too).
const std::vector<std::string> kLargeRun = {
    KELVANE_SEARCH_PATH, "--faces", "6", "--max-face", "12", "--min-prob", "66", "--max-set", "3"};

const char* const kNeed =
    "Not enough memory for this search: 12376 dice have 28983708 beating pairs, which need ";

TChildResult RunUnderLimit(int resource, unsigned long long bytes,
                           std::vector<std::string> args = kLargeRun) {
  TChildOptions o;
  o.Setup = [=] {
    const rlimit r{bytes, bytes};
    setrlimit(resource, &r);
  };
  return RunChild(args, o);
}

TEST(SearchCliLimits, ResourceLimitsRefuseTheGraph) {
  if (UnderSanitizer()) GTEST_SKIP() << "address-space limits do not apply under the sanitizers";
  const TChildResult as = RunUnderLimit(RLIMIT_AS, 200 * kMiB);
  EXPECT_EQ(as.Status, 1);  // a run the memory guard refused is an error
  EXPECT_NE(as.Err.find(kNeed), std::string::npos) << as.Err;
  EXPECT_NE(as.Err.find("is free under the address-space limit (ulimit -v)\n"), std::string::npos)
      << as.Err;
  EXPECT_TRUE(as.Out.empty());

  const TChildResult data = RunUnderLimit(RLIMIT_DATA, 200 * kMiB);
  EXPECT_NE(data.Err.find(kNeed), std::string::npos) << data.Err;
  EXPECT_NE(data.Err.find("is free under the data-size limit (ulimit -d)\n"), std::string::npos)
      << data.Err;
}

// ulimit -v 100000: the threads that do not fit are done without, and the
// run ends as any other.
TEST(SearchCliLimits, SmallAddressSpaceStillRuns) {
  if (UnderSanitizer()) GTEST_SKIP() << "address-space limits do not apply under the sanitizers";
  const TChildResult r = RunUnderLimit(RLIMIT_AS, 100000 * 1024ull, {KELVANE_SEARCH_PATH});
  EXPECT_EQ(r.Status, 0) << r.Err;
  EXPECT_EQ(r.Out.rfind("Solution set of 4 found: \n1,1,5,5,5,5(P:0.67)>", 0), 0u) << r.Out;
}

// A real memory control group, where the system lets a test make one (as
// root on cgroup v1 or v2); the limit is checked against what the group uses.
TEST(SearchCliLimits, ControlGroupLimitRefusesTheGraph) {
  const std::string name = "kelvane-test-" + std::to_string(getpid());
  fs::path group;
  std::string limitFile;
  for (const auto& [base, file] :
       {std::pair<std::string, std::string>{"/sys/fs/cgroup/memory", "memory.limit_in_bytes"},
        {"/sys/fs/cgroup", "memory.max"}}) {
    std::error_code ec;
    if (!fs::exists(base)) continue;
    if (!fs::create_directory(fs::path(base) / name, ec)) continue;
    if (fs::exists(fs::path(base) / name / file)) {
      group = fs::path(base) / name;
      limitFile = file;
      break;
    }
    fs::remove(fs::path(base) / name, ec);
  }
  if (group.empty()) GTEST_SKIP() << "no memory control group can be made here";
  std::ofstream(group / limitFile) << 200 * kMiB << "\n";

  TChildOptions o;
  o.Setup = [procs = (group / "cgroup.procs").string()] {
    std::ofstream(procs) << getpid() << "\n";
  };
  const TChildResult r = RunChild(kLargeRun, o);
  EXPECT_EQ(r.Status, 1);
  std::error_code ec;
  fs::remove(group, ec);
  EXPECT_NE(r.Err.find(kNeed), std::string::npos) << r.Err;
  EXPECT_NE(r.Err.find("is free under the control group's memory limit\n"), std::string::npos)
      << r.Err;
}

}  // namespace
