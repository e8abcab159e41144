#include "CycleSearch.h"

#include <bit>
#include <cassert>

namespace {

// For one lowest die s of the cycles, over subsets of the dice above s:
// Sizes[(mask >> Shift) * n + v] has bit r set when some subset of `mask`
// with r dice, v among them, has a path from v through exactly those dice
// whose last die beats s. A partial chain then tells at once whether it can
// still close with the wanted length. Only masks of the dice above s occur,
// so the table spans 2^(n - 1 - s) of them.
struct TClosers {
  int N = 0;
  int Shift = 0;  // s + 1
  std::vector<std::uint32_t> Sizes;
  std::uint32_t At(std::uint32_t mask, int v) const {
    return Sizes[static_cast<std::size_t>(mask >> Shift) * N + v];
  }
};

class TCycleLister {
 public:
  TCycleLister(const std::vector<std::uint32_t>& beats, std::size_t limit,
               std::vector<std::vector<int>>& out)
      : Beats(beats), Limit(limit), Out(out) {}

  // Appends the cycles of `length` dice whose lowest die is s; false once the limit is reached.
  bool List(int s, int length, const TClosers& closers) {
    Start = s;
    Length = length;
    Closers = &closers;
    Path.assign(1, s);
    return Extend(1u << s);
  }

 private:
  bool Extend(std::uint32_t used) {
    const int n = static_cast<int>(Beats.size());
    if (static_cast<int>(Path.size()) == Length) {
      if (Out.size() >= Limit) return false;
      Out.push_back(Path);
      return true;
    }
    const std::uint32_t above = ((1u << n) - 1) & ~((2u << Start) - 1);
    const std::uint32_t free = above & ~used;
    const int remaining = Length - static_cast<int>(Path.size());
    for (std::uint32_t next = Beats[Path.back()] & free; next != 0; next &= next - 1) {
      const int w = std::countr_zero(next);
      if ((Closers->At(free, w) >> remaining & 1u) == 0) continue;
      Path.push_back(w);
      const bool more = Extend(used | 1u << w);
      Path.pop_back();
      if (!more) return false;
    }
    return true;
  }

  const std::vector<std::uint32_t>& Beats;
  std::size_t Limit;
  std::vector<std::vector<int>>& Out;
  const TClosers* Closers = nullptr;
  std::vector<int> Path;
  int Start = 0;
  int Length = 0;
};

}  // namespace

TCycleSearchResult FindCycles(const std::vector<std::uint32_t>& beatsIn, std::size_t listLimit) {
  const int n = static_cast<int>(beatsIn.size());
  assert(n <= kMaxCycleSearchDice);
  const std::uint32_t all = (1u << n) - 1;
  std::vector<std::uint32_t> beats(beatsIn);
  for (int a = 0; a < n; ++a) beats[a] &= ~(1u << a) & all;

  TCycleSearchResult result;
  result.CountByLength.assign(static_cast<std::size_t>(n) + 1, 0);
  std::vector<TClosers> closers(static_cast<std::size_t>(n));
  // Paths[(mask >> shift) * n + v]: the paths from v through exactly the
  // dice of `mask` whose last die beats s. At most (n - 1)! of them, which
  // 64 bits hold for the dice this search takes.
  std::vector<std::uint64_t> paths;
  for (int s = 0; s < n; ++s) {
    const int shift = s + 1;
    const std::uint32_t masks = 1u << (n - shift);  // the subsets of the dice above s
    paths.assign(static_cast<std::size_t>(masks) * n, 0);
    TClosers& c = closers[s];
    c.N = n;
    c.Shift = shift;
    c.Sizes.assign(static_cast<std::size_t>(masks) * n, 0);
    for (std::uint32_t local = 1; local < masks; ++local) {
      const std::uint32_t mask = local << shift;
      const int size = std::popcount(mask);
      for (std::uint32_t vs = mask; vs != 0; vs &= vs - 1) {
        const int v = std::countr_zero(vs);
        std::uint64_t count = 0;
        const std::uint32_t rest = mask & ~(1u << v);
        if (rest == 0) {
          count = (beats[v] >> s) & 1u;
        } else {
          const std::size_t row = static_cast<std::size_t>(rest >> shift) * n;
          for (std::uint32_t ws = rest & beats[v]; ws != 0; ws &= ws - 1)
            count += paths[row + std::countr_zero(ws)];
        }
        paths[static_cast<std::size_t>(local) * n + v] = count;
        if (count == 0) continue;
        c.Sizes[static_cast<std::size_t>(local) * n + v] = 1u << size;
        if ((beats[s] >> v & 1u) != 0) result.CountByLength[size + 1] += count;
      }
    }
    // Over every subset of each mask (sum over subsets, with OR).
    for (std::uint32_t bit = 1; bit < masks; bit <<= 1) {
      for (std::uint32_t local = 0; local < masks; ++local) {
        if ((local & bit) == 0) continue;
        const std::size_t from = static_cast<std::size_t>(local ^ bit) * n;
        const std::size_t to = static_cast<std::size_t>(local) * n;
        for (int v = 0; v < n; ++v) c.Sizes[to + v] |= c.Sizes[from + v];
      }
    }
  }
  for (const std::uint64_t count : result.CountByLength) result.Total += count;

  TCycleLister lister(beats, listLimit, result.Listed);
  bool more = true;
  for (int length = n; length >= 2 && more; --length) {
    if (result.CountByLength[length] == 0) continue;
    for (int s = 0; s < n && more; ++s) more = lister.List(s, length, closers[s]);
  }
  result.AllListed = result.Listed.size() == result.Total;
  return result;
}
