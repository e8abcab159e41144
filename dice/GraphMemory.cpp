#include "GraphMemory.h"

#include "UTGraphSearch.h"

std::uint64_t GraphMemoryBytes(const std::int32_t* edgeCounts, std::int32_t n) {
  std::uint64_t edgeBytes = 0;
  for (std::int32_t a = 0; a < n; ++a)
    edgeBytes += static_cast<std::uint64_t>(TNode::CapacityFor(edgeCounts[a])) * sizeof(TEdge);
  // The walk: chain, in-chain flags, closing flags, distances and their
  // frontier and touched lists, at most one entry per die each.
  const std::uint64_t walk = static_cast<std::uint64_t>(n) * (4 + 1 + 3 + 3 * 4);
  return edgeBytes + walk;
}

std::uint64_t ReverseEdgeBytes(std::uint64_t edges, std::int32_t n) {
  return edges * sizeof(std::int32_t) + (static_cast<std::uint64_t>(n) + 1) * sizeof(std::int64_t);
}
