/*
 * Keeps edges in one of three storages, a shared run of zeros, a heap array or a borrowed block,
 * and only the heap array sets Owned, which tells Release what to delete. Short new arrays stay on
 * the shared zeros until OwnZeros or resize moves them to the heap.
 */
#include "TEdgeArray.h"

#include <algorithm>
#include <limits>
#include <new>
#include <utility>

TEdgeArray::TEdgeArray(std::size_t length) {
  if (length > 0 && length <= kSharedLength) {
    Data = SharedZeros;
    Length = static_cast<std::uint32_t>(length);
  } else {
    resize(length);
  }
}

void TEdgeArray::OwnZeros() {
  TEdge* edges = new TEdge[Length];  // zeroed by TEdge's initialisers
  Data = edges;
  Owned = true;
}

TEdgeArray::TEdgeArray(const TEdgeArray& other) {
  *this = other;
}

TEdgeArray::TEdgeArray(TEdgeArray&& other) noexcept
    : Data(std::exchange(other.Data, nullptr)),
      Length(std::exchange(other.Length, 0)),
      Owned(std::exchange(other.Owned, false)) {}

TEdgeArray& TEdgeArray::operator=(const TEdgeArray& other) {
  if (this == &other) return *this;
  // Built aside and then moved in, so a failed allocation leaves this array as it was.
  TEdgeArray copy;
  copy.resize(other.Length);
  std::copy(other.Data, other.Data + other.Length, copy.Data);
  return *this = std::move(copy);
}

TEdgeArray& TEdgeArray::operator=(TEdgeArray&& other) noexcept {
  if (this != &other) {
    Release();
    Data = std::exchange(other.Data, nullptr);
    Length = std::exchange(other.Length, 0);
    Owned = std::exchange(other.Owned, false);
  }
  return *this;
}

void TEdgeArray::Release() {
  if (Owned) delete[] Data;
  Data = nullptr;
  Length = 0;
  Owned = false;
}

void TEdgeArray::resize(std::size_t length) {
  // Length has 32 bits, so a longer request is refused before anything changes.
  if (length > std::numeric_limits<std::uint32_t>::max()) throw std::bad_alloc();
  TEdge* edges = nullptr;
  if (length > 0) {
    edges = new TEdge[length];  // zeroed by TEdge's initialisers
    std::copy(Data, Data + std::min<std::size_t>(Length, length), edges);
  }
  // Release comes after the copy, because it may delete the array just read.
  Release();
  Data = edges;
  Length = static_cast<std::uint32_t>(length);
  Owned = edges != nullptr;
}

void TEdgeArray::Borrow(TEdge* at, std::size_t length) {
  if (length > std::numeric_limits<std::uint32_t>::max()) throw std::bad_alloc();
  Release();
  Data = at;
  Length = static_cast<std::uint32_t>(length);
}
