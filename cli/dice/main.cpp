// kelvane-dice: questions about dice that the search does not answer by listing.
#include "DiceCommands.h"

#include <iostream>
#include <string>

namespace {

void PrintUsage(std::ostream& out) {
  out << "Usage: kelvane-dice COMMAND [OPTIONS] [ARGS]\n"
         "\n"
         "Commands:\n";
  for (const TDiceCommand& command : DiceCommands())
    out << "  " << command.Name << std::string(10 - std::string(command.Name).size(), ' ')
        << command.Summary << "\n";
  out << "\n"
         "kelvane-dice COMMAND --help shows the options of a command.\n"
         "Exit status: 0 done, 1 an error while running, 2 bad arguments,\n"
         "130 or 143 stopped by Ctrl-C or SIGTERM.\n";
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    PrintUsage(std::cerr);
    return 2;
  }
  const std::string name = argv[1];
  if (name == "--help" || name == "-h") {
    PrintUsage(std::cout);
    return 0;
  }
  if (name == "--version") {
    std::cout << "kelvane-dice " << KELVANE_VERSION << "\n";
    return 0;
  }
  for (const TDiceCommand& command : DiceCommands()) {
    if (name == command.Name) {
      const TDiceCommandArgs args(argv + 2, argv + argc);
      const int status = command.Run(args, std::cout, std::cerr);
      std::cout.flush();
      if (!std::cout) {
        std::cerr << "kelvane-dice: cannot write the output\n";
        return 1;
      }
      return status;
    }
  }
  std::cerr << "kelvane-dice: unknown command \"" << name << "\"\n\n";
  PrintUsage(std::cerr);
  return 2;
}
