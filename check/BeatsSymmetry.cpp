#include "BeatsSymmetry.h"

#include <vector>

#include "BeatRows.h"

namespace {

bool IsPrime(int n) {
  if (n < 2) return false;
  for (int d = 2; d * d <= n; ++d)
    if (n % d == 0) return false;
  return true;
}

// Whether i -> (r i + t) mod n keeps every pair's beats. The first pair that
// differs ends the test, so a map that is no symmetry costs little.
bool Keeps(const TBeatRows& rows, int r, int t) {
  const int n = rows.Count();
  for (int a = 0; a < n; ++a) {
    const int ia = static_cast<int>((static_cast<long long>(r) * a + t) % n);
    for (int b = 0; b < n; ++b) {
      if (a == b) continue;
      const int ib = static_cast<int>((static_cast<long long>(r) * b + t) % n);
      if (rows.At(a, b) != rows.At(ia, ib)) return false;
    }
  }
  return true;
}

// Whether the powers of r and their negatives make every nonzero residue.
bool ReachesEveryResidue(int r, int n) {
  std::vector<bool> reached(static_cast<std::size_t>(n), false);
  long long x = 1;
  do {
    reached[static_cast<std::size_t>(x)] = true;
    reached[static_cast<std::size_t>(n - x)] = true;
    x = x * r % n;
  } while (x != 1);
  for (int i = 1; i < n; ++i)
    if (!reached[static_cast<std::size_t>(i)]) return false;
  return true;
}

}  // namespace

std::string TBeatsSymmetry::Text() const {
  if (!Shift) return {};
  std::string text = "i -> i + 1";
  if (Multiplier != 0) text += " and i -> " + std::to_string(Multiplier) + "i";
  return text + " (mod " + std::to_string(N) + ")";
}

TBeatsSymmetry FindBeatsSymmetry(const TBeatRows& rows) {
  TBeatsSymmetry symmetry;
  symmetry.N = rows.Count();
  const int n = rows.Count();
  if (n < 3 || !Keeps(rows, 1, 1)) return symmetry;
  symmetry.Shift = true;
  if (!IsPrime(n)) return symmetry;
  for (int r = 2; r < n; ++r) {
    if (ReachesEveryResidue(r, n) && Keeps(rows, r, 0)) {
      symmetry.Multiplier = r;
      break;
    }
  }
  return symmetry;
}
