// The options of kelvane-dice count, read on their own so that tests and
// fuzzers reach them.
#pragma once

#include <optional>
#include <string>

#include "ChainCount.h"
#include "DiceCommands.h"

struct TCountOptions {
  TCountRequest Request;
  bool Json = false, Help = false, Progress = false;
  unsigned Threads = 0;  // 0: the CPUs this process may use
  // --method: the table or the graph instead of the cheaper one.
  std::optional<TCountMethod> Method;
};

// Reads "--name value" and "--name=value". False with `error` set on an
// unknown option, a missing or wrong value, or a missing --faces or
// --max-face; --help stops the reading.
bool ParseCountOptions(const TDiceCommandArgs& args, TCountOptions& options, std::string& error);
