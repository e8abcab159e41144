#include "CycleLimit.h"

#include <cmath>

namespace {

// With t = 2 cos(2 pi / (n+2)), 4 cos^2(pi/(n+2)) = 2 + t, so for 0 <= k < P
//   k / P <= 1 - 1/(2 + t)  <=>  t * (P - k) >= 2k - P  <=>  t >= a / b
// with a = 2k - P and b = P - k > 0. t is the largest root of its minimal
// polynomial below (monic, integer, every root simple and real, the next
// root more than 0.3 lower), so near t the polynomial's sign at a / b says
// on which side of t it lies: positive above, zero at t.
struct TMinimal {
  int Degree;
  std::int64_t C[4];  // x^Degree + C[Degree-1] x^(Degree-1) + ... + C[0]
};

TMinimal Minimal(int dice) {
  switch (dice + 2) {
    case 4:
      return {1, {0}};  // t = 0
    case 5:
      return {2, {-1, 1}};  // (sqrt 5 - 1) / 2
    case 6:
      return {1, {-1}};  // 1
    case 7:
      return {3, {-1, -2, 1}};  // 2 cos(2 pi / 7)
    case 8:
      return {2, {-2, 0}};  // sqrt 2
    case 9:
      return {3, {1, -3, 0}};  // 2 cos(2 pi / 9)
    default:
      return {2, {-1, -1}};  // 10: (1 + sqrt 5) / 2
  }
}

// t >= a / b, exactly (b > 0, |a|, b <= 10^6: every term below 2^62).
bool AtLeast(int dice, std::int64_t a, std::int64_t b) {
  const double t = 2 * std::cos(2 * std::acos(-1.0) / (dice + 2));
  const double q = static_cast<double>(a) / static_cast<double>(b);
  if (q < t - 0.1) return true;
  if (q > t + 0.1) return false;
  const TMinimal p = Minimal(dice);
  // b^d P(a/b) = a^d + sum C[i] a^i b^(d-i).
  std::int64_t value = 0, ai = 1;
  std::int64_t bpow[4] = {1, b, b * b, b * b * b};
  for (int i = 0; i < p.Degree; ++i) {
    value += p.C[i] * ai * bpow[p.Degree - i];
    ai *= a;
  }
  value += ai;
  return value <= 0;
}

bool WithinLimit(int dice, std::int64_t k, std::int64_t pairs) {
  if (k >= pairs) return false;  // the limit is below 1
  return AtLeast(dice, 2 * k - pairs, pairs - k);
}

}  // namespace

int LimitFloor(int dice, std::int64_t pairs) {
  if (dice < 2 || dice > 8 || pairs <= 0 || pairs > 1000000) return static_cast<int>(pairs);
  const double limit = 1.0 - 1.0 / (2.0 + 2 * std::cos(2 * std::acos(-1.0) / (dice + 2)));
  // The floating-point guess is off by at most one either way.
  std::int64_t k = static_cast<std::int64_t>(std::floor(limit * static_cast<double>(pairs)));
  while (k + 1 < pairs && WithinLimit(dice, k + 1, pairs)) ++k;
  while (k > 0 && !WithinLimit(dice, k, pairs)) --k;
  return static_cast<int>(k);
}

int LimitCeiling(int dice, int faces) {
  return LimitFloor(dice, static_cast<std::int64_t>(faces) * faces);
}

std::vector<int> LimitFloors(int dice, int faces) {
  std::vector<int> floors(static_cast<std::size_t>(faces * faces + 1));
  for (std::size_t p = 0; p < floors.size(); ++p)
    floors[p] = LimitFloor(dice, static_cast<std::int64_t>(p));
  return floors;
}
