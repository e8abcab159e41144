#include "CheckCommand.h"

#include <ostream>

#include "CheckJson.h"
#include "CheckOptions.h"
#include "CheckText.h"

namespace {

int Refuse(std::ostream& err, const std::string& message) {
  err << "kelvane-dice check: " << message << "\n";
  return 2;
}

}  // namespace

int RunCheckCommand(const TDiceCommandArgs& args, std::ostream& out, std::ostream& err) {
  TCheckArgs read;
  std::string error;
  if (!ReadCheckArgs(args, read, error)) return Refuse(err, error);
  if (read.Help) {
    out << kCheckUsage;
    return 0;
  }
  const auto set = ParseDiceSet(read.Dice, error);
  if (!set) return Refuse(err, error);
  const TCheckResult result = CheckDice(*set, read.Options);
  if (!result.Problem.empty()) return Refuse(err, result.Problem);
  if (read.Dot)
    out << CheckDotText(result);
  else if (read.Json)
    out << CheckJsonText(result);
  else
    out << CheckReportText(result);
  return 0;
}
