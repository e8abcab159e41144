/*
 * Lists the selections of r values from 1 to n one at a time, in the order that a type code picks,
 * and counts them. Setup limits r and n, stores a state one step before the first selection and
 * works out Total; each GetNext then moves on by one selection. Selected is both the result and
 * the position from which the next step starts, so it must not be altered between calls. Setup
 * throws when the count does not fit a signed 64-bit integer.
 */
#include "UcomboV2.h"

#include <cmath>
#include <cstring>
#include <limits>
#include <numeric>
#include <stdexcept>
#include <string>

namespace {

constexpr long double kTwoTo63 = 9223372036854775808.0L;

bool IsCombinationType(std::uint8_t t) {
  return t == Combos || t == CombosRev || t == ColexCombos || t == ColexCombosRev;
}
bool IsRepetitionType(std::uint8_t t) {
  return t >= RepPerms && t <= RepCombosRev;
}

// Exact binomial coefficient C(m, k), false when it does not fit int64.
bool ExactBinomial(std::uint64_t m, std::uint64_t k, std::int64_t& out) {
  if (k > m) {
    out = 0;
    return true;
  }
  if (k > m - k) k = m - k;
  std::uint64_t c = 1;  // C(m - k + i, i) after step i
  for (std::uint64_t i = 1; i <= k; ++i) {
    // c * (m - k + i) is divisible by i; divide first where the factors allow.
    const std::uint64_t g = std::gcd(c, i);
    // i / g shares no factor with c / g, so it divides m - k + i exactly. For C(5, 2), step 1
    // gives 4; in step 2 g is 2, f is 5 and c becomes 4 / 2 * 5 = 10. The values of c grow with i,
    // so an overflow in a step means that the result overflows too.
    const std::uint64_t f = (m - k + i) / (i / g);
    std::uint64_t next = 0;
    if (__builtin_mul_overflow(c / g, f, &next)) return false;
    c = next;
  }
  if (c > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) return false;
  out = static_cast<std::int64_t>(c);
  return true;
}

bool ExactProduct(std::uint64_t from, std::uint64_t to, std::int64_t& out) {
  std::uint64_t p = 1;
  for (std::uint64_t v = from; v <= to; ++v)
    if (__builtin_mul_overflow(p, v, &p)) return false;
  if (p > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) return false;
  out = static_cast<std::int64_t>(p);
  return true;
}

bool ExactPower(std::uint64_t n, int r, std::int64_t& out) {
  std::uint64_t p = 1;
  for (int i = 0; i < r; ++i)
    if (__builtin_mul_overflow(p, n, &p)) return false;
  if (p > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) return false;
  out = static_cast<std::int64_t>(p);
  return true;
}

// The conversion to the signed 64-bit Total: truncation toward zero of v + 0.5.
std::int64_t ToTotal(long double v) {
  const long double t = v + 0.5L;
  // Tested before the cast, which is undefined for a value out of range; the negated form refuses
  // a NaN too.
  if (!(t < kTwoTo63)) throw std::overflow_error("selection count does not fit a 64-bit integer");
  return static_cast<std::int64_t>(t);
}

}  // namespace

const char* ComboTypeName(std::uint8_t type) {
  static const char* const kNames[kComboTypeCount] = {
      "Combos",   "Perms",     "CombosRev",   "PermsRev",  "ColexCombos", "ColexCombosRev",
      "RepPerms", "RepPerms2", "RepPermsRev", "RepCombos", "RepCombos2",  "RepCombosRev"};
  return type < kComboTypeCount ? kNames[type] : nullptr;
}

std::int64_t ComboFactorial(int r) {
  static const std::int64_t kTable[21] = {1,
                                          1,
                                          2,
                                          6,
                                          24,
                                          120,
                                          720,
                                          5040,
                                          40320,
                                          362880,
                                          3628800,
                                          39916800,
                                          479001600,
                                          6227020800LL,
                                          87178291200LL,
                                          1307674368000LL,
                                          20922789888000LL,
                                          355687428096000LL,
                                          6402373705728000LL,
                                          121645100408832000LL,
                                          2432902008176640000LL};
  // 20! is the largest factorial that fits. Setup does not get here with a larger r: the count is
  // then at least 21!, and its exact check throws first.
  return (r >= 2 && r <= 20) ? kTable[r] : 1;
}

long double ComboBinomial(int r, int m) {
  if (r >= m) return 1.0L;
  const int k = (m >= 2 * r) ? r : m - r;
  long double c = 1.0L;
  long long d = m;
  for (int i = 1; i <= k; ++i) {
    long long f;
    if (d % i == 0) {
      f = d / i;
    } else {
      // c may hold a fraction until the multiplication: in the last step of C(13, 4), c is 286 and
      // d is 10, so c goes to 71.5 and then to 715.
      c = c / i;
      f = d;
    }
    c = c * f;
    --d;
  }
  return c;
}

long double ComboPower(int r, int n) {
  const long double x = r * std::log(static_cast<long double>(n));
  if (x > 62.999999999L) return 1.0L;
  return std::exp(x);
}

// Input out of range is adjusted, not refused: a zero becomes 1, and r is cut to n unless values
// may repeat. SelSize and ValueRange can therefore differ from the arguments.
void TComboSet::Setup(std::uint16_t r, std::uint16_t n, std::uint8_t type) {
  // 1, 2: limits.
  if (n == 0)
    n = 1;
  else if (n > kMaxSel && !IsCombinationType(type))
    n = kMaxSel;
  ValueRange = n;
  if (r == 0)
    r = 1;
  else if (!IsRepetitionType(type) && r > n)
    r = n;
  if (r > kMaxSel) r = kMaxSel;
  SelSize = r;
  ComboType = type;
  Finished = false;

  // 4, 5: the primed state, one step before the first selection.
  std::memset(Used, 0, sizeof Used);
  // The steps rely on zeros around positions 1 to r: S[0] ends the walks toward the front and S[r
  // + 1] the one in NextColexCombos, also after an earlier setup with a larger r.
  std::memset(Selected, 0, sizeof Selected);
  std::int32_t* const S = Selected;
  const int nn = n;
  const int rr = r;
  switch (type) {
    case Perms:
      // For r = 3, n = 5 this is 0 5 4, the largest tail behind a 0, just before 1 2 3. Used marks
      // the values in place, the 0 included.
      S[1] = 0;
      for (int k = 2; k <= rr; ++k) S[k] = nn - k + 2;
      Used[0] = 1;
      for (int v = nn - rr + 2; v <= nn; ++v) Used[v] = 1;
      break;
    case CombosRev:
      // For r = 3, n = 5 this is 3 4 6, which the first step lowers to 3 4 5.
      for (int k = 1; k < rr; ++k) S[k] = nn - rr + k;
      S[rr] = nn + 1;
      break;
    case PermsRev:
      for (int k = 1; k < rr; ++k) S[k] = nn - k + 1;
      S[rr] = nn + 1;
      for (int v = nn - rr + 2; v <= nn; ++v) Used[v] = 1;
      break;
    case ColexCombos:
      // For r = 3 this is 0 1 2: the first step resets the front to 1 2 and raises the last place
      // to 3.
      for (int k = 1; k <= rr; ++k) S[k] = k - 1;
      break;
    case ColexCombosRev:
      for (int k = 1; k < rr; ++k) S[k] = k;
      S[rr] = nn + 1;
      break;
    case RepPerms:
    case RepPerms2:
    case RepCombos:
    case RepCombos2:
      for (int k = 1; k < rr; ++k) S[k] = 1;
      S[rr] = 0;
      break;
    case RepPermsRev:
    case RepCombosRev:
      for (int k = 1; k < rr; ++k) S[k] = nn;
      S[rr] = nn + 1;
      break;
    default:  // Combos and the codes that list nothing
      for (int k = 1; k < rr; ++k) S[k] = k;
      S[rr] = rr - 1;
      break;
  }

  // 6: the count. The true count is checked exactly first, so that a count
  // that would wrap, or that the extended-precision rules would misstate,
  // is reported instead of stored.
  std::int64_t exact = 0;
  bool fits = true;
  long double counted = 0.0L;
  switch (type) {
    case Combos:
    case CombosRev:
    case ColexCombos:
    case ColexCombosRev:
      fits = ExactBinomial(nn, rr, exact);
      counted = ComboBinomial(rr, nn);
      break;
    case Perms:
    case PermsRev:
      fits = ExactProduct(nn - rr + 1, nn, exact);
      break;
    case RepPerms:
    case RepPerms2:
    case RepPermsRev:
      fits = ExactPower(nn, rr, exact);
      counted = ComboPower(rr, nn);
      break;
    case RepCombos:
    case RepCombos2:
    case RepCombosRev:
      fits = ExactBinomial(nn + rr - 1, rr, exact);
      counted = ComboBinomial(rr, nn + rr - 1);
      break;
    default:
      Total = 0;
      return;
  }
  if (!fits)
    throw std::overflow_error("the number of selections of r = " + std::to_string(rr) +
                              ", n = " + std::to_string(nn) + " does not fit a 64-bit integer");
  // These types use r! * C(n, r): r = 3, n = 5 gives 6 * 10 = 60. The exact count was found to
  // fit, so the product does too.
  if (type == Perms || type == PermsRev)
    Total = ComboFactorial(rr) * ToTotal(ComboBinomial(rr, nn));
  else
    Total = ToTotal(counted);
}

bool TComboSet::GetNext() {
  if (SelSize == 0) return false;  // never set up
  switch (ComboType) {
    case Combos:
      return NextCombos();
    case Perms:
      return NextPerms();
    case CombosRev:
      return NextCombosRev();
    case PermsRev:
      return NextPermsRev();
    case ColexCombos:
      return NextColexCombos();
    case ColexCombosRev:
      return NextColexCombosRev();
    case RepPerms:
    case RepPerms2:
      return NextRepPerms();
    case RepPermsRev:
      return NextRepPermsRev();
    case RepCombos:
    case RepCombos2:
      return NextRepCombos();
    case RepCombosRev:
      return NextRepCombosRev();
    default:
      return false;
  }
}

bool TComboSet::NextRepCombos() {
  const int r = SelSize;
  const int n = ValueRange;
  std::int32_t* const S = Selected;
  if (S[r] < n) {
    ++S[r];
    return true;
  }
  // Every place holds n, so this was the last selection. Without the test the walk would end at 1
  // and the refill would overwrite S[0].
  if (S[1] >= n) return false;
  int i = r;
  while (S[i] == S[i - 1]) --i;
  const std::int32_t v = S[i - 1] + 1;
  // Copying the raised value to the end keeps the places non-decreasing: with n = 3, 1 3 3 becomes
  // 2 2 2.
  for (int j = i - 1; j <= r; ++j) S[j] = v;
  return true;
}

bool TComboSet::NextCombos() {
  const int r = SelSize;
  const int n = ValueRange;
  std::int32_t* const S = Selected;
  if (S[r] < n) {
    ++S[r];
    return true;
  }
  if (S[1] > n - r) return false;
  // S[r] = n and S[1] <= n - r, so some gap lies above position 1.
  int i = r;
  while (S[i] - S[i - 1] == 1) --i;
  // Raises the place before the trailing run, then refills with the smallest values: with n = 5, 1
  // 4 5 becomes 2 3 4.
  ++S[i - 1];
  for (int j = i; j <= r; ++j) S[j] = S[j - 1] + 1;
  return true;
}

bool TComboSet::NextCombosRev() {
  const int r = SelSize;
  const int n = ValueRange;
  std::int32_t* const S = Selected;
  int i = r;
  while (i >= 1 && S[i] - S[i - 1] == 1) --i;
  // Each place is one more than the place before it, from S[0] = 0 on, so this is 1 to r, the last
  // selection.
  if (i == 0) return false;
  --S[i];
  for (int j = i + 1; j <= r; ++j) S[j] = n - r + j;
  return true;
}

bool TComboSet::NextColexCombos() {
  const int r = SelSize;
  const int n = ValueRange;
  std::int32_t* const S = Selected;
  if (S[1] > n - r) return false;
  // S[r + 1] is 0, so the walk stops at r at the latest.
  int i = 1;
  while (S[i + 1] - S[i] == 1) {
    // Places passed on the way return to their smallest values: 2 3 5 becomes 1 4 5.
    S[i] = i;
    ++i;
  }
  ++S[i];
  return true;
}

bool TComboSet::NextColexCombosRev() {
  const int r = SelSize;
  std::int32_t* const S = Selected;
  if (S[r] <= r) return false;
  // S[r] > r, so the walk stops at r at the latest.
  int i = 1;
  while (S[i] == i) ++i;
  --S[i];
  // The places below get the largest values that still fit: 1 4 5 becomes 2 3 5.
  for (int j = i - 1; j >= 1; --j) S[j] = S[j + 1] - 1;
  return true;
}

bool TComboSet::NextRepPerms() {
  const int r = SelSize;
  const int n = ValueRange;
  std::int32_t* const S = Selected;
  if (S[r] < n) {
    ++S[r];
    return true;
  }
  // Walks over the trailing run of n; S[0] = 0 ends it at 1.
  int i = r;
  while (S[i] == S[i - 1]) --i;
  if (i == 1) return false;
  // Carries like a counter: with n = 3, 1 3 3 becomes 2 1 1.
  ++S[i - 1];
  for (int j = i; j <= r; ++j) S[j] = 1;
  return true;
}

bool TComboSet::NextRepPermsRev() {
  const int r = SelSize;
  const int n = ValueRange;
  std::int32_t* const S = Selected;
  if (S[r] > 1) {
    --S[r];
    return true;
  }
  // Walks over the trailing run of 1; S[0] = 0 ends it at 1.
  int i = r;
  while (S[i] == S[i - 1]) --i;
  if (i == 1) return false;
  // Borrows like a counter running down: with n = 3, 3 1 1 becomes 2 3 3.
  --S[i - 1];
  for (int j = i; j <= r; ++j) S[j] = n;
  return true;
}

bool TComboSet::NextRepCombosRev() {
  const int r = SelSize;
  const int n = ValueRange;
  std::int32_t* const S = Selected;
  int i = r;
  while (S[i] == S[i - 1]) --i;
  if (i == 1 && S[1] <= 1) return false;
  // S[i] > S[i - 1] (non-decreasing, and unequal here), so S[i] - 1 keeps the order.
  --S[i];
  // The largest tail follows the lowered place: with n = 3, 2 2 2 becomes 1 3 3.
  for (int j = i + 1; j <= r; ++j) S[j] = n;
  return true;
}
