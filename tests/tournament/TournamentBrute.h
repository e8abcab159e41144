// Brute force for the tournament tests: tournaments from bit masks, and
// which of them some set of n dice of F faces realizes, by trying every
// arrangement of the values.
#pragma once

#include <algorithm>
#include <vector>

#include "TTournament.h"

// The tournament of pair mask `mask` on n dice: bit k (pairs a < b in
// order) set means a beats b.
inline TTournament FromMask(int n, unsigned mask) {
  TTournament t(n);
  int k = 0;
  for (int a = 0; a < n; ++a)
    for (int b = a + 1; b < n; ++b, ++k)
      if (mask >> k & 1)
        t.SetBeats(a, b);
      else
        t.SetBeats(b, a);
  return t;
}

// The pair mask a word realizes (bit k set: the k-th pair's first die has
// more wins); `tie` tells whether some pair is tied, when the mask means
// nothing.
inline unsigned WordMask(const std::vector<int>& word, int n, int faces, bool& tie) {
  std::vector<int> wins(static_cast<std::size_t>(n * n), 0), below(static_cast<std::size_t>(n), 0);
  for (const int d : word) {
    for (int e = 0; e < n; ++e)
      wins[static_cast<std::size_t>(d * n + e)] += below[static_cast<std::size_t>(e)];
    ++below[static_cast<std::size_t>(d)];
  }
  unsigned mask = 0;
  tie = false;
  int k = 0;
  for (int a = 0; a < n; ++a)
    for (int b = a + 1; b < n; ++b, ++k) {
      const int w = wins[static_cast<std::size_t>(a * n + b)];
      tie = tie || 2 * w == faces * faces;
      if (2 * w > faces * faces) mask |= 1u << k;
    }
  return mask;
}

// Every arrangement of n dice of F faces with distinct values is a word: the
// die of each value, lowest first. The pair masks of the words without a
// tie, by brute force.
inline std::vector<bool> RealizableMasks(int n, int faces) {
  std::vector<int> word;
  for (int d = 0; d < n; ++d) word.insert(word.end(), static_cast<std::size_t>(faces), d);
  std::vector<bool> seen(1u << (n * (n - 1) / 2), false);
  do {
    bool tie = false;
    const unsigned mask = WordMask(word, n, faces, tie);
    if (!tie) seen[mask] = true;
  } while (std::next_permutation(word.begin(), word.end()));
  return seen;
}
