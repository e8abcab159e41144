// What a run stores for its defeat graph, known from the edge counts of
// phase 2's first pass before anything is stored.
#pragma once

#include <cstdint>

// Bytes for the edge arrays (each at its capacity), the reverse edges and the
// per-die arrays of the walk, the below-count rows of maxFace + 2 values per
// die and one counting row per thread. 64-bit throughout: graphs of billions
// of edges need tens of gigabytes.
std::uint64_t GraphMemoryBytes(const std::int32_t* edgeCounts, std::int32_t n, unsigned threads,
                               int maxFace);
