/*
 * Keeps a list of texts with a node of outgoing edges for each, and finds a node by binary search
 * once the list is sorted. Texts and Nodes run in parallel: entry i of one belongs to entry i of
 * the other, so they are filled and reordered together. The order of calls is AddNode for all
 * entries, then Finalize, then the edges, since sorting changes the indices that edges store as
 * targets.
 */
#include "UTGraphSearch.h"

#include <algorithm>
#include <cstdint>
#include <new>
#include <numeric>

// Only the ASCII letters are folded; other bytes compare by their unsigned value. Digits are
// compared as text, so "10" comes before "2", and a text that is the beginning of another comes
// first.
int CompareGraphText(std::string_view a, std::string_view b) {
  const std::size_t n = std::min(a.size(), b.size());
  for (std::size_t i = 0; i < n; ++i) {
    unsigned char x = static_cast<unsigned char>(a[i]);
    unsigned char y = static_cast<unsigned char>(b[i]);
    if (x >= 'A' && x <= 'Z') x = static_cast<unsigned char>(x - 'A' + 'a');
    if (y >= 'A' && y <= 'Z') y = static_cast<unsigned char>(y - 'A' + 'a');
    if (x != y) return x < y ? -1 : 1;
  }
  if (a.size() == b.size()) return 0;
  return a.size() < b.size() ? -1 : 1;
}

// Rounds up to a multiple of 5 and never below 5: 0 gives 5, 6 gives 10, 11 gives 15.
std::int32_t TNode::CapacityFor(std::int32_t count) {
  if (count <= 5) return 5;
  return ((count + 4) / 5) * 5;
}

void TNode::AppendEdge(const TEdge& e) {
  ++EdgeCount;
  if (static_cast<std::int32_t>(Edges.size()) < EdgeCount) Edges.resize(Edges.size() + 5);
  Edges[EdgeCount - 1] = e;
}

void TNode::ReserveExact(std::int32_t count) {
  Edges.resize(0);
  Edges.resize(CapacityFor(count));
  EdgeCount = count;
}

void TNode::UseEdges(TEdge* at, std::int32_t count) {
  Edges.Borrow(at, CapacityFor(count));
  EdgeCount = count;
}

bool TGraphList::AddNode(std::string text) {
  Texts.push_back(std::move(text));
  Nodes.emplace_back();
  return true;
}

void TGraphList::Reserve(std::int32_t n) {
  Texts.reserve(static_cast<std::size_t>(n));
  Nodes.reserve(static_cast<std::size_t>(n));
}

bool TGraphList::Finalize(const std::function<bool(std::int64_t)>& pace,
                          std::vector<std::int32_t>* placedAt) {
  auto numbered = [&] {
    for (std::int32_t i = 0; i < Count(); ++i) Nodes[i].NodeNumber = i;
    Finalized = true;
    return true;
  };
  // The search adds its dice in text order whenever no face has two digits:
  // then there is nothing to sort.
  bool sorted = true;
  // Equal neighbours count as sorted, and the test ends at the first pair out of order.
  for (std::size_t i = 1; i < Texts.size() && sorted; ++i)
    sorted = CompareGraphText(Texts[i - 1], Texts[i]) <= 0;
  if (sorted) {
    if (placedAt != nullptr) {
      placedAt->resize(Texts.size());
      std::iota(placedAt->begin(), placedAt->end(), 0);
    }
    return numbered();
  }
  std::vector<std::int32_t> order(Texts.size());
  std::iota(order.begin(), order.end(), 0);
  auto less = [&](std::int32_t a, std::int32_t b) {
    return CompareGraphText(Texts[a], Texts[b]) < 0;
  };
  // Sorted in runs, then merged pairwise, with a pause after each piece; the
  // order is the one a sort gives (the texts of a run are distinct, and equal
  // ones keep their order).
  constexpr std::size_t kRun = 4096;
  constexpr std::int64_t kStepsPerCompare = 16;
  const std::size_t n = order.size();
  for (std::size_t a = 0; a < n; a += kRun) {
    const std::size_t b = std::min(n, a + kRun);
    std::stable_sort(order.begin() + a, order.begin() + b, less);
    // A full run reports 4096 * 12 * 16 = 786432 steps, 12 being the base-two logarithm of 4096.
    // Up to the last pause only order has been rearranged, so returning false leaves Texts and
    // Nodes as they were.
    if (pace && !pace(static_cast<std::int64_t>(b - a) * 12 * kStepsPerCompare)) return false;
  }
  for (std::size_t width = kRun; width < n; width *= 2) {
    // A piece without a right-hand partner waits for a wider pass. With 10000 texts, width 4096
    // merges the first two runs and leaves the 1808 texts from 8192 on; width 8192 then merges
    // those in.
    for (std::size_t a = 0; a + width < n; a += 2 * width) {
      const std::size_t b = std::min(n, a + 2 * width);
      std::inplace_merge(order.begin() + a, order.begin() + a + width, order.begin() + b, less);
      if (pace && !pace(static_cast<std::int64_t>(b - a) * kStepsPerCompare)) return false;
    }
  }
  std::vector<std::string> texts;
  std::vector<TNode> nodes;
  texts.reserve(order.size());
  nodes.reserve(order.size());
  for (std::int32_t i : order) {
    texts.push_back(std::move(Texts[i]));
    nodes.push_back(std::move(Nodes[i]));
  }
  Texts.swap(texts);
  Nodes.swap(nodes);
  if (placedAt != nullptr) {
    placedAt->resize(order.size());
    // order gives the old index for each new place, and placedAt is its inverse: order 2, 0, 1
    // makes placedAt 1, 2, 0.
    for (std::size_t i = 0; i < order.size(); ++i)
      (*placedAt)[order[i]] = static_cast<std::int32_t>(i);
  }
  return numbered();
}

// The search goes on to the left after a match, so among equal texts the index is that of the
// first. Without a match lo ends at the first text greater than the one sought, or at Count().
bool TGraphList::Find(std::string_view text, std::int32_t& index) const {
  std::int32_t lo = 0;
  std::int32_t hi = Count() - 1;
  bool found = false;
  while (lo <= hi) {
    const std::int32_t mid = lo + (hi - lo) / 2;
    const int c = CompareGraphText(Texts[mid], text);
    if (c < 0) {
      lo = mid + 1;
    } else {
      hi = mid - 1;
      if (c == 0) found = true;
    }
  }
  index = lo;
  return found;
}

bool TGraphList::AddEdge(std::string_view fromText, std::string_view toText, std::int32_t weight) {
  return AddEdges(fromText, toText, weight, NoEdge);
}

// False means only that the list is not finalized. A text that is not in the list adds nothing and
// still gives true.
bool TGraphList::AddEdges(std::string_view aText, std::string_view bText, std::int32_t weightAB,
                          std::int32_t weightBA) {
  if (!Finalized) {
    if (OnMessage) OnMessage(kEarlyEdgeMessage);
    return false;
  }
  std::int32_t a = 0;
  std::int32_t b = 0;
  if (!Find(aText, a) || !Find(bText, b)) return true;
  auto add = [this](std::int32_t from, std::int32_t to, std::int32_t weight) {
    TNode& node = Nodes[from];
    // An edge to the same target is kept with its first weight and the new one dropped. The scan
    // is linear in the node's edges.
    for (std::int32_t i = 0; i < node.EdgeCount; ++i)
      if (node.Edges[i].Target == to) return;
    node.AppendEdge({to, weight});
  };
  if (weightAB != NoEdge) add(a, b, weightAB);
  if (weightBA != NoEdge) add(b, a, weightBA);
  return true;
}

TEdge* TGraphList::NewEdgeBlock(std::uint64_t edges) {
  // Without this test the multiplication below could wrap around and ask for a block smaller than
  // the edges need.
  if (edges > SIZE_MAX / sizeof(TEdge)) throw std::bad_alloc();
  EdgeBlocks.emplace_back(static_cast<std::size_t>(edges) * sizeof(TEdge));
  return static_cast<TEdge*>(EdgeBlocks.back().Data());
}

std::int64_t TGraphList::EdgeTotal() const {
  std::int64_t total = 0;
  for (const TNode& n : Nodes) total += n.EdgeCount;
  return total;
}
