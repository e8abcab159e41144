/*
 * Turns three words into a TComboSet setup and prints its Total, then each selection that GetNext
 * yields. The words are checked in order and the first bad one ends the run with 2, before
 * anything reaches out. Setup also runs before the first output, so an overflow leaves out empty.
 */
#include "ListSelections.h"

#include <cctype>
#include <charconv>
#include <cstdint>
#include <optional>
#include <ostream>
#include <stdexcept>

#include "UcomboV2.h"

namespace {

constexpr const char* kUsage = "usage: kelvane-search --list r n TYPE";

// Digits only, at most max; leading zeros are fine.
std::optional<unsigned> ParseWhole(const std::string& s, unsigned max) {
  if (s.empty()) return std::nullopt;
  for (const char ch : s)
    if (ch < '0' || ch > '9') return std::nullopt;
  unsigned long long v = 0;
  const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  // A number too long for 64 bits shows up in ec instead of wrapping, and 65536 with a max of
  // 65535 fails the last test.
  if (ec != std::errc() || end != s.data() + s.size() || v > max) return std::nullopt;
  return static_cast<unsigned>(v);
}

bool SameName(const std::string& a, const char* b) {
  std::size_t i = 0;
  for (; i < a.size() && b[i] != '\0'; ++i) {
    // tolower needs a value in the range of unsigned char, so a negative char must be cast first.
    if (std::tolower(static_cast<unsigned char>(a[i])) !=
        std::tolower(static_cast<unsigned char>(b[i])))
      return false;
  }
  // Both must end together: "Rep" does not match "RepCombos".
  return i == a.size() && b[i] == '\0';
}

std::optional<std::uint8_t> ParseType(const std::string& s) {
  // Codes are tried before names; a number out of range falls through to the names.
  if (const auto code = ParseWhole(s, kComboTypeCount - 1)) return static_cast<std::uint8_t>(*code);
  for (int t = 0; t < kComboTypeCount; ++t)
    if (SameName(s, ComboTypeName(static_cast<std::uint8_t>(t))))
      return static_cast<std::uint8_t>(t);
  return std::nullopt;
}

void TypeHelp(std::ostream& err) {
  err << "TYPE is one of:";
  for (int t = 0; t < kComboTypeCount; ++t)
    err << ' ' << t << '=' << ComboTypeName(static_cast<std::uint8_t>(t));
  err << '\n';
}

}  // namespace

int RunListSelections(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
                      const std::function<bool()>& stop) {
  if (args.size() != 3) {
    err << "kelvane-search: --list takes three arguments, r, n and TYPE\n" << kUsage << '\n';
    return 2;
  }
  const auto r = ParseWhole(args[0], 65535);
  if (!r) {
    err << "kelvane-search: r must be a whole number from 0 to 65535, not \"" << args[0] << "\"\n";
    return 2;
  }
  const auto n = ParseWhole(args[1], 65535);
  if (!n) {
    err << "kelvane-search: n must be a whole number from 0 to 65535, not \"" << args[1] << "\"\n";
    return 2;
  }
  const auto type = ParseType(args[2]);
  if (!type) {
    err << "kelvane-search: TYPE must be a type name or a code from 0 to 11, not \"" << args[2]
        << "\"\n";
    TypeHelp(err);
    return 2;
  }

  TComboSet combo;
  try {
    // The casts lose nothing, since ParseWhole capped both at 65535.
    combo.Setup(static_cast<std::uint16_t>(*r), static_cast<std::uint16_t>(*n), *type);
  } catch (const std::overflow_error&) {
    err << "kelvane-search: the number of " << ComboTypeName(*type)
        << " selections of r = " << combo.SelSize << ", n = " << combo.ValueRange
        << " does not fit a signed 64-bit integer; nothing listed\n";
    return 1;
  }

  out << combo.Total << '\n';
  // One line is at most 100 values of up to 5 digits, each with its blank.
  char line[TComboSet::kMaxSel * 6 + 1];
  while (combo.GetNext()) {
    // Asked between whole lines, so a stopped listing never ends in a partial one.
    if (stop && stop()) {
      out.flush();
      return out ? kListStopped : 1;
    }
    char* p = line;
    // Selected is read from index 1 to SelSize.
    for (int i = 1; i <= combo.SelSize; ++i) {
      if (i > 1) *p++ = ' ';
      p = std::to_chars(p, line + sizeof line, combo.Selected[i]).ptr;
    }
    *p++ = '\n';
    if (!out.write(line, p - line)) return 1;
  }
  // Text still buffered may fail only now, so the state of out is tested after the flush.
  out.flush();
  return out ? 0 : 1;
}
