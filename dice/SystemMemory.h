// How much memory this process may still take before something stops it:
// the machine running out, the control group's limit (the kernel's OOM
// killer), or a resource limit (allocations failing). A run compares its
// needs with the least of them before it stores anything.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

inline constexpr std::uint64_t kNoMemoryLimit = UINT64_MAX;

// What each limit leaves, as read from the system. kNoMemoryLimit: none set
// (or not readable); room counts already have what is in use taken off.
struct TMemoryCounts {
  std::uint64_t MachineAvailable = kNoMemoryLimit;  // MemAvailable
  std::uint64_t CgroupRoom = kNoMemoryLimit;  // least limit - usage over the group and its parents
  std::uint64_t AddressSpaceLimit = kNoMemoryLimit;  // RLIMIT_AS (soft)
  std::uint64_t AddressSpaceUsed = 0;                // VmSize
  std::uint64_t DataLimit = kNoMemoryLimit;          // RLIMIT_DATA (soft)
  std::uint64_t DataUsed = 0;                        // VmData
};

enum class TMemoryLimitKind { Machine, Cgroup, AddressSpace, Data };

struct TMemoryLimit {
  std::uint64_t Bytes = kNoMemoryLimit;
  TMemoryLimitKind Kind = TMemoryLimitKind::Machine;
};

// The least of the limits; a limit already passed leaves 0. Ties go to the
// first in the order of TMemoryLimitKind.
TMemoryLimit LeastMemoryLimit(const TMemoryCounts& counts);

// Where the system's files are: the real ones, or a copy of their layout.
struct TSystemPaths {
  std::string Proc = "/proc";
  std::string Cgroup = "/sys/fs/cgroup";
};

// One line "ID:CONTROLLERS:PATH" of /proc/self/cgroup: Controllers is empty
// for the unified (v2) hierarchy, a list such as "cpu,cpuacct" for v1.
struct TCgroupLine {
  std::string Controllers, Path;
};
// The lines of the process's /proc/self/cgroup that have that form.
std::vector<TCgroupLine> ReadCgroupLines(const TSystemPaths& paths);

// Reads /proc/meminfo, /proc/self/status and /proc/self/cgroup with the
// cgroup v2 (memory.max, memory.current) or v1 (memory.limit_in_bytes,
// memory.usage_in_bytes) files of the process's group and each parent; the
// resource limits come from getrlimit.
TMemoryCounts ReadMemoryCounts(const TSystemPaths& paths = {});

// LeastMemoryLimit(ReadMemoryCounts()).
TMemoryLimit ProcessMemoryLimit();

// Below this a request is not weighed against the limits: reading them
// takes ten files and some 0.3 ms, a sixth of the defaults' whole search,
// and a process that cannot have a few megabytes more fails the
// allocation itself, which a run reports as running out of memory.
inline constexpr std::uint64_t kUnweighedBytes = std::uint64_t{16} << 20;

// The limit a request of `bytes` more is weighed against: the process's
// own, or for a small request kUnweighedBytes without reading anything.
TMemoryLimit MemoryLimitFor(std::uint64_t bytes);

// The kernel's estimate of memory available without swapping (Linux'
// MemAvailable), or the free physical pages where that is missing.
std::uint64_t AvailableMemoryBytes();

// "14.2 GB", "512 MB", "3 KB": a size for a status line.
std::string MemorySizeText(std::uint64_t bytes);

// ", but only 1.2 GB is free" and, for a limit other than the machine's,
// the limit that leaves that little: " under the control group's memory
// limit".
std::string MemoryLimitText(const TMemoryLimit& limit);
