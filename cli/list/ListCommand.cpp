/*
 * Connects the listing to standard output and the stop signals, then picks the exit status: a
 * failed write outranks the listing's own result, and a stopped listing gives 128 plus the signal.
 */
#include <unistd.h>

#include <cstdio>
#include <iostream>

#include "ListSelections.h"
#include "StopSignals.h"
#include "TOutputStream.h"

int RunListCommand(const std::vector<std::string>& args) {
  InstallStopSignals();
  TOutput output(STDOUT_FILENO);
  TOutputStream out(output);
  const int status = RunListSelections(args, out, std::cerr, [] { return StopRequested(); });
  output.Flush();
  if (output.Failed()) {
    if (!output.BrokenPipe())
      std::fprintf(stderr, "kelvane-search: cannot write standard output: %s\n",
                   output.ErrorText().c_str());
    return output.ExitCode();
  }
  return status == kListStopped ? StopExitCode() : status;
}
