#include "TPageBlock.h"

#include <sys/mman.h>

#include <cstdint>
#include <new>
#include <utility>

namespace {

constexpr std::size_t kHugePage = std::size_t{2} << 20;
// Below this the rounding up to a whole huge page would waste more than half.
constexpr std::size_t kHugeFrom = std::size_t{1} << 20;
constexpr std::size_t kSmallPage = 4096;

std::size_t RoundUp(std::size_t n, std::size_t to) {
  return (n + to - 1) / to * to;
}

}  // namespace

TPageBlock::TPageBlock(std::size_t bytes) {
  if (bytes == 0) return;
  Huge = bytes >= kHugeFrom;
  if (bytes > SIZE_MAX - 2 * kHugePage) throw std::bad_alloc();
  Size = RoundUp(bytes, kSmallPage);
  // A huge page must start on a 2 MB boundary: map one page more and use
  // the aligned part; the rest is never touched, so it costs no memory.
  MappingSize = Huge ? RoundUp(Size, kHugePage) + kHugePage : Size;
  const std::size_t align = Huge ? kHugePage : kSmallPage;
  void* p = mmap(nullptr, MappingSize, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (p == MAP_FAILED) {
    Size = MappingSize = 0;
    throw std::bad_alloc();
  }
  Mapping = p;
  const auto at = reinterpret_cast<std::uintptr_t>(p);
  Start = reinterpret_cast<void*>(RoundUp(at, align));
  // Only a request: without huge pages the block works in small ones. Past
  // the last whole huge page the block stays in small pages, so that it
  // holds no more than it is asked for; a block of less than one huge page
  // takes a whole one (a megabyte more at most).
  if (Huge)
    madvise(Start, Size < kHugePage ? kHugePage : Size / kHugePage * kHugePage, MADV_HUGEPAGE);
}

TPageBlock::~TPageBlock() {
  Release();
}

TPageBlock::TPageBlock(TPageBlock&& other) noexcept
    : Start(std::exchange(other.Start, nullptr)),
      Size(std::exchange(other.Size, 0)),
      Mapping(std::exchange(other.Mapping, nullptr)),
      MappingSize(std::exchange(other.MappingSize, 0)),
      Huge(std::exchange(other.Huge, false)) {}

TPageBlock& TPageBlock::operator=(TPageBlock&& other) noexcept {
  if (this != &other) {
    Release();
    Start = std::exchange(other.Start, nullptr);
    Size = std::exchange(other.Size, 0);
    Mapping = std::exchange(other.Mapping, nullptr);
    MappingSize = std::exchange(other.MappingSize, 0);
    Huge = std::exchange(other.Huge, false);
  }
  return *this;
}

void TPageBlock::Release() {
  if (Mapping != nullptr) munmap(Mapping, MappingSize);
  Start = Mapping = nullptr;
  Size = MappingSize = 0;
}
