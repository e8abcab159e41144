/*
 * Finds how many CPUs the process can really use and reads a thread count given by the user.
 * UsableCpuCount starts from the affinity mask and passes that number through the quotas of each
 * control group level, where CpusAllowed can only lower it.
 */
#include "SystemCpus.h"

#include <sched.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <vector>

namespace {

unsigned AffinityCpus() {
  // Masks wider than the default set are asked for in growing sizes.
  for (int cpus = 1024; cpus <= 1 << 20; cpus *= 2) {
    cpu_set_t* set = CPU_ALLOC(cpus);
    if (set == nullptr) break;
    const std::size_t size = CPU_ALLOC_SIZE(cpus);
    CPU_ZERO_S(size, set);
    const int got = sched_getaffinity(0, size, set);
    const int count = got == 0 ? CPU_COUNT_S(size, set) : 0;
    CPU_FREE(set);
    if (got == 0) return static_cast<unsigned>(std::max(count, 1));
    // EINVAL means the kernel's mask is wider than this buffer, so the next round doubles it;
    // other errors end the search with 1 CPU.
    if (errno != EINVAL) break;
  }
  return 1;
}

// The least CPUs the quotas along a group's path allow.
unsigned QuotaCpus(const TSystemPaths& paths, unsigned cpus) {
  for (const TCgroupLine& cg : ReadCgroupLines(paths)) {
    // The added commas make the search match whole names: "cpuset" or "cpuacct" alone does not
    // count as "cpu".
    const std::string controllers = "," + cg.Controllers + ",";
    const bool v2 = controllers == ",,";
    if (!v2 && controllers.find(",cpu,") == std::string::npos) continue;
    // v1's cpu controller may share its mount with cpuacct ("cpu,cpuacct").
    std::string base = paths.Cgroup;
    if (!v2) {
      base += "/cpu";
      if (!std::ifstream(base + "/cpu.cfs_period_us")) base = paths.Cgroup + "/cpu,cpuacct";
    }
    std::string rel = cg.Path;
    while (!rel.empty() && rel.back() == '/') rel.pop_back();
    if (!std::ifstream(base + rel + (v2 ? "/cgroup.procs" : "/cpu.cfs_period_us"))) rel.clear();
    for (;;) {
      const std::string dir = base + rel + "/";
      // These starting values mean no quota, so a level whose files are missing leaves cpus as it
      // is.
      std::int64_t quota = -1, period = 0;
      if (v2) {
        std::ifstream max(dir + "cpu.max");
        std::string q;
        if (max >> q >> period && q != "max") quota = std::atoll(q.c_str());
      } else {
        std::ifstream(dir + "cpu.cfs_quota_us") >> quota;
        std::ifstream(dir + "cpu.cfs_period_us") >> period;
      }
      cpus = CpusAllowed(cpus, quota, period);
      if (rel.empty()) break;
      const std::size_t slash = rel.rfind('/');
      // Goes from "/a/b" to "/a" and then to the empty root, which is still read before the loop
      // ends.
      rel.erase(slash == std::string::npos ? 0 : slash);
    }
  }
  return cpus;
}

}  // namespace

unsigned CpusAllowed(unsigned affinityCpus, std::int64_t quotaUs, std::int64_t periodUs) {
  unsigned cpus = std::max(affinityCpus, 1u);
  if (quotaUs >= 0 && periodUs > 0) {
    // 150000 us per 100000 us is 1.5 CPUs and counts as 2; a quota of 0 still gives 1.
    const std::int64_t quotaCpus = std::max<std::int64_t>(1, (quotaUs + periodUs - 1) / periodUs);
    if (quotaCpus < static_cast<std::int64_t>(cpus)) cpus = static_cast<unsigned>(quotaCpus);
  }
  return cpus;
}

unsigned UsableCpuCount(const TSystemPaths& paths) {
  return QuotaCpus(paths, AffinityCpus());
}

unsigned ThreadCountFromText(const std::string& text) {
  // Digits alone rule out signs and blanks, and four of them cannot overflow atoi. "9999" passes
  // here but fails the range test below.
  if (text.empty() || text.size() > 4 || text.find_first_not_of("0123456789") != std::string::npos)
    return 0;
  const int n = std::atoi(text.c_str());
  return n >= 1 && n <= 4096 ? static_cast<unsigned>(n) : 0;
}

unsigned ThreadCountFromEnvironment() {
  const char* text = std::getenv("KELVANE_THREADS");
  return text != nullptr ? ThreadCountFromText(text) : 0;
}
