// The limits a run lives within: memory (the machine, the control group,
// the resource limits) and the CPUs phase 2 may use.
#include <gtest/gtest.h>
#include <sched.h>
#include <sys/resource.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <vector>

#include "GraphMemory.h"
#include "SystemCpus.h"
#include "SystemMemory.h"
#include "TChildProcess.h"
#include "TWorkerPool.h"
#include "UTGraphSearch.h"

namespace fs = std::filesystem;

namespace {

constexpr std::uint64_t kGiB = 1ull << 30;

TEST(MemoryLimit, TheLeastLimitWinsAndSaysWhich) {
  struct Case {
    TMemoryCounts Counts;
    std::uint64_t Bytes;
    TMemoryLimitKind Kind;
  };
  const Case cases[] = {
      // Nothing known at all: no limit.
      {{}, kNoMemoryLimit, TMemoryLimitKind::Machine},
      {{64 * kGiB, kNoMemoryLimit, kNoMemoryLimit, 0, kNoMemoryLimit, 0},
       64 * kGiB,
       TMemoryLimitKind::Machine},
      // A control group of 1 GiB on a machine with 64 GiB free.
      {{64 * kGiB, 1 * kGiB, kNoMemoryLimit, 0, kNoMemoryLimit, 0}, kGiB, TMemoryLimitKind::Cgroup},
      // ulimit -v: the limit less what is mapped, past 2^32 on both sides.
      {{64 * kGiB, 10 * kGiB, 8 * kGiB, 6 * kGiB, kNoMemoryLimit, 0},
       2 * kGiB,
       TMemoryLimitKind::AddressSpace},
      {{64 * kGiB, 10 * kGiB, 20 * kGiB, 1 * kGiB, 5 * kGiB + 7, 5 * kGiB},
       7,
       TMemoryLimitKind::Data},
      // A limit already passed leaves nothing (not a wrapped huge number).
      {{64 * kGiB, kNoMemoryLimit, 100000 * 1024ull, 200000 * 1024ull, kNoMemoryLimit, 0},
       0,
       TMemoryLimitKind::AddressSpace},
  };
  for (const Case& c : cases) {
    const TMemoryLimit l = LeastMemoryLimit(c.Counts);
    EXPECT_EQ(l.Bytes, c.Bytes);
    EXPECT_EQ(l.Kind, c.Kind);
  }
  EXPECT_EQ(MemoryLimitText({21 * kGiB + kGiB / 5, TMemoryLimitKind::Machine}),
            ", but only 21.2 GB is free");
  EXPECT_EQ(MemoryLimitText({kGiB, TMemoryLimitKind::Cgroup}),
            ", but only 1.0 GB is free under the control group's memory limit");
}

// The estimate of the largest graph the window allows past phase 2's first
// pass: billions of edges, tens of gigabytes, no 32-bit wrap.
TEST(GraphMemory, CountsPastFourGigabytesDoNotWrap) {
  const std::int32_t n = 167960;
  const std::vector<std::int32_t> counts(n, 23680);  // 3,977,292,800 edges
  const std::uint64_t edges = static_cast<std::uint64_t>(n) * 23680;
  // Each edge is a target and a weight, and a reverse source.
  const std::uint64_t bytes = GraphMemoryBytes(counts.data(), n) + ReverseEdgeBytes(edges, n);
  EXPECT_GE(bytes, edges * 12);
  EXPECT_LT(bytes, edges * 12 + 100ull * n);
  EXPECT_GT(bytes, 44 * kGiB);

  // The capacity rule (steps of 5, at least 5) is what is stored.
  const std::int32_t small[] = {0, 1, 5, 6};
  EXPECT_EQ(GraphMemoryBytes(small, 0), 0u);
  EXPECT_EQ(GraphMemoryBytes(small, 4), (5 + 5 + 5 + 10) * sizeof(TEdge) + 4 * 20);
  EXPECT_EQ(ReverseEdgeBytes(12, 4), 12 * 4 + 5 * 8u);
}

// A directory laid out as /proc and /sys/fs/cgroup are.
class TFakeSystem {
 public:
  TFakeSystem() : Root(fs::temp_directory_path() / ("kelvane-sys-" + std::to_string(getpid()))) {
    fs::remove_all(Root);
  }
  ~TFakeSystem() { fs::remove_all(Root); }
  void Write(const std::string& rel, const std::string& text) {
    const fs::path p = Root / rel;
    fs::create_directories(p.parent_path());
    std::ofstream(p) << text;
  }
  TSystemPaths Paths() const { return {(Root / "proc").string(), (Root / "cgroup").string()}; }

  fs::path Root;
};

TEST(MemoryCounts, ReadFromTheControlGroupFiles) {
  {
    // cgroup v1: the group's own limit is generous, a parent's is not.
    TFakeSystem sys;
    sys.Write("proc/meminfo", "MemTotal: 99 kB\nMemAvailable:   6000000 kB\n");
    sys.Write("proc/self/status", "VmSize:\t  200000 kB\nVmData:\t  50000 kB\n");
    sys.Write("proc/self/cgroup", "5:cpu,cpuacct:/a\n4:memory:/user/app\n0::/\n");
    sys.Write("cgroup/memory/memory.limit_in_bytes", "9223372036854771712\n");
    sys.Write("cgroup/memory/memory.usage_in_bytes", "9000000000\n");
    sys.Write("cgroup/memory/user/memory.limit_in_bytes", "6442450944\n");  // 6 GiB
    sys.Write("cgroup/memory/user/memory.usage_in_bytes", "4294967296\n");  // 4 GiB
    sys.Write("cgroup/memory/user/app/memory.limit_in_bytes", "17179869184\n");
    sys.Write("cgroup/memory/user/app/memory.usage_in_bytes", "1000\n");
    const TMemoryCounts c = ReadMemoryCounts(sys.Paths());
    EXPECT_EQ(c.MachineAvailable, 6000000ull * 1024);
    EXPECT_EQ(c.AddressSpaceUsed, 200000ull * 1024);
    EXPECT_EQ(c.DataUsed, 50000ull * 1024);
    EXPECT_EQ(c.CgroupRoom, 2 * kGiB);
  }
  {
    // cgroup v2: "max" is no limit; memory.current is taken off.
    TFakeSystem sys;
    sys.Write("proc/self/cgroup", "0::/user.slice/app.scope\n");
    sys.Write("cgroup/cgroup.controllers", "cpu memory\n");
    sys.Write("cgroup/user.slice/memory.max", "max\n");
    sys.Write("cgroup/user.slice/memory.current", "123\n");
    sys.Write("cgroup/user.slice/app.scope/memory.max", "1073741824\n");
    sys.Write("cgroup/user.slice/app.scope/memory.current", "73741824\n");
    EXPECT_EQ(ReadMemoryCounts(sys.Paths()).CgroupRoom, 1000000000u);
    // A group over its limit leaves nothing.
    sys.Write("cgroup/user.slice/app.scope/memory.current", "2073741824\n");
    EXPECT_EQ(ReadMemoryCounts(sys.Paths()).CgroupRoom, 0u);
  }
  {
    // A container sees its own group as the root of the mount.
    TFakeSystem sys;
    sys.Write("proc/self/cgroup", "0::/docker/abc\n");
    sys.Write("cgroup/memory.max", "536870912\n");
    sys.Write("cgroup/memory.current", "36870912\n");
    EXPECT_EQ(ReadMemoryCounts(sys.Paths()).CgroupRoom, 500000000u);
  }
  {
    // Nothing readable: no limits, nothing in use.
    TFakeSystem sys;
    const TMemoryCounts c = ReadMemoryCounts(sys.Paths());
    EXPECT_EQ(c.MachineAvailable, kNoMemoryLimit);
    EXPECT_EQ(c.CgroupRoom, kNoMemoryLimit);
  }
}

TEST(MemoryCounts, ResourceLimitsAreReadInTheProcess) {
  if (UnderSanitizer()) GTEST_SKIP() << "resource limits do not apply under the sanitizers";
  EXPECT_EQ(RunInChild([] {
              const rlimit data{3 * kGiB, RLIM_INFINITY};
              if (setrlimit(RLIMIT_DATA, &data) != 0) return 2;
              const TMemoryCounts c = ReadMemoryCounts();
              const TMemoryLimit l = LeastMemoryLimit(c);
              return c.DataLimit == 3 * kGiB && c.DataUsed > 0 && l.Bytes < 3 * kGiB ? 0 : 1;
            }),
            0);
}

TEST(Cpus, QuotaAndAffinity) {
  EXPECT_EQ(CpusAllowed(15, -1, 100000), 15u);
  EXPECT_EQ(CpusAllowed(15, 150000, 100000), 2u);  // 1.5 CPUs: two threads
  EXPECT_EQ(CpusAllowed(15, 10000, 100000), 1u);
  EXPECT_EQ(CpusAllowed(2, 800000, 100000), 2u);
  EXPECT_EQ(CpusAllowed(0, -1, 0), 1u);

  TFakeSystem sys;
  sys.Write("proc/self/cgroup", "0::/app\n");
  sys.Write("cgroup/app/cgroup.procs", "1\n");
  sys.Write("cgroup/app/cpu.max", "max 100000\n");
  sys.Write("cgroup/cpu.max", "200000 100000\n");
  const unsigned affinity = UsableCpuCount(TSystemPaths{"/nonexistent", "/nonexistent"});
  EXPECT_EQ(UsableCpuCount(sys.Paths()), std::min(affinity, 2u));
  TFakeSystem v1;
  v1.Write("proc/self/cgroup", "3:cpu,cpuacct:/job\n");
  v1.Write("cgroup/cpu,cpuacct/job/cpu.cfs_quota_us", "100000\n");
  v1.Write("cgroup/cpu,cpuacct/job/cpu.cfs_period_us", "100000\n");
  EXPECT_EQ(UsableCpuCount(v1.Paths()), 1u);

  EXPECT_EQ(ThreadCountFromText("4"), 4u);
  for (const char* bad : {"", "0", "-1", "4x", "99999", " 4"})
    EXPECT_EQ(ThreadCountFromText(bad), 0u);
}

// Under an affinity mask of one CPU (taskset -c 0) the pool makes no thread,
// also when more are asked for.
TEST(Cpus, AffinityMaskLimitsThePool) {
  EXPECT_EQ(RunInChild([] {
              cpu_set_t set;
              CPU_ZERO(&set);
              if (sched_getaffinity(0, sizeof set, &set) != 0) return 2;
              int first = 0;
              while (!CPU_ISSET(first, &set)) ++first;
              CPU_ZERO(&set);
              CPU_SET(first, &set);
              if (sched_setaffinity(0, sizeof set, &set) != 0) return 3;
              if (UsableCpuCount() != 1) return 4;
              TWorkerPool any(0), many(8);
              return any.Size() == 1 && many.Size() == 1 ? 0 : 5;
            }),
            0);
}

// ulimit -v leaving no room for a thread's stack: the pool works on the
// threads it could make, down to the calling thread alone.
TEST(Cpus, PoolSurvivesThreadsTheSystemRefuses) {
  if (UnderSanitizer()) GTEST_SKIP() << "address-space limits do not apply under the sanitizers";
  EXPECT_EQ(RunInChild([] {
              const TMemoryCounts c = ReadMemoryCounts();
              const rlimit as{c.AddressSpaceUsed + (1 << 20), RLIM_INFINITY};
              if (setrlimit(RLIMIT_AS, &as) != 0) return 2;
              TWorkerPool pool(64);
              std::atomic<long long> sum{0};
              pool.ParallelFor(0, 1000, [&](std::int64_t i, unsigned) { sum += i; });
              const bool fewer = pool.Size() < std::max(2u, UsableCpuCount());
              return sum == 499500 && fewer ? 0 : 1;
            }),
            0);
}

}  // namespace
