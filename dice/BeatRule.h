// The rules for "A beats B", decided on the counts of face pairs: how many
// pairs A wins, ties and loses against B. Every rule but the search's own
// percent rule is exact integer arithmetic.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

enum class TBeatRuleKind : std::uint8_t {
  MinProb,   // the search's rule: the single-precision win probability reaches a percent
  MoreWins,  // wins > losses; ties count for neither
  OverHalf,  // wins > half of all pairs
  AtLeast,   // wins / pairs >= Num / Den
};

// A fraction in lowest terms with a positive denominator.
struct TFraction {
  std::uint64_t Num = 0;
  std::uint64_t Den = 1;
  friend bool operator==(const TFraction&, const TFraction&) = default;
};

// num / den in lowest terms; den must not be 0.
TFraction Reduced(std::uint64_t num, std::uint64_t den);
// "7/12"; a whole number as "1/1" and "0/1", so that a reader sees the pair count.
std::string FractionText(const TFraction& f);
// num / den as a decimal with `places` places, rounded half up, exactly.
std::string DecimalText(std::uint64_t num, std::uint64_t den, int places);

struct TBeatRule {
  TBeatRuleKind Kind = TBeatRuleKind::MoreWins;
  double MinProb = 0.0;  // MinProb: the share, 0.66 for 66 %
  TFraction Least;       // AtLeast: the least winning share, 0/1 to 1/1

  // wins + ties + losses is the number of face pairs (both face counts multiplied).
  bool Beats(std::uint64_t wins, std::uint64_t ties, std::uint64_t losses) const;

  // For the rules that look at the wins alone: the least winning count out of
  // `pairs` that beats (pairs + 1 when none does). MoreWins looks at the losses
  // too and has none.
  std::optional<std::uint64_t> WinThreshold(std::uint64_t pairs) const;

  // The rule as it is written on the command line: "more-wins", "over-half",
  // "at-least:7/12", "min-prob:66".
  std::string Name() const;
};

// Reads a rule as written on the command line: "more-wins", "over-half",
// "at-least:P" with P a percent ("58.5", "58.5%") or a fraction ("7/12"), and
// "min-prob:N" with N a whole percent 0 to 100. On failure returns nothing and
// sets `error` to a message that names what is wrong.
std::optional<TBeatRule> ParseBeatRule(std::string_view text, std::string& error);

// Reads a share written as a percent ("58.5", "58.5%", 0 to 100) or as a
// fraction ("7/12", at most 1). Used by the at-least rule and by design targets.
std::optional<TFraction> ParseShare(std::string_view text, std::string& error);
