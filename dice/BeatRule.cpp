/*
 * Decides from counts of winning, tied and losing face pairs whether one die beats another, and
 * turns such rules into text and back. ParseBeatRule picks the rule and leaves a share to
 * ParseShare, which reduces it to a fraction. Beats tests counts against the rule, and
 * WinThreshold restates that test as one least count of wins where the losses do not matter.
 * Products of counts are formed in 128 bits so that they cannot wrap before the comparison. The
 * percent rule goes through single precision instead, with the same rounding as WinProbOfCount.
 */
#include "BeatRule.h"

#include "DiceParams.h"

#include <charconv>
#include <numeric>

namespace {

__extension__ typedef unsigned __int128 u128;  // exact products of 64-bit counts

// Digits only, at most 18 of them, so that the value fits with room to spare.
std::optional<std::uint64_t> ReadDigits(std::string_view text) {
  if (text.empty() || text.size() > 18) return std::nullopt;
  std::uint64_t value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

}  // namespace

TFraction Reduced(std::uint64_t num, std::uint64_t den) {
  const std::uint64_t g = std::gcd(num, den);
  // std::gcd is 0 only when both arguments are 0; 0/5 has gcd 5 and becomes 0/1 below.
  if (g == 0) return {0, 1};
  return {num / g, den / g};
}

std::string FractionText(const TFraction& f) {
  return std::to_string(f.Num) + "/" + std::to_string(f.Den);
}

std::string DecimalText(std::uint64_t num, std::uint64_t den, int places) {
  u128 scale = 1;
  // With up to 18 places the doubled product below fits in 128 bits for any 64-bit num. For 1/8
  // with 2 places it is (200 + 8) / 16 = 13, giving "0.13".
  for (int k = 0; k < places; ++k) scale *= 10;
  // Round half up on the exact quotient: floor((num * scale * 2 + den) / (2 * den)).
  const u128 scaled = (static_cast<u128>(num) * scale * 2 + den) / (static_cast<u128>(den) * 2);
  const auto whole = static_cast<std::uint64_t>(scaled / scale);
  std::string text = std::to_string(whole);
  if (places > 0) {
    std::string frac = std::to_string(static_cast<std::uint64_t>(scaled % scale));
    // The remainder loses its leading zeros as a number, so they are put back: 1/20 with 2 places
    // leaves 5, written "05".
    text += "." + std::string(places - frac.size(), '0') + frac;
  }
  return text;
}

bool TBeatRule::Beats(std::uint64_t wins, std::uint64_t ties, std::uint64_t losses) const {
  const std::uint64_t pairs = wins + ties + losses;
  switch (Kind) {
    case TBeatRuleKind::MoreWins:
      return wins > losses;
    case TBeatRuleKind::OverHalf:
      return static_cast<u128>(wins) * 2 > pairs;
    case TBeatRuleKind::AtLeast:
      // Cross-multiplied to avoid division: for 7/12 and 36 pairs, 21 wins pass because 21 * 12 =
      // 252 = 7 * 36.
      return static_cast<u128>(wins) * Least.Den >= static_cast<u128>(Least.Num) * pairs;
    case TBeatRuleKind::MinProb:
      if (pairs == 0) return false;
      // The :: is needed because the member Beats hides the free function that compares a float
      // with the share.
      return ::Beats(static_cast<float>(static_cast<double>(wins) / static_cast<double>(pairs)),
                     MinProb);
  }
  return false;
}

std::optional<std::uint64_t> TBeatRule::WinThreshold(std::uint64_t pairs) const {
  switch (Kind) {
    case TBeatRuleKind::MoreWins:
      return std::nullopt;
    case TBeatRuleKind::OverHalf:
      // Holds for odd and even counts: 36 pairs need 19 wins, 35 need 18.
      return pairs / 2 + 1;
    case TBeatRuleKind::AtLeast: {
      // The least w with w * Den >= Num * pairs: ceil(Num * pairs / Den).
      const u128 need = static_cast<u128>(Least.Num) * pairs;
      // Adding Den - 1 rounds the division up: 7/12 of 36 gives (252 + 11) / 12 = 21.
      return static_cast<std::uint64_t>((need + Least.Den - 1) / Least.Den);
    }
    case TBeatRuleKind::MinProb: {
      // Rounding to single precision is monotonic, so the first count that beats is the threshold.
      std::uint64_t w = 0;
      while (w <= pairs && !Beats(w, 0, pairs - w)) ++w;
      // The loop tests w <= pairs first, so pairs - w cannot wrap, and w ends at pairs + 1 when no
      // count beats.
      return w;
    }
  }
  return std::nullopt;
}

std::string TBeatRule::Name() const {
  switch (Kind) {
    case TBeatRuleKind::MoreWins:
      return "more-wins";
    case TBeatRuleKind::OverHalf:
      return "over-half";
    case TBeatRuleKind::AtLeast:
      return "at-least:" + FractionText(Least);
    case TBeatRuleKind::MinProb:
      // Adding 0.5 before truncation restores the whole percent: 0.29 * 100.0 falls just below 29
      // in double.
      return "min-prob:" + std::to_string(static_cast<int>(MinProb * 100.0 + 0.5));
  }
  return {};
}

std::optional<TFraction> ParseShare(std::string_view text, std::string& error) {
  const std::string shown(text);
  if (const auto slash = text.find('/'); slash != std::string_view::npos) {
    const auto num = ReadDigits(text.substr(0, slash));
    const auto den = ReadDigits(text.substr(slash + 1));
    if (!num || !den || *den == 0) {
      error = "\"" + shown + "\" is not a fraction such as 7/12";
      return std::nullopt;
    }
    if (*num > *den) {
      error = "\"" + shown + "\" is more than 1";
      return std::nullopt;
    }
    return Reduced(*num, *den);
  }
  // Only the percent form drops the sign; "7/12%" has already failed above, since "12%" is not all
  // digits.
  if (!text.empty() && text.back() == '%') text.remove_suffix(1);
  // A percent with at most 6 decimal places: digits, optionally a point and digits.
  const auto point = text.find('.');
  const std::string_view whole = text.substr(0, point);
  const std::string_view frac =
      point == std::string_view::npos ? std::string_view() : text.substr(point + 1);
  const auto w = ReadDigits(whole);
  // An absent fraction counts as 0; the check below still rejects "58.", where a point has no
  // digits behind it.
  const auto f = frac.empty() ? std::optional<std::uint64_t>(0) : ReadDigits(frac);
  if (!w || !f || frac.size() > 6 || (point != std::string_view::npos && frac.empty())) {
    error = "\"" + shown + "\" is not a percent such as 58.5 or a fraction such as 7/12";
    return std::nullopt;
  }
  std::uint64_t scale = 100;
  for (std::size_t k = 0; k < frac.size(); ++k) scale *= 10;
  std::uint64_t fracScale = 1;
  for (std::size_t k = 0; k < frac.size(); ++k) fracScale *= 10;
  // Checked before the multiplication below, which therefore stays at or under 100 * 1000000.
  if (*w > 100 || (*w == 100 && *f != 0)) {
    error = "\"" + shown + "\" is more than 100 %";
    return std::nullopt;
  }
  // For "58.5", scale is 1000 and fracScale 10, so 585/1000 reduces to 117/200.
  return Reduced(*w * fracScale + *f, scale);
}

std::optional<TBeatRule> ParseBeatRule(std::string_view text, std::string& error) {
  TBeatRule rule;
  if (text == "more-wins") {
    rule.Kind = TBeatRuleKind::MoreWins;
    return rule;
  }
  if (text == "over-half") {
    rule.Kind = TBeatRuleKind::OverHalf;
    return rule;
  }
  constexpr std::string_view kAtLeast = "at-least:";
  if (text.substr(0, kAtLeast.size()) == kAtLeast) {
    const auto share = ParseShare(text.substr(kAtLeast.size()), error);
    if (!share) return std::nullopt;
    rule.Kind = TBeatRuleKind::AtLeast;
    rule.Least = *share;
    return rule;
  }
  constexpr std::string_view kMinProb = "min-prob:";
  if (text.substr(0, kMinProb.size()) == kMinProb) {
    const auto percent = ReadDigits(text.substr(kMinProb.size()));
    if (!percent || *percent > 100) {
      error = "min-prob needs a whole percent from 0 to 100, not \"" +
              std::string(text.substr(kMinProb.size())) + "\"";
      return std::nullopt;
    }
    rule.Kind = TBeatRuleKind::MinProb;
    // As the percent field is read: the division in extended precision.
    rule.MinProb = static_cast<double>(static_cast<long double>(*percent) / 100.0L);
    return rule;
  }
  error = "unknown rule \"" + std::string(text) +
          "\": use more-wins, over-half, at-least:P (a percent or a fraction) or min-prob:N";
  return std::nullopt;
}
