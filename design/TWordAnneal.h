// A quick finder for good words: simulated annealing over swaps of two
// neighbouring letters. Such a swap moves exactly one face pair from one die
// of the two to the other, so each step costs O(1). It proves nothing; the
// branch-and-bound starts from what it finds, and for sizes the exhaustive
// search cannot reach it is what finds the sets.
#pragma once

#include "DesignWord.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <vector>

class TWordAnneal {
 public:
  // needs: n * n lower bounds on wins; links: the cycle whose weakest link
  // is raised when `maximise` (then needs of the links are ignored).
  TWordAnneal(int dice, int faces, std::vector<int> needs, std::vector<std::pair<int, int>> links,
              std::uint64_t seed);

  // Runs until `stop` or `rounds` rounds (of 20000 swaps per letter) are
  // spent. Maximising, each word whose weakest link beats the last is handed
  // to `better` with that link; otherwise the first word meeting every need
  // is, and the run ends.
  void Run(bool maximise, int startLink, std::uint64_t rounds, const std::atomic<bool>& stop,
           const std::function<void(const TWord&, int)>& better);

 private:
  int Deficit(const std::vector<int>& wins) const;
  std::uint64_t Next();

  int N, F;
  std::vector<int> Needs;
  std::vector<std::pair<int, int>> Links;
  std::uint64_t State;
};
