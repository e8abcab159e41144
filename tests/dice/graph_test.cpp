// The defeat graph's ordering, lookup and edge rules.
#include <gtest/gtest.h>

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
