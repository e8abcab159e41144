#include "DiceCommands.h"

#include "CheckCommand.h"
#include "CountCommand.h"
#include "DesignCommand.h"

const std::vector<TDiceCommand>& DiceCommands() {
  // One line per command; each command's Run is declared in its own header.
  static const std::vector<TDiceCommand> commands = {
      {"check", "one set of dice exactly: pairs, cycles, sums, players", RunCheckCommand},
      {"count", kCountSummary, RunCount},
      {"design", "the strongest dice for any number of faces, found and proved", RunDesignCommand},
  };
  return commands;
}
