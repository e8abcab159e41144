/*
 * Runs one check of a set of dice, from the argument list to the exit status. The arguments are
 * read first, then the dice come either from the command line or from a file or stream; both ways
 * yield the same kind of set, or an error text that ends in status 2. The result goes out in one
 * of three formats, and a stop signal shows in the status returned after that.
 */
#include "CheckCommand.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iostream>
#include <iterator>
#include <optional>
#include <sstream>

#include "CheckJson.h"
#include "CheckOptions.h"
#include "CheckText.h"
#include "TStopSignals.h"

namespace {

int Refuse(std::ostream& err, const std::string& message) {
  err << "kelvane-dice check: " << message << "\n";
  return 2;
}

// The dice of --file, read as the check page reads its box; on a refusal
// `error` names the file, the line at fault (1-based) and the reason.
std::optional<TDiceSet> ReadDiceFile(const std::string& file, std::istream& in,
                                     std::string& error) {
  const bool standardInput = file == "-";
  const std::string name = standardInput ? "standard input" : file;
  std::string text;
  if (standardInput) {
    text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (in.bad()) {
      error = "cannot read standard input";
      return std::nullopt;
    }
  } else {
    std::ifstream stream(file, std::ios::binary);
    if (!stream) {
      error = "cannot read " + file + ": " + std::strerror(errno);
      return std::nullopt;
    }
    std::ostringstream all;
    // An empty file marks all as failed but leaves stream good, so the text is empty and
    // ParseDiceLines judges it.
    all << stream.rdbuf();
    if (stream.bad()) {
      error = "cannot read " + file + ": " + std::strerror(errno);
      return std::nullopt;
    }
    text = all.str();
  }
  std::string why;
  int line = -1;
  auto set = ParseDiceLines(text, why, line);
  if (!set)
    error = name + (line >= 0 ? ", line " + std::to_string(line + 1) : std::string()) + ": " + why;
  return set;
}

}  // namespace

int RunCheckCommand(const TDiceCommandArgs& args, std::ostream& out, std::ostream& err) {
  return RunCheckCommand(args, std::cin, out, err);
}

int RunCheckCommand(const TDiceCommandArgs& args, std::istream& in, std::ostream& out,
                    std::ostream& err) {
  TCheckArgs read;
  std::string error;
  if (!ReadCheckArgs(args, read, error)) return Refuse(err, error);
  if (read.Help) {
    out << kCheckUsage;
    return 0;
  }
  if (!read.File.empty() && !read.Dice.empty())
    return Refuse(err, "dice on the command line and --file: give them one way");
  const auto set =
      read.File.empty() ? ParseDiceSet(read.Dice, error) : ReadDiceFile(read.File, in, error);
  if (!set) return Refuse(err, error);
  // Ctrl-C and kill stop a long players' game; what is known is written.
  TStopSignals signals;
  read.Options.Stopped = [] { return TStopSignals::Flag().load(std::memory_order_relaxed) != 0; };
  const TCheckResult result = CheckDice(*set, read.Options);
  if (!result.Problem.empty()) return Refuse(err, result.Problem);
  // --dot wins over --format json when both are given.
  if (read.Dot)
    out << CheckDotText(result);
  else if (read.Json)
    out << CheckJsonText(result);
  else
    out << CheckReportText(result);
  out.flush();
  // Read after the output is flushed, so a stopped check still prints its result and then exits
  // with the signal's status.
  if (const int signal = TStopSignals::Flag().load(); signal != 0)
    return TStopSignals::ExitStatus(signal);
  return 0;
}
