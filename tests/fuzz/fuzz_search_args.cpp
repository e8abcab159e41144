// kelvane-search's options: any argument list is either accepted with field
// texts the window would read within range, or refused with a message.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "DiceParams.h"
#include "SearchOptions.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // Arguments separated by NUL bytes, after the program's name.
  std::vector<std::string> args = {"kelvane-search", ""};
  for (std::size_t i = 0; i < size; ++i) {
    if (data[i] == 0)
      args.emplace_back();
    else
      args.back() += static_cast<char>(data[i]);
  }
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  TSearchOptions options;
  std::string error;
  const bool ok = ParseSearchOptions(static_cast<int>(args.size()), argv.data(), options, error);
  if (ok == !error.empty()) std::abort();
  if (ok) {
    const std::pair<const std::string*, TFieldRange> fields[] = {
        {&options.Faces, kFaceCountField},
        {&options.MaxFace, kMaxFaceField},
        {&options.MinProb, kMinProbField},
        {&options.MaxSet, kMaxSetSizeField}};
    // An accepted number is digits only and already within its field's
    // range, so the window would read it unchanged.
    for (const auto& [text, range] : fields) {
      if (text->empty() || text->find_first_not_of("0123456789") != std::string::npos) std::abort();
      if (SpinValue(*text, range) != std::stoi(*text)) std::abort();
    }
    if (!options.List.empty() && options.List.size() != 3) std::abort();
  }
  return 0;
}
