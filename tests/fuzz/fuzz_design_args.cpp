// kelvane-dice design's options: any argument list is accepted or refused
// with a message; an accepted small request runs, and whatever it shows
// passes its exact check (a design refused by it would be a fault).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "DesignCommand.h"
#include "DesignOptions.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // Arguments separated by NUL bytes.
  TDiceCommandArgs args = {""};
  for (std::size_t i = 0; i < size; ++i) {
    if (data[i] == 0)
      args.emplace_back();
    else
      args.back() += static_cast<char>(data[i]);
  }
  TDesignOptions options;
  std::string error;
  const bool ok = ReadDesignOptions(args, options, error);
  if (ok == !error.empty()) std::abort();
  if (!ok || options.Help) return 0;
  TDesignRequest& request = options.Request;
  const TDesignTarget& t = request.Target;
  if (t.Dice < 3 || t.Dice > 8 || t.Faces < 2 || t.Faces > 40) std::abort();
  for (std::size_t k = 0; k < t.Least.size(); ++k)
    if (t.Least[k] < 0 || t.Most[k] > t.Pairs()) std::abort();
  // Only small designs are worth running here, briefly and on one thread.
  if (t.Dice * t.Faces > 15) return 0;
  request.Threads = 1;
  request.TimeLimit = 0.2;
  if (request.All && (request.Limit == 0 || request.Limit > 50)) request.Limit = 50;
  const TDesignResult result = RunDesign(request);
  std::ostringstream out, err;
  if (WriteDesignAnswer(request, result, options.Json, out, err) != 0) std::abort();
  return 0;
}
