// kelvane-search run as a user runs it, in a child process.
#pragma once

#include "TChildProcess.h"

#include <signal.h>

#include <string>
#include <vector>

struct RunResult {
  int status = -1;  // exit status, or 128 + signal
  std::string out, err;
};

// Runs kelvane-search with args; when interruptAfterMs >= 0, sends SIGINT then.
inline RunResult RunSearch(const std::vector<std::string>& args, int interruptAfterMs = -1) {
  std::vector<std::string> argv = {KELVANE_SEARCH_PATH};
  argv.insert(argv.end(), args.begin(), args.end());
  TChildOptions options;
  if (interruptAfterMs >= 0) {
    options.Signal = SIGINT;
    options.DelayMs = interruptAfterMs;
  }
  const TChildResult r = RunChild(argv, options);
  return {r.Status, r.Out, r.Err};
}
