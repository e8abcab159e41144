// Phase 2 on a graph large enough for the exact edge count by dynamic
// program, against the former two-pass form that counted every pair.
#include <gtest/gtest.h>

#include "FormerForms.h"
#include "TDiceSearch.h"
#include "TTestHost.h"

namespace {

// 3003 dice: the edge counts come from the dynamic program.
constexpr int kFaces = 6, kMaxFace = 9, kMinProb = 60;

TEST(PhaseTwo, LargeGraphsMatchTheFormerFormOnOneAndManyThreads) {
  const TPhaseTwoInput in = PhaseTwoInput(kFaces, kMaxFace, kMinProb);
  TWorkerPool pool(2);
  const std::vector<std::vector<TEdge>> former = FormerPhaseTwo(in, pool);
  for (unsigned threads : {1u, 3u}) {  // one range of dice, and several at once
    SCOPED_TRACE(std::to_string(threads) + " threads");
    TTestHost host;
    host.SetFields(kFaces, kMaxFace, kMinProb, 3, "2,2,2,2,2,2");  // no walk to speak of
    TDiceSearch search(host);
    search.Threads = threads;
    search.Start(host.Fields);
    const TGraphList& graph = search.Graph();
    ASSERT_EQ(graph.Count(), in.N);
    for (std::int32_t i = 0; i < graph.Count(); ++i) {
      const TNode& node = graph.Objects(i);
      ASSERT_EQ(node.EdgeCount, static_cast<std::int32_t>(former[i].size())) << i;
      ASSERT_EQ(node.Edges.size(), static_cast<std::size_t>(TNode::CapacityFor(node.EdgeCount)));
      for (std::int32_t e = 0; e < node.EdgeCount; ++e) {
        ASSERT_EQ(node.Edges[e].Target, former[i][e].Target) << i << ", edge " << e;
        ASSERT_EQ(node.Edges[e].Weight, former[i][e].Weight) << i << ", edge " << e;
      }
    }
  }
}

TEST(PhaseTwo, RefusalNamesTheExactEdgeCount) {
  const TPhaseTwoInput in = PhaseTwoInput(kFaces, kMaxFace, kMinProb);
  TWorkerPool pool(2);
  std::int64_t edges = 0;
  for (std::int32_t c : FormerEdgeCounts(in, pool)) edges += c;
  TTestHost host;
  host.SetFields(kFaces, kMaxFace, kMinProb, 4, "1,1,1,1,1,1");
  TDiceSearch search(host);
  search.MemoryLimit = 1000000;
  search.Start(host.Fields);
  ASSERT_EQ(search.StatusLines().size(), 3u);
  EXPECT_EQ(search.StatusLines()[2].rfind("Not enough memory for this search: 3003 dice have " +
                                              std::to_string(edges) + " beating pairs, which need ",
                                          0),
            0u)
      << search.StatusLines()[2];
  EXPECT_EQ(search.Graph().EdgeTotal(), 0);  // nothing was stored
}

}  // namespace
