/*
 * Searches depth first for a word in which each die of the cycle beats the next at least `least`
 * times, and lowers `least` until a word is found. Every count gets a fresh walk, and only the
 * node total is carried over.
 */
#include "BaselineDesign.h"

#include <cmath>

namespace {

struct TBaselineWalk {
  int N, F, Least;
  const std::atomic<bool>& Stop;
  std::vector<int> Count, Wins;  // Wins[d]: wins of d over d + 1 so far
  std::vector<std::uint8_t> Word;
  std::uint64_t Nodes = 0;
  bool Stopped = false;

  bool Walk(int placed) {
    if (placed == N * F) return true;
    // The flag is read once in 65,536 nodes; Stopped then makes all levels return.
    if ((++Nodes & 0xFFFF) == 0 && Stop.load()) Stopped = true;
    if (Stopped) return false;
    for (int d = 0; d < N; ++d) {
      if (Count[d] == F) continue;
      const int loser = (d + 1) % N;
      // Faces are placed in ascending order, so the new face of d beats just the loser's faces
      // already placed. The undo below subtracts the same number.
      Wins[d] += Count[loser];
      ++Count[d];
      Word[placed] = static_cast<std::uint8_t>(d);
      bool ok = true;
      // With F = 3, 2 wins and 2 faces placed, die x can reach 2 + 1 * 3 = 5, so a least of 6 cuts
      // the branch.
      for (int x = 0; x < N && ok; ++x) ok = Wins[x] + (F - Count[x]) * F >= Least;
      if (ok && Walk(placed + 1)) return true;
      --Count[d];
      Wins[d] -= Count[loser];
    }
    return false;
  }
};

}  // namespace

TBaselineDesign BaselineStrongestCycle(int dice, int faces, const std::atomic<bool>& stop) {
  TBaselineDesign result;
  const double pi = std::acos(-1.0);
  const double c = std::cos(pi / (dice + 2));
  // The 1e-9 guards exact limits: 4 dice with 3 faces give 9 * 2/3 = 6, which rounding could leave
  // just below 6.
  const int top = static_cast<int>(std::floor(faces * faces * (1.0 - 1.0 / (4.0 * c * c)) + 1e-9));
  for (int least = top; least >= 0; --least) {
    TBaselineWalk walk{dice,
                       faces,
                       least,
                       stop,
                       std::vector<int>(static_cast<std::size_t>(dice), 0),
                       std::vector<int>(static_cast<std::size_t>(dice), 0),
                       std::vector<std::uint8_t>(static_cast<std::size_t>(dice * faces))};
    const bool found = walk.Walk(0);
    result.Nodes += walk.Nodes;
    if (walk.Stopped) return result;
    if (found) {
      result.Best = least;
      result.Proved = true;
      result.Word = walk.Word;
      return result;
    }
  }
  return result;
}
