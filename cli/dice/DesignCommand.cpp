#include "DesignCommand.h"

#include "BeatRule.h"
#include "DesignCheck.h"
#include "DesignStatus.h"

#include <nlohmann/json.hpp>

#include <unistd.h>

#include <atomic>
#include <charconv>
#include <csignal>
#include <cstdio>
#include <iostream>
#include <new>
#include <optional>
#include <ostream>

namespace {

constexpr const char* kUsage =
    "Usage: kelvane-dice design --dice N --faces F [TARGET] [OPTIONS]\n"
    "\n"
    "Finds a set of N dice (3 to 8) of F faces (2 to 40) that meets the target,\n"
    "proves whether a better or any set exists, and checks it exactly.\n"
    "Targets:\n"
    "  --cycle          D1 > D2 > ... > DN > D1 (the default), with\n"
    "  --maximize       the largest weakest link there is (the default), or\n"
    "  --at-least P     every link at least P (a percent such as 60 or a\n"
    "                   fraction such as 21/36)\n"
    "  --matrix TEXT    a target for each ordered pair, such as\n"
    "                   \"A>B>=24, A>C=20, B>C<=10\": at least, exactly, at most\n"
    "                   (pairs not named are free); a value is a count of the\n"
    "                   F*F face pairs, a fraction (2/3) or a percent (66.7%);\n"
    "                   a bare A>B means A wins more pairs than it loses\n"
    "Options:\n"
    "  --max-value M    at most M distinct values\n"
    "  --all            every set that meets the target (maximising: that reaches\n"
    "                   the best), each once; a cycle's D1 has the lowest face\n"
    "  --limit K        with --all: at most K sets\n"
    "  --time-limit S   stop after S seconds with what is known\n"
    "  --threads N      worker threads (default: one per core)\n"
    "  --method M       auto (default), branch (branch-and-bound) or solver\n"
    "  --format F       text (default) or json, one object per line for each set\n"
    "Ctrl-C or SIGTERM stops with the best so far and the proven bound (130/143).\n";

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

std::optional<long> WholeNumber(const std::string& text) {
  long value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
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
    out << checks[k].Table;
  }
  if (!checks.empty()) out << "\n";
  out << status << "\n";
  return 0;
}

int RunDesignCommand(const TDiceCommandArgs& args, std::ostream& out, std::ostream& err) {
  int dice = 0, faces = 0, maxValue = 0;
  bool cycle = false, maximise = false, json = false;
  std::string atLeast, matrix;
  bool haveAtLeast = false, haveMatrix = false;
  TDesignRequest request;
  bool haveLimit = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    std::string text;
    const auto value = [&] {
      if (i + 1 >= args.size()) return false;
      text = args[++i];
      return true;
    };
    const auto number = [&](const char* name, long lo, long hi, long& into) {
      if (!value()) return Refuse(err, std::string(name) + " needs a number");
      const auto v = WholeNumber(text);
      if (!v || *v < lo || *v > hi)
        return Refuse(err, std::string(name) + " takes a whole number from " + std::to_string(lo) +
                               " to " + std::to_string(hi) + ", not \"" + text + "\"");
      into = *v;
      return 0;
    };
    long n = 0;
    if (arg == "--help" || arg == "-h") {
      out << kUsage;
      return 0;
    } else if (arg == "--dice") {
      if (const int status = number("--dice", 3, 8, n)) return status;
      dice = static_cast<int>(n);
    } else if (arg == "--faces") {
      if (const int status = number("--faces", 2, 40, n)) return status;
      faces = static_cast<int>(n);
    } else if (arg == "--cycle") {
      cycle = true;
    } else if (arg == "--maximize") {
      maximise = true;
    } else if (arg == "--at-least") {
      if (!value()) return Refuse(err, "--at-least needs a share such as 60 or 21/36");
      atLeast = text;
      haveAtLeast = true;
    } else if (arg == "--matrix") {
      if (!value()) return Refuse(err, "--matrix needs targets such as \"A>B>=24, A>C=20\"");
      matrix = text;
      haveMatrix = true;
    } else if (arg == "--max-value") {
      if (const int status = number("--max-value", 1, 320, n)) return status;
      maxValue = static_cast<int>(n);
    } else if (arg == "--all") {
      request.All = true;
    } else if (arg == "--limit") {
      if (const int status = number("--limit", 1, 1000000000, n)) return status;
      request.Limit = static_cast<std::uint64_t>(n);
      haveLimit = true;
    } else if (arg == "--time-limit") {
      if (!value()) return Refuse(err, "--time-limit needs seconds");
      double seconds = 0;
      const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), seconds);
      if (text.empty() || ec != std::errc() || end != text.data() + text.size() || !(seconds > 0) ||
          seconds > 1e7)
        return Refuse(err, "--time-limit takes seconds above 0, not \"" + text + "\"");
      request.TimeLimit = seconds;
    } else if (arg == "--threads") {
      if (const int status = number("--threads", 1, 256, n)) return status;
      request.Threads = static_cast<unsigned>(n);
    } else if (arg == "--method") {
      if (!value()) return Refuse(err, "--method needs auto, branch or solver");
      if (text == "auto")
        request.Method = TDesignMethod::Auto;
      else if (text == "branch")
        request.Method = TDesignMethod::Branch;
      else if (text == "solver")
        request.Method = TDesignMethod::Solver;
      else
        return Refuse(err, "--method takes auto, branch or solver, not \"" + text + "\"");
    } else if (arg == "--format") {
      if (!value()) return Refuse(err, "--format needs text or json");
      if (text != "text" && text != "json")
        return Refuse(err, "--format takes text or json, not \"" + text + "\"");
      json = text == "json";
    } else {
      return Refuse(err, "unknown option \"" + arg + "\" (see --help)");
    }
  }
  if (dice == 0 || faces == 0) return Refuse(err, "--dice and --faces are needed (see --help)");
  if (haveMatrix && (cycle || maximise || haveAtLeast))
    return Refuse(err,
                  "--matrix is a target of its own: not with --cycle, --maximize or --at-least");
  if (maximise && haveAtLeast)
    return Refuse(err, "--maximize and --at-least are two targets: give one");
  if (haveLimit && !request.All) return Refuse(err, "--limit goes with --all");
  if (maxValue > dice * faces)
    return Refuse(err, "--max-value: " + std::to_string(dice) + " dice of " +
                           std::to_string(faces) + " faces have at most " +
                           std::to_string(dice * faces) + " values");
  TDesignTarget& target = request.Target;
  if (haveMatrix) {
    target = TDesignTarget::MakeMatrix(dice, faces);
    std::string error;
    if (!ParseMatrixText(matrix, target, error)) return Refuse(err, "--matrix: " + error);
  } else {
    target = TDesignTarget::MakeCycle(dice, faces, 0);
    if (haveAtLeast) {
      std::string error;
      const auto share = ParseShare(atLeast, error);
      if (!share) return Refuse(err, "--at-least: " + error);
      target.CycleLeast = LeastCount(share->Num, share->Den, target.Pairs());
    } else {
      target.Maximize = true;
    }
  }
  target.MaxValues = maxValue;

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
