#include "DiceCommands.h"

#include "CountCommand.h"

const std::vector<TDiceCommand>& DiceCommands() {
  // One line per command; each command's Run is declared in its own header.
  static const std::vector<TDiceCommand> commands = {
      {"count", kCountSummary, RunCount},
  };
  return commands;
}
