// What a run stores for its defeat graph, known from the edge counts of
// phase 2's first pass before anything is stored.
#pragma once

#include <cstdint>

// Bytes for the edge arrays (each at its capacity) and the walk's arrays of
// one entry per die. 64-bit throughout: graphs of billions of edges need
// tens of gigabytes.
std::uint64_t GraphMemoryBytes(const std::int32_t* edgeCounts, std::int32_t n);

// Bytes for the walk's reverse edges: one source per edge and a start per die.
std::uint64_t ReverseEdgeBytes(std::uint64_t edges, std::int32_t n);
