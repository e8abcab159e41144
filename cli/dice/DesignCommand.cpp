#include "DesignCommand.h"

#include "DesignCheck.h"
#include "DesignOptions.h"
#include "DesignStatus.h"

#include <nlohmann/json.hpp>

#include <unistd.h>

#include <atomic>
#include <csignal>
#include <cstdio>
#include <iostream>
#include <new>
#include <ostream>

namespace {

std::atomic<bool> gStop{false};
std::atomic<int> gSignal{0};

extern "C" void OnStopSignal(int signal) {
  gSignal = signal;
  gStop = true;
}

// Holds SIGINT and SIGTERM for the length of a run, then gives them back.
class TStopSignals {
 public:
  TStopSignals() {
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

std::string DieText(const std::vector<int>& faces) {
  std::string text;
  for (const int v : faces) text += (text.empty() ? "" : ",") + std::to_string(v);
  return text;
}

}  // namespace

int WriteDesignAnswer(const TDesignRequest& request, const TDesignResult& result, bool json,
                      std::ostream& out, std::ostream& err) {
  const TDesignTarget& target = request.Target;
  const bool maximise = target.Kind == TDesignKind::Cycle && target.Maximize;
  // Every set passes the check before anything is written.
  std::vector<TDesignCheck> checks;
  std::vector<std::vector<std::vector<int>>> dice;
  for (const TWord& word : result.Words) {
    dice.push_back(WordDice(word, target.Dice));
    checks.push_back(CheckDesign(target, dice.back(), maximise ? result.Best : -1));
    if (!checks.back().Problem.empty()) {
      err << "kelvane-dice design: a design failed its exact check and is not shown: "
          << checks.back().Problem << "\n";
      return 1;
    }
  }
  const std::string status = DesignStatusText(target, request, result);
  if (json) {
    nlohmann::json design;
    design["target"] = target.Text();
    design["optimal"] = maximise && result.Complete && result.Best >= 0;
    design["best"] = maximise && result.Best >= 0 ? nlohmann::json(Of(result.Best, target.Pairs()))
                                                  : nlohmann::json();
    design["bound"] =
        maximise ? nlohmann::json(Of(result.Bound, target.Pairs())) : nlohmann::json();
    design["complete"] = result.Complete;
    design["seconds"] = result.Seconds;
    design["method"] = result.Method;
    design["status"] = status;
    if (target.Kind == TDesignKind::Cycle) design["limit"] = CycleLimit(target.Dice);
    if (checks.empty()) out << nlohmann::json{{"design", design}}.dump() << "\n";
    for (const TDesignCheck& check : checks) {
      nlohmann::json object = nlohmann::json::parse(check.Json);
      object["design"] = design;
      out << object.dump() << "\n";
    }
    return 0;
  }
  for (std::size_t k = 0; k < checks.size(); ++k) {
    if (k > 0) out << "\n";
    if (checks.size() > 1) out << "set " << k + 1 << ":\n";
    for (int d = 0; d < target.Dice; ++d)
      out << target.DieName(d) << ": " << DieText(dice[k][static_cast<std::size_t>(d)]) << "\n";
    out << "wins of the row die against the column die" << (checks[k].FullCheck ? " (* beats)" : "")
        << ":\n"
        << checks[k].Table;
  }
  if (!checks.empty()) out << "\n";
  out << status << "\n";
  if (target.Kind == TDesignKind::Cycle && !result.Words.empty() && !request.All)
    out << LimitText(target.Dice, WeakestLink(WordWins(result.Words[0], target.Dice), target.Dice),
                     target.Pairs())
        << "\n";
  return 0;
}

int RunDesignCommand(const TDiceCommandArgs& args, std::ostream& out, std::ostream& err) {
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
  {
    const TStopSignals signals;
    request.Cancel = &gStop;
    if (isatty(STDERR_FILENO) && &err == &std::cerr) {
      request.Progress = [&err, &target](const TDesignProgress& p) {
        err << "\r" << SecondsText(p.Seconds) << ": "
            << (p.Best >= 0 ? "best " + Of(p.Best, target.Pairs())
                            : std::to_string(p.Found) + " sets")
            << (p.Bound >= 0 ? ", " + Of(p.Bound + 1, target.Pairs()) + " and above impossible"
                             : "")
            << "\x1b[K" << std::flush;
      };
    }
    try {
      result = RunDesign(request);
    } catch (const std::bad_alloc&) {
      if (request.Progress) err << "\r\x1b[K";
      err << "kelvane-dice design: not enough memory for " << dice << " dice of " << faces
          << " faces with this method\n";
      return 1;
    }
    if (request.Progress) err << "\r\x1b[K" << std::flush;
  }
  const int status = WriteDesignAnswer(request, result, json, out, err);
  if (status != 0) return status;
  if (result.End == TDesignEnd::TooMany) return 1;
  if (result.End == TDesignEnd::Stopped) return gSignal == SIGTERM ? 143 : 130;
  return 0;
}
