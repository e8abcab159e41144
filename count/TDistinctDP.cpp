#include "TDistinctDP.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "CountCells.h"
#include "TWorkerPool.h"

namespace {

// Below this much work a total is filled on the calling thread: waking the
// threads costs more.
constexpr double kThreadedWork = 1 << 18;
// Every group within (faces + 1)^dice has a record: 2^21 of them take 320 MB.
constexpr std::int64_t kMaxGroups = std::int64_t{1} << 21;

}  // namespace

TDistinctDP::TDistinctDP(int dice, int faces, std::int64_t need) : Dice(dice), Faces(faces) {
  if (dice < 2 || dice > kMaxDistinctDice || faces < 1)
    throw std::invalid_argument("TDistinctDP: 2 to 6 dice of 1 face or more");
  std::int64_t count = 1;
  for (int i = 0; i < dice; ++i) {
    Radix.push_back(count);
    count *= faces + 1;
    if (count > kMaxGroups) throw std::invalid_argument("TDistinctDP: too many groups");
  }
  // Beyond every pair no link is ever won; below none every link is.
  Need = std::clamp<std::int64_t>(need, 0, static_cast<std::int64_t>(faces) * faces + 1);
  Groups.resize(static_cast<std::size_t>(count));
  Waves.resize(static_cast<std::size_t>(dice) * faces + 1);
  WaveCells.assign(Waves.size(), 0);
  for (std::int64_t g = 0; g < count; ++g) {
    TGroup& group = Groups[g];
    std::int64_t rest = g;
    std::int32_t total = 0;
    for (int i = 0; i < dice; ++i) {
      group.N[i] = static_cast<std::int32_t>(rest % (faces + 1));
      rest /= faces + 1;
      total += group.N[i];
    }
    group.States = 1;
    for (int l = dice - 1; l >= 0; --l) {
      LinkRange(l, group.N, group.Lo[l], group.Hi[l]);
      group.Stride[l] = static_cast<std::int64_t>(group.States);
      group.States *= static_cast<std::uint64_t>(std::max(0, group.Hi[l] - group.Lo[l] + 1));
    }
    // The rotation with the least index stands for all: m[k] = n[k + Shift].
    group.Canon = g;
    for (int r = 1; r < dice; ++r) {
      std::int64_t index = 0;
      for (int k = 0; k < dice; ++k) index += group.N[(k + r) % dice] * Radix[k];
      if (index < group.Canon) {
        group.Canon = index;
        group.Shift = r;
      }
    }
    if (group.Canon != g || group.States == 0) continue;
    group.Base = WaveCells[total];
    WaveCells[total] += group.States;
    SizeOf.States += group.States;
    Waves[total].push_back(g);
  }
  for (std::size_t t = 1; t < Waves.size(); ++t) {
    for (std::int64_t g : Waves[t]) {
      TGroup& group = Groups[g];
      for (int i = 0; i < dice; ++i)
        if (group.N[i] > 0) group.PullWork += static_cast<double>(Groups[g - Radix[i]].States);
      SizeOf.Work += group.PullWork;
    }
    SizeOf.PeakBytes = std::max<std::uint64_t>(SizeOf.PeakBytes,
                                               (WaveCells[t - 1] + WaveCells[t]) * sizeof(TU128));
  }
  SizeOf.PeakBytes += Groups.size() * sizeof(TGroup);
}

void TDistinctDP::LinkRange(int link, const std::int32_t* n, std::int32_t& lo,
                            std::int32_t& hi) const {
  const std::int64_t F = Faces, ni = n[link], nj = n[(link + 1) % Dice];
  const std::int64_t slack = (F - ni) * (F - nj);
  const std::int64_t least = (F - ni) * nj - Need, most = least + ni * nj;
  // Won states are all kept as 0, so a surely won link has that one value.
  lo = static_cast<std::int32_t>(std::min<std::int64_t>(std::max(-slack, least), 0));
  hi = static_cast<std::int32_t>(
      std::max<std::int64_t>(std::min<std::int64_t>(0, most), -slack - 1));
}

bool TDistinctDP::Run(TWorkerPool& pool, const std::atomic<int>& stop,
                      std::atomic<std::uint64_t>& done) {
  Result = 0;
  if (Groups[0].States == 0) return true;  // a link no placement wins
  // Each total's counts are zeroed by the pieces that fill them, in
  // parallel and each piece looking at the stop: a total can take gigabytes.
  TCountCells below = AllocateCells(1), here;
  below[0] = 1;
  struct TPiece {
    std::int64_t Group;
    std::int32_t From, To;
  };
  std::vector<TPiece> pieces;
  for (std::size_t t = 1; t < Waves.size(); ++t) {
    here = AllocateCells(WaveCells[t]);
    double total = 0;
    for (std::int64_t g : Waves[t]) total += Groups[g].PullWork;
    // Large groups are cut by the value of their first link, whose counts
    // lie apart, so that no thread waits long for the last one.
    const double piece = std::max(1.0, total / (8.0 * pool.Size()));
    pieces.clear();
    for (std::int64_t g : Waves[t]) {
      const TGroup& group = Groups[g];
      const std::int32_t values = group.Hi[0] - group.Lo[0] + 1;
      const auto cuts = static_cast<std::int32_t>(
          std::clamp(std::ceil(group.PullWork / piece), 1.0, static_cast<double>(values)));
      for (std::int32_t c = 0; c < cuts; ++c)
        pieces.push_back({g, values * c / cuts, values * (c + 1) / cuts});
    }
    auto pull = [&](std::int64_t i, unsigned) {
      if (stop.load(std::memory_order_relaxed) != 0) return;
      const TGroup& g = Groups[pieces[i].Group];
      std::fill(here.get() + g.Base + pieces[i].From * g.Stride[0],
                here.get() + g.Base + pieces[i].To * g.Stride[0], TU128{0});
      Pull(pieces[i].Group, pieces[i].From, pieces[i].To, below.get(), here.get(), done, stop);
    };
    if (total < kThreadedWork)
      for (std::size_t i = 0; i < pieces.size(); ++i) pull(static_cast<std::int64_t>(i), 0);
    else
      pool.ParallelFor(0, static_cast<std::int64_t>(pieces.size()), pull);
    if (stop.load() != 0) return false;
    below.swap(here);
  }
  // The last group, every face placed, has one state: every link won.
  if (WaveCells.back() != 0) Result = below[0];
  return true;
}

void TDistinctDP::Pull(std::int64_t target, std::int32_t from0, std::int32_t to0,
                       const TU128* below, TU128* here, std::atomic<std::uint64_t>& done,
                       const std::atomic<int>& stop) const {
  const TGroup& t = Groups[target];
  const int D = Dice;
  std::vector<std::int64_t> maps;
  for (int i = 0; i < D; ++i) {
    if (t.N[i] == 0 || stop.load(std::memory_order_relaxed) != 0) continue;
    const TGroup& s = Groups[target - Radix[i]];
    if (s.States == 0) continue;
    const TGroup& stored = Groups[s.Canon];
    // The face on die i adds to the link that i loses, from die i - 1.
    const int beaten = (i + D - 1) % D;
    std::int64_t stride[kMaxDistinctDice], first[kMaxDistinctDice], end[kMaxDistinctDice];
    std::int64_t* map[kMaxDistinctDice];
    std::size_t need = 0;
    for (int l = 0; l < D; ++l) need += static_cast<std::size_t>(s.Hi[l] - s.Lo[l] + 1);
    maps.resize(need);
    std::size_t at = 0;
    bool any = true;
    for (int l = 0; l < D && any; ++l) {
      stride[l] = stored.Stride[(l - s.Shift + D) % D];
      const std::int32_t values = s.Hi[l] - s.Lo[l] + 1;
      map[l] = maps.data() + at;
      at += static_cast<std::size_t>(values);
      const std::int64_t delta = l == beaten ? Faces - t.N[l] : 0;
      first[l] = values;
      end[l] = values;
      // h grows with v: the lost values come first, then the target's range.
      for (std::int32_t v = values - 1; v >= 0; --v) {
        const std::int64_t h = std::min<std::int64_t>(s.Lo[l] + v + delta, t.Hi[l]);
        if (h < t.Lo[l]) break;
        const std::int64_t index = h - t.Lo[l];
        if (l == 0 && index >= to0) {  // another piece's
          end[l] = v;
          continue;
        }
        if (l == 0 && index < from0) break;
        map[l][v] = index * t.Stride[l];
        first[l] = v;
      }
      any = first[l] < end[l];
    }
    // Each piece is credited its share, so that all pieces add up to the estimate.
    const auto values = static_cast<std::uint64_t>(t.Hi[0] - t.Lo[0] + 1);
    done.fetch_add(s.States * static_cast<std::uint64_t>(to0) / values -
                       s.States * static_cast<std::uint64_t>(from0) / values,
                   std::memory_order_relaxed);
    if (!any) continue;
    // The links from the largest source stride in, so that the innermost
    // loop reads the source's counts one after another.
    // At most kMaxDistinctDice links: an insertion sort (std::sort of so
    // short an array trips GCC 12's bounds warning under the sanitizers).
    int order[kMaxDistinctDice];
    for (int l = 0; l < D; ++l) {
      int k = l;
      for (; k > 0 && stride[order[k - 1]] < stride[l]; --k) order[k] = order[k - 1];
      order[k] = l;
    }
    const TU128* from = below + stored.Base;
    TU128* to = here + t.Base;
    const int inner = order[D - 1];
    const std::int64_t innerStride = stride[inner];
    const std::int64_t* innerMap = map[inner];
    // An odometer over the outer links, each from its first kept value.
    std::int64_t v[kMaxDistinctDice];
    for (int d = 0; d < D - 1; ++d) v[d] = first[order[d]];
    for (;;) {
      std::int64_t so = 0, ta = 0;
      for (int d = 0; d < D - 1; ++d) {
        so += v[d] * stride[order[d]];
        ta += map[order[d]][v[d]];
      }
      if (Modulus == 0) {
        for (std::int64_t x = first[inner]; x < end[inner]; ++x)
          to[ta + innerMap[x]] += from[so + x * innerStride];
      } else {
        // Both below the modulus, below 2^62: their sum fits, one subtraction reduces it.
        const TU128 m = Modulus;
        for (std::int64_t x = first[inner]; x < end[inner]; ++x) {
          TU128& cell = to[ta + innerMap[x]];
          cell += from[so + x * innerStride];
          if (cell >= m) cell -= m;
        }
      }
      if (stop.load(std::memory_order_relaxed) != 0) return;
      int d = D - 2;
      while (d >= 0 && ++v[d] == end[order[d]]) {
        v[d] = first[order[d]];
        --d;
      }
      if (d < 0) break;
    }
  }
}
