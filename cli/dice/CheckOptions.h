// The arguments of kelvane-dice check, read on their own so that every
// caller of the check (the tool, the Python module) refuses bad ones with the
// same words.
#pragma once

#include <string>
#include <vector>

#include "CheckDice.h"
#include "DiceCommands.h"

struct TCheckArgs {
  TCheckOptions Options;
  bool Json = false, Dot = false, Help = false;
  std::vector<std::string> Dice;  // the dice texts, in order
  // --file: the file of dice, one a line ("-": standard input); empty: none.
  std::string File;
};

// Reads options and dice texts; --help stops the reading. False with
// `error` set on an unknown option or a wrong or missing value. The dice
// texts are read later, by ParseDiceSet (a file's by ParseDiceLines).
bool ReadCheckArgs(const TDiceCommandArgs& args, TCheckArgs& into, std::string& error);

extern const char* const kCheckUsage;
