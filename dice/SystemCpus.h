// How many threads phase 2 may use: the CPUs this process may run on, as its
// affinity mask and its control group's CPU quota allow.
#pragma once

#include <cstdint>
#include <string>

#include "SystemMemory.h"  // TSystemPaths

// The CPUs a quota of quotaUs per periodUs gives, rounded up; quotaUs < 0 or
// periodUs <= 0: no quota. Never less than 1, never more than affinityCpus.
unsigned CpusAllowed(unsigned affinityCpus, std::int64_t quotaUs, std::int64_t periodUs);

// The CPUs in the affinity mask of the calling thread, limited by the CPU
// quota of the process's control group (v2 cpu.max, v1 cpu.cfs_quota_us and
// cpu.cfs_period_us, the group and each parent). At least 1.
unsigned UsableCpuCount(const TSystemPaths& paths = {});

// A thread count as given by a user ("4"): 1 to 4096, else 0 (unset/invalid).
unsigned ThreadCountFromText(const std::string& text);

// KELVANE_THREADS from the environment, as ThreadCountFromText reads it.
unsigned ThreadCountFromEnvironment();
