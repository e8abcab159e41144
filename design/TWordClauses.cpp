#include "TWordClauses.h"

#include <algorithm>
#include <stdexcept>

TWordClauses::TWordClauses(int dice, int faces) : N(dice), F(faces), Base(dice * dice, 0) {
  for (int x = 0; x < N; ++x)
    for (int y = x + 1; y < N; ++y) {
      Base[x * N + y] = Count + 1;
      Count += F * F;
    }
  for (int x = 0; x < N; ++x)
    for (int y = x + 1; y < N; ++y)
      for (int i = 0; i < F; ++i)
        for (int j = 0; j < F; ++j) {
          // A higher face of x is above whatever a lower one is above, and a
          // face above y_j is above every lower face of y.
          if (i + 1 < F) Add({-Above(x, y, i, j), Above(x, y, i + 1, j)});
          if (j > 0) Add({-Above(x, y, i, j), Above(x, y, i, j - 1)});
        }
  for (int x = 0; x < N; ++x)
    for (int y = x + 1; y < N; ++y)
      for (int z = y + 1; z < N; ++z)
        for (int i = 0; i < F; ++i)
          for (int j = 0; j < F; ++j)
            for (int k = 0; k < F; ++k) {
              const int a = Above(x, y, i, j), b = Above(y, z, j, k), c = Above(x, z, i, k);
              Add({-a, -b, c});
              Add({a, b, -c});
            }
}

int TWordClauses::Above(int x, int y, int i, int j) const {
  if (x < y) return Base[x * N + y] + i * F + j;
  return -(Base[y * N + x] + j * F + i);
}

void TWordClauses::Add(std::initializer_list<int> lits) {
  Clause.insert(Clause.end(), lits.begin(), lits.end());
  Clause.push_back(0);
}

void TWordClauses::LowestFaceIsDie0() {
  for (int y = 1; y < N; ++y) Add({-Above(0, y, 0, 0)});
}

std::vector<int> TWordClauses::Merge(const std::vector<int>& a, const std::vector<int>& b,
                                     int cap) {
  const int p = static_cast<int>(a.size()), q = static_cast<int>(b.size());
  const int size = std::min(p + q, cap);
  std::vector<int> out(static_cast<std::size_t>(size));
  for (int& v : out) v = NewVar();
  for (int i = 0; i <= p; ++i)
    for (int j = 0; j <= q; ++j) {
      if (i + j == 0) continue;
      const int k = std::min(i + j, size);
      if (i > 0 && j > 0)
        Add({-a[i - 1], -b[j - 1], out[k - 1]});
      else if (i > 0)
        Add({-a[i - 1], out[k - 1]});
      else
        Add({-b[j - 1], out[k - 1]});
      if (i + j >= size) break;
    }
  return out;
}

void TWordClauses::CountWins(int x, int y, int lowest) {
  // x wins at least k pairs exactly when it loses at most F*F - k; count the
  // losses up to F*F - lowest + 1, the smaller side for strong targets.
  const int cap = F * F - lowest + 1;
  std::vector<std::vector<int>> level;
  for (int i = 0; i < F; ++i) {
    // Row i of x: x_i lies below y_j for the highest j first.
    std::vector<int> row;
    for (int j = F - 1; j >= 0; --j) row.push_back(-Above(x, y, i, j));
    if (static_cast<int>(row.size()) > cap) row.resize(static_cast<std::size_t>(cap));
    level.push_back(row);
  }
  while (level.size() > 1) {
    std::vector<std::vector<int>> next;
    for (std::size_t k = 0; k + 1 < level.size(); k += 2)
      next.push_back(Merge(level[k], level[k + 1], cap));
    if (level.size() % 2) next.push_back(level.back());
    level.swap(next);
  }
  Counters.push_back({x, y, lowest, level.front()});
}

int TWordClauses::AtLeast(int x, int y, int k) const {
  for (const TCounter& c : Counters)
    if (c.X == x && c.Y == y && k >= c.Lowest) {
      // At least k wins: fewer than F*F - k + 1 losses.
      const int losses = F * F - k + 1;
      if (losses > static_cast<int>(c.Losses.size())) throw std::logic_error("count too small");
      return -c.Losses[static_cast<std::size_t>(losses - 1)];
    }
  throw std::logic_error("no counter for the pair");
}
