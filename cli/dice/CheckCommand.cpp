#include "CheckCommand.h"

#include <charconv>
#include <ostream>

#include "CheckDice.h"
#include "CheckJson.h"
#include "CheckText.h"

namespace {

constexpr const char* kUsage =
    "Usage: kelvane-dice check [--rule more-wins|over-half|at-least:P] [--sums K]\n"
    "                          [--players M] [--format text|json] [--dot] DIE...\n"
    "\n"
    "Each DIE is NAME=4,4,4,4,4,9 or 4,4,4,4,4,9 (then named A, B, C, ...):\n"
    "2 to 12 dice, 1 to 30 faces each, faces 0 to 999.\n"
    "  --rule R       when a die beats another: more-wins (more wins than losses,\n"
    "                 the default), over-half (wins more than half of all pairs),\n"
    "                 at-least:P (wins at least P, a percent such as 58.5 or a\n"
    "                 fraction such as 7/12)\n"
    "  --sums K       also sums of k throws each for k = 2 to K (default 3;\n"
    "                 K from 1, no sums, to 8 where the counts fit 64 bits)\n"
    "  --players M    only the game of M players (2 to the number of dice - 1);\n"
    "                 by default every M\n"
    "  --format F     text (default) or json\n"
    "  --dot          print the beats relation in the DOT language instead\n";

std::optional<int> WholeNumber(const std::string& text) {
  int value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

int Refuse(std::ostream& err, const std::string& message) {
  err << "kelvane-dice check: " << message << "\n";
  return 2;
}

}  // namespace

int RunCheckCommand(const TDiceCommandArgs& args, std::ostream& out, std::ostream& err) {
  TCheckOptions options;
  bool json = false;
  bool dot = false;
  std::vector<std::string> dice;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    const auto value = [&](std::string& into) {
      if (i + 1 >= args.size()) return false;
      into = args[++i];
      return true;
    };
    std::string text;
    if (arg == "--help" || arg == "-h") {
      out << kUsage;
      return 0;
    } else if (arg == "--rule") {
      if (!value(text)) return Refuse(err, "--rule needs a rule");
      std::string error;
      const auto rule = ParseBeatRule(text, error);
      if (!rule || rule->Kind == TBeatRuleKind::MinProb)
        return Refuse(err, rule ? "--rule: use more-wins, over-half or at-least:P" : error);
      options.Rule = *rule;
    } else if (arg == "--sums") {
      if (!value(text)) return Refuse(err, "--sums needs a number");
      const auto k = WholeNumber(text);
      if (!k || *k < 1 || *k > kMaxSumCopies)
        return Refuse(err, "--sums takes a whole number from 1 to " +
                               std::to_string(kMaxSumCopies) + ", not \"" + text + "\"");
      options.SumCopies.clear();
      for (int copies = 2; copies <= *k; ++copies) options.SumCopies.push_back(copies);
    } else if (arg == "--players") {
      if (!value(text)) return Refuse(err, "--players needs a number");
      const auto m = WholeNumber(text);
      if (!m) return Refuse(err, "--players takes a whole number, not \"" + text + "\"");
      options.Players = {*m};
    } else if (arg == "--format") {
      if (!value(text)) return Refuse(err, "--format needs text or json");
      if (text != "text" && text != "json")
        return Refuse(err, "--format takes text or json, not \"" + text + "\"");
      json = text == "json";
    } else if (arg == "--dot") {
      dot = true;
    } else if (arg.size() > 1 && arg[0] == '-' && (arg[1] < '0' || arg[1] > '9')) {
      return Refuse(err, "unknown option \"" + arg + "\" (see --help)");
    } else {
      dice.push_back(arg);
    }
  }
  std::string error;
  const auto set = ParseDiceSet(dice, error);
  if (!set) return Refuse(err, error);
  const TCheckResult result = CheckDice(*set, options);
  if (!result.Problem.empty()) return Refuse(err, result.Problem);
  if (dot)
    out << CheckDotText(result);
  else if (json)
    out << CheckJsonText(result);
  else
    out << CheckReportText(result);
  return 0;
}
