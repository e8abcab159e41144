/*
 * Builds tournaments as an n by n matrix of bytes, either from the squares modulo a prime or from
 * lines of indices, and writes them back as such lines. Both builders start from an undecided
 * matrix and fill it through SetBeats; a refusal is an empty optional with the reason in `error`.
 * PaleySpec only reads the number and leaves the checks on it to PaleyTournament. ParseTournament
 * works in two passes, first collecting what each line claims, then settling every pair.
 */
#include "TTournament.h"

#include <charconv>

// A zero cell means "does not beat", so an undecided pair reads false in both directions; the
// matrix alone cannot tell undecided from lost.
TTournament::TTournament(int n) : N(n), Wins(static_cast<std::size_t>(n) * n, 0) {}

void TTournament::SetBeats(int a, int b) {
  // Both cells are written, so a later call with the dice exchanged reverses the pair instead of
  // leaving two winners. The indices are not checked.
  Wins[static_cast<std::size_t>(a) * N + b] = 1;
  Wins[static_cast<std::size_t>(b) * N + a] = 0;
}

std::vector<int> TTournament::Beaten(int a) const {
  std::vector<int> beaten;
  for (int b = 0; b < N; ++b)
    if (Beats(a, b)) beaten.push_back(b);
  return beaten;
}

std::string TTournament::Lines() const {
  std::string text;
  for (int a = 0; a < N; ++a) {
    const std::vector<int> beaten = Beaten(a);
    // Without the mark, a last die that beats nobody would be an empty line, which ParseTournament
    // drops as trailing, losing a die.
    if (beaten.empty()) text += '-';
    for (std::size_t i = 0; i < beaten.size(); ++i) {
      if (i > 0) text += ' ';
      text += std::to_string(beaten[i]);
    }
    text += '\n';
  }
  return text;
}

bool IsPaleyPrime(int p) {
  // The remainder test also drops the even numbers, so trial division needs odd divisors only: 15
  // passes it and falls to 3.
  if (p < 3 || p % 4 != 3) return false;
  for (int d = 3; d * d <= p; d += 2)
    if (p % d == 0) return false;
  return true;
}

std::optional<TTournament> PaleyTournament(int p, std::string& error) {
  if (!IsPaleyPrime(p)) {
    error = "paley:" + std::to_string(p) + ": P must be a prime = 3 mod 4 (7, 11, 19, 23, ...)";
    return std::nullopt;
  }
  if (p > kMaxTournamentDice) {
    error =
        "paley:" + std::to_string(p) + ": at most " + std::to_string(kMaxTournamentDice) + " dice";
    return std::nullopt;
  }
  std::vector<std::uint8_t> square(static_cast<std::size_t>(p), 0);
  // For p = 7 the products leave 1, 4, 2, 2, 4, 1, so the squares are 1, 2 and 4, and die 0 beats
  // 3, 5 and 6. As -1 is no square when p = 3 mod 4, exactly one of a - b and b - a is marked, and
  // the loops below decide each pair once.
  for (long long x = 1; x < p; ++x) square[static_cast<std::size_t>(x * x % p)] = 1;
  TTournament t(p);
  for (int a = 0; a < p; ++a)
    for (int b = 0; b < p; ++b)
      if (a != b && square[static_cast<std::size_t>(((a - b) % p + p) % p)]) t.SetBeats(a, b);
  t.Name = "paley:" + std::to_string(p);
  return t;
}

int PaleyPrimeForPlayers(int m) {
  switch (m) {
    case 3:
      return 7;
    case 4:
      return 19;
    case 5:
      return 67;
    case 6:
      return 331;
    case 7:
      return 1163;
    default:
      return 0;
  }
}

bool IsPaleySpec(std::string_view spec) {
  return spec.starts_with("paley:");
}

std::optional<TTournament> PaleySpec(std::string_view spec, std::string& error) {
  // Drops "paley:", so IsPaleySpec must hold first; substr throws on a spec shorter than 6
  // characters.
  const std::string_view digits = spec.substr(6);
  int p = 0;
  const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), p);
  // The end must be reached too, or "7x" would pass as 7. A negative number parses and is refused
  // by IsPaleyPrime.
  if (digits.empty() || ec != std::errc() || end != digits.data() + digits.size()) {
    error = std::string(spec) + ": P must be a prime = 3 mod 4 (7, 11, 19, 23, ...)";
    return std::nullopt;
  }
  return PaleyTournament(p, error);
}

namespace {

// The lines are views into `text`, which must outlive them. A final newline adds no empty line.
std::vector<std::string_view> SplitLines(std::string_view text) {
  std::vector<std::string_view> lines;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.push_back(line);
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
  return lines;
}

bool IsBlank(char c) {
  return c == ' ' || c == '\t' || c == ',';
}

}  // namespace

std::optional<TTournament> ParseTournament(std::string_view text, std::string& error,
                                           int& errorLine) {
  errorLine = -1;
  std::vector<std::string_view> lines = SplitLines(text);
  // Trailing blank lines end the file; a blank line inside it is a die that
  // beats nobody only when written "-".
  while (!lines.empty() && lines.back().find_first_not_of(" \t") == std::string_view::npos)
    lines.pop_back();
  const int n = static_cast<int>(lines.size());
  if (n < 2) {
    error = "a tournament needs 2 dice or more, one line each";
    return std::nullopt;
  }
  if (n > kMaxTournamentDice) {
    error = std::to_string(n) + " lines: a tournament takes at most " +
            std::to_string(kMaxTournamentDice) + " dice";
    // The 0-based index of the first line too many.
    errorLine = kMaxTournamentDice;
    return std::nullopt;
  }
  // said[a * n + b]: line a says a beats b.
  std::vector<std::uint8_t> said(static_cast<std::size_t>(n) * n, 0);
  for (int a = 0; a < n; ++a) {
    std::string_view line = lines[static_cast<std::size_t>(a)];
    const auto fail = [&](const std::string& why) {
      error = "line " + std::to_string(a + 1) + ": " + why;
      errorLine = a;
      return std::nullopt;
    };
    std::size_t i = 0;
    // A line may hold "-" or indices, not both; repeats of either do no harm.
    bool none = false, any = false;
    while (i < line.size()) {
      if (IsBlank(line[i])) {
        ++i;
        continue;
      }
      std::size_t j = i;
      while (j < line.size() && !IsBlank(line[j])) ++j;
      const std::string_view word = line.substr(i, j - i);
      i = j;
      if (word == "-") {
        none = true;
        continue;
      }
      int b = 0;
      const auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), b);
      if (ec != std::errc() || end != word.data() + word.size())
        return fail("\"" + std::string(word) + "\" is not a die's index");
      if (b < 0 || b >= n)
        return fail("die " + std::to_string(b) + " is out of range: the indices run 0 to " +
                    std::to_string(n - 1));
      if (b == a) return fail("die " + std::to_string(a) + " cannot beat itself");
      said[static_cast<std::size_t>(a) * n + b] = 1;
      any = true;
    }
    if (none && any) return fail("\"-\" (beats no die) with indices");
  }
  // Conflicts and gaps show only once all lines are read. For the lines "1", "2", "0" each pair
  // has one claim, giving a cycle of three dice.
  TTournament t(n);
  for (int a = 0; a < n; ++a)
    for (int b = a + 1; b < n; ++b) {
      const bool ab = said[static_cast<std::size_t>(a) * n + b] != 0;
      const bool ba = said[static_cast<std::size_t>(b) * n + a] != 0;
      if (ab && ba) {
        error = "line " + std::to_string(b + 1) + ": die " + std::to_string(b) + " beats " +
                std::to_string(a) + ", and line " + std::to_string(a + 1) + " says " +
                std::to_string(a) + " beats " + std::to_string(b);
        // Since b > a, this is the later of the two lines that contradict each other.
        errorLine = b;
        return std::nullopt;
      }
      if (!ab && !ba) {
        error = "dice " + std::to_string(a) + " and " + std::to_string(b) +
                ": neither line says which beats the other";
        errorLine = a;
        return std::nullopt;
      }
      if (ab)
        t.SetBeats(a, b);
      else
        t.SetBeats(b, a);
    }
  // Name is still empty here; PaleyTournament sets its own.
  return t;
}
