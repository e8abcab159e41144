/*
 * Runs one design request from arguments to exit status. A tournament goes to its own command;
 * otherwise the options are read, the search runs with signal handlers in place, and a
 * TDesignWriter puts out the sets, during the run for a listing and at its end through Finish. The
 * signal handler and the search share only the two atomics below. Status 2 means the arguments
 * were refused, 1 a failed or incomplete answer, 130 or 143 a stopped run.
 */
#include "DesignCommand.h"

#include "DesignOptions.h"
#include "DesignStatus.h"
#include "DesignTournamentCommand.h"
#include "TDesignWriter.h"

#include <nlohmann/json.hpp>

#include <unistd.h>

#include <atomic>
#include <csignal>
#include <cstdio>
#include <iostream>
#include <new>
#include <ostream>

namespace {

// At file scope because a signal handler gets no argument but the signal number.
std::atomic<bool> gStop{false};
std::atomic<int> gSignal{0};

extern "C" void OnStopSignal(int signal) {
  // Stored before gStop, so whoever sees the stop flag set can already read which signal caused
  // it.
  gSignal = signal;
  gStop = true;
}

// Holds SIGINT and SIGTERM for the length of a run, then gives them back.
class TStopSignals {
 public:
  TStopSignals() {
    // Cleared before the handlers go in: a stop left from an earlier run in the same process would
    // cancel this one at its start.
    gStop = false;
    gSignal = 0;
    struct sigaction action {};
    action.sa_handler = OnStopSignal;
    sigemptyset(&action.sa_mask);
    sigaction(SIGINT, &action, &OldInt);
    sigaction(SIGTERM, &action, &OldTerm);
  }
  ~TStopSignals() {
    sigaction(SIGINT, &OldInt, nullptr);
    sigaction(SIGTERM, &OldTerm, nullptr);
  }
  TStopSignals(const TStopSignals&) = delete;
  TStopSignals& operator=(const TStopSignals&) = delete;

 private:
  struct sigaction OldInt {};
  struct sigaction OldTerm {};
};

int Refuse(std::ostream& err, const std::string& message) {
  err << "kelvane-dice design: " << message << "\n";
  return 2;
}

std::string Of(int wins, int pairs) {
  return std::to_string(wins) + "/" + std::to_string(pairs);
}

}  // namespace

int WriteDesignAnswer(const TDesignRequest& request, const TDesignResult& result, bool json,
                      std::ostream& out, std::ostream& err) {
  TDesignWriter writer(request, json, out, err);
  return writer.Finish(result);
}

int RunDesignCommand(const TDiceCommandArgs& args, std::ostream& out, std::ostream& err) {
  // Comes first because ReadDesignOptions has no --tournament and would call it unknown.
  if (IsTournamentDesign(args)) return RunTournamentDesign(args, out, err);
  TDesignOptions options;
  std::string error;
  if (!ReadDesignOptions(args, options, error)) return Refuse(err, error);
  if (options.Help) {
    out << kDesignUsage;
    return 0;
  }
  TDesignRequest& request = options.Request;
  const TDesignTarget& target = request.Target;
  const int dice = target.Dice, faces = target.Faces;
  const bool json = options.Json;
  TDesignResult result;
  // Every set of a listing is checked and written as it comes.
  TDesignWriter writer(request, json, out, err);
  if (request.All)
    request.OnSet = [&writer](const TWord& word, int best) { return writer.Listed(word, best); };
  {
    const TStopSignals signals;
    request.Cancel = &gStop;
    // Progress is drawn only when `err` really is the terminal's standard error, so a caller that
    // passes a string stream gets none of the control codes. Bound is the highest count not yet
    // ruled out: with Bound 20 and 36 pairs the line says 21/36 and above are impossible.
    if (isatty(STDERR_FILENO) && &err == &std::cerr) {
      request.Progress = [&err, &target](const TDesignProgress& p) {
        err << "\r" << SecondsText(p.Seconds) << ": "
            << (p.Best >= 0 ? "best " + Of(p.Best, target.Pairs())
                            : std::to_string(p.Found) + " sets")
            << (p.Bound >= 0 ? ", " + Of(p.Bound + 1, target.Pairs()) + " and above impossible"
                             : "")
            << (p.Best >= 0 && p.Found > 0 ? ", " + std::to_string(p.Found) + " sets listed" : "")
            << "\x1b[K" << std::flush;
      };
    }
    try {
      result = RunDesign(request);
    } catch (const std::bad_alloc&) {
      // Wipes the progress line first, or the message would be written over its remains.
      if (request.Progress) err << "\r\x1b[K";
      err << "kelvane-dice design: not enough memory for " << dice << " dice of " << faces
          << " faces with this method\n";
      return 1;
    }
    if (request.Progress) err << "\r\x1b[K" << std::flush;
  }
  // A failing status from the writer wins over how the search ended, so a signal can't hide it.
  const int status = writer.Finish(result);
  if (status != 0) return status;
  if (result.End == TDesignEnd::NoMemory) {
    // The status line says it on standard output too, after what was found.
    err << "kelvane-dice design: " << DesignStatusText(target, request, result) << "\n";
    return 1;
  }
  if (result.End == TDesignEnd::TooMany) return 1;
  // The shell's convention of 128 plus the signal number: 143 for SIGTERM (15), 130 for SIGINT
  // (2).
  if (result.End == TDesignEnd::Stopped) return gSignal == SIGTERM ? 143 : 130;
  return 0;
}
