// The defeat graph, and nothing else: no search is in this file despite its
// name (the walk is in TDiceSearch and TEverySetSearch). A list of die texts,
// sorted once by Finalize, each with its outgoing edges. After Finalize a
// node is known by its index.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "TEdgeArray.h"
#include "TPageBlock.h"

// Passed as a weight: no edge in that direction.
inline constexpr std::int32_t NoEdge = 2147483647;

// The outgoing edges of one node. Edges.size() is the capacity, which starts
// at 5 and grows in steps of 5; positions from EdgeCount on are unused.
class TNode {
 public:
  TNode() : Edges(5) {}

  TEdgeArray Edges;
  std::int32_t EdgeCount = 0;
  std::int32_t NodeNumber = 0;

  void AppendEdge(const TEdge& e);
  // Replaces the edges by `count` edges filled in afterwards through
  // Edges[0..count); the capacity follows the same rule as appending.
  void ReserveExact(std::int32_t count);
  // The same in storage the graph owns: `at` holds CapacityFor(count) zeroed
  // edges.
  void UseEdges(TEdge* at, std::int32_t count);
  static std::int32_t CapacityFor(std::int32_t count);
};

class TGraphList {
 public:
  bool Finalized = false;
  // Shows the message box of an edge added too early; the window fills it in.
  std::function<void(const std::string&)> OnMessage;

  std::int32_t Count() const { return static_cast<std::int32_t>(Texts.size()); }
  const std::string& Strings(std::int32_t i) const { return Texts[i]; }
  TNode& Objects(std::int32_t i) { return Nodes[i]; }
  const TNode& Objects(std::int32_t i) const { return Nodes[i]; }

  // Appends Text with a new node; no duplicate test. Always true.
  bool AddNode(std::string text);
  // Sorts the texts (case-insensitively), numbers the nodes, marks the graph.
  // On hundreds of thousands of texts this takes a fraction of a second:
  // `pace`, when given, is called with the work done (in steps of about a
  // nanosecond) every few milliseconds, and a false from it leaves the graph
  // unsorted and not finalized; Finalize then returns false. `placedAt`,
  // when given, receives for each entry in the order added its index in the
  // sorted list (a caller that added the entries need not look them up).
  bool Finalize(const std::function<bool(std::int64_t)>& pace = {},
                std::vector<std::int32_t>* placedAt = nullptr);
  // Room for n nodes, so that adding them moves none.
  void Reserve(std::int32_t n);
  // Binary search over the sorted texts: true and the index when present,
  // otherwise false and the index where it would have to be inserted.
  bool Find(std::string_view text, std::int32_t& index) const;
  bool AddEdge(std::string_view fromText, std::string_view toText, std::int32_t weight);
  bool AddEdges(std::string_view aText, std::string_view bText, std::int32_t weightAB,
                std::int32_t weightBA);

  // Zeroed room for `edges` edges that lives as long as the graph, for
  // UseEdges: phase 2 sizes every node first and places them all in one
  // block. Throws std::bad_alloc when refused.
  TEdge* NewEdgeBlock(std::uint64_t edges);

  // Total of EdgeCount over all nodes.
  std::int64_t EdgeTotal() const;

  static constexpr const char* kEarlyEdgeMessage =
      "Nodes must be added and list finalized before edges are added";

 private:
  std::vector<std::string> Texts;
  std::vector<TNode> Nodes;
  std::vector<TPageBlock> EdgeBlocks;
};

// The comparison Finalize sorts by: case-insensitive, byte by byte.
int CompareGraphText(std::string_view a, std::string_view b);
