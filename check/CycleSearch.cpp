#include "CycleSearch.h"

#include <bit>
#include <cassert>

namespace {

// For one lowest die s of the cycles, over subsets of the dice above s:
// Sizes[mask * n + v] has bit r set when some subset of `mask` with r dice,
// v among them, has a path from v through exactly those dice whose last die
// beats s. A partial chain then tells at once whether it can still close
// with the wanted length.
struct TClosers {
  int N = 0;
  std::vector<std::uint16_t> Sizes;
  std::uint16_t At(std::uint32_t mask, int v) const {
    return Sizes[static_cast<std::size_t>(mask) * N + v];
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
  assert(n <= 12);
  std::vector<std::uint32_t> beats(beatsIn);
  for (int a = 0; a < n; ++a) beats[a] &= ~(1u << a) & ((1u << n) - 1);

  TCycleSearchResult result;
  result.CountByLength.assign(static_cast<std::size_t>(n) + 1, 0);
  const std::uint32_t masks = 1u << n;
  std::vector<TClosers> closers(static_cast<std::size_t>(n));
  // Paths[mask * n + v]: the paths from v through exactly the dice of `mask`
  // whose last die beats s. At most 11! of them: 64 bits hold every count.
  std::vector<std::uint64_t> paths(static_cast<std::size_t>(masks) * n);
  for (int s = 0; s < n; ++s) {
    const std::uint32_t above = (masks - 1) & ~((2u << s) - 1);
    std::fill(paths.begin(), paths.end(), 0);
    TClosers& c = closers[s];
    c.N = n;
    c.Sizes.assign(static_cast<std::size_t>(masks) * n, 0);
    for (std::uint32_t mask = 1; mask < masks; ++mask) {
      if ((mask & ~above) != 0) continue;
      const int size = std::popcount(mask);
      for (std::uint32_t vs = mask; vs != 0; vs &= vs - 1) {
        const int v = std::countr_zero(vs);
        std::uint64_t count = 0;
        const std::uint32_t rest = mask & ~(1u << v);
        if (rest == 0) {
          count = (beats[v] >> s) & 1u;
        } else {
          for (std::uint32_t ws = rest & beats[v]; ws != 0; ws &= ws - 1)
            count += paths[static_cast<std::size_t>(rest) * n + std::countr_zero(ws)];
        }
        paths[static_cast<std::size_t>(mask) * n + v] = count;
        if (count == 0) continue;
        c.Sizes[static_cast<std::size_t>(mask) * n + v] = static_cast<std::uint16_t>(1u << size);
        if ((beats[s] >> v & 1u) != 0) result.CountByLength[size + 1] += count;
      }
    }
    // Over every subset of each mask (sum over subsets, with OR). The lister
    // asks only for subsets of the dice above s.
    for (int bit = s + 1; bit < n; ++bit) {
      for (std::uint32_t mask = 0; mask < masks; ++mask) {
        if ((mask >> bit & 1u) == 0 || (mask & ~above) != 0) continue;
        const std::size_t from = static_cast<std::size_t>(mask ^ (1u << bit)) * n;
        const std::size_t to = static_cast<std::size_t>(mask) * n;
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
