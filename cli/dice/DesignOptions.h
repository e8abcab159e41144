// The options of kelvane-dice design, read into a design request.
#pragma once

#include "DiceCommands.h"
#include "TDesignRun.h"

#include <string>

struct TDesignOptions {
  TDesignRequest Request;
  bool Json = false;
  bool Help = false;  // --help: nothing else was read
};

// Reads the command's arguments. On failure returns false with a message
// that names the option and what it takes.
bool ReadDesignOptions(const TDiceCommandArgs& args, TDesignOptions& options, std::string& error);

extern const char* const kDesignUsage;
