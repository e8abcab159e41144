// Exact unsigned 128-bit counts: decimal text, checked products and binomials,
// and shares of two counts as fractions and decimals.
#pragma once

#include <optional>
#include <string>

__extension__ typedef unsigned __int128 TU128;
__extension__ typedef __int128 TI128;

inline constexpr TU128 kU128Max = ~TU128{0};

// The decimal digits of `value`, no separators.
std::string U128Text(TU128 value);

// Reads decimal digits only; nothing when the text is empty, holds anything
// else or the value passes 128 bits.
std::optional<TU128> ParseU128(const std::string& text);

// a * b, or nothing when the product passes 128 bits.
std::optional<TU128> CheckedMul(TU128 a, TU128 b);

// n choose k, or nothing when it passes 128 bits. Each step multiplies by the
// next factor after dividing out what it shares with the divisor, so no
// intermediate value is larger than the result.
std::optional<TU128> Binomial(TU128 n, unsigned k);

TU128 Gcd(TU128 a, TU128 b);

// num / den (den > 0) rounded half up to `significant` significant digits, as
// a plain decimal: "0.00136519", "1.5", "0". Exact.
std::string ShareDecimal(TU128 num, TU128 den, int significant);
