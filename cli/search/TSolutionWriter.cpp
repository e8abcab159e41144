#include "TSolutionWriter.h"

#include <unistd.h>

#include "TSolutions.h"

namespace {
constexpr std::size_t kBlock = std::size_t{1} << 20;
constexpr auto kLongestWait = std::chrono::milliseconds(100);
}  // namespace

TSolutionWriter::TSolutionWriter(std::FILE* out) : Out(out), AtOnce(isatty(fileno(out)) != 0) {}

void TSolutionWriter::Add(const TSolutions& list, std::int64_t index) {
  if (Pending.empty()) {
    if (Pending.capacity() < kBlock) Pending.reserve(kBlock + 4096);
    PendingSince = std::chrono::steady_clock::now();
  }
  list.AppendLines(index, Pending);
  if (AtOnce || Pending.size() >= kBlock) Flush();
}

void TSolutionWriter::Tick() {
  if (Pending.empty() || ++Ticks < 4096) return;
  Ticks = 0;
  if (std::chrono::steady_clock::now() - PendingSince > kLongestWait) Flush();
}

void TSolutionWriter::Flush() {
  if (Pending.empty()) return;
  std::fwrite(Pending.data(), 1, Pending.size(), Out);
  std::fflush(Out);
  Pending.clear();
}
