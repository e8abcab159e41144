/*
 * Computes the pairs of dice that beat each other in two passes over byte tables, and writes a
 * solution as a line of text. PhaseTwoInput lists the dice and must come first; FormerEdgeCounts
 * then counts the edges of each die, and FormerPhaseTwo uses those counts to size its lists before
 * it fills them. Both passes must apply the same sums and threshold, or the lists would have the
 * wrong length.
 */
#include "FormerForms.h"

#include <algorithm>

#include "DiceParams.h"
#include "UTGraphSearch.h"
#include "UcomboV2.h"

namespace {

void SumBelowRows(std::uint8_t* __restrict sum, const std::uint8_t* __restrict less,
                  const std::uint8_t* faces, int f, std::int32_t n) {
  // Afterwards sum[b] is the number of face pairs the die wins against die b. Faces 2 and 4
  // against 1 and 3 add 1 and 2, so 3 of 4. The sums are bytes, so f * f must not exceed 255.
  std::fill(sum, sum + n, 0);
  for (int i = 0; i < f; ++i) {
    const std::uint8_t* __restrict row = less + static_cast<std::size_t>(faces[i]) * n;
    for (std::int32_t b = 0; b < n; ++b) sum[b] = static_cast<std::uint8_t>(sum[b] + row[b]);
  }
}

std::int32_t CountAtLeast(const std::uint8_t* __restrict sum, std::int32_t n, std::uint8_t t) {
  std::int32_t count = 0;
  // The comparison adds 0 or 1, which keeps the loop free of branches.
  for (std::int32_t b = 0; b < n; ++b) count += sum[b] >= t;
  return count;
}

std::vector<std::uint8_t> BelowCounts(const TPhaseTwoInput& in) {
  const std::int32_t n = in.N;
  // Row v holds, for every die, how many of its faces are below v; the rows run from 0 to MaxFace
  // + 1.
  std::vector<std::uint8_t> less(static_cast<std::size_t>(in.MaxFace + 2) * n, 0);
  for (std::int32_t i = 0; i < n; ++i) {
    const std::uint8_t* f = &in.Faces[static_cast<std::size_t>(i) * in.FaceCount];
    int below = 0;
    // `below` only moves forward, which needs the faces of a die in ascending order. Faces 1, 3, 3
    // give 1 at v = 3 and 3 at v = 4.
    for (int v = 0; v <= in.MaxFace + 1; ++v) {
      while (below < in.FaceCount && f[below] < v) ++below;
      less[static_cast<std::size_t>(v) * n + i] = static_cast<std::uint8_t>(below);
    }
  }
  return less;
}

}  // namespace

TPhaseTwoInput PhaseTwoInput(int faces, int maxFace, int minProb) {
  TPhaseTwoInput in;
  in.FaceCount = faces;
  in.MaxFace = maxFace;
  in.Threshold =
      BeatThreshold(faces * faces, static_cast<double>(static_cast<long double>(minProb) / 100.0L));
  TComboSet c;
  c.Setup(static_cast<std::uint16_t>(faces), static_cast<std::uint16_t>(maxFace), RepCombos);
  TGraphList graph;
  std::vector<std::string> texts;
  while (c.GetNext()) {
    texts.push_back(DieText(c.Selected, faces));
    graph.AddNode(texts.back());
    // Selected is counted from 1, the stored faces from 0.
    for (int i = 1; i <= faces; ++i) in.Faces.push_back(static_cast<std::uint8_t>(c.Selected[i]));
  }
  graph.Finalize();
  in.N = graph.Count();
  in.SortedOf.resize(in.N);
  // The index is looked up after Finalize, when the nodes have their final places; texts still has
  // the generation order.
  for (std::int32_t g = 0; g < in.N; ++g) graph.Find(texts[g], in.SortedOf[g]);
  return in;
}

std::vector<std::int32_t> FormerEdgeCounts(const TPhaseTwoInput& in, TWorkerPool& pool) {
  const std::vector<std::uint8_t> less = BelowCounts(in);
  // Each worker has its own row of sums and each die its own counter, so no lock is needed.
  std::vector<std::vector<std::uint8_t>> scratch(pool.Size(), std::vector<std::uint8_t>(in.N));
  std::vector<std::int32_t> counts(in.N);
  pool.ParallelFor(0, in.N, [&](std::int64_t a, unsigned w) {
    SumBelowRows(scratch[w].data(), less.data(), &in.Faces[a * in.FaceCount], in.FaceCount, in.N);
    counts[a] = CountAtLeast(scratch[w].data(), in.N, static_cast<std::uint8_t>(in.Threshold));
  });
  return counts;
}

std::vector<std::vector<TEdge>> FormerPhaseTwo(const TPhaseTwoInput& in, TWorkerPool& pool) {
  const std::vector<std::int32_t> counts = FormerEdgeCounts(in, pool);
  const std::vector<std::uint8_t> less = BelowCounts(in);
  std::vector<std::vector<std::uint8_t>> scratch(pool.Size(), std::vector<std::uint8_t>(in.N));
  std::vector<std::vector<TEdge>> edges(in.N);
  const auto t = static_cast<std::uint8_t>(in.Threshold);
  pool.ParallelFor(0, in.N, [&](std::int64_t a, unsigned w) {
    std::uint8_t* sum = scratch[w].data();
    SumBelowRows(sum, less.data(), &in.Faces[a * in.FaceCount], in.FaceCount, in.N);
    std::vector<TEdge>& out = edges[in.SortedOf[a]];
    // The size comes from the first pass, so the fill below writes exactly to the end. SortedOf
    // gives each die a list of its own, which lets the workers write without a lock.
    out.resize(counts[a]);
    TEdge* e = out.data();
    for (std::int32_t b = 0; b < in.N; ++b)
      if (sum[b] >= t) *e++ = TEdge{in.SortedOf[b], sum[b]};
  });
  return edges;
}

std::string FormerChainLine(const TSolutions& list, std::int64_t k, int faceCountSq,
                            const std::string& separator) {
  const TGraphList& graph = *list.Graph();
  const std::int32_t n = list.DiceCount(k);
  const std::string& first = graph.Strings(list.Die(k, 1));
  std::string line = first;
  for (std::int32_t i = 2; i <= n; ++i) {
    const std::string& prev = graph.Strings(list.Die(k, i - 1));
    const std::string& cur = graph.Strings(list.Die(k, i));
    line += LinkText(WinProb(prev, cur, faceCountSq), separator);
    line += cur;
  }
  // The closing link leads from the last die back to the first: dice A, B, C are written as A, B,
  // C, A with three links between them.
  line += LinkText(WinProb(graph.Strings(list.Die(k, n)), first, faceCountSq), separator);
  line += first;
  return line;
}
