// The comma-text split and the start-die check on any text.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "CommaText.h"
#include "DiceParams.h"

// Checks the split against the independent item count, then holds ReadSearchParams to its rule at
// every face count in the field's range.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  const auto items = CommaTextSplit(text);
  if (static_cast<int>(items.size()) != CommaTextCount(text)) std::abort();
  std::size_t chars = 0;
  for (const auto& item : items) chars += item.size();
  if (chars > text.size()) std::abort();  // items are pieces of the text

  for (int faces = kFaceCountField.Min; faces <= kFaceCountField.Max; ++faces) {
    std::string spins[4] = {std::to_string(faces), "7", "66", "5"};
    std::string edit = text;
    TSearchParams p;
    // A marker: it survives only if ReadSearchParams leaves StartDie alone.
    p.StartDie = "previous";
    const bool replaced = ReadSearchParams(spins, edit, p);
    // The text is replaced exactly when its item count differs from faces: four items are kept at
    // 4 faces and become AllOnesDie(5) at 5.
    if (replaced != (static_cast<int>(items.size()) != faces)) std::abort();
    if (replaced && (edit != AllOnesDie(faces) || p.StartDie != "previous")) std::abort();
    if (!replaced && (edit != text || p.StartDie != text)) std::abort();
  }
  return 0;
}
