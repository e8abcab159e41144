#include "U128.h"

#include <algorithm>

std::string U128Text(TU128 value) {
  if (value == 0) return "0";
  std::string digits;
  while (value != 0) {
    digits.push_back(static_cast<char>('0' + static_cast<int>(value % 10)));
    value /= 10;
  }
  std::reverse(digits.begin(), digits.end());
  return digits;
}

std::optional<TU128> ParseU128(const std::string& text) {
  if (text.empty()) return std::nullopt;
  TU128 value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    const auto digit = static_cast<TU128>(c - '0');
    if (value > (kU128Max - digit) / 10) return std::nullopt;
    value = value * 10 + digit;
  }
  return value;
}

std::optional<TU128> CheckedMul(TU128 a, TU128 b) {
  TU128 product = 0;
  if (__builtin_mul_overflow(a, b, &product)) return std::nullopt;
  return product;
}

TU128 Gcd(TU128 a, TU128 b) {
  while (b != 0) {
    const TU128 r = a % b;
    a = b;
    b = r;
  }
  return a;
}

std::optional<TU128> Binomial(TU128 n, unsigned k) {
  if (k > n) return TU128{0};
  if (k > n - k) k = static_cast<unsigned>(n - k);
  TU128 c = 1;
  for (unsigned j = 1; j <= k; ++j) {
    // c = C(n, j - 1); C(n, j) = c * (n - j + 1) / j, and j / g divides n - j + 1.
    const TU128 g = Gcd(c, j);
    const auto next = CheckedMul(c / g, (n - j + 1) / (j / g));
    if (!next) return std::nullopt;
    c = *next;
  }
  return c;
}

std::string ShareDecimal(TU128 num, TU128 den, int significant) {
  if (num == 0 || den == 0) return "0";
  // Digits of the quotient by long division until `significant` digits after
  // the leading zeros are out, then half up on the remainder.
  const TU128 whole = num / den;
  TU128 rem = num % den;
  std::string digits = U128Text(whole);
  int sig = whole == 0 ? 0 : static_cast<int>(digits.size());
  std::size_t fracDigits = 0;
  while (sig < significant && rem != 0) {
    TU128 digit = 0;
    if (rem <= kU128Max / 10) {
      digit = rem * 10 / den;
      rem = rem * 10 % den;
    } else {
      // rem * 10 would pass 128 bits (den above 2^124): ten additions of
      // rem, each reduced modulo den.
      TU128 r = 0;
      for (int step = 0; step < 10; ++step) {
        if (r >= den - rem) {
          r -= den - rem;
          ++digit;
        } else {
          r += rem;
        }
      }
      rem = r;
    }
    digits.push_back(static_cast<char>('0' + static_cast<int>(digit)));
    ++fracDigits;
    if (sig > 0 || digit != 0) ++sig;
  }
  if (rem != 0 && rem >= den - rem) {  // the rest is at least half of den
    int i = static_cast<int>(digits.size()) - 1;
    while (i >= 0 && digits[i] == '9') digits[i--] = '0';
    if (i < 0)
      digits.insert(digits.begin(), '1');
    else
      ++digits[i];
  }
  const std::size_t intLen = digits.size() - fracDigits;
  std::string text = digits.substr(0, intLen);
  std::string frac = digits.substr(intLen);
  while (!frac.empty() && frac.back() == '0') frac.pop_back();
  if (!frac.empty()) text += "." + frac;
  return text;
}
