// The arrangement steps of TComboSet (Perms and PermsRev). They find free
// values through the flags of Used instead of searching the selection; from
// the first selection on, Used[v] is 1 exactly for the values in
// Selected[1..SelSize]. Both types keep n <= 100, so Used[n + 1] exists and,
// never being flagged, stops every upward scan.
#include "UcomboV2.h"

namespace {

// The first v' >= v with U[v'] = 0, testing five flags per pass. Reads stop at
// the first zero flag, so nothing past U[n + 1] is touched.
inline int FirstFreeUp(const std::int32_t* U, int v) {
  for (;; v += 5) {
    if (U[v] == 0) return v;
    if (U[v + 1] == 0) return v + 1;
    if (U[v + 2] == 0) return v + 2;
    if (U[v + 3] == 0) return v + 3;
    if (U[v + 4] == 0) return v + 4;
  }
}

}  // namespace

bool TComboSet::NextPerms() {
  // After the last arrangement the flags no longer match the selection and a
  // further step could repeat a value.
  if (Finished) return false;
  const int r = SelSize;
  const int n = ValueRange;
  std::int32_t* const S = Selected;
  std::int32_t* const U = Used;

  // From the right, the first position that can take a larger free value;
  // the positions passed over give their values back.
  int j = r;
  for (;;) {
    int v = S[j] + 1;
    if (v <= n) v = FirstFreeUp(U, v);
    if (v <= n) {
      U[S[j]] = 0;
      U[v] = 1;
      S[j] = v;
      break;
    }
    if (j == 1) {
      Finished = true;
      return false;
    }
    U[S[j]] = 0;
    --j;
  }

  // The rest rises through the smallest free values.
  int v = 1;
  for (int k = j + 1; k <= r; ++k) {
    v = FirstFreeUp(U, v);
    S[k] = v;
    U[v] = 1;
    ++v;
  }
  return true;
}

bool TComboSet::NextPermsRev() {
  if (Finished) return false;
  const int r = SelSize;
  const int n = ValueRange;
  std::int32_t* const S = Selected;
  std::int32_t* const U = Used;

  // Used[0] is never flagged for this type, so the downward walks stop at 0,
  // which means that no smaller free value exists.
  int j = r;
  for (;;) {
    int v = S[j] - 1;
    while (U[v] != 0) --v;
    if (v >= 1) {
      U[S[j]] = 0;
      U[v] = 1;
      S[j] = v;
      break;
    }
    if (j == 1) {
      Finished = true;
      return false;
    }
    U[S[j]] = 0;
    --j;
  }

  // The rest falls through the largest free values.
  int v = n;
  for (int k = j + 1; k <= r; ++k) {
    while (U[v] != 0) --v;
    S[k] = v;
    U[v] = 1;
    --v;
  }
  return true;
}
