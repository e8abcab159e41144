// kelvane-dice: questions about dice that the search does not answer by listing.
#include "DiceCommands.h"

#include <unistd.h>

#include <cstdio>
#include <iostream>
#include <string>

#include "TOutputStream.h"

namespace {

// Summaries line up because names are padded to 10 columns: "check" gets 5 blanks. A command name
// may therefore have at most 10 characters.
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

// Standard output written out and checked: the system's reason and 1, or
// quietly 141 when its reader went away (also with SIGPIPE ignored).
int Finish(TOutput& output, int status) {
  // Flush also reports a write that failed earlier, so the command's own status is returned only
  // when all its output went out.
  if (output.Flush()) return status;
  if (!output.BrokenPipe())
    std::fprintf(stderr, "kelvane-dice: cannot write standard output: %s\n",
                 output.ErrorText().c_str());
  return output.ExitCode();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    PrintUsage(std::cerr);
    return 2;
  }
  // Commands write to out, which passes the text to output's buffer. Finish must follow on each
  // path that wrote there, since the destructor does not flush what is left.
  TOutput output(STDOUT_FILENO);
  TOutputStream out(output);
  const std::string name = argv[1];
  if (name == "--help" || name == "-h") {
    PrintUsage(out);
    return Finish(output, 0);
  }
  if (name == "--version") {
    out << "kelvane-dice " << KELVANE_VERSION << "\n";
    return Finish(output, 0);
  }
  for (const TDiceCommand& command : DiceCommands()) {
    if (name == command.Name) {
      // Skips the program and command names; with nothing after the command the list is empty.
      const TDiceCommandArgs args(argv + 2, argv + argc);
      const int status = command.Run(args, out, std::cerr);
      return Finish(output, status);
    }
  }
  std::cerr << "kelvane-dice: unknown command \"" << name << "\"\n\n";
  PrintUsage(std::cerr);
  return 2;
}
