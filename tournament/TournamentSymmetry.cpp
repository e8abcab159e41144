#include "TournamentSymmetry.h"

#include <algorithm>
#include <map>
#include <numeric>

namespace {

// The two sides of a map: the tournament as it is (source) and as the map
// must see it at the images (target, reversed for an anti-automorphism).
struct TSides {
  const TTournament& T;
  bool Reverses;
  bool Source(int a, int b) const { return T.Beats(a, b); }
  bool Target(int a, int b) const { return Reverses ? T.Beats(b, a) : T.Beats(a, b); }
};

// Colours both sides alike: the fixed pairs get their own colours, then each
// die's colour is refined by how many dice of each colour it beats until no
// class splits. A class of different sizes on the two sides has no map.
bool Refine(const TSides& s, int n, const std::vector<std::pair<int, int>>& fixed,
            std::vector<int>& source, std::vector<int>& target) {
  source.assign(static_cast<std::size_t>(n), 0);
  target.assign(static_cast<std::size_t>(n), 0);
  for (std::size_t k = 0; k < fixed.size(); ++k) {
    const auto [a, b] = fixed[k];
    if (source[static_cast<std::size_t>(a)] != 0 || target[static_cast<std::size_t>(b)] != 0)
      return false;  // one die fixed twice
    source[static_cast<std::size_t>(a)] = target[static_cast<std::size_t>(b)] =
        static_cast<int>(k) + 1;
  }
  int colours = static_cast<int>(fixed.size()) + 1;
  while (true) {
    std::map<std::vector<int>, int> names;
    std::vector<std::vector<int>> sigs(static_cast<std::size_t>(2 * n));
    for (int side = 0; side < 2; ++side)
      for (int v = 0; v < n; ++v) {
        const std::vector<int>& colour = side == 0 ? source : target;
        std::vector<int> sig(static_cast<std::size_t>(colours) + 1, 0);
        sig[0] = colour[static_cast<std::size_t>(v)];
        for (int u = 0; u < n; ++u)
          if (u != v && (side == 0 ? s.Source(v, u) : s.Target(v, u)))
            ++sig[static_cast<std::size_t>(colour[static_cast<std::size_t>(u)]) + 1];
        names.emplace(sig, 0);
        sigs[static_cast<std::size_t>(side * n + v)] = std::move(sig);
      }
    int next = 0;
    for (auto& [sig, name] : names) name = next++;
    std::vector<int> count(static_cast<std::size_t>(next), 0);
    for (int v = 0; v < n; ++v) {
      source[static_cast<std::size_t>(v)] = names[sigs[static_cast<std::size_t>(v)]];
      target[static_cast<std::size_t>(v)] = names[sigs[static_cast<std::size_t>(n + v)]];
      ++count[static_cast<std::size_t>(source[static_cast<std::size_t>(v)])];
      --count[static_cast<std::size_t>(target[static_cast<std::size_t>(v)])];
    }
    if (std::any_of(count.begin(), count.end(), [](int c) { return c != 0; })) return false;
    if (next == colours) return true;
    colours = next;
  }
}

TDiceMap Search(const TSides& s, int n, std::vector<std::pair<int, int>>& fixed, long& budget) {
  if (--budget < 0) return {};
  std::vector<int> source, target;
  if (!Refine(s, n, fixed, source, target)) return {};
  std::vector<int> size(static_cast<std::size_t>(n), 0);
  for (const int c : source) ++size[static_cast<std::size_t>(c)];
  // Branch on the smallest class that is not a single die.
  int pick = -1;
  for (int v = 0; v < n; ++v) {
    const int c = source[static_cast<std::size_t>(v)];
    if (size[static_cast<std::size_t>(c)] > 1 &&
        (pick < 0 || size[static_cast<std::size_t>(c)] <
                         size[static_cast<std::size_t>(source[static_cast<std::size_t>(pick)])]))
      pick = v;
  }
  if (pick < 0) {
    // Every class a single die: the map is forced; refinement alone does
    // not prove it, so every pair is checked.
    TDiceMap map{std::vector<int>(static_cast<std::size_t>(n)), s.Reverses};
    for (int v = 0; v < n; ++v)
      for (int w = 0; w < n; ++w)
        if (target[static_cast<std::size_t>(w)] == source[static_cast<std::size_t>(v)])
          map.To[static_cast<std::size_t>(v)] = w;
    for (int a = 0; a < n; ++a)
      for (int b = 0; b < n; ++b)
        if (a != b && s.Source(a, b) != s.Target(map.To[static_cast<std::size_t>(a)],
                                                 map.To[static_cast<std::size_t>(b)]))
          return {};
    return map;
  }
  for (int w = 0; w < n; ++w) {
    if (target[static_cast<std::size_t>(w)] != source[static_cast<std::size_t>(pick)]) continue;
    fixed.emplace_back(pick, w);
    TDiceMap map = Search(s, n, fixed, budget);
    fixed.pop_back();
    if (!map.To.empty() || budget < 0) return map;
  }
  return {};
}

struct TUnion {
  std::vector<int> Up;
  explicit TUnion(int n) : Up(static_cast<std::size_t>(n)) { std::iota(Up.begin(), Up.end(), 0); }
  int Find(int x) {
    while (Up[static_cast<std::size_t>(x)] != x)
      x = Up[static_cast<std::size_t>(x)] =
          Up[static_cast<std::size_t>(Up[static_cast<std::size_t>(x)])];
    return x;
  }
  void Join(int x, int y) {
    x = Find(x);
    y = Find(y);
    if (x != y) Up[static_cast<std::size_t>(std::max(x, y))] = std::min(x, y);
  }
};

}  // namespace

TDiceMap FindDiceMap(const TTournament& t, bool reverses,
                     const std::vector<std::pair<int, int>>& fixed, long& budget) {
  std::vector<std::pair<int, int>> pairs = fixed;
  return Search(TSides{t, reverses}, t.Count(), pairs, budget);
}

std::vector<TDiceMap> TournamentSymmetries(const TTournament& t, long budget) {
  const int n = t.Count();
  std::vector<TDiceMap> maps;
  const auto add = [&](TDiceMap map, TUnion& joined) {
    for (int v = 0; v < n; ++v) joined.Join(v, map.To[static_cast<std::size_t>(v)]);
    maps.push_back(std::move(map));
  };
  // The orbits of single dice: a map r -> w for every w not yet reached.
  // A search that fails proves the two in different orbits.
  // Dice that refinement tells apart lie in different orbits: no search for
  // them (in a tournament without symmetry, no search at all).
  std::vector<int> colour, unused;
  Refine(TSides{t, false}, n, {}, colour, unused);
  TUnion orbit(n);
  for (int v = 0; v < n; ++v)
    for (int w = v + 1; w < n && budget > 0; ++w)
      if (colour[static_cast<std::size_t>(v)] == colour[static_cast<std::size_t>(w)] &&
          orbit.Find(v) == v && orbit.Find(w) != v) {
        TDiceMap map = FindDiceMap(t, false, {{v, w}}, budget);
        if (!map.To.empty()) add(std::move(map), orbit);
      }
  // The orbits of the dice under the maps that keep each orbit's least die
  // r in place: with the maps above, these reach every (low, high) orbit.
  for (int r = 0; r < n; ++r) {
    if (orbit.Find(r) != r) continue;
    TUnion fixing(n);
    Refine(TSides{t, false}, n, {{r, r}}, colour, unused);
    for (int v = 0; v < n; ++v)
      for (int w = v + 1; w < n && budget > 0; ++w)
        if (v != r && w != r &&
            colour[static_cast<std::size_t>(v)] == colour[static_cast<std::size_t>(w)] &&
            fixing.Find(v) == v && fixing.Find(w) != v) {
          TDiceMap map = FindDiceMap(t, false, {{r, r}, {v, w}}, budget);
          if (!map.To.empty()) add(std::move(map), fixing);
        }
  }
  // One anti-automorphism, with the automorphisms, generates all of them.
  TDiceMap anti = FindDiceMap(t, true, {}, budget);
  if (!anti.To.empty()) maps.push_back(std::move(anti));
  return maps;
}

std::vector<std::uint8_t> LeastLowHighPairs(int n, const std::vector<TDiceMap>& maps) {
  TUnion joined(n * n);
  for (const TDiceMap& map : maps)
    for (int low = 0; low < n; ++low)
      for (int high = 0; high < n; ++high) {
        const int l = map.To[static_cast<std::size_t>(low)];
        const int h = map.To[static_cast<std::size_t>(high)];
        joined.Join(low * n + high, map.Reverses ? h * n + l : l * n + h);
      }
  // The union keeps each class's least member as its root.
  std::vector<std::uint8_t> least(static_cast<std::size_t>(n) * n);
  for (int p = 0; p < n * n; ++p) least[static_cast<std::size_t>(p)] = joined.Find(p) == p;
  return least;
}

std::vector<std::uint8_t> LeastFixingBoth(const TTournament& t, int low, int high, long& budget) {
  const int n = t.Count();
  std::vector<std::pair<int, int>> fixed = {{low, low}};
  if (high != low) fixed.emplace_back(high, high);
  std::vector<int> colour, unused;
  Refine(TSides{t, false}, n, fixed, colour, unused);
  TUnion orbit(n);
  for (int v = 0; v < n; ++v)
    for (int w = v + 1; w < n && budget > 0; ++w)
      if (v != low && v != high && w != low && w != high &&
          colour[static_cast<std::size_t>(v)] == colour[static_cast<std::size_t>(w)] &&
          orbit.Find(v) == v && orbit.Find(w) != v) {
        std::vector<std::pair<int, int>> pairs = fixed;
        pairs.emplace_back(v, w);
        const TDiceMap map = FindDiceMap(t, false, pairs, budget);
        for (std::size_t a = 0; a < map.To.size(); ++a) orbit.Join(static_cast<int>(a), map.To[a]);
      }
  std::vector<std::uint8_t> least(static_cast<std::size_t>(n));
  for (int v = 0; v < n; ++v) least[static_cast<std::size_t>(v)] = orbit.Find(v) == v;
  return least;
}

std::vector<int> FindMirror(const TTournament& t, long& budget) {
  const int n = t.Count();
  for (int w = 0; w < n && budget > 0; ++w) {
    std::vector<std::pair<int, int>> fixed = {{0, w}};
    if (w != 0) fixed.emplace_back(w, 0);
    const TDiceMap map = FindDiceMap(t, true, fixed, budget);
    if (map.To.empty()) continue;
    bool involution = true;
    for (int v = 0; v < n; ++v)
      involution =
          involution && map.To[static_cast<std::size_t>(map.To[static_cast<std::size_t>(v)])] == v;
    if (involution) return map.To;
  }
  return {};
}

std::vector<std::uint8_t> LeastUnderMirror(const TTournament& t, const std::vector<int>& mirror,
                                           long& budget) {
  const int n = t.Count();
  const auto at = [&](int v) { return mirror[static_cast<std::size_t>(v)]; };
  TUnion orbit(n);
  for (int v = 0; v < n; ++v)
    for (int w = v + 1; w < n && budget > 0; ++w) {
      if (orbit.Find(v) != v || orbit.Find(w) == v) continue;
      std::vector<std::pair<int, int>> fixed = {{v, w}};
      if (at(v) != v) fixed.emplace_back(at(v), at(w));
      const TDiceMap map = FindDiceMap(t, false, fixed, budget);
      if (map.To.empty()) continue;
      bool commutes = true;
      for (int x = 0; x < n; ++x)
        commutes = commutes && map.To[static_cast<std::size_t>(at(x))] ==
                                   at(map.To[static_cast<std::size_t>(x)]);
      if (!commutes) continue;
      for (int x = 0; x < n; ++x) orbit.Join(x, map.To[static_cast<std::size_t>(x)]);
    }
  std::vector<std::uint8_t> least(static_cast<std::size_t>(n));
  for (int v = 0; v < n; ++v) least[static_cast<std::size_t>(v)] = orbit.Find(v) == v;
  return least;
}
