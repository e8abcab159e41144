/*
 * Works out the tightest memory limit on the process and words it for messages. ReadMemoryCounts
 * gathers the machine's free memory, the control group's room and the resource limits with their
 * use, and LeastMemoryLimit reduces them to one number and its kind. A source that cannot be read
 * keeps its default and so does not restrict the result. MemoryLimitFor skips all this reading for
 * small requests.
 */
#include "SystemMemory.h"

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <sstream>

namespace {

// "No limit" must stay the exact marker and not shrink by what is in use. A limit already passed
// gives 0, where a plain subtraction would wrap to a huge room.
std::uint64_t Room(std::uint64_t limit, std::uint64_t used) {
  if (limit == kNoMemoryLimit) return kNoMemoryLimit;
  return limit > used ? limit - used : 0;
}

bool IsDirectory(const std::string& path) {
  struct stat s {};
  return stat(path.c_str(), &s) == 0 && S_ISDIR(s.st_mode);
}

// The first word of a file as a count of bytes; "max" (cgroup v2) is no
// limit. False when the file is missing or holds something else.
bool ReadBytes(const std::string& path, std::uint64_t& value) {
  std::ifstream in(path);
  std::string word;
  if (!(in >> word)) return false;
  if (word == "max") {
    value = kNoMemoryLimit;
    return true;
  }
  // stoull alone would accept a minus sign and wrap the value, or stop quietly at trailing
  // letters, so only plain digits get through.
  if (word.empty() || word.find_first_not_of("0123456789") != std::string::npos) return false;
  try {
    // Digits beyond 64 bits make stoull throw, which is reported as unreadable.
    value = std::stoull(word);
  } catch (...) {
    return false;
  }
  return true;
}

// "Key:   1234 kB" of a /proc file, in bytes; false when missing.
bool ReadKilobytes(const std::string& path, const std::string& key, std::uint64_t& bytes) {
  std::ifstream in(path);
  std::string line;
  while (std::getline(in, line)) {
    // Matches the key only at the start of the line. The callers' keys include the colon, so a
    // longer name with the same beginning is not taken for it.
    if (line.rfind(key, 0) != 0) continue;
    std::istringstream fields(line.substr(key.size()));
    std::uint64_t kb = 0;
    if (!(fields >> kb)) return false;
    bytes = kb * 1024;
    return true;
  }
  return false;
}

// The least room the memory limits of a group and each of its parents up to
// the hierarchy's root leave. A group path that the mount does not show
// (a container that sees its own group as the root) is looked up at the root.
std::uint64_t CgroupRoom(const std::string& base, const std::string& group, const char* limitFile,
                         const char* usageFile) {
  if (!IsDirectory(base)) return kNoMemoryLimit;
  std::string rel = group;
  while (!rel.empty() && rel.back() == '/') rel.pop_back();
  if (!IsDirectory(base + rel)) rel.clear();
  std::uint64_t least = kNoMemoryLimit;
  for (;;) {
    const std::string dir = base + rel + "/";
    std::uint64_t limit = 0, usage = 0;
    // A level counts only when both files can be read; one without them is passed over and the
    // walk goes on to its parent.
    if (ReadBytes(dir + limitFile, limit) && ReadBytes(dir + usageFile, usage))
      least = std::min(least, Room(limit, usage));
    if (rel.empty()) break;
    const std::size_t slash = rel.rfind('/');
    // With group "/a/b" the rounds read "/a/b", "/a" and the root. A path with no slash is cleared
    // whole, so the loop ends in that case too.
    rel.erase(slash == std::string::npos ? 0 : slash);
  }
  return least;
}

std::uint64_t SoftLimit(int resource) {
  struct rlimit r {};
  // A failed call is treated like an unlimited resource.
  if (getrlimit(resource, &r) != 0 || r.rlim_cur == RLIM_INFINITY) return kNoMemoryLimit;
  return static_cast<std::uint64_t>(r.rlim_cur);
}

}  // namespace

// With 8 GB available, 2 GB of group room and a 4 GB address-space limit of which 3 GB is used,
// the result is 1 GB of kind AddressSpace. When nothing is limited, it is kNoMemoryLimit with kind
// Machine.
TMemoryLimit LeastMemoryLimit(const TMemoryCounts& c) {
  const TMemoryLimit candidates[] = {
      {c.MachineAvailable, TMemoryLimitKind::Machine},
      {c.CgroupRoom, TMemoryLimitKind::Cgroup},
      {Room(c.AddressSpaceLimit, c.AddressSpaceUsed), TMemoryLimitKind::AddressSpace},
      {Room(c.DataLimit, c.DataUsed), TMemoryLimitKind::Data},
  };
  TMemoryLimit least = candidates[0];
  for (const TMemoryLimit& l : candidates)
    if (l.Bytes < least.Bytes) least = l;
  return least;
}

std::vector<TCgroupLine> ReadCgroupLines(const TSystemPaths& paths) {
  std::vector<TCgroupLine> lines;
  std::ifstream groups(paths.Proc + "/self/cgroup");
  std::string line;
  while (std::getline(groups, line)) {
    const std::size_t a = line.find(':');
    // Only the first two colons split the line, so a path that itself contains colons stays whole.
    // A line with fewer is skipped.
    const std::size_t b = a == std::string::npos ? a : line.find(':', a + 1);
    if (b == std::string::npos) continue;
    lines.push_back({line.substr(a + 1, b - a - 1), line.substr(b + 1)});
  }
  return lines;
}

TMemoryCounts ReadMemoryCounts(const TSystemPaths& paths) {
  TMemoryCounts c;
  std::uint64_t bytes = 0;
  // Each field is overwritten only after a successful read, which keeps the defaults of
  // TMemoryCounts for missing entries.
  if (ReadKilobytes(paths.Proc + "/meminfo", "MemAvailable:", bytes)) c.MachineAvailable = bytes;
  if (ReadKilobytes(paths.Proc + "/self/status", "VmSize:", bytes)) c.AddressSpaceUsed = bytes;
  if (ReadKilobytes(paths.Proc + "/self/status", "VmData:", bytes)) c.DataUsed = bytes;
  c.AddressSpaceLimit = SoftLimit(RLIMIT_AS);
  c.DataLimit = SoftLimit(RLIMIT_DATA);

  // Lines "ID:CONTROLLERS:PATH": "0::PATH" is the unified (v2) hierarchy, a
  // list holding "memory" the v1 memory controller.
  for (const TCgroupLine& cg : ReadCgroupLines(paths)) {
    const std::string& controllers = cg.Controllers;
    const std::string& group = cg.Path;
    if (controllers.empty()) {
      // The unified hierarchy is the mount itself, or "unified" below it on
      // a hybrid system.
      const std::string base =
          IsDirectory(paths.Cgroup + "/unified") && !IsDirectory(paths.Cgroup + "/memory")
              ? paths.Cgroup + "/unified"
              : paths.Cgroup;
      // Several lines can apply to one process; taking the minimum makes their order irrelevant.
      c.CgroupRoom =
          std::min(c.CgroupRoom, CgroupRoom(base, group, "memory.max", "memory.current"));
    } else if (("," + controllers + ",").find(",memory,") != std::string::npos) {
      c.CgroupRoom =
          std::min(c.CgroupRoom, CgroupRoom(paths.Cgroup + "/memory", group,
                                            "memory.limit_in_bytes", "memory.usage_in_bytes"));
    }
  }
  return c;
}

TMemoryLimit ProcessMemoryLimit() {
  return LeastMemoryLimit(ReadMemoryCounts());
}

TMemoryLimit MemoryLimitFor(std::uint64_t bytes) {
  // The returned limit is larger than the request, so a caller testing bytes > limit accepts it. A
  // request of exactly 16 MB is already weighed.
  if (bytes < kUnweighedBytes) return {kUnweighedBytes, TMemoryLimitKind::Machine};
  return ProcessMemoryLimit();
}

// Unlike the limit functions, this gives 0 and not kNoMemoryLimit when nothing can be read.
std::uint64_t AvailableMemoryBytes() {
  std::uint64_t bytes = 0;
  if (ReadKilobytes("/proc/meminfo", "MemAvailable:", bytes)) return bytes;
  const long pages = sysconf(_SC_AVPHYS_PAGES);
  const long size = sysconf(_SC_PAGESIZE);
  // sysconf returns -1 for a value it cannot give, so both are checked before the product is
  // formed.
  return (pages > 0 && size > 0) ? static_cast<std::uint64_t>(pages) * size : 0;
}

std::string MemorySizeText(std::uint64_t bytes) {
  const char* units[] = {"bytes", "KB", "MB", "GB", "TB"};
  double v = static_cast<double>(bytes);
  int u = 0;
  // Stops at the last unit, so larger sizes stay in TB. 1536 bytes become "1.5 KB", and one byte
  // short of 1 MB rounds to "1024.0 KB".
  while (v >= 1024.0 && u < 4) {
    v /= 1024.0;
    ++u;
  }
  char text[32];
  if (u == 0)
    std::snprintf(text, sizeof text, "%llu bytes", static_cast<unsigned long long>(bytes));
  else
    std::snprintf(text, sizeof text, "%.1f %s", v, units[u]);
  return text;
}

// The text starts with a comma because it continues a sentence that has already named the need.
std::string MemoryLimitText(const TMemoryLimit& limit) {
  std::string text = ", but only " + MemorySizeText(limit.Bytes) + " is free";
  switch (limit.Kind) {
    case TMemoryLimitKind::Machine:
      break;
    case TMemoryLimitKind::Cgroup:
      text += " under the control group's memory limit";
      break;
    case TMemoryLimitKind::AddressSpace:
      text += " under the address-space limit (ulimit -v)";
      break;
    case TMemoryLimitKind::Data:
      text += " under the data-size limit (ulimit -d)";
      break;
  }
  return text;
}
