// The forms the program used before its current ones, kept so that the
// benchmarks can quote their ratios in the same run: phase 2 in two passes
// (count, then fill) with the byte sums as plain loops, and the solution
// line that re-reads both die texts for every link.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "TSolutions.h"
#include "TWorkerPool.h"
#include "UTGraphSearch.h"

struct TPhaseTwoInput {
  std::vector<std::uint8_t> Faces;  // generation order, faces back to back
  std::vector<std::int32_t> SortedOf;
  std::int32_t N = 0;
  int FaceCount = 0, MaxFace = 0, Threshold = 0;
};

// All dice of the parameters in generation order, with their sorted index.
TPhaseTwoInput PhaseTwoInput(int faces, int maxFace, int minProb);

// Pass 1 of the former phase 2: each die's edge count from its pair sums.
std::vector<std::int32_t> FormerEdgeCounts(const TPhaseTwoInput& in, TWorkerPool& pool);
// Both passes: the edges of every die in sorted order, as the graph holds them.
std::vector<std::vector<TEdge>> FormerPhaseTwo(const TPhaseTwoInput& in, TWorkerPool& pool);

// The former chain line of solution k.
std::string FormerChainLine(const TSolutions& list, std::int64_t k, int faceCountSq,
                            const std::string& separator);
