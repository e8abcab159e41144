// The edge of the defeat graph and a node's array of them.
#pragma once

#include <cstddef>
#include <cstdint>

struct TEdge {
  std::int32_t Target = 0;  // index of the node the edge ends at
  std::int32_t Weight = 0;
};

// A dynamic array of edges whose length is its capacity. It owns its edges
// on the heap, or uses a stretch of a block that the graph owns (phase 2
// places every node's edges in one block, see TGraphList::NewEdgeBlock).
class TEdgeArray {
 public:
  explicit TEdgeArray(std::size_t length = 0);
  TEdgeArray(const TEdgeArray& other);  // the copy owns its edges
  TEdgeArray(TEdgeArray&& other) noexcept;
  TEdgeArray& operator=(const TEdgeArray& other);
  TEdgeArray& operator=(TEdgeArray&& other) noexcept;
  ~TEdgeArray() { Release(); }

  std::size_t size() const { return Length; }
  TEdge* data() {
    if (Data == SharedZeros) OwnZeros();
    return Data;
  }
  const TEdge* data() const { return Data; }
  TEdge& operator[](std::size_t i) { return data()[i]; }
  const TEdge& operator[](std::size_t i) const { return Data[i]; }

  // New length; the edges up to the shorter of the two lengths are kept,
  // new positions are zero.
  void resize(std::size_t length);
  // Uses length edges at `at`, which outlive this array (a block of the
  // graph), with whatever they hold.
  void Borrow(TEdge* at, std::size_t length);

 private:
  // A new array of at most kSharedLength edges reads them from one array of
  // zeros that every such array shares, and gets its own when it is first
  // written through (or resized): most nodes of a search never are, phase 2
  // gives them a stretch of its block instead.
  static constexpr std::size_t kSharedLength = 5;
  inline static TEdge SharedZeros[kSharedLength];  // never written
  void OwnZeros();
  void Release();

  TEdge* Data = nullptr;
  std::uint32_t Length = 0;
  bool Owned = false;  // Data came from new[]
};
