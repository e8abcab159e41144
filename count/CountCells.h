// The large arrays of counts the tables fill: left unset (whoever fills a
// part zeroes it first, in parallel) and, for the large ones, backed by huge
// pages where the system grants them on request. Freeing gigabytes of small
// pages takes a quarter of a second, which a stopped count should not wait
// for, and filling them faults a page every 4 KB.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <memory>

#include "U128.h"

struct TFreeCells {
  void operator()(TU128* cells) const { std::free(cells); }
};
using TCountCells = std::unique_ptr<TU128[], TFreeCells>;

// `cells` counts, not zeroed; throws std::bad_alloc.
TCountCells AllocateCells(std::uint64_t cells);
