#include "CountCells.h"

#include <sys/mman.h>

#include <new>

namespace {

constexpr std::uint64_t kHugePage = std::uint64_t{2} << 20;

}  // namespace

TCountCells AllocateCells(std::uint64_t cells) {
  std::uint64_t bytes = std::max<std::uint64_t>(cells, 1) * sizeof(TU128);
  void* memory = nullptr;
  if (bytes >= 2 * kHugePage) {
    bytes = (bytes + kHugePage - 1) / kHugePage * kHugePage;
    memory = std::aligned_alloc(kHugePage, bytes);
    // Only advice: without huge pages the table works the same, slower to free.
    if (memory != nullptr) madvise(memory, bytes, MADV_HUGEPAGE);
  } else {
    memory = std::malloc(bytes);
  }
  if (memory == nullptr) throw std::bad_alloc();
  return TCountCells(static_cast<TU128*>(memory));
}
