/*
 * Holds the usage text of the check and turns its argument list into a TCheckArgs in a single pass
 * from left to right. Options that take a value consume the next argument, and what is not an
 * option is kept as a die text in the order given. A repeated option replaces its earlier value.
 * The first bad argument ends the pass with a message and leaves the result partly filled, so a
 * caller must not use it after false.
 */
#include "CheckOptions.h"

#include <charconv>
#include <optional>

#include "SystemCpus.h"

const char* const kCheckUsage =
    "Usage: kelvane-dice check [--rule more-wins|over-half|at-least:P] [--sums K]\n"
    "                          [--players M] [--threads N] [--format text|json] [--dot]\n"
    "                          (DIE... | --file FILE)\n"
    "\n"
    "Each DIE is NAME=4,4,4,4,4,9 or 4,4,4,4,4,9 (then named A, B, C, ...):\n"
    "2 to 4096 dice, 1 to 1048576 faces each, faces 0 to 2147483647.\n"
    "  --file FILE    read the dice from FILE, one a line, as the check page's box\n"
    "                 reads them (NAME: 4,4,4,4,4,9 or NAME=...); - reads standard input\n"
    "  --rule R       when a die beats another: more-wins (more wins than losses,\n"
    "                 the default), over-half (wins more than half of all pairs),\n"
    "                 at-least:P (wins at least P, a percent such as 58.5 or a\n"
    "                 fraction such as 7/12)\n"
    "  --sums K       also sums of k throws each for k = 2 to K (default 3;\n"
    "                 K from 1, no sums, to 8 where the counts fit 64 bits)\n"
    "  --players M    only the game of M players (2 to the number of dice - 1);\n"
    "                 by default every M up to the first with more than\n"
    "                 1,048,576 choices of M - 1 dice\n"
    "  --threads N    threads for the players' game (default: one per CPU)\n"
    "  --format F     text (default) or json\n"
    "  --dot          print the beats relation in the DOT language instead\n";

namespace {

// The whole text must be the number: 12 is taken, while 12x, +5, an empty text and a value too
// large for int give nullopt. A minus sign is accepted, so callers have to check the range.
std::optional<int> WholeNumber(const std::string& text) {
  int value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

}  // namespace

bool ReadCheckArgs(const TDiceCommandArgs& args, TCheckArgs& into, std::string& error) {
  TCheckOptions& options = into.Options;
  // Sums not asked for: a default k that cannot be counted is left out.
  options.SumsAsked = false;
  // Set before the loop so that --threads, if given, replaces it.
  options.Threads = ThreadCountFromEnvironment();
  const auto fail = [&error](const std::string& message) {
    error = message;
    return false;
  };
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    const auto value = [&](std::string& text) {
      if (i + 1 >= args.size()) return false;
      // The next argument is taken as it stands, even if it looks like an option: --file --dot
      // names a file called --dot.
      text = args[++i];
      return true;
    };
    std::string text;
    if (arg == "--help" || arg == "-h") {
      // Arguments after --help are not looked at, but a bad one before it has already been
      // refused.
      into.Help = true;
      return true;
    } else if (arg == "--rule") {
      if (!value(text)) return fail("--rule needs a rule");
      std::string why;
      const auto rule = ParseBeatRule(text, why);
      // ParseBeatRule can also return a MinProb rule, which this command does not offer, so a rule
      // that parsed may still be refused here.
      if (!rule || rule->Kind == TBeatRuleKind::MinProb)
        return fail(rule ? "--rule: use more-wins, over-half or at-least:P" : why);
      options.Rule = *rule;
    } else if (arg == "--sums") {
      if (!value(text)) return fail("--sums needs a number");
      const auto k = WholeNumber(text);
      if (!k || *k < 1 || *k > kMaxSumCopies)
        return fail("--sums takes a whole number from 1 to " + std::to_string(kMaxSumCopies) +
                    ", not \"" + text + "\"");
      // Replaces the list that was there: --sums 4 gives 2, 3, 4, and --sums 1 leaves it empty,
      // which means no sums.
      options.SumCopies.clear();
      for (int copies = 2; copies <= *k; ++copies) options.SumCopies.push_back(copies);
      options.SumsAsked = true;
    } else if (arg == "--players") {
      if (!value(text)) return fail("--players needs a number");
      const auto m = WholeNumber(text);
      if (!m) return fail("--players takes a whole number, not \"" + text + "\"");
      // Only the form is checked here; the upper bound depends on the number of dice, which is not
      // settled yet.
      options.Players = {*m};
    } else if (arg == "--threads") {
      if (!value(text)) return fail("--threads needs a number");
      options.Threads = ThreadCountFromText(text);
      if (options.Threads == 0)
        return fail("--threads takes a whole number from 1 to 4096, not \"" + text + "\"");
    } else if (arg == "--file") {
      if (!value(text)) return fail("--file needs a file name (or - for standard input)");
      if (text.empty()) return fail("--file needs a file name (or - for standard input)");
      into.File = text;
    } else if (arg == "--format") {
      if (!value(text)) return fail("--format needs text or json");
      if (text != "text" && text != "json")
        return fail("--format takes text or json, not \"" + text + "\"");
      into.Json = text == "json";
    } else if (arg == "--dot") {
      into.Dot = true;
    } else if (arg.size() > 1 && arg[0] == '-' && (arg[1] < '0' || arg[1] > '9')) {
      return fail("unknown option \"" + arg + "\" (see --help)");
    } else {
      // A dash before a digit also lands here, as in -1,2,3, and so does a lone dash.
      into.Dice.push_back(arg);
    }
  }
  return true;
}
