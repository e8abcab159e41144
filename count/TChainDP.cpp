#include "TChainDP.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "TWorkerPool.h"

namespace {

// Below this much work a total of faces is filled on the calling thread.
constexpr double kThreadedWork = 1 << 20;
// Setting up the additions from one group into another (the odometer, the
// maps of the links) costs about as much as this many additions (measured).
constexpr std::uint64_t kPairWork = 400;

}  // namespace

TChainDP::TChainDP(int faces, std::uint64_t maxFace, TLinkRule rule, const TCountPattern& pattern)
    : Faces(faces), MaxFace(maxFace), Rule(rule), Pattern(pattern) {
  // Beyond every pair no link is ever won; below none every link is.
  Rule.Need = std::clamp<std::int64_t>(Rule.Need, 0, static_cast<std::int64_t>(faces) * faces + 1);
  if (faces < 1 || faces > 20 || pattern.Dice < 1 || pattern.Dice > kMaxTableDice ||
      pattern.Links.empty() || pattern.Links.size() > kMaxTableDice || maxFace < 1)
    throw std::invalid_argument("TChainDP: faces 1 to 20, 1 to 6 dice and links");
  Links = static_cast<int>(pattern.Links.size());
  const int m = pattern.Dice;
  MaxSteps = static_cast<std::int32_t>(
      std::min<std::uint64_t>(maxFace, static_cast<std::uint64_t>(m) * faces));
  std::int64_t count = 1;
  for (int i = 0; i < m; ++i) count *= faces + 1;
  Groups.resize(static_cast<std::size_t>(count));
  Waves.resize(static_cast<std::size_t>(m) * faces + 1);
  // The plain cycle looks the same from every die: a group and its
  // rotations hold the same counts, with the links rotated along, so only
  // the first of each rotation class (by index) is stored and computed.
  bool cycle = m == Links && m > 1;
  for (int l = 0; l < Links && cycle; ++l)
    cycle = Pattern.Links[l] == std::pair<int, int>(l, (l + 1) % m);
  DescribeGroups(cycle);
  Cells = PlaceGroups();
  MeasureWork();
  SizeOf.Bytes = Cells * sizeof(TU128) + Groups.size() * sizeof(TGroup);
}

void TChainDP::DescribeGroups(bool cycle) {
  const int m = Pattern.Dice, faces = Faces;
  const auto count = static_cast<std::int64_t>(Groups.size());
  for (std::int64_t g = 0; g < count; ++g) {
    TGroup& group = Groups[g];
    std::int64_t rest = g;
    for (int i = 0; i < m; ++i) {
      group.N[i] = static_cast<std::int32_t>(rest % (faces + 1));
      rest /= faces + 1;
    }
    group.States = 1;
    for (int l = Links - 1; l >= 0; --l) {
      LinkRange(l, group.N, group.Lo[l], group.Hi[l]);
      const std::int64_t values = std::max(0, group.Hi[l] - group.Lo[l] + 1);
      group.Stride[l] = static_cast<std::int64_t>(group.States);
      group.States *= static_cast<std::uint64_t>(values);
    }
    group.Canon = g;
    for (int r = 1; cycle && r < m; ++r) {
      // The rotation whose die i is this group's die i + r.
      std::int64_t index = 0;
      for (int i = m - 1; i >= 0; --i) index = index * (faces + 1) + group.N[(i + r) % m];
      if (index < group.Canon) {
        group.Canon = index;
        group.Shift = r;
      }
    }
  }
}

std::uint64_t TChainDP::PlaceGroups() {
  const int m = Pattern.Dice;
  const auto count = static_cast<std::int64_t>(Groups.size());
  std::uint64_t cells = 0;
  for (std::int64_t g = 0; g < count; ++g) {
    TGroup& group = Groups[g];
    std::int32_t total = 0;
    for (int i = 0; i < m; ++i) total += group.N[i];
    // k steps place at least k faces, and no more than maxFace values exist.
    group.Steps = std::min(total, MaxSteps) + 1;
    if (group.Canon != g) {
      group.Base = Groups[group.Canon].Base;
      continue;
    }
    group.Base = cells;
    cells += group.States * static_cast<std::uint64_t>(group.Steps);
    SizeOf.States += group.States;
    Waves[total].push_back(g);
  }
  return cells;
}

void TChainDP::MeasureWork() {
  const int m = Pattern.Dice, faces = Faces;
  const auto count = static_cast<std::int64_t>(Groups.size());
  // Pulling into a group costs, for every group below it with states,
  // the additions of all those states and the setting up of the pair.
  std::vector<double> below(Groups.size(), 0.0);
  auto cost = [&](const TGroup& g) {
    return g.States == 0 ? 0.0 : static_cast<double>(g.States) * g.Steps + kPairWork;
  };
  for (std::int64_t g = 0; g < count; ++g) below[g] = cost(Groups[g]);
  for (int i = 0; i < m; ++i) {
    std::int64_t radix = 1;
    for (int d = 0; d < i; ++d) radix *= faces + 1;
    for (std::int64_t g = 0; g < count; ++g)
      if (Groups[g].N[i] > 0) below[g] += below[g - radix];
  }
  for (std::int64_t g = 0; g < count; ++g) {
    TGroup& group = Groups[g];
    group.PullWork = below[g] - cost(group);
    if (group.Canon == g && group.States != 0) SizeOf.Work += group.PullWork;
  }
}

void TChainDP::LinkRange(int link, const std::int32_t* n, std::int32_t& lo,
                         std::int32_t& hi) const {
  const auto [i, j] = Pattern.Links[link];
  const std::int32_t F = Faces, ni = n[i], nj = n[j];
  if (Rule.MoreWins) {
    const std::int32_t slack = (F - ni) * (F - nj);
    const std::int32_t base = F * (nj - ni) - 1;
    lo = std::min(std::max(-slack, base - ni * nj), slack);
    hi = std::max(std::min(slack, base + ni * nj), -slack - 1);
    return;
  }
  // A die against itself: its own pairs, each unordered pair won at most once.
  const std::int32_t slack = i == j ? (F - ni) * (F - ni - 1) / 2 : (F - ni) * (F - nj);
  const std::int32_t mostWins = i == j ? ni * (ni - 1) / 2 : ni * nj;
  const std::int64_t least = static_cast<std::int64_t>((F - ni) * nj) - Rule.Need;
  const std::int64_t most = least + mostWins;
  // Won states are all kept as 0, so a group where the link is surely won has that one value.
  lo = static_cast<std::int32_t>(std::min<std::int64_t>(std::max<std::int64_t>(-slack, least), 0));
  hi = static_cast<std::int32_t>(
      std::max<std::int64_t>(std::min<std::int64_t>(0, most), -slack - 1));
}

std::int64_t TChainDP::Delta(int link, const std::int32_t* from, const std::int32_t* to) const {
  const auto [i, j] = Pattern.Links[link];
  const std::int64_t xi = to[i] - from[i], xj = to[j] - from[j];
  // The new faces of i beat the faces of j below them; with one value's
  // faces placed together, a tie between new faces counts for neither.
  if (Rule.MoreWins)
    return xi * from[j] - xj * from[i] + static_cast<std::int64_t>(Faces) * (xj - xi);
  return (Faces - to[i]) * xj;
}

bool TChainDP::Run(TWorkerPool& pool, const std::atomic<int>& stop,
                   std::atomic<std::uint64_t>& done) {
  // The table can take gigabytes: each piece below zeroes its own part
  // before it fills it, in parallel and looking at the stop.
  Table = AllocateCells(Cells);
  if (Groups[0].States == 0) return true;  // a link that no dice can win
  std::fill(Table.get() + Groups[0].Base,
            Table.get() + Groups[0].Base + Groups[0].States * Groups[0].Steps, TU128{0});
  Table[Groups[0].Base] = 1;  // no face placed, no step taken
  std::vector<std::vector<std::int64_t>> maps(pool.Size());
  // A large group would keep one thread busy while the others wait for
  // the next total: groups are cut into pieces by the value of their first
  // link, which write to separate parts of the group.
  struct TPiece {
    std::int64_t Group;
    std::int32_t From, To;
  };
  std::vector<TPiece> pieces;
  for (std::size_t w = 1; w < Waves.size(); ++w) {
    double total = 0;
    for (std::int64_t g : Waves[w]) total += Groups[g].PullWork;
    const double piece = std::max(1.0, total / (8.0 * pool.Size()));
    pieces.clear();
    for (std::int64_t g : Waves[w]) {
      const TGroup& t = Groups[g];
      if (t.States == 0) continue;
      const std::int32_t values = t.Hi[0] - t.Lo[0] + 1;
      const auto cuts = static_cast<std::int32_t>(
          std::clamp(std::ceil(t.PullWork / piece), 1.0, static_cast<double>(values)));
      for (std::int32_t c = 0; c < cuts; ++c)
        pieces.push_back({g, values * c / cuts, values * (c + 1) / cuts});
    }
    auto pull = [&](std::int64_t i, unsigned worker) {
      if (stop.load(std::memory_order_relaxed) != 0) return;
      const TGroup& g = Groups[pieces[i].Group];
      const std::uint64_t cells = static_cast<std::uint64_t>(g.Stride[0]) * g.Steps;
      std::fill(Table.get() + g.Base + pieces[i].From * cells,
                Table.get() + g.Base + pieces[i].To * cells, TU128{0});
      Pull(pieces[i].Group, pieces[i].From, pieces[i].To, done, maps[worker], stop);
    };
    // Waking the threads costs more than a small total's additions.
    if (total < kThreadedWork)
      for (std::size_t i = 0; i < pieces.size(); ++i) pull(static_cast<std::int64_t>(i), 0);
    else
      pool.ParallelFor(0, static_cast<std::int64_t>(pieces.size()), pull);
    if (stop.load() != 0) return false;
  }
  return true;
}

void TChainDP::Pull(std::int64_t target, std::int32_t from0, std::int32_t to0,
                    std::atomic<std::uint64_t>& done, std::vector<std::int64_t>& maps,
                    const std::atomic<int>& stop) {
  const TGroup& t = Groups[target];
  if (t.States == 0) return;
  const int m = Pattern.Dice;
  const std::int32_t F = Faces;
  TU128* const table = Table.get();
  // Every group with no more faces of any die, as an odometer over the counts.
  constexpr int K = kMaxTableDice;
  std::int32_t n[K] = {};
  std::int64_t radix[K] = {1, 1, 1, 1, 1, 1};
  for (int i = 1; i < m; ++i) radix[i] = radix[i - 1] * (F + 1);
  for (;;) {
    std::int64_t source = 0;
    bool same = true;
    for (int i = 0; i < m; ++i) {
      source += n[i] * radix[i];
      same = same && n[i] == t.N[i];
    }
    if (same) break;  // the odometer reaches the target last
    const TGroup& s = Groups[source];
    if (s.States != 0 && stop.load(std::memory_order_relaxed) == 0) {
      // A rotated group's counts are those of its stored rotation, link l
      // there being link l + Shift here.
      const TGroup& stored = Groups[s.Canon];
      std::int64_t sourceStride[K];
      for (int l = 0; l < Links; ++l)
        sourceStride[l] = stored.Stride[(l - s.Shift + Links) % Links];
      // Per link, the target offset of each of the source's values (-1: lost).
      std::int64_t* map[K];
      std::int32_t first[K], values[K];
      std::size_t need = 0;
      for (int l = 0; l < Links; ++l) need += static_cast<std::size_t>(s.Hi[l] - s.Lo[l] + 1);
      if (maps.size() < need) maps.resize(need);
      std::size_t at = 0;
      bool any = true;
      for (int l = 0; l < Links && any; ++l) {
        values[l] = s.Hi[l] - s.Lo[l] + 1;
        map[l] = maps.data() + at;
        at += static_cast<std::size_t>(values[l]);
        const std::int64_t delta = Delta(l, s.N, t.N);
        first[l] = values[l];
        std::int32_t end = values[l];
        for (std::int32_t v = values[l] - 1; v >= 0; --v) {
          const std::int64_t h = std::min<std::int64_t>(s.Lo[l] + v + delta, t.Hi[l]);
          if (h < t.Lo[l]) break;  // h grows with v, so every lower value is lost too
          const std::int64_t index = h - t.Lo[l];
          if (l == 0 && index >= to0) {  // another piece's
            end = v;
            continue;
          }
          if (l == 0 && index < from0) break;
          map[l][v] = index * t.Stride[l];
          first[l] = v;
        }
        values[l] = end;
        any = first[l] < end;
      }
      if (any) {
        const std::int32_t steps = std::min(s.Steps, t.Steps - 1);
        const std::int32_t sSteps = s.Steps, tSteps = t.Steps;
        const TU128* const from = table + s.Base;
        TU128* const to = table + t.Base;
        auto add = [&](std::int64_t so, std::int64_t to_) {
          const TU128* a = from + so * sSteps;
          TU128* b = to + to_ * tSteps + 1;  // one step more
          for (std::int32_t k = 0; k < steps; ++k) b[k] += a[k];
        };
        // Six nested levels, the links in the innermost ones and a single
        // zero offset in the outer levels a shorter pattern leaves free. The
        // links go from the largest source stride inwards, so that the
        // innermost loop reads the source's counts one after another (a
        // rotated group's links lie in another order than the target's).
        static const std::int64_t kNone[1] = {0};
        const std::int64_t* mp[K];
        std::int32_t lo[K], hi[K];
        std::int64_t st[K];
        int order[K] = {0, 1, 2, 3, 4, 5};
        for (int x = 1; x < Links; ++x)  // at most six: insertion by hand
          for (int y = x; y > 0 && sourceStride[order[y - 1]] < sourceStride[order[y]]; --y)
            std::swap(order[y - 1], order[y]);
        const int pad = K - Links;
        for (int d = 0; d < K; ++d) {
          const int l = d < pad ? -1 : order[d - pad];
          mp[d] = l < 0 ? kNone : map[l];
          lo[d] = l < 0 ? 0 : first[l];
          hi[d] = l < 0 ? 1 : values[l];
          st[d] = l < 0 ? 0 : sourceStride[l];
        }
        // A pair of large groups takes a while: a stop is looked at often
        // enough to end within a few milliseconds.
        [&] {
          for (std::int32_t v0 = lo[0]; v0 < hi[0]; ++v0) {
            const std::int64_t s0 = v0 * st[0], t0 = mp[0][v0];
            for (std::int32_t v1 = lo[1]; v1 < hi[1]; ++v1) {
              const std::int64_t s1 = s0 + v1 * st[1], t1 = t0 + mp[1][v1];
              for (std::int32_t v2 = lo[2]; v2 < hi[2]; ++v2) {
                if (stop.load(std::memory_order_relaxed) != 0) return;
                const std::int64_t s2 = s1 + v2 * st[2], t2 = t1 + mp[2][v2];
                for (std::int32_t v3 = lo[3]; v3 < hi[3]; ++v3) {
                  const std::int64_t s3 = s2 + v3 * st[3], t3 = t2 + mp[3][v3];
                  for (std::int32_t v4 = lo[4]; v4 < hi[4]; ++v4) {
                    const std::int64_t s4 = s3 + v4 * st[4], t4 = t3 + mp[4][v4];
                    for (std::int32_t v5 = lo[5]; v5 < hi[5]; ++v5)
                      add(s4 + v5 * st[5], t4 + mp[5][v5]);
                  }
                }
              }
            }
          }
        }();
      }
      // Each piece is credited its share of the pair's work as it goes, so
      // that the shares of all pieces add up to the estimate exactly.
      const std::uint64_t pair = s.States * static_cast<std::uint64_t>(s.Steps) + kPairWork;
      const auto all = static_cast<std::uint64_t>(t.Hi[0] - t.Lo[0] + 1);
      done.fetch_add(pair * static_cast<std::uint64_t>(to0) / all -
                         pair * static_cast<std::uint64_t>(from0) / all,
                     std::memory_order_relaxed);
    }
    int i = 0;
    while (i < m && n[i] == t.N[i]) n[i++] = 0;
    if (i == m) break;
    ++n[i];
  }
}

std::vector<TU128> TChainDP::StepCounts() const {
  const TGroup& last = Groups.back();
  if (last.States == 0 || !Table) return std::vector<TU128>(last.Steps, 0);
  return std::vector<TU128>(Table.get() + last.Base, Table.get() + last.Base + last.Steps);
}

TU128 TChainDP::Total() const {
  const std::vector<TU128> steps = StepCounts();
  TU128 total = 0;
  for (std::size_t k = 1; k < steps.size(); ++k) {
    if (steps[k] == 0) continue;
    const auto ways = Binomial(MaxFace, static_cast<unsigned>(k));
    // C(N, k) * steps[k] assignments are among the total, which the caller
    // made sure fits: a binomial that does not is a fault here.
    if (!ways) throw std::logic_error("TChainDP: a count passed 128 bits");
    total += *ways * steps[k];
  }
  return total;
}
