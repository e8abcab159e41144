#include "GraphMemory.h"

#include "UTGraphSearch.h"

std::uint64_t GraphMemoryBytes(const std::int32_t* edgeCounts, std::int32_t n, unsigned threads,
                               int maxFace) {
  const auto dice = static_cast<std::uint64_t>(n);
  std::uint64_t edges = 0, edgeBytes = 0;
  for (std::int32_t a = 0; a < n; ++a) {
    edges += static_cast<std::uint64_t>(edgeCounts[a]);
    edgeBytes += static_cast<std::uint64_t>(TNode::CapacityFor(edgeCounts[a])) * sizeof(TEdge);
  }
  const std::uint64_t counting = (static_cast<std::uint64_t>(threads) + maxFace + 2) * dice;
  // The reverse edges: one source per edge and a start per die.
  const std::uint64_t reverse = edges * sizeof(std::int32_t) + (dice + 1) * sizeof(std::int64_t);
  // The walk: chain, in-chain flags, closing flags, distances and their
  // frontier and touched lists, at most one entry per die each.
  const std::uint64_t walk = dice * (4 + 1 + 3 + 3 * 4);
  return edgeBytes + counting + reverse + walk;
}
