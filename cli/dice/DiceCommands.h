// The commands of kelvane-dice, one source file each. Every command gets its
// arguments after the command name and writes to the two streams it is given,
// so that tests run it in-process; it returns the exit status: 0 done, 1 an
// error while running, 2 bad arguments, 130/143 stopped by SIGINT/SIGTERM.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

using TDiceCommandArgs = std::vector<std::string>;

struct TDiceCommand {
  const char* Name;
  const char* Summary;  // one line for the tool's usage text
  int (*Run)(const TDiceCommandArgs& args, std::ostream& out, std::ostream& err);
};

// Every command, in the order the usage text lists them.
const std::vector<TDiceCommand>& DiceCommands();
