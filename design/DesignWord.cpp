#include "DesignWord.h"

#include <algorithm>
#include <array>

std::vector<int> WordWins(const TWord& word, int n) {
  std::vector<int> wins(static_cast<std::size_t>(n * n), 0);
  std::array<int, 8> below{};
  for (const std::uint8_t x : word) {
    for (int y = 0; y < n; ++y)
      if (y != x) wins[x * n + y] += below[y];
    ++below[x];
  }
  return wins;
}

std::vector<std::vector<int>> WordDice(const TWord& word, int n) {
  std::vector<std::vector<int>> dice(static_cast<std::size_t>(n));
  int value = 0;
  for (std::size_t p = 0; p < word.size(); ++p) {
    if (p == 0 || word[p] != word[p - 1]) ++value;
    dice[word[p]].push_back(value);
  }
  return dice;
}

int WordRuns(const TWord& word) {
  int runs = 0;
  for (std::size_t p = 0; p < word.size(); ++p)
    if (p == 0 || word[p] != word[p - 1]) ++runs;
  return runs;
}

std::optional<TWord> DiceWord(const std::vector<std::vector<int>>& dice) {
  std::vector<std::pair<int, int>> faces;
  for (std::size_t d = 0; d < dice.size(); ++d) {
    if (dice[d].size() != dice[0].size()) return std::nullopt;
    for (const int v : dice[d]) faces.emplace_back(v, static_cast<int>(d));
  }
  std::sort(faces.begin(), faces.end());
  TWord word;
  for (std::size_t p = 0; p < faces.size(); ++p) {
    if (p > 0 && faces[p].first == faces[p - 1].first && faces[p].second != faces[p - 1].second)
      return std::nullopt;
    word.push_back(static_cast<std::uint8_t>(faces[p].second));
  }
  return word;
}

bool MeetsNeeds(const std::vector<int>& wins, const std::vector<int>& need, int n) {
  for (int k = 0; k < n * n; ++k)
    if (wins[k] < need[k]) return false;
  return true;
}

int WeakestLink(const std::vector<int>& wins, int n) {
  int least = wins[0 * n + 1 % n];
  for (int d = 0; d < n; ++d) least = std::min(least, wins[d * n + (d + 1) % n]);
  return least;
}

namespace {

// Names the dice anew, new name k for old die old[k], in every way that meets
// the needs, and reports whether one of them spells a smaller word.
struct TRenamer {
  const TWord& Word;
  const std::vector<int>& Wins;
  const std::vector<int>& Need;
  int N;
  std::array<int, 8> Old{};
  std::array<int, 8> NewOf{};
  std::array<bool, 8> Used{};

  bool Smaller() const {
    for (const std::uint8_t x : Word) {
      const int y = NewOf[x];
      if (y != x) return y < x;
    }
    return false;
  }

  bool FindSmaller(int k) {
    if (k == N) return Smaller();
    for (int o = 0; o < N; ++o) {
      if (Used[o]) continue;
      bool ok = true;
      for (int j = 0; j < k && ok; ++j)
        ok = Wins[o * N + Old[j]] >= Need[k * N + j] && Wins[Old[j] * N + o] >= Need[j * N + k];
      if (!ok) continue;
      Used[o] = true;
      Old[k] = o;
      NewOf[o] = k;
      const bool found = FindSmaller(k + 1);
      Used[o] = false;
      if (found) return true;
    }
    return false;
  }
};

}  // namespace

bool IsCanonical(const TWord& word, const std::vector<int>& wins, const std::vector<int>& need,
                 int n) {
  TRenamer renamer{word, wins, need, n};
  return !renamer.FindSmaller(0);
}
