// Zeroed memory straight from the system, for the large arrays a run fills
// once. A block of a megabyte or more is mapped in whole 2 MB pages and the
// system is asked to back it with huge pages: their first write faults in
// 2 MB at once instead of 4 KB, and a page fault costs microseconds here.
#pragma once

#include <cstddef>

class TPageBlock {
 public:
  TPageBlock() = default;
  // Throws std::bad_alloc when the system refuses the mapping.
  explicit TPageBlock(std::size_t bytes);
  ~TPageBlock();
  TPageBlock(TPageBlock&& other) noexcept;
  TPageBlock& operator=(TPageBlock&& other) noexcept;
  TPageBlock(const TPageBlock&) = delete;
  TPageBlock& operator=(const TPageBlock&) = delete;

  void* Data() const { return Start; }
  std::size_t Bytes() const { return Size; }
  // Whether huge pages were asked for (the system may still decline).
  bool HugePages() const { return Huge; }

 private:
  void Release();

  void* Start = nullptr;
  std::size_t Size = 0;
  void* Mapping = nullptr;  // what munmap takes back: Start lies inside it
  std::size_t MappingSize = 0;
  bool Huge = false;
};
