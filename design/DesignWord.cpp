#include "DesignWord.h"

#include <algorithm>
#include <array>

std::vector<int> WordWins(const TWord& word, int n) {
  std::vector<int> wins(static_cast<std::size_t>(n * n), 0);
  std::array<int, 8> below{};
  std::array<int, 8> level{};  // letters of the current tied level
  for (const std::uint8_t symbol : word) {
    const int x = LetterOf(symbol);
    if (!IsTied(symbol)) level.fill(0);
    for (int y = 0; y < n; ++y)
      if (y != x) wins[x * n + y] += below[y] - level[y];
    ++below[x];
    ++level[x];
  }
  return wins;
}

namespace {

// Whether the face at p takes the value of the face before it: it is tied to
// it, or both stand alone (neither in a tied level) and are of one die.
bool SameValue(const TWord& word, std::size_t p) {
  if (p == 0) return false;
  if (IsTied(word[p])) return true;
  const bool opensLevel = p + 1 < word.size() && IsTied(word[p + 1]);
  return !IsTied(word[p - 1]) && !opensLevel && word[p] == word[p - 1];
}

}  // namespace

std::vector<std::vector<int>> WordDice(const TWord& word, int n) {
  std::vector<std::vector<int>> dice(static_cast<std::size_t>(n));
  int value = 0;
  for (std::size_t p = 0; p < word.size(); ++p) {
    if (!SameValue(word, p)) ++value;
    dice[LetterOf(word[p])].push_back(value);
  }
  return dice;
}

int WordRuns(const TWord& word) {
  int runs = 0;
  for (std::size_t p = 0; p < word.size(); ++p)
    if (!SameValue(word, p)) ++runs;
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
  for (std::size_t p = 0; p < faces.size();) {
    std::size_t end = p;
    bool mixed = false;
    while (end < faces.size() && faces[end].first == faces[p].first) {
      mixed = mixed || faces[end].second != faces[p].second;
      ++end;
    }
    // A value of two dice or more is a tied level; one die's alone a run.
    for (std::size_t k = p; k < end; ++k)
      word.push_back(static_cast<std::uint8_t>(faces[k].second + (mixed && k > p ? kTiedMark : 0)));
    p = end;
  }
  return word;
}

TWord NormalWord(TWord word) {
  for (std::size_t p = 0; p < word.size();) {
    std::size_t end = p + 1;
    while (end < word.size() && IsTied(word[end])) ++end;
    if (end - p > 1) {
      std::array<int, 8> count{};
      for (std::size_t q = p; q < end; ++q) ++count[LetterOf(word[q])];
      std::size_t q = p;
      for (int d = 0; d < 8; ++d)
        for (int k = 0; k < count[d]; ++k, ++q)
          word[q] = static_cast<std::uint8_t>(d + (q > p ? kTiedMark : 0));
    }
    p = end;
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
// the target, and reports whether one of them spells a smaller word.
struct TRenamer {
  const TWord& Word;
  const TPairFits& Fits;
  int N;
  bool Tied = false;
  std::array<int, 8> Old{};
  std::array<int, 8> NewOf{};
  std::array<bool, 8> Used{};

  bool Smaller() const {
    if (!Tied) {
      for (const std::uint8_t x : Word) {
        const int y = NewOf[x];
        if (y != x) return y < x;
      }
      return false;
    }
    // Renamed, a tied level's letters are sorted anew.
    TWord renamed = Word;
    for (std::uint8_t& symbol : renamed)
      symbol = static_cast<std::uint8_t>(NewOf[LetterOf(symbol)] | (symbol & kTiedMark));
    return NormalWord(std::move(renamed)) < Word;
  }

  bool FindSmaller(int k) {
    if (k == N) return Smaller();
    for (int o = 0; o < N; ++o) {
      if (Used[o]) continue;
      bool ok = true;
      for (int j = 0; j < k && ok; ++j) ok = Fits(k, j, o, Old[j]) && Fits(j, k, Old[j], o);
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

bool IsCanonicalBy(const TWord& word, int n, const TPairFits& fits) {
  TRenamer renamer{word, fits, n};
  renamer.Tied = std::any_of(word.begin(), word.end(), IsTied);
  return !renamer.FindSmaller(0);
}

bool IsCanonical(const TWord& word, const std::vector<int>& wins, const std::vector<int>& need,
                 int n) {
  const TPairFits fits = [&](int x, int y, int oldX, int oldY) {
    return wins[oldX * n + oldY] >= need[x * n + y];
  };
  return IsCanonicalBy(word, n, fits);
}
