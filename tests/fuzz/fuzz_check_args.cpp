// kelvane-dice check with any argument list: either a report with status 0
// and nothing on standard error, or status 2 with a message and no report;
// a JSON report always parses. The same bytes read as the window's text box
// give either a refusal or a result whose pair counts agree both ways round.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "CheckCommand.h"
#include "CheckDice.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size > 4096) return 0;
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  // Arguments separated by NUL bytes.
  TDiceCommandArgs args(1);
  for (const char c : bytes) {
    if (c == '\0')
      args.emplace_back();
    else
      args.back() += c;
  }
  // --file - reads this empty input, never the fuzzer's own standard input.
  std::istringstream in;
  std::ostringstream out, err;
  const int status = RunCheckCommand(args, in, out, err);
  if (status == 0 && !err.str().empty()) std::abort();
  if (status == 2 && (err.str().empty() || !out.str().empty())) std::abort();
  if (status != 0 && status != 2) std::abort();
  bool json = false, dot = false;  // dot: some text that is not JSON
  for (std::size_t i = 0; i + 1 < args.size(); ++i)
    json = json || (args[i] == "--format" && args[i + 1] == "json");
  for (const std::string& a : args) dot = dot || a == "--dot" || a == "--help" || a == "-h";
  if (status == 0 && json && !dot && !nlohmann::json::accept(out.str())) std::abort();

  std::string error;
  const auto set = ParseDiceLines(bytes, error);
  if (set.has_value() == !error.empty()) std::abort();
  if (!set) return 0;
  const TCheckResult r = CheckDice(*set, {});
  if (!r.Problem.empty()) std::abort();
  for (int a = 0; a < r.Count(); ++a) {
    for (int b = 0; b < r.Count(); ++b) {
      const TPairCounts& c = r.Pairs.At(a, b);
      if (!(c == r.Pairs.At(b, a).Swapped())) std::abort();
      if (c.Total() != set->Dice[a].Faces.size() * set->Dice[b].Faces.size()) std::abort();
    }
  }
  std::uint64_t total = 0;
  for (const std::uint64_t count : r.CycleCounts) total += count;
  if (total != r.CycleTotal || (r.AllCyclesListed != (r.Cycles.size() == total))) std::abort();
  return 0;
}
