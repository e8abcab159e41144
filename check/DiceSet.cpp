/*
 * Reads dice from text, writes them back as text and checks sets against the limits on dice, faces
 * and face values. Text with one die per line is split into trimmed lines, these are parsed as a
 * set, and the set parser reads die by die until the first error. Failure is reported by an empty
 * optional together with a message that names the die and, where it applies, the face, counted
 * from 1. A set that is already built goes through a separate check with the same limits.
 */
#include "DiceSet.h"

#include <charconv>

namespace {

// Returns a view into the same characters, so it is valid only as long as the caller's text; a
// text of blanks gives an empty view.
std::string_view Trimmed(std::string_view s) {
  const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
  while (!s.empty() && blank(s.front())) s.remove_prefix(1);
  while (!s.empty() && blank(s.back())) s.remove_suffix(1);
  return s;
}

std::string DieLabel(int index, const std::string& name) {
  return "die " + std::to_string(index + 1) + " (" + name + ")";
}

std::string Quoted(std::string_view s) {
  return "\"" + std::string(s) + "\"";
}

// Built on the first call and then kept, so the returned reference stays valid.
const std::string& DiceRange() {
  static const std::string range = "2 to " + std::to_string(kMaxCheckDice) + " dice";
  return range;
}

std::string TooManyFacesInAll(long long faces) {
  return GroupedNumber(faces) + " faces in all: a check takes at most " +
         GroupedNumber(kMaxCheckTotalFaces);
}

}  // namespace

// Index 0 gives "A", 25 gives "Z" and 26 gives "D27", the die's position counted from 1.
std::string DefaultDieName(int index) {
  if (index >= 0 && index < 26) return std::string(1, static_cast<char>('A' + index));
  return "D" + std::to_string(index + 1);
}

// Accepts "name: 1,2,3", the same with "=", or bare faces, which get a default name from the
// index. The first ":" or "=" ends the name, so a second one lands among the faces and is refused
// there. The error text is written only on failure.
std::optional<TDie> ParseDie(std::string_view text, int index, std::string& error) {
  TDie die;
  std::string_view faces = text;
  const auto separator = text.find_first_of(":=");
  if (separator != std::string_view::npos) {
    die.Name = std::string(Trimmed(text.substr(0, separator)));
    faces = text.substr(separator + 1);
    if (die.Name.empty()) {
      error = "die " + std::to_string(index + 1) + ": the name before \"" +
              std::string(1, text[separator]) + "\" is empty";
      return std::nullopt;
    }
  } else {
    die.Name = DefaultDieName(index);
  }
  const std::string label = DieLabel(index, die.Name);
  faces = Trimmed(faces);
  if (faces.empty()) {
    error = label + " has no faces";
    return std::nullopt;
  }
  int number = 0;
  while (true) {
    const auto comma = faces.find(',');
    const std::string_view item = Trimmed(faces.substr(0, comma));
    ++number;
    // Tested before the item is read, so an overlong list stops at the first face past the limit.
    if (number > kMaxCheckFaces) {
      error = label + " has more than " + std::to_string(kMaxCheckFaces) + " faces";
      return std::nullopt;
    }
    const std::string at = label + ", face " + std::to_string(number) + ": ";
    if (item.empty()) {
      error = at + "empty (two commas in a row, or a comma at an end)";
      return std::nullopt;
    }
    // Caught before the conversion, since from_chars reads "-3" as a valid int; this way the
    // message can name the real reason.
    if (item.front() == '-') {
      error = at + Quoted(item) + " is negative; faces are whole numbers from 0 to " +
              std::to_string(kMaxCheckFace);
      return std::nullopt;
    }
    int value = 0;
    const auto [end, ec] = std::from_chars(item.data(), item.data() + item.size(), value);
    // from_chars stops at the first character it cannot use, so "3x" converts to 3 with characters
    // left over. Requiring the end of the item refuses it.
    const bool digits = end == item.data() + item.size();
    // A number too big for an int is known only by its error code, because value is then left
    // unchanged; one that fits is compared with the limit.
    if (ec == std::errc::result_out_of_range ||
        (ec == std::errc() && digits && value > kMaxCheckFace)) {
      error = at + Quoted(item) + " is more than " + std::to_string(kMaxCheckFace);
      return std::nullopt;
    }
    if (ec != std::errc() || !digits || item.front() == '+') {
      error = at + Quoted(item) + " is not a whole number";
      return std::nullopt;
    }
    die.Faces.push_back(value);
    // A comma at the end does not stop the loop: "1,2," leaves an empty third item, which is
    // reported as an error on the next turn.
    if (comma == std::string_view::npos) break;
    faces.remove_prefix(comma + 1);
  }
  return die;
}

std::optional<TDiceSet> ParseDiceSet(const std::vector<std::string>& texts, std::string& error) {
  const int count = static_cast<int>(texts.size());
  if (count < kMinCheckDice) {
    error = (count == 0 ? "no dice: a check needs " : "one die only: a check needs ") + DiceRange();
    return std::nullopt;
  }
  if (count > kMaxCheckDice) {
    error = std::to_string(count) + " dice: a check takes at most " + std::to_string(kMaxCheckDice);
    return std::nullopt;
  }
  TDiceSet set;
  long long faces = 0;
  for (int i = 0; i < count; ++i) {
    auto die = ParseDie(texts[i], i, error);
    if (!die) return std::nullopt;
    faces += static_cast<long long>(die->Faces.size());
    // The total is tested after each die, so reading stops at the die that passes the limit and
    // the message can name it.
    if (faces > kMaxCheckTotalFaces) {
      error = TooManyFacesInAll(faces) + " (die " + std::to_string(i + 1) + " passes it)";
      return std::nullopt;
    }
    set.Dice.push_back(std::move(*die));
  }
  return set;
}

std::optional<TDiceSet> ParseDiceLines(std::string_view text, std::string& error) {
  int errorLine = -1;
  return ParseDiceLines(text, error, errorLine);
}

std::optional<TDiceSet> ParseDiceLines(std::string_view text, std::string& error, int& errorLine) {
  errorLine = -1;
  std::vector<std::string> lines;
  std::vector<int> lineOf;  // the text's line of each die
  for (int number = 0; !text.empty(); ++number) {
    const auto end = text.find('\n');
    const std::string_view line = Trimmed(text.substr(0, end));
    if (!line.empty()) {
      lines.emplace_back(line);
      lineOf.push_back(number);
    }
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
  auto set = ParseDiceSet(lines, error);
  if (set) return set;
  if (static_cast<int>(lines.size()) > kMaxCheckDice) {
    // With dice counted from 0, this is the first one over the limit.
    errorLine = lineOf[kMaxCheckDice];
  } else if (static_cast<int>(lines.size()) >= kMinCheckDice) {
    // The dice are read in order and the first bad one stops the reading:
    // it is the first that ParseDie refuses on its own.
    // Past the total of faces, the die that passes it is at fault.
    long long faces = 0;
    // Parses again because ParseDiceSet returns a message but no index. The tests must match the
    // ones there, or the marked line and the message would disagree.
    for (std::size_t i = 0; i < lines.size(); ++i) {
      std::string ignored;
      const auto die = ParseDie(lines[i], static_cast<int>(i), ignored);
      if (die) faces += static_cast<long long>(die->Faces.size());
      if (!die || faces > kMaxCheckTotalFaces) {
        errorLine = lineOf[i];
        break;
      }
    }
  }
  return std::nullopt;
}

std::string FacesText(const std::vector<int>& faces) {
  std::string text;
  for (std::size_t i = 0; i < faces.size(); ++i) {
    if (i > 0) text += ',';
    text += std::to_string(faces[i]);
  }
  return text;
}

// Writes the form that ParseDie reads, so a die that came from it can be read back with the same
// name and faces.
std::string DieLine(const TDie& die) {
  return die.Name + ": " + FacesText(die.Faces);
}

std::string DiceSetLines(const TDiceSet& set) {
  std::string text;
  for (const TDie& die : set.Dice) text += DieLine(die) + "\n";
  return text;
}

// Returns the first problem found, or an empty string when the set is within the limits. The set's
// own limits come first, then each die in order.
std::string DiceSetProblem(const TDiceSet& set) {
  if (set.Count() < kMinCheckDice || set.Count() > kMaxCheckDice)
    return std::to_string(set.Count()) + " dice: a check needs " + DiceRange();
  long long faces = 0;
  for (const TDie& die : set.Dice) faces += static_cast<long long>(die.Faces.size());
  if (faces > kMaxCheckTotalFaces) return TooManyFacesInAll(faces);
  for (int i = 0; i < set.Count(); ++i) {
    const TDie& die = set.Dice[i];
    const std::string label = DieLabel(i, die.Name);
    if (die.Faces.empty()) return label + " has no faces";
    if (static_cast<int>(die.Faces.size()) > kMaxCheckFaces)
      return label + " has more than " + std::to_string(kMaxCheckFaces) + " faces";
    for (std::size_t f = 0; f < die.Faces.size(); ++f) {
      if (die.Faces[f] < 0 || die.Faces[f] > kMaxCheckFace)
        return label + ", face " + std::to_string(f + 1) + ": " + std::to_string(die.Faces[f]) +
               " is not a whole number from 0 to " + std::to_string(kMaxCheckFace);
    }
  }
  return {};
}

std::string GroupedNumber(std::uint64_t value) {
  const std::string digits = std::to_string(value);
  std::string grouped;
  for (std::size_t i = 0; i < digits.size(); ++i) {
    // A comma goes in wherever the digits still to come are a multiple of three: 1234567 has 6
    // left at index 1 and 3 left at index 4, giving "1,234,567". The test for i > 0 keeps 123 from
    // starting with a comma.
    if (i > 0 && (digits.size() - i) % 3 == 0) grouped += ',';
    grouped += digits[i];
  }
  return grouped;
}
