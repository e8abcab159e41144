/*
 * Turns each solution into text in the chosen format and passes it to the output in blocks. Add
 * fills the buffer, Tick flushes text that has aged, and Flush must be called after the run for
 * the rest.
 */
#include "TSolutionWriter.h"

#include <unistd.h>

#include "TOutput.h"
#include "TSolutions.h"

namespace {
constexpr std::size_t kBlock = std::size_t{1} << 20;
constexpr auto kLongestWait = std::chrono::milliseconds(100);
}  // namespace

TSolutionWriter::TSolutionWriter(TOutput& out) : Out(out), AtOnce(isatty(STDOUT_FILENO) != 0) {}

bool TSolutionWriter::Add(const TSolutions& list, std::int64_t index) {
  if (Pending.empty()) {
    if (Pending.capacity() < kBlock) Pending.reserve(kBlock + 4096);
    PendingSince = std::chrono::steady_clock::now();
  }
  if (Format == TResultFormat::Text) {
    list.AppendLines(index, Pending);
  } else {
    Pending += SetInFormat(list, index, Format);
    Pending += '\n';
  }
  if (AtOnce || Pending.size() >= kBlock) return Flush();
  return !Out.Failed();
}

bool TSolutionWriter::Tick() {
  // Counts only the calls made while text waits, so an empty buffer costs no clock read.
  if (Pending.empty() || ++Ticks < 64) return !Out.Failed();
  Ticks = 0;
  if (std::chrono::steady_clock::now() - PendingSince > kLongestWait) return Flush();
  return !Out.Failed();
}

bool TSolutionWriter::Flush() {
  if (!Pending.empty()) Out.Write(Pending);
  Pending.clear();
  return Out.Flush();
}
