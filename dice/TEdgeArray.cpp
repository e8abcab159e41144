#include "TEdgeArray.h"

#include <algorithm>
#include <limits>
#include <new>

TEdgeArray::TEdgeArray(const TEdgeArray& other) {
  *this = other;
}

TEdgeArray::TEdgeArray(TEdgeArray&& other) noexcept {
  TakeFrom(other);
}

TEdgeArray& TEdgeArray::operator=(const TEdgeArray& other) {
  if (this == &other) return *this;
  resize(0);
  resize(other.Length);
  std::copy(other.Data, other.Data + other.Length, Data);
  return *this;
}

TEdgeArray& TEdgeArray::operator=(TEdgeArray&& other) noexcept {
  if (this != &other) TakeFrom(other);
  return *this;
}

void TEdgeArray::TakeFrom(TEdgeArray& other) noexcept {
  Length = other.Length;
  Heap = std::move(other.Heap);
  if (other.Data == other.InPlace) {
    std::copy(other.InPlace, other.InPlace + kInPlace, InPlace);
    Data = InPlace;
  } else {
    Data = other.Data;
  }
  other.Data = other.InPlace;
  other.Length = 0;
}

void TEdgeArray::resize(std::size_t length) {
  if (length > std::numeric_limits<std::uint32_t>::max()) throw std::bad_alloc();
  const std::size_t kept = std::min<std::size_t>(Length, length);
  if (length <= kInPlace) {
    if (Data != InPlace) std::copy(Data, Data + kept, InPlace);
    std::fill(InPlace + kept, InPlace + kInPlace, TEdge{});
    Data = InPlace;
    Heap.reset();
  } else {
    std::unique_ptr<TEdge[]> edges(new TEdge[length]);  // zeroed by TEdge's initialisers
    std::copy(Data, Data + kept, edges.get());
    Heap = std::move(edges);
    Data = Heap.get();
  }
  Length = static_cast<std::uint32_t>(length);
}

void TEdgeArray::Borrow(TEdge* at, std::size_t length) {
  if (length <= kInPlace) {
    resize(0);
    resize(length);
    return;
  }
  if (length > std::numeric_limits<std::uint32_t>::max()) throw std::bad_alloc();
  Heap.reset();
  Data = at;
  Length = static_cast<std::uint32_t>(length);
}
