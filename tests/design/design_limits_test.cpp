// The design within the machine, as a user runs it: the threads the CPUs of
// its affinity mask allow, memory limits that shrink or refuse a run, a
// listing that stays small however long it is, and a listing cut at its
// limit that is the same on every run.
#include "DesignStatus.h"
#include "TChildProcess.h"
#include "TDesignRun.h"

#include <gtest/gtest.h>
#include <sched.h>
#include <sys/resource.h>
#include <unistd.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr unsigned long long kMiB = 1ull << 20;

std::vector<std::string> Design(std::vector<std::string> args) {
  args.insert(args.begin(), {KELVANE_DICE_PATH, "design"});
  return args;
}

// The first `count` CPUs of the calling process's mask, or none when it has fewer.
bool KeepCpus(unsigned count) {
  cpu_set_t set;
  CPU_ZERO(&set);
  if (sched_getaffinity(0, sizeof set, &set) != 0) return false;
  cpu_set_t keep;
  CPU_ZERO(&keep);
  unsigned kept = 0;
  for (int cpu = 0; cpu < CPU_SETSIZE && kept < count; ++cpu)
    if (CPU_ISSET(cpu, &set)) {
      CPU_SET(cpu, &keep);
      ++kept;
    }
  return kept == count && sched_setaffinity(0, sizeof keep, &keep) == 0;
}

// A real memory control group of `bytes`, where the system lets a test make
// one (as root on cgroup v1 or v2); empty otherwise. The caller removes it.
fs::path MakeMemoryGroup(unsigned long long bytes) {
  const std::string name = "kelvane-design-test-" + std::to_string(getpid());
  for (const auto& [base, file] :
       {std::pair<std::string, std::string>{"/sys/fs/cgroup/memory", "memory.limit_in_bytes"},
        {"/sys/fs/cgroup", "memory.max"}}) {
    std::error_code ec;
    if (!fs::exists(base) || !fs::create_directory(fs::path(base) / name, ec)) continue;
    if (fs::exists(fs::path(base) / name / file)) {
      std::ofstream(fs::path(base) / name / file) << bytes << "\n";
      return fs::path(base) / name;
    }
    fs::remove(fs::path(base) / name, ec);
  }
  return {};
}

TChildOptions InGroup(const fs::path& group) {
  TChildOptions o;
  o.Setup = [procs = (group / "cgroup.procs").string()] {
    std::ofstream(procs) << getpid() << "\n";
  };
  o.KeepOut = 64 << 20;
  return o;
}

// The sets of a text listing, without its last line (the status with its time).
std::string SetsPart(const std::string& out) {
  const auto end = out.rfind("\n\n");
  return end == std::string::npos ? std::string() : out.substr(0, end);
}

// The sets of a text listing: its lines "set K:".
std::size_t Sets(const std::string& text) {
  std::size_t n = text.rfind("set 1:\n", 0) == 0;
  for (auto p = text.find("\nset "); p != std::string::npos; p = text.find("\nset ", p + 1)) ++n;
  return n;
}

TEST(DesignLimits, ThreadsFollowTheAffinityMask) {
  for (const unsigned cpus : {1u, 2u}) {
    TChildOptions o;
    o.Setup = [cpus] {
      if (!KeepCpus(cpus)) _exit(77);
    };
    const TChildResult r = RunChild(Design({"--dice", "3", "--faces", "8", "--format", "json"}), o);
    if (r.Status == 77) GTEST_SKIP() << "fewer than " << cpus << " CPUs to keep";
    ASSERT_EQ(r.Status, 0) << r.Err;
    const nlohmann::json j = nlohmann::json::parse(r.Out);
    EXPECT_EQ(j["design"]["threads"], cpus) << r.Out;
    EXPECT_EQ(j["design"]["optimal"], true);
  }
  // The library the same way, and a count asked for is a count given.
  EXPECT_EQ(RunInChild([] {
              if (!KeepCpus(2)) return 77;
              TDesignRequest request;
              request.Target = TDesignTarget::MakeCycle(3, 6, 0);
              request.Target.Maximize = true;
              if (DesignThreads(request) != 2 || RunDesign(request).Threads != 2) return 1;
              request.Threads = 5;
              return DesignThreads(request) == 5 ? 0 : 2;
            }) % 77,
            0);
}

TEST(DesignLimits, ListingAtItsLimitIsTheSameOnEveryRun) {
  // Six dice of three faces: over a million strongest sets; the first 2000
  // in word order, on six threads, twice.
  const auto args =
      Design({"--dice", "6", "--faces", "3", "--all", "--limit", "2000", "--threads", "6"});
  const TChildResult a = RunChild(args), b = RunChild(args);
  ASSERT_EQ(a.Status, 0) << a.Err;
  ASSERT_EQ(b.Status, 0) << b.Err;
  EXPECT_EQ(Sets(a.Out), 2000u);
  EXPECT_EQ(a.Out.rfind("set 1:\n", 0), 0u);
  EXPECT_NE(a.Out.find("set 2000:\n"), std::string::npos);
  EXPECT_NE(a.Out.find("; the first 2000 sets reaching 5/9"), std::string::npos)
      << a.Out.substr(a.Out.size() - 200);
  EXPECT_EQ(SetsPart(a.Out), SetsPart(b.Out));

  // A listing cut at K is the first K sets of the whole listing.
  const auto whole = RunChild(Design({"--dice", "4", "--faces", "4", "--all", "--threads", "6"}));
  ASSERT_EQ(whole.Status, 0) << whole.Err;
  const std::size_t all = Sets(whole.Out);
  ASSERT_GT(all, 9u);
  const std::string k = std::to_string(all / 3);
  const auto cut =
      RunChild(Design({"--dice", "4", "--faces", "4", "--all", "--limit", k, "--threads", "6"}));
  ASSERT_EQ(cut.Status, 0) << cut.Err;
  EXPECT_EQ(Sets(cut.Out), all / 3);
  const std::string sets = SetsPart(cut.Out);
  EXPECT_EQ(whole.Out.substr(0, sets.size() + 1), sets + "\n");
}

TEST(DesignLimits, GatheredListingStopsWhenMemoryRunsOut) {
  // The library gathering every set of six dice of three faces in 48 MB:
  // it stops with the first ones in word order and says why.
  TDesignRequest request;
  request.Target = TDesignTarget::MakeCycle(6, 3, 0);
  request.Target.Maximize = true;
  request.All = true;
  request.Threads = 3;
  request.MemoryLimit = 48 * kMiB;
  const TDesignResult r = RunDesign(request);
  EXPECT_EQ(r.End, TDesignEnd::NoMemory);
  EXPECT_FALSE(r.Complete);
  EXPECT_GT(r.Listed, 1000u);
  EXPECT_LT(r.Listed, 1000000u);
  EXPECT_EQ(r.Words.size(), r.Listed);
  EXPECT_TRUE(std::is_sorted(r.Words.begin(), r.Words.end()));
  const std::string status = DesignStatusText(request.Target, request, r);
  EXPECT_NE(status.find("optimal: no set reaches 6/9"), std::string::npos) << status;
  EXPECT_NE(status.find("sets so far reach 5/9, the list is not complete (memory ran out"),
            std::string::npos)
      << status;
}

TEST(DesignLimits, AddressSpaceLimitShrinksOrRefusesTheRun) {
  if (UnderSanitizer()) GTEST_SKIP() << "address-space limits do not apply under the sanitizers";
  // Room for a thread or two beside what is mapped: the tables shrink, fewer
  // threads search, and the answer is the same.
  const auto limited = [](unsigned long long room) {
    TChildOptions o;
    o.Setup = [room] {
      std::ifstream status("/proc/self/status");
      std::string line;
      unsigned long long kb = 0;
      while (std::getline(status, line))
        if (line.rfind("VmSize:", 0) == 0) kb = std::stoull(line.substr(7));
      const rlimit r{kb * 1024 + room, kb * 1024 + room};
      setrlimit(RLIMIT_AS, &r);
    };
    return o;
  };
  // (The child execs the program: its own mapping is larger than the
  // test's, so the room is given on top of a generous base.)
  const TChildResult small =
      RunChild(Design({"--dice", "3", "--faces", "8", "--threads", "8", "--format", "json"}),
               limited(200 * kMiB));
  ASSERT_EQ(small.Status, 0) << small.Err;
  const nlohmann::json j = nlohmann::json::parse(small.Out);
  EXPECT_EQ(j["design"]["optimal"], true);
  EXPECT_EQ(j["design"]["best"], "39/64");

  // The solver's clauses for three dice of 40 faces take some 440 MB: asked
  // for in 300 MB, it is refused before it starts, with a status line.
  TChildOptions o;
  o.Setup = [] {
    const rlimit r{300 * kMiB, 300 * kMiB};
    setrlimit(RLIMIT_AS, &r);
  };
  const TChildResult none =
      RunChild(Design({"--dice", "3", "--faces", "40", "--method", "solver"}), o);
  EXPECT_EQ(none.Status, 1) << none.Out << none.Err;
  EXPECT_NE(none.Out.find("no set found yet (not enough memory: the design needs "),
            std::string::npos)
      << none.Out;
  EXPECT_NE(none.Out.find("is free under the address-space limit (ulimit -v))\n"),
            std::string::npos)
      << none.Out;
  EXPECT_NE(none.Err.find("kelvane-dice design: no set found yet (not enough memory"),
            std::string::npos)
      << none.Err;
}

// A listing writes each set as it comes and holds none: the first 20,000
// strongest sets of six dice (6 MB of resident memory at the most, by GNU
// time; holding each set's check until the end took 368 MB and ended in
// std::bad_alloc under this limit) under ulimit -v, and in a real memory
// control group where the system lets a test make one.
TEST(DesignLimits, LongListingStaysWithinTheMemory) {
  if (UnderSanitizer()) GTEST_SKIP() << "a sanitized program's memory is not the program's";
  const auto args =
      Design({"--dice", "6", "--faces", "3", "--all", "--limit", "20000", "--threads", "4"});
  const auto check = [](const TChildResult& r) {
    EXPECT_EQ(r.Status, 0) << r.Err;
    EXPECT_NE(r.Out.find("set 20000:\n"), std::string::npos);
    EXPECT_NE(r.Out.find("the first 20000 sets reaching 5/9"), std::string::npos);
  };
  {
    TChildOptions o;
    o.Setup = [] {
      const rlimit r{400 * kMiB, 400 * kMiB};
      setrlimit(RLIMIT_AS, &r);
    };
    o.KeepOut = 64 << 20;
    check(RunChild(args, o));
  }
  const fs::path group = MakeMemoryGroup(64 * kMiB);
  if (group.empty()) GTEST_SKIP() << "no memory control group can be made here";
  const TChildResult r = RunChild(args, InGroup(group));
  std::error_code ec;
  fs::remove(group, ec);
  check(r);
}

// The solver's clauses for three dice of 40 faces in a control group of
// 300 MB: refused before it starts, the group's limit named.
TEST(DesignLimits, ControlGroupLimitRefusesTheSolver) {
  const fs::path group = MakeMemoryGroup(300 * kMiB);
  if (group.empty()) GTEST_SKIP() << "no memory control group can be made here";
  const TChildResult r =
      RunChild(Design({"--dice", "3", "--faces", "40", "--method", "solver"}), InGroup(group));
  std::error_code ec;
  fs::remove(group, ec);
  EXPECT_EQ(r.Status, 1) << r.Out << r.Err;
  EXPECT_NE(r.Out.find("no set found yet (not enough memory: the design needs "), std::string::npos)
      << r.Out;
  EXPECT_NE(r.Out.find("is free under the control group's memory limit)\n"), std::string::npos)
      << r.Out;
}

}  // namespace
