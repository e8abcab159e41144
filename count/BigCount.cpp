#include "BigCount.h"

TBig BigOf(TU128 value) {
  TBig high = static_cast<unsigned long>(static_cast<std::uint64_t>(value >> 64));
  TBig low = static_cast<unsigned long>(static_cast<std::uint64_t>(value));
  return (high << 64) + low;
}

std::optional<TU128> U128Of(const TBig& value) {
  if (value < 0 || mpz_sizeinbase(value.get_mpz_t(), 2) > 128) return std::nullopt;
  const TBig high = value >> 64;
  const TBig low = value - (high << 64);
  return (static_cast<TU128>(high.get_ui()) << 64) | low.get_ui();
}

std::string BigShareDecimal(const TBig& num, const TBig& den, int significant) {
  if (num == 0 || den == 0) return "0";
  // Scale by a power of ten that leaves `significant` digits (or more) in
  // the quotient, round it half up, and put the point back.
  const long digitsNum = static_cast<long>(mpz_sizeinbase(num.get_mpz_t(), 10));
  const long digitsDen = static_cast<long>(mpz_sizeinbase(den.get_mpz_t(), 10));
  long shift = std::max(0L, significant + 1 - (digitsNum - digitsDen));
  for (;;) {
    TBig scale;
    mpz_ui_pow_ui(scale.get_mpz_t(), 10, static_cast<unsigned long>(shift));
    TBig q = num * scale / den;
    const long digits = static_cast<long>(q.get_str().size());
    if (digits < significant + 1) {
      ++shift;
      continue;
    }
    // Drop the digits past `significant`, rounding half up on the exact rest.
    const long drop = digits - significant;
    TBig unit;
    mpz_ui_pow_ui(unit.get_mpz_t(), 10, static_cast<unsigned long>(drop));
    TBig kept = q / unit;
    if (2 * (num * scale - kept * unit * den) >= unit * den) kept += 1;
    std::string text = kept.get_str();
    // kept * 10^(drop - shift) is the value; write it as a plain decimal.
    long point = static_cast<long>(text.size()) + drop - shift;
    if (point <= 0) {
      text = "0." + std::string(static_cast<std::size_t>(-point), '0') + text;
    } else if (point >= static_cast<long>(text.size())) {
      text += std::string(static_cast<std::size_t>(point - static_cast<long>(text.size())), '0');
    } else {
      text.insert(static_cast<std::size_t>(point), ".");
    }
    if (text.find('.') != std::string::npos) {
      while (text.back() == '0') text.pop_back();
      if (text.back() == '.') text.pop_back();
    }
    return text;
  }
}
