/*
 * Builds the usage text and turns the command line into a TSearchOptions. Both use the same field
 * ranges, so the limits shown to the user are the limits enforced. Parsing goes from left to right
 * and stops at the first bad option with a message in error; the caller must then disregard
 * options, which may already hold earlier values.
 */
#include "SearchOptions.h"

#include <cstring>

#include "DiceParams.h"
#include "SystemCpus.h"

namespace {

// "2 to 10 (default 6)"
std::string RangeText(const TFieldRange& range) {
  return std::to_string(range.Min) + " to " + std::to_string(range.Max) + " (default " +
         std::to_string(range.Initial) + ")";
}

}  // namespace

std::string SearchUsage() {
  return "Usage: kelvane-search [options]\n"
         "Searches every die the parameters allow for closed chains of dice in which\n"
         "each die beats the next and the last beats the first.\n"
         "\n"
         "  --faces N      faces per die, " +
         RangeText(kFaceCountField) +
         "\n"
         "  --max-face N   largest number on a face, " +
         RangeText(kMaxFaceField) +
         "\n"
         "  --min-prob N   minimum probability to win, percent, " +
         RangeText(kMinProbField) +
         "\n"
         "  --max-set N    largest set as solution, " +
         RangeText(kMaxSetSizeField) +
         "\n"
         "  --start TEXT   die to begin the search from (default " +
         kInitialStartDie +
         ")\n"
         "  --every-set-once  list every closed chain once, written from its smallest\n"
         "                 die; --start and the stop after the dice that begin with 1\n"
         "                 do not apply\n"
         "  --count-only   print only the number of sets of each size, one line per\n"
         "                 size from 1 to --max-set (implies --every-set-once)\n"
         "  --threads N    threads for finding the pairs (default: KELVANE_THREADS,\n"
         "                 else one per CPU the process may use; never more than\n"
         "                 those); 1 runs single-threaded\n"
         "  --list R N TYPE  list every selection of R values from 1..N of the\n"
         "                 given type (name or code 0 to 11)\n"
         "  --help         show this text\n"
         "  --version      show the version\n"
         "\n"
         "Solutions go to standard output, two lines each. At the end the status\n"
         "lines and the die to resume from (not with --every-set-once, which always\n"
         "starts from the first die) go to standard error. Ctrl-C (SIGINT) and\n"
         "SIGTERM stop the search as the Stop button does; --count-only then prints\n"
         "the counts so far. A search that would not fit into the memory the\n"
         "machine, the control group or ulimit leaves is refused before it starts.\n"
         "\n"
         "Exit status: 0 the run finished; 1 an error: standard output could not be\n"
         "written (the reason is given), the search did not fit into memory or\n"
         "memory ran out (the status lines say which); 2 bad options; 130 stopped\n"
         "by SIGINT; 143 stopped by SIGTERM; 141 standard output was closed by its\n"
         "reader.\n";
}

namespace {

bool IsWholeNumber(const std::string& s) {
  // Nine digits at most keep std::stoi within a 32-bit int: 999999999 fits, while a longer number
  // could throw. Leading zeros count towards the nine.
  if (s.empty() || s.size() > 9) return false;
  for (char c : s)
    if (c < '0' || c > '9') return false;
  return true;
}

// One row ties an option's name to its allowed range and to the member that receives its text, so
// another numeric option needs only another row in kNumbers.
struct TNumberOption {
  const char* Name;
  const TFieldRange* Range;
  std::string TSearchOptions::*Field;
};

}  // namespace

bool ParseSearchOptions(int argc, char** argv, TSearchOptions& options, std::string& error) {
  static const TNumberOption kNumbers[] = {
      {"--faces", &kFaceCountField, &TSearchOptions::Faces},
      {"--max-face", &kMaxFaceField, &TSearchOptions::MaxFace},
      {"--min-prob", &kMinProbField, &TSearchOptions::MinProb},
      {"--max-set", &kMaxSetSizeField, &TSearchOptions::MaxSet},
  };
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    std::string value;
    bool hasValue = false;
    if (arg.rfind("--", 0) == 0) {
      // Splits at the first "=", so "--faces=6" becomes "--faces" and "6", and a value may itself
      // contain "=". "--faces=" sets hasValue with an empty value, which the number check refuses.
      const std::size_t eq = arg.find('=');
      if (eq != std::string::npos) {
        value = arg.substr(eq + 1);
        arg = arg.substr(0, eq);
        hasValue = true;
      }
    }
    // Uses the value after "=" if there was one, else takes the next word and moves i past it, so
    // that the loop does not read that word as an option. The next word is taken even when it
    // begins with "--".
    auto takeValue = [&]() {
      if (hasValue) return true;
      if (i + 1 >= argc) {
        error = arg + " needs a value";
        return false;
      }
      value = argv[++i];
      return true;
    };
    if (arg == "--help" || arg == "-h") {
      options.Help = true;
      // Parsing goes on after the flag, so a bad option later on the line still fails.
      continue;
    }
    if (arg == "--every-set-once" || arg == "--count-only") {
      if (hasValue) {
        error = arg + " takes no value";
        return false;
      }
      // --count-only sets both flags, whichever order the two options come in.
      options.EverySetOnce = true;
      if (arg == "--count-only") options.CountOnly = true;
      continue;
    }
    if (arg == "--version") {
      options.Version = true;
      continue;
    }
    if (arg == "--start") {
      if (!takeValue()) return false;
      options.Start = value;
      continue;
    }
    if (arg == "--threads") {
      if (!takeValue()) return false;
      options.Threads = ThreadCountFromText(value);
      // A count of 0 stands for text that was refused, so it never reaches the caller as a valid
      // number of threads.
      if (options.Threads == 0) {
        error = "--threads must be a whole number from 1 to 4096, not '" + value + "'";
        return false;
      }
      continue;
    }
    if (arg == "--list") {
      // The three words must follow as separate arguments: with --list at index 1, argc must be at
      // least 5.
      if (hasValue || i + 3 >= argc) {
        error = "--list needs three values: R N TYPE";
        return false;
      }
      // As with every option, the last one given counts.
      options.List.assign(argv + i + 1, argv + i + 4);
      // Steps over R, N and TYPE; the loop's own increment then passes --list itself.
      i += 3;
      continue;
    }
    bool known = false;
    for (const TNumberOption& o : kNumbers) {
      if (arg != o.Name) continue;
      known = true;
      if (!takeValue()) return false;
      // The digit test has to come first, because std::stoi throws on text without a number. The
      // short circuit keeps it from being called then.
      if (!IsWholeNumber(value) || std::stoi(value) < o.Range->Min ||
          std::stoi(value) > o.Range->Max) {
        error = arg + " must be a whole number from " + std::to_string(o.Range->Min) + " to " +
                std::to_string(o.Range->Max) + ", not '" + value + "'";
        return false;
      }
      // The number is stored as the text that was typed, so "06" stays "06". A repeated option
      // overwrites the earlier value.
      options.*o.Field = value;
    }
    if (!known) {
      // No value was taken on this path, so argv[i] is still the whole word, with any "=value"
      // part that arg has lost.
      error = "unknown option '" + std::string(argv[i]) + "'";
      return false;
    }
  }
  return true;
}
