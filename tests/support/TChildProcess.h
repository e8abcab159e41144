// Runs a program, or a function, in a child process: limits, signals and
// broken outputs apply to the child only, and the test sees how it ended.
#pragma once

#include <functional>
#include <string>
#include <vector>

struct TChildResult {
  int Status = -1;  // exit status, or 128 + the signal that ended it
  std::string Out, Err;
  double Seconds = 0;       // from the start to the end
  std::vector<long> RssKb;  // the child's resident memory at RssAtMs
};

struct TChildOptions {
  // Runs in the child before exec: lower a limit, ignore a signal, join a group.
  std::function<void()> Setup;
  // Standard output goes to this path ("/dev/full") instead of being captured.
  std::string OutPath;
  // Standard output is a pipe whose reader closes after this many bytes
  // (-1: no pipe). Ignored with OutPath.
  long long CloseOutAfter = -1;
  // Sent after the child has written this many bytes to standard output
  // (or after DelayMs when that is >= 0); 0 sends nothing.
  int Signal = 0;
  long long SignalAfterBytes = -1;
  int DelayMs = -1;
  // Killed when it runs longer than this (the status is then 128 + SIGKILL).
  int TimeoutMs = 60000;
  // Moments (ms after the start, rising) at which the child's resident
  // memory is read.
  std::vector<int> RssAtMs;
  // Only the first bytes of standard output are kept.
  std::size_t KeepOut = 1 << 24;
};

TChildResult RunChild(const std::vector<std::string>& argv, const TChildOptions& options = {});

// Runs fn in a forked child; its return value is the child's exit status.
int RunInChild(const std::function<int()>& fn);

// Whether this build runs under the address sanitizer (which reserves
// terabytes of address space, so address-space limits cannot apply).
bool UnderSanitizer();
