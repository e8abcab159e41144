// Closed chains of six different dice on a beats graph where no die beats
// itself or a die that beats it (more wins, or a share over one half). There
// a walk of three steps between two different dice never meets a die twice,
// so with H[a][d] the walks a > b > c > d (the two-step paths P[a][c] summed
// over the dice c that beat d: a column of d against the bit planes of the
// row P[a][.]) the chains are the sum over a != d of H[a][d] H[d][a], less
// the walks in which the two halves meet: only b = e (two triangles through
// b) and c = f (through c) can, and both at once. SixChains.cpp derives the
// terms.
#pragma once

#include <atomic>
#include <optional>

#include "U128.h"

class TBeatsGraph;
class TWorkerPool;

// The chains, each cyclic order once; nothing when `stop` turned nonzero.
// `done` grows by GraphWork's share beyond the pairs. Throws
// std::invalid_argument on a graph with a die beating itself or both ways.
std::optional<TU128> SixChains(const TBeatsGraph& graph, TWorkerPool& pool,
                               const std::atomic<int>& stop, std::atomic<std::uint64_t>& done);
