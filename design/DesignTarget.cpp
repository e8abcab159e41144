/*
 * Builds design targets, reads them from text, writes them as text and turns them into the lower
 * bounds a search works with. A matrix starts with every pair free; ParseMatrixText then narrows
 * Least and Most and sets MoreWins in place, taking each item apart with ReadName and ReadValue.
 * PairNeeds folds the three tables into one. They share the index x * Dice + y and must be sized
 * for Dice before a matrix is parsed, printed or folded.
 */
#include "DesignTarget.h"

#include "BeatRule.h"

#include <algorithm>
#include <cctype>
#include <cstdint>

TDesignTarget TDesignTarget::MakeCycle(int dice, int faces, int least) {
  TDesignTarget t;
  t.Dice = dice;
  t.Faces = faces;
  t.Kind = TDesignKind::Cycle;
  t.CycleLeast = least;
  return t;
}

TDesignTarget TDesignTarget::MakeMatrix(int dice, int faces) {
  TDesignTarget t;
  t.Dice = dice;
  t.Faces = faces;
  t.Kind = TDesignKind::Matrix;
  // The range 0 to faces * faces is the free one: Text leaves such a pair out and PairNeeds gives
  // it a need of 0.
  t.Least.assign(static_cast<std::size_t>(dice * dice), 0);
  t.Most.assign(static_cast<std::size_t>(dice * dice), faces * faces);
  t.MoreWins.assign(static_cast<std::size_t>(dice * dice), 0);
  return t;
}

bool TDesignTarget::NeedsTies() const {
  if (MaxValues > 0) return true;
  if (Kind != TDesignKind::Matrix) return false;
  // The diagonal stays at Pairs() as MakeMatrix leaves it, so it has no say here. The size test
  // allows an empty MoreWins.
  for (std::size_t k = 0; k < Most.size(); ++k)
    if (Most[k] < Pairs() || (k < MoreWins.size() && MoreWins[k])) return true;
  return false;
}

std::string TDesignTarget::DieName(int die) const {
  if (Kind == TDesignKind::Cycle) return "D" + std::to_string(die + 1);
  return std::string(1, static_cast<char>('A' + die));
}

std::string TDesignTarget::Text() const {
  const std::string of = "/" + std::to_string(Pairs());
  std::string text;
  if (Kind == TDesignKind::Cycle) {
    for (int d = 0; d < Dice; ++d) text += DieName(d) + ">";
    text += DieName(0);
    text += Maximize ? " strongest" : " each at least " + std::to_string(CycleLeast) + of;
  } else {
    for (int x = 0; x < Dice; ++x)
      for (int y = 0; y < Dice; ++y) {
        if (x == y) continue;
        const int lo = Least[x * Dice + y], hi = Most[x * Dice + y];
        const bool more = !MoreWins.empty() && MoreWins[x * Dice + y];
        if (lo == 0 && hi == Pairs() && !more) continue;
        if (!text.empty()) text += ", ";
        const std::string pair = DieName(x) + ">" + DieName(y);
        if (more) {
          // The bare pair stands for more wins than losses; bounds on the same pair follow as an
          // item of their own.
          text += pair;
          if (lo == 0 && hi == Pairs()) continue;
          text += ", ";
        }
        // Equality is tested first, so that a range of 36 to 36 out of 36 reads =36/36 and not
        // >=36/36.
        if (lo == hi)
          text += pair + "=" + std::to_string(lo) + of;
        else if (hi == Pairs())
          text += pair + ">=" + std::to_string(lo) + of;
        else if (lo == 0)
          text += pair + "<=" + std::to_string(hi) + of;
        else
          text +=
              pair + ">=" + std::to_string(lo) + of + ", " + pair + "<=" + std::to_string(hi) + of;
      }
    if (text.empty()) text = "any set";
  }
  if (MaxValues > 0) text += ", at most " + std::to_string(MaxValues) + " values";
  return text;
}

std::vector<int> PairNeeds(const TDesignTarget& target, int cycleLeast) {
  const int n = target.Dice;
  std::vector<int> need(static_cast<std::size_t>(n * n), 0);
  if (target.Kind == TDesignKind::Cycle) {
    // The last die's link wraps round to die 0: for 3 dice the slots 1, 5 and 6 are set.
    for (int d = 0; d < n; ++d) need[d * n + (d + 1) % n] = cycleLeast;
    return need;
  }
  for (int x = 0; x < n; ++x)
    for (int y = 0; y < n; ++y) {
      if (x == y) continue;
      // Without ties the wins of x over y and of y over x add up to Pairs(). With 6 faces, at most
      // 10 wins of B over C therefore means at least 26 of C over B.
      need[x * n + y] = std::max(target.Least[x * n + y], target.Pairs() - target.Most[y * n + x]);
      // More than half is 19 of 36, or 13 of 25, where the halving rounds down before 1 is added.
      if (!target.MoreWins.empty() && target.MoreWins[x * n + y])
        need[x * n + y] = std::max(need[x * n + y], target.Pairs() / 2 + 1);
    }
  return need;
}

int LeastCount(std::uint64_t num, std::uint64_t den, int pairs) {
  // Adding den - 1 rounds the division up: 2/3 of 25 is (50 + 2) / 3 = 17, while 2/3 of 36 stays
  // 24. den must not be zero.
  return static_cast<int>((num * static_cast<std::uint64_t>(pairs) + den - 1) / den);
}

namespace {

// The result is a view into the caller's text. The casts are needed because isspace is undefined
// for a negative char.
std::string_view Trim(std::string_view s) {
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
  return s;
}

// A die name at the front of `s`, consumed; -1 when there is none.
int ReadName(std::string_view& s, int dice) {
  s = Trim(s);
  // A D with a digit after it is the numbered form, a D alone the fourth letter. One digit is
  // read, so D12 leaves a 2 where the parser expects > or an operator, and the item is refused.
  if (s.size() >= 2 && (s[0] == 'D' || s[0] == 'd') &&
      std::isdigit(static_cast<unsigned char>(s[1]))) {
    const int k = s[1] - '0';
    s.remove_prefix(2);
    return k >= 1 && k <= dice ? k - 1 : -1;
  }
  if (!s.empty() && std::isalpha(static_cast<unsigned char>(s[0]))) {
    const int k = std::toupper(static_cast<unsigned char>(s[0])) - 'A';
    s.remove_prefix(1);
    return k < dice ? k : -1;
  }
  return -1;
}

// A count of `pairs` face pairs, or a share of them; `roundUp` for a least
// count. Exact targets must be whole counts.
std::optional<int> ReadValue(std::string_view s, int pairs, int round, std::string& error) {
  // round is 1 for a least count, -1 for a most count and 0 for an exact one.
  s = Trim(s);
  const bool share = s.find_first_of("/%.") != std::string_view::npos;
  if (!share) {
    // At most six digits keep stoi within int; signs and inner spaces are refused too.
    if (s.empty() || s.size() > 6 || !std::all_of(s.begin(), s.end(), [](char c) {
          return std::isdigit(static_cast<unsigned char>(c));
        })) {
      error = "\"" + std::string(s) + "\" is not a count of face pairs, a fraction or a percent";
      return std::nullopt;
    }
    const int v = std::stoi(std::string(s));
    if (v > pairs) {
      error = std::string(s) + " is more than the " + std::to_string(pairs) + " face pairs";
      return std::nullopt;
    }
    return v;
  }
  const auto f = ParseShare(s, error);
  if (!f) return std::nullopt;
  // 2/3 of 25 pairs is 50/3: as a least count it becomes 17, as a most count 16, and as an exact
  // one it is refused.
  const std::uint64_t scaled = f->Num * static_cast<std::uint64_t>(pairs);
  if (round == 0 && scaled % f->Den != 0) {
    error = std::string(s) + " is not a whole count of " + std::to_string(pairs) + " face pairs";
    return std::nullopt;
  }
  return static_cast<int>(round > 0 ? (scaled + f->Den - 1) / f->Den : scaled / f->Den);
}

}  // namespace

// Writes into target as it goes, so after a failure the items before the bad one have already
// taken effect. MoreWins has to be sized like Least and Most.
bool ParseMatrixText(std::string_view text, TDesignTarget& target, std::string& error) {
  const int n = target.Dice, pairs = target.Pairs();
  bool any = false;
  while (true) {
    const auto comma = text.find(',');
    std::string_view item = Trim(text.substr(0, comma));
    // The steps below eat item from the front, so the messages quote this copy.
    const std::string shown(item);
    if (!item.empty()) {
      any = true;
      const int x = ReadName(item, n);
      item = Trim(item);
      if (x < 0 || item.empty() || item[0] != '>') {
        error = "\"" + shown + "\" is not a pair such as A>B>=24 (dice A to " +
                std::string(1, static_cast<char>('A' + n - 1)) + " or D1 to D" + std::to_string(n) +
                ")";
        return false;
      }
      item.remove_prefix(1);
      const int y = ReadName(item, n);
      if (y < 0 || y == x) {
        error = "\"" + shown + "\" does not name two different dice of the " + std::to_string(n);
        return false;
      }
      item = Trim(item);
      int& lo = target.Least[x * n + y];
      int& hi = target.Most[x * n + y];
      if (item.empty()) {
        target.MoreWins[x * n + y] = 1;
      } else {
        int round = 0;
        if (item.substr(0, 2) == ">=") {
          round = 1;
          item.remove_prefix(2);
        } else if (item.substr(0, 2) == "<=") {
          round = -1;
          item.remove_prefix(2);
        } else if (item[0] == '=') {
          item.remove_prefix(1);
        } else {
          error = "\"" + shown + "\" needs >=, = or <= and a value";
          return false;
        }
        const auto v = ReadValue(item, pairs, round, error);
        if (!v) {
          error = "\"" + shown + "\": " + error;
          return false;
        }
        // Repeated items tighten a pair: >=20 and then >=24 leaves 24. An = has round 0 and moves
        // both ends.
        if (round >= 0) lo = std::max(lo, *v);
        if (round <= 0) hi = std::min(hi, *v);
      }
    }
    if (comma == std::string_view::npos) break;
    text.remove_prefix(comma + 1);
  }
  if (!any) {
    error = "the matrix names no pair; write targets such as A>B>=24, A>C=20";
    return false;
  }
  return true;
}
