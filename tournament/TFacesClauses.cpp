#include "TFacesClauses.h"

#include <algorithm>

namespace {

// Past this many faces the pair clauses of CornerClauses grow too many
// (1,667 per pair at 9 faces, 5,448 at 10, 18,084 at 11): a counter takes over.
constexpr int kMaxCornerFaces = 9;

// Every partition of `area` into at most `rows` parts of at most `width`
// each (parts nonincreasing), as its parts padded with zeros to `rows`.
void Partitions(int rows, int width, int area, std::vector<int>& parts,
                std::vector<std::vector<int>>& out) {
  const int row = static_cast<int>(parts.size());
  if (row == rows) {
    if (area == 0) out.push_back(parts);
    return;
  }
  const int cap = std::min(area, row == 0 ? width : parts.back());
  // What the rows left can hold at most.
  for (int p = cap; p >= 0 && p * (rows - row) >= area; --p) {
    parts.push_back(p);
    Partitions(rows, width, area - p, parts, out);
    parts.pop_back();
  }
}

}  // namespace

TFacesClauses::TFacesClauses(const TTournament& t, int faces)
    : N(t.Count()), F(faces), Base(static_cast<std::size_t>(N) * N, 0) {
  for (int a = 0; a < N; ++a)
    for (int b = a + 1; b < N; ++b) {
      Base[static_cast<std::size_t>(a) * N + b] = Count + 1;
      Count += F * F;
    }
  for (int a = 0; a < N; ++a)
    for (int b = a + 1; b < N; ++b)
      for (int i = 0; i < F; ++i)
        for (int j = 0; j < F; ++j) {
          // A higher face of a is above whatever a lower one is above, and a
          // face above b_j is above every lower face of b.
          if (i + 1 < F) Add({-Above(a, i, b, j), Above(a, i + 1, b, j)});
          if (j > 0) Add({-Above(a, i, b, j), Above(a, i, b, j - 1)});
        }
  // With the rows and columns monotone, a cycle of faces that is not
  // transitive always has a 3-cycle through three dice; these forbid them.
  for (int a = 0; a < N; ++a)
    for (int b = a + 1; b < N; ++b)
      for (int c = b + 1; c < N; ++c)
        for (int i = 0; i < F; ++i)
          for (int j = 0; j < F; ++j)
            for (int k = 0; k < F; ++k) {
              const int x = Above(a, i, b, j), y = Above(b, j, c, k), z = Above(a, i, c, k);
              Add({-x, -y, z});
              Add({x, y, -z});
            }
  // F*F pairs of faces, no ties: beating is winning more than half.
  for (int a = 0; a < N; ++a)
    for (int b = 0; b < N; ++b)
      if (a != b && t.Beats(a, b)) WinsAtLeast(a, b, F * F / 2 + 1);

  // Lowest(d): face 0 of d is below face 0 of every other die; Highest(d):
  // its top face is above every other top face.
  for (int d = 0; d < N; ++d) {
    LowVar.push_back(NewVar());
    HighVar.push_back(NewVar());
    std::vector<int> low = {Lowest(d)}, high = {Highest(d)};
    for (int e = 0; e < N; ++e) {
      if (e == d) continue;
      Add({-Lowest(d), -Above(d, 0, e, 0)});
      Add({-Highest(d), Above(d, F - 1, e, F - 1)});
      low.push_back(Above(d, 0, e, 0));
      high.push_back(-Above(d, F - 1, e, F - 1));
    }
    Add(low);
    Add(high);
  }
}

int TFacesClauses::Above(int a, int i, int b, int j) const {
  if (a < b) return Base[static_cast<std::size_t>(a) * N + b] + i * F + j;
  return -(Base[static_cast<std::size_t>(b) * N + a] + j * F + i);
}

std::vector<int> TFacesClauses::SecondLowest(int low, int d) const {
  std::vector<int> lits;
  if (d == low) {
    // Face 1 of low below every other die's lowest face.
    for (int e = 0; e < N; ++e)
      if (e != low) lits.push_back(-Above(low, 1, e, 0));
    return lits;
  }
  // d's lowest face below every other lowest face but low's, and below
  // low's face 1 (with F == 1 there is none: below nothing more).
  for (int e = 0; e < N; ++e)
    if (e != low && e != d) lits.push_back(-Above(d, 0, e, 0));
  if (F > 1) lits.push_back(-Above(d, 0, low, 1));
  return lits;
}

void TFacesClauses::Mirror(const std::vector<int>& mirror) {
  for (int a = 0; a < N; ++a)
    for (int b = a + 1; b < N; ++b)
      for (int i = 0; i < F; ++i)
        for (int j = 0; j < F; ++j) {
          const int x = Above(a, i, b, j);
          const int y = Above(mirror[static_cast<std::size_t>(b)], F - 1 - j,
                              mirror[static_cast<std::size_t>(a)], F - 1 - i);
          // y == -x where both dice are their own images and i, j are the
          // middle face of an odd count: the middle value cannot be on both.
          if (x == y) continue;
          Add({-x, y});
          Add({x, -y});
        }
}

// Where value v lies on die a and v + 1 on a die b that a beats, swapping
// the two values changes one comparison only: a wins one more pair against
// b, b one fewer against a, every pair keeps its winner and every die's
// faces stay sorted, and the sum over all pairs of the winner's wins grows
// by one. So a set with the largest such sum (there is one if there is any
// set) has no such v: the face just above a face of a lies on a or on a die
// that beats a. Automorphisms, and anti-automorphisms with the values
// reversed, keep that sum, so some largest set lies in every kept case.
// As clauses: when face j of b (a beats b) is the lowest face of b above
// face i of a, a face of a or of a die c beating a lies between them; each
// c_k between is a new variable that implies both comparisons.
void TFacesClauses::ClimbingOrder(const TTournament& t) {
  for (int a = 0; a < N; ++a)
    for (int i = 0; i < F; ++i)
      for (int b = 0; b < N; ++b) {
        if (b == a || !t.Beats(a, b)) continue;
        for (int j = 0; j < F; ++j) {
          std::vector<int> clause = {-Above(b, j, a, i)};
          if (i + 1 < F) clause.push_back(-Above(a, i + 1, b, j));
          if (j > 0) clause.push_back(Above(b, j - 1, a, i));
          for (int c = 0; c < N; ++c) {
            if (c == a || c == b || !t.Beats(c, a)) continue;
            for (int k = 0; k < F; ++k) {
              const int between = NewVar();
              Add({-between, Above(c, k, a, i)});
              Add({-between, -Above(c, k, b, j)});
              clause.push_back(between);
            }
          }
          Add(clause);
        }
      }
}

void TFacesClauses::Add(std::initializer_list<int> lits) {
  Clause.insert(Clause.end(), lits.begin(), lits.end());
  Clause.push_back(0);
}

void TFacesClauses::Add(const std::vector<int>& lits) {
  Clause.insert(Clause.end(), lits.begin(), lits.end());
  Clause.push_back(0);
}

void TFacesClauses::WinsAtLeast(int a, int b, int least) {
  if (F <= kMaxCornerFaces)
    CornerClauses(a, b, least);
  else
    CountedClauses(a, b, least);
}

// Cell (u, j) is "the u-th face of a from the top lies above face j of b";
// the true cells are a Young diagram (a partition, row u of length the
// number of b's faces below it) and a's wins are its area. An area below
// `least` lies inside some diagram of area exactly least - 1; the diagram is
// left exactly when one of its addable cells is true. So one clause per such
// diagram, its addable cells, and no counting variables.
void TFacesClauses::CornerClauses(int a, int b, int least) {
  std::vector<std::vector<int>> diagrams;
  std::vector<int> parts;
  Partitions(F, F, least - 1, parts, diagrams);
  for (const std::vector<int>& mu : diagrams) {
    std::vector<int> clause;
    for (int u = 0; u < F; ++u) {
      const int width = mu[static_cast<std::size_t>(u)];
      if (width < F && (u == 0 || mu[static_cast<std::size_t>(u) - 1] > width))
        clause.push_back(Above(a, F - 1 - u, b, width));
    }
    Add(clause);
  }
}

// Many faces: a's losses (at most F*F - least) counted by merging the rows,
// each already a sorted unary count (row[k]: a_i loses at least k + 1).
void TFacesClauses::CountedClauses(int a, int b, int least) {
  const int cap = F * F - least + 1;
  std::vector<std::vector<int>> level;
  for (int i = 0; i < F; ++i) {
    std::vector<int> row;
    for (int j = F - 1; j >= 0 && static_cast<int>(row.size()) < cap; --j)
      row.push_back(-Above(a, i, b, j));
    level.push_back(row);
  }
  while (level.size() > 1) {
    std::vector<std::vector<int>> next;
    for (std::size_t k = 0; k + 1 < level.size(); k += 2) {
      const std::vector<int>& x = level[k];
      const std::vector<int>& y = level[k + 1];
      const int p = static_cast<int>(x.size()), q = static_cast<int>(y.size());
      std::vector<int> out(static_cast<std::size_t>(std::min(p + q, cap)));
      for (int& v : out) v = NewVar();
      const int size = static_cast<int>(out.size());
      // x >= s and y >= r imply out >= s + r (capped): enough for an upper bound.
      for (int s = 0; s <= p; ++s)
        for (int r = 0; r <= q && s + r <= size; ++r) {
          if (s + r == 0) continue;
          std::vector<int> clause;
          if (s > 0) clause.push_back(-x[static_cast<std::size_t>(s) - 1]);
          if (r > 0) clause.push_back(-y[static_cast<std::size_t>(r) - 1]);
          clause.push_back(out[static_cast<std::size_t>(s + r) - 1]);
          Add(clause);
        }
      next.push_back(std::move(out));
    }
    if (level.size() % 2) next.push_back(level.back());
    level.swap(next);
  }
  const std::vector<int>& losses = level.front();
  if (static_cast<int>(losses.size()) >= cap) Add({-losses[static_cast<std::size_t>(cap) - 1]});
}
