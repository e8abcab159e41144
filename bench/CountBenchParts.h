// Parts of count_bench: a timed count, and the sections on chains of five
// and six, the estimates against the measured times and proper dice.
#pragma once

#include <chrono>
#include <cstdint>
#include <optional>

#include "ChainCount.h"

using TClock = std::chrono::steady_clock;

double Since(TClock::time_point start);

// F faces 1..N, sets of `set`, over half of the face pairs.
TCountRequest Request(int faces, std::uint64_t maxFace, int set);

// One count by the plan's own method (or `method`), timed; `seconds` gets the time.
std::optional<TU128> Timed(const TCountRequest& r, unsigned threads, double& seconds,
                           std::optional<TCountMethod> method = {});

void RunLonger(unsigned cpus);
void RunEstimates(unsigned cpus);
// Proper dice in sets of `set`, N = F up to `last`.
void RunProper(unsigned cpus, int set, int last);
