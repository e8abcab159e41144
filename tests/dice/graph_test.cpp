// The defeat graph's ordering, lookup and edge rules.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "UTGraphSearch.h"

namespace {

class GraphTest : public ::testing::Test {
 protected:
  void SetUp() override {
    g.OnMessage = [this](const std::string& m) { messages.push_back(m); };
    for (const char* t : {"1,2", "1,1", "2,2"}) g.AddNode(t);
  }
  TGraphList g;
  std::vector<std::string> messages;
};

// An edge before Finalize is refused with the message box; afterwards it is stored.
TEST_F(GraphTest, EdgesOnlyAfterFinalize) {
  EXPECT_FALSE(g.AddEdge("1,1", "1,2", 3));
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0], "Nodes must be added and list finalized before edges are added");
  EXPECT_EQ(g.EdgeTotal(), 0);
  g.Finalize();
  EXPECT_TRUE(g.AddEdge("1,1", "1,2", 3));
  EXPECT_EQ(g.EdgeTotal(), 1);
  EXPECT_EQ(messages.size(), 1u);
}

// Finalize sorts the texts and numbers the nodes by their new index.
TEST_F(GraphTest, FinalizeSortsAndNumbers) {
  g.Finalize();
  std::int32_t i = -1;
  EXPECT_TRUE(g.Find("1,2", i));
  EXPECT_EQ(i, 1);
  EXPECT_TRUE(g.Find("1,1", i));
  EXPECT_EQ(i, 0);
  EXPECT_TRUE(g.Find("2,2", i));
  EXPECT_EQ(i, 2);
  for (std::int32_t k = 0; k < g.Count(); ++k) EXPECT_EQ(g.Objects(k).NodeNumber, k);
  EXPECT_FALSE(g.Find("1, 2", i));  // blanks make another text
  EXPECT_FALSE(g.Find("1,3", i));
  EXPECT_EQ(i, 2);  // where it would be inserted
}

// Unknown texts and duplicates are ignored silently; the first weight stays.
TEST_F(GraphTest, UnknownAndDuplicateEdges) {
  g.Finalize();
  EXPECT_TRUE(g.AddEdge("1,1", "9,9", 3));
  EXPECT_TRUE(g.AddEdge("9,9", "1,1", 3));
  EXPECT_EQ(g.EdgeTotal(), 0);
  g.AddEdge("2,2", "1,1", 3);
  g.AddEdge("2,2", "1,1", 7);
  ASSERT_EQ(g.Objects(2).EdgeCount, 1);
  EXPECT_EQ(g.Objects(2).Edges[0].Weight, 3);
  EXPECT_TRUE(messages.empty());
}

TEST_F(GraphTest, AddEdgesBothWaysAndSelfEdges) {
  g.Finalize();
  g.AddEdges("1,1", "1,2", 3, 5);
  EXPECT_EQ(g.Objects(0).Edges[0].Target, 1);
  EXPECT_EQ(g.Objects(0).Edges[0].Weight, 3);
  EXPECT_EQ(g.Objects(1).Edges[0].Target, 0);
  EXPECT_EQ(g.Objects(1).Edges[0].Weight, 5);
  g.AddEdges("2,2", "1,1", NoEdge, 4);
  EXPECT_EQ(g.Objects(2).EdgeCount, 0);
  EXPECT_EQ(g.Objects(0).EdgeCount, 2);
  g.AddEdges("2,2", "2,2", 3, 5);  // the second is a duplicate of the first
  ASSERT_EQ(g.Objects(2).EdgeCount, 1);
  EXPECT_EQ(g.Objects(2).Edges[0].Target, 2);
  EXPECT_EQ(g.Objects(2).Edges[0].Weight, 3);
}

// Capacity runs 5, 10, 15: the sixth edge adds five places, the eleventh five more.
TEST(Graph, EdgeArraysGrowInStepsOfFive) {
  TGraphList g;
  for (int i = 0; i < 12; ++i) g.AddNode("n" + std::to_string(100 + i));
  g.Finalize();
  const TNode& a = g.Objects(0);
  EXPECT_EQ(a.Edges.size(), 5u);
  for (int i = 0; i < 11; ++i) {
    g.AddEdge("n100", "n" + std::to_string(100 + i), i);
    const std::size_t want = i < 5 ? 5 : i < 10 ? 10 : 15;
    EXPECT_EQ(a.Edges.size(), want) << "after edge " << i + 1;
  }
  EXPECT_EQ(TNode::CapacityFor(0), 5);
  EXPECT_EQ(TNode::CapacityFor(6), 10);
  EXPECT_EQ(TNode::CapacityFor(155), 155);
}

// Two-digit faces sort as text: 1,1,10 before 1,1,2, and 10,.. after all 1,..
TEST(Graph, TextOrderOfTwoDigitFaces) {
  TGraphList g;
  for (const char* t : {"2,2,2", "1,1,2", "10,10,10", "1,1,10", "1,2,2"}) g.AddNode(t);
  g.Finalize();
  const char* want[] = {"1,1,10", "1,1,2", "1,2,2", "10,10,10", "2,2,2"};
  for (int i = 0; i < 5; ++i) EXPECT_EQ(g.Strings(i), want[i]);
}

// Finalize tells where each entry went, sorted or already in order (then
// nothing moves, equal texts included), so that a caller need not find them.
TEST(Graph, FinalizeTellsWhereEachEntryWent) {
  struct TCase {
    std::vector<std::string> texts;
    std::vector<std::int32_t> placed;
  };
  for (const TCase& c :
       {TCase{{"2,2,2", "1,1,2", "10,10,10", "1,1,10"}, {3, 1, 2, 0}},
        TCase{{"1,1", "1,2", "A", "a", "b"}, {0, 1, 2, 3, 4}}, TCase{{"b", "a", "A"}, {2, 0, 1}}}) {
    TGraphList g;
    for (const std::string& t : c.texts) g.AddNode(t);
    std::vector<std::int32_t> placed;
    ASSERT_TRUE(g.Finalize({}, &placed));
    EXPECT_EQ(placed, c.placed);
    for (std::size_t i = 0; i < c.texts.size(); ++i) {
      EXPECT_EQ(g.Strings(placed[i]), c.texts[i]);
      EXPECT_EQ(g.Objects(placed[i]).NodeNumber, placed[i]);
    }
  }
}

TEST(Graph, FinalizingAnEmptyGraph) {
  TGraphList g;
  g.Finalize();
  EXPECT_TRUE(g.Finalized);
  EXPECT_EQ(g.Count(), 0);
  std::int32_t i = -1;
  EXPECT_FALSE(g.Find("1,1", i));
  EXPECT_EQ(i, 0);
}

}  // namespace

// Edge arrays on the heap and in a block of the graph: a move, a copy or a
// longer length keeps every edge, whichever the storage (a copy sharing a
// block's edges would lose them with the graph).
TEST(Graph, EdgeArraysKeepTheirEdgesWhereverTheyLive) {
  TGraphList owner;
  TEdge* block = owner.NewEdgeBlock(20);
  for (int i = 0; i < 20; ++i) EXPECT_EQ(block[i].Target, 0);  // zeroed
  struct TCase {
    const char* name;
    std::int32_t count;
    bool inBlock;
  };
  for (const TCase& c :
       {TCase{"five", 4, false}, TCase{"heap", 12, false}, TCase{"block", 12, true}}) {
    SCOPED_TRACE(c.name);
    TNode node;
    if (c.inBlock)
      node.UseEdges(block, c.count);
    else
      node.ReserveExact(c.count);
    ASSERT_EQ(node.Edges.size(), static_cast<std::size_t>(TNode::CapacityFor(c.count)));
    for (std::int32_t i = 0; i < c.count; ++i) node.Edges[i] = TEdge{i + 1, 10 * i};
    auto same = [&](const TNode& n) {
      ASSERT_EQ(n.EdgeCount, c.count);
      ASSERT_EQ(n.Edges.size(), node.Edges.size());
      for (std::int32_t i = 0; i < c.count; ++i) {
        EXPECT_EQ(n.Edges[i].Target, i + 1);
        EXPECT_EQ(n.Edges[i].Weight, 10 * i);
      }
    };
    const TNode copy = node;
    same(copy);
    std::vector<TNode> moved;
    moved.push_back(std::move(copy));
    moved.emplace_back();
    moved.reserve(100);  // moves the nodes again
    same(moved[0]);
    // Appending past the capacity lengthens the array and keeps what it held.
    TNode grown = node;
    const auto past = static_cast<std::int32_t>(grown.Edges.size()) + 1;
    for (std::int32_t i = c.count; i < past; ++i) grown.AppendEdge(TEdge{i + 1, 10 * i});
    EXPECT_EQ(grown.Edges.size(), node.Edges.size() + 5);
    for (std::int32_t i = 0; i < grown.EdgeCount; ++i) EXPECT_EQ(grown.Edges[i].Target, i + 1);
  }
  // The copy of an array in a block owns its edges: the block may go.
  TNode kept;
  {
    TGraphList shortLived;
    TNode inBlock;
    inBlock.UseEdges(shortLived.NewEdgeBlock(10), 7);
    inBlock.Edges[6] = TEdge{3, 4};
    kept = inBlock;
  }
  EXPECT_EQ(kept.Edges[6].Target, 3);
}

// New nodes read five zero edges from storage they share: writing one,
// directly, by appending or through a copy or a moved node, gives that node
// its own edges and leaves every other new node's zeros as they were.
TEST(Graph, NewNodesShareTheirZeroEdgesUntilWritten) {
  TNode direct, appended, copied, moved;
  direct.Edges[2] = TEdge{7, 8};
  appended.AppendEdge(TEdge{3, 4});
  TNode copy = copied;
  copy.Edges[4] = TEdge{1, 1};
  TNode target = std::move(moved);
  target.Edges.data()[0] = TEdge{9, 9};
  const TNode fresh;
  for (const TNode* n : {static_cast<const TNode*>(&copied), &fresh}) {
    ASSERT_EQ(n->Edges.size(), 5u);
    for (std::size_t i = 0; i < 5; ++i) {
      EXPECT_EQ(n->Edges[i].Target, 0);
      EXPECT_EQ(n->Edges[i].Weight, 0);
    }
  }
  EXPECT_EQ(direct.Edges[2].Weight, 8);
  EXPECT_EQ(direct.Edges[1].Target, 0);
  EXPECT_EQ(appended.EdgeCount, 1);
  EXPECT_EQ(appended.Edges[0].Target, 3);
  EXPECT_EQ(copy.Edges[4].Target, 1);
  EXPECT_EQ(target.Edges[0].Target, 9);
  EXPECT_EQ(target.Edges.size(), 5u);
}

// A large block is aligned for huge pages and zeroed; a small one is not rounded up past a page.
TEST(Graph, PageBlocksAreZeroedAndSized) {
  const TPageBlock large(3 << 20);
  EXPECT_TRUE(large.HugePages());
  EXPECT_EQ(reinterpret_cast<std::uintptr_t>(large.Data()) % (2 << 20), 0u);
  EXPECT_EQ(large.Bytes(), std::size_t{3} << 20);
  const auto* bytes = static_cast<const unsigned char*>(large.Data());
  EXPECT_EQ(std::count(bytes, bytes + large.Bytes(), 0),
            static_cast<std::ptrdiff_t>(large.Bytes()));
  TPageBlock small(100);
  EXPECT_FALSE(small.HugePages());
  EXPECT_EQ(small.Bytes(), 4096u);
  TPageBlock taken = std::move(small);
  EXPECT_EQ(small.Data(), nullptr);
  EXPECT_EQ(taken.Bytes(), 4096u);
  static_cast<unsigned char*>(taken.Data())[4095] = 1;
  EXPECT_EQ(TPageBlock(0).Data(), nullptr);
}
