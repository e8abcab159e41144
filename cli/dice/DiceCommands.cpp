#include "DiceCommands.h"

#include "CheckCommand.h"
#include "CountCommand.h"

const std::vector<TDiceCommand>& DiceCommands() {
  // One line per command; each command's Run is declared in its own header.
  static const std::vector<TDiceCommand> commands = {
      {"check", "one set of dice exactly: pairs, cycles, sums, players", RunCheckCommand},
      {"count", kCountSummary, RunCount},
  };
  return commands;
}
