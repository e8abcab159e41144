/*
 * Answers which dice realize a given tournament. The options are read, the tournament is built
 * from a paley spec, a file or standard input, and DesignTournament runs while a watcher thread
 * passes signals on to it as a cancel flag. A set that comes back is counted again by the exact
 * check and compared pair by pair with the tournament; only then is it written to the output file
 * and printed. Without a set, the status alone is reported, as text or JSON.
 */
#include "DesignTournamentCommand.h"

#include "CheckDice.h"
#include "CheckJson.h"
#include "DesignStatus.h"
#include "TStopSignals.h"
#include "TournamentDesign.h"

#include <nlohmann/json.hpp>

#include <unistd.h>

#include <charconv>
#include <chrono>
#include <fstream>
#include <iostream>
#include <iterator>
#include <ostream>
#include <sstream>
#include <thread>

namespace {

const char* const kUsage =
    "Usage: kelvane-dice design --tournament T [OPTIONS]\n"
    "\n"
    "Finds a set of dice that realizes the tournament T: die a beats die b (more\n"
    "wins than losses) exactly when T says so, the values 1 to n*F each once.\n"
    "  --tournament T   paley:P (P a prime = 3 mod 4) or a file, one line per die\n"
    "                   with the 0-based indices of the dice it beats (- for\n"
    "                   standard input)\n"
    "  --min-faces      the fewest faces, with the proved lower bound (the default)\n"
    "  --faces F        a set of F faces, or a proof that none exists\n"
    "  --time-limit S   stop after S seconds with what is known\n"
    "  --threads N      worker threads (default: one per CPU this process may use)\n"
    "  --json           the check's JSON object with a \"design\" member\n"
    "  --output FILE    also write the dice to FILE, one die per line, as\n"
    "                   check --file reads them\n"
    "Ctrl-C or SIGTERM stops with the best so far (130/143).\n";

int Refuse(std::ostream& err, const std::string& message) {
  err << "kelvane-dice design: " << message << "\n";
  return 2;
}

// The parsed number lands in `value` even when it's out of range, so a caller may use it only
// after true.
bool WholeNumber(const std::string& text, long lo, long hi, long& value) {
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  return !text.empty() && ec == std::errc() && end == text.data() + text.size() && value >= lo &&
         value <= hi;
}

struct TOptions {
  std::string Spec, Output;
  TTournamentRequest Request;
  bool Json = false, Help = false;
};

// The failing returns use the comma operator: the message is assigned first, then false is
// returned. --help ends the reading at once, before the checks at the end.
bool ReadOptions(const TDiceCommandArgs& args, TOptions& o, std::string& error) {
  bool faces = false, min = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    const auto value = [&](std::string& text) {
      if (i + 1 >= args.size()) return false;
      text = args[++i];
      return true;
    };
    std::string text;
    long n = 0;
    if (arg == "--help" || arg == "-h") {
      o.Help = true;
      return true;
    } else if (arg == "--tournament") {
      if (!value(o.Spec)) return error = "--tournament needs paley:P or a file", false;
    } else if (arg == "--faces") {
      // With no argument left, `text` is still empty, so a missing value gets the same message,
      // ending in not "".
      if (!value(text) || !WholeNumber(text, 1, 100000, n))
        return error = "--faces takes a whole number from 1 to 100000, not \"" + text + "\"", false;
      o.Request.Faces = static_cast<int>(n);
      faces = true;
    } else if (arg == "--min-faces") {
      min = true;
    } else if (arg == "--time-limit") {
      double seconds = 0;
      // Kept instead of tested at once, so that a missing value and a malformed one share the
      // single error below. Parsing the empty text in between does no harm, as it only yields an
      // error code.
      const bool have = value(text);
      const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), seconds);
      if (!have || text.empty() || ec != std::errc() || end != text.data() + text.size() ||
          !(seconds > 0) || seconds > 1e7)
        return error = "--time-limit takes seconds above 0, not \"" + text + "\"", false;
      o.Request.TimeLimit = seconds;
    } else if (arg == "--threads") {
      if (!value(text) || !WholeNumber(text, 1, 256, n))
        return error = "--threads takes a whole number from 1 to 256, not \"" + text + "\"", false;
      o.Request.Threads = static_cast<unsigned>(n);
    } else if (arg == "--json") {
      o.Json = true;
    } else if (arg == "--format") {
      if (!value(text) || (text != "text" && text != "json"))
        return error = "--format takes text or json, not \"" + text + "\"", false;
      // Sets the same switch as --json, so the later of the two wins: "--json --format text"
      // prints text.
      o.Json = text == "json";
    } else if (arg == "--output") {
      if (!value(o.Output)) return error = "--output needs a file", false;
    } else if (arg == "--dice" || arg == "--cycle" || arg == "--maximize" || arg == "--at-least" ||
               arg == "--matrix" || arg == "--max-value" || arg == "--all" || arg == "--limit" ||
               arg == "--method") {
      // These belong to the other form of design. Naming them here gives a clearer answer than the
      // unknown-option error they would otherwise get.
      return error = "--tournament is a target of its own: not with " + arg, false;
    } else {
      return error = "unknown option \"" + arg + "\" (see --help)", false;
    }
  }
  // Catches an empty argument after --tournament as well as a missing option.
  if (o.Spec.empty()) return error = "--tournament needs paley:P or a file", false;
  if (faces && min) return error = "--faces and --min-faces are two questions: give one", false;
  return true;
}

}  // namespace

// Looks at every argument, so --tournament needn't come first. It only picks the reader; whether a
// value follows is checked by ReadOptions.
bool IsTournamentDesign(const TDiceCommandArgs& args) {
  for (const std::string& arg : args)
    if (arg == "--tournament") return true;
  return false;
}

int RunTournamentDesign(const TDiceCommandArgs& args, std::ostream& out, std::ostream& err) {
  TOptions o;
  std::string error;
  if (!ReadOptions(args, o, error)) return Refuse(err, error);
  if (o.Help) {
    out << kUsage;
    return 0;
  }
  std::optional<TTournament> t;
  if (IsPaleySpec(o.Spec)) {
    t = PaleySpec(o.Spec, error);
    if (!t) return Refuse(err, error);
  } else {
    std::string text;
    if (o.Spec == "-") {
      text.assign(std::istreambuf_iterator<char>(std::cin), std::istreambuf_iterator<char>());
    } else {
      // Binary, so the parser gets the bytes of the file as they are, with no translation of line
      // ends.
      std::ifstream file(o.Spec, std::ios::binary);
      if (!file) return Refuse(err, o.Spec + ": cannot read the file");
      text.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    }
    int line = -1;
    t = ParseTournament(text, error, line);
    if (!t)
      return Refuse(err, (o.Spec == "-" ? std::string("standard input") : o.Spec) + ": " + error);
    // The name goes into the JSON member "target", where it tells the reader which tournament was
    // meant.
    t->Name = o.Spec == "-" ? "standard input" : o.Spec;
  }
  TTournamentRequest& request = o.Request;
  request.Tournament = *t;
  TTournamentResult result;
  {
    // The handlers have to be in place before the search starts and stay until the watcher has
    // been joined, so all of them share this block.
    const TStopSignals signals;
    std::atomic<bool> stop{false};
    request.Cancel = &stop;
    const bool progress = isatty(STDERR_FILENO) && &err == &std::cerr;
    // Set even without a terminal; it then returns before it writes anything.
    request.Progress = [&](const TTournamentProgress& p) {
      if (!progress) return;
      err << "\r" << SecondsText(p.Seconds) << ": "
          << (p.BestFaces > 0 ? "best " + std::to_string(p.BestFaces) + " faces" : "no set yet")
          << ", trying " << p.Trying << ", at least " << p.LowerBound << "\x1b[K" << std::flush;
    };
    // The signal handler only sets the flag; this turns it into Cancel.
    std::atomic<bool> done{false};
    // Looks every 10 milliseconds, so a signal reaches the search with about that delay at most on
    // an idle machine. The watcher uses `stop` and `done` by reference and has to be joined before
    // they go out of scope.
    std::thread watcher([&] {
      while (!done.load()) {
        if (TStopSignals::Flag().load() != 0) stop = true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
      }
    });
    result = DesignTournament(request);
    // Set before the join, or the watcher would loop on and the join would never return.
    done = true;
    watcher.join();
    if (progress) err << "\r\x1b[K" << std::flush;
  }
  const int signal = TStopSignals::Flag().load();
  nlohmann::json design;
  design["target"] = "tournament " + t->Name;
  // Null when there is no set, so a reader of the JSON can't take a leftover number for an answer.
  design["faces"] = result.Set.Dice.empty() ? nlohmann::json() : nlohmann::json(result.Faces);
  design["lower_bound"] = result.LowerBound;
  design["optimal"] = result.Optimal;
  design["impossible"] = result.Impossible;
  design["seconds"] = result.Seconds;
  design["method"] = result.Method;
  design["threads"] = result.Threads;
  design["status"] = result.Status;
  if (!result.Set.Dice.empty()) {
    // The exact check, as for every design: each pair counted and compared
    // with the tournament before anything is written.
    TCheckOptions options;
    // Only single dice against each other matter for a tournament, so no sums of copies are asked
    // for.
    options.SumCopies.clear();
    const std::string problem = CheckProblem(result.Set, options);
    if (!problem.empty()) {
      err << "kelvane-dice design: the check refuses the set: " << problem << "\n";
      return 1;
    }
    const TCheckResult check = CheckDice(result.Set, options);
    // Each pair is compared in both orders, such as 2 against 5 and 5 against 2. A tie is caught
    // this way: neither die beats the other, while the tournament names a winner. One difference
    // is enough to hold back the whole set.
    for (int a = 0; a < t->Count(); ++a)
      for (int b = 0; b < t->Count(); ++b)
        if (a != b && check.Pairs.BeatsAt(a, b) != t->Beats(a, b)) {
          err << "kelvane-dice design: a design failed its exact check and is not shown: dice " << a
              << " and " << b << "\n";
          return 1;
        }
    // Written before anything is printed, so when the file fails, standard output stays empty and
    // the status is 1.
    if (!o.Output.empty()) {
      std::ofstream file(o.Output, std::ios::binary | std::ios::trunc);
      file << DiceSetLines(result.Set);
      // Closed by hand before the test below: buffered data may reach the disk only now, and a
      // full disk would otherwise go unnoticed.
      file.close();
      if (!file) {
        err << "kelvane-dice design: cannot write " << o.Output << "\n";
        return 1;
      }
    }
    if (o.Json) {
      // Adds a member to finished JSON text: everything from the last closing brace on is cut off,
      // the design is appended and the brace is put back, so {"a":1} becomes
      // {"a":1,"design":{...}}. This needs the check's object to have at least one member, or the
      // comma would be wrong.
      const std::string object = CheckJsonText(check);
      out << std::string_view(object).substr(0, object.rfind('}'))
          << ",\"design\":" << design.dump() << "}\n";
    } else {
      out << DiceSetLines(result.Set) << "\n" << result.Status << "\n";
    }
  } else if (o.Json) {
    out << nlohmann::json{{"design", design}}.dump() << "\n";
  } else {
    out << result.Status << "\n";
  }
  // Both conditions are needed. A signal that comes when the search has already finished doesn't
  // spoil a full answer, and a stop without a signal returns 0.
  if (signal != 0 && result.End == TTournamentEnd::Stopped) return TStopSignals::ExitStatus(signal);
  return 0;
}
