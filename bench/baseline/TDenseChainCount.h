// The straightforward dynamic program of the chain count, the yardstick of
// the benchmark and a second reference of the tests: the values 1..N one by
// one, a dense table over every combination of faces placed per die and
// link counts (wins capped at the need, or wins minus losses in full),
// every placement of every value tried, one thread.
#pragma once

#include <cstdint>
#include <optional>

#include "ChainCount.h"

// The chains of request.SetSize dice, each cyclic order once, for rules
// under which no die beats a die that beats it (more-wins, over-half, and
// any share above one half). Nothing for other rules or a table above
// `maxBytes`.
std::optional<TU128> DenseChainCount(const TCountRequest& request, std::uint64_t maxBytes);
