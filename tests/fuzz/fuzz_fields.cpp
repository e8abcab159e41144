// The five field texts as a user may leave them: the parameters always land
// within their ranges and the run's divisor matches the face count.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "DiceParams.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // Five texts separated by NUL bytes.
  std::string parts[5];
  int k = 0;
  for (std::size_t i = 0; i < size; ++i) {
    if (data[i] == 0 && k < 4)
      ++k;
    else
      parts[k] += static_cast<char>(data[i]);
  }
  std::string spins[4] = {parts[0], parts[1], parts[2], parts[3]};
  std::string edit = parts[4];
  TSearchParams p;
  ReadSearchParams(spins, edit, p);
  auto within = [](int v, const TFieldRange& r) { return v >= r.Min && v <= r.Max; };
  if (!within(p.FaceCount, kFaceCountField) || !within(p.MaxFace, kMaxFaceField) ||
      !within(p.MaxSetSize, kMaxSetSizeField) || p.FaceCountSq != p.FaceCount * p.FaceCount ||
      !(p.MinProb >= 0.0 && p.MinProb <= 1.0))
    std::abort();
  const TFieldRange ranges[] = {kFaceCountField, kMaxFaceField, kMinProbField, kMaxSetSizeField};
  for (const TFieldRange& r : ranges)
    for (const std::string& s : parts)
      if (!within(SpinValue(s, r), r)) std::abort();
  return 0;
}
