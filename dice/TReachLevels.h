// The walk's preparation per start die in rows of bits: level k is the set
// of dice with at most k edges to a die that beats the start die (level 0:
// the dice that beat it), each level the previous one OR the reverse rows
// of its members.
//
// Faces raised one by one only win more, so the dice that beat a die form
// an up-set under face-by-face dominance, and a weaker die is beaten by all
// that beat a stronger one. Every level is therefore an up-set too, and the
// dice one edge before a level are the dice one edge before its minimal
// members: only their rows are ORed in. The same argument settles the
// deepest level exactly, so every test of the walk is one bit.
//
// Rows and levels are in generation order, the order phase 2 counts in, so
// that each reverse row comes straight out of the counting kernel.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "TPageBlock.h"

class TReachLevels {
 public:
  // Bytes held for n dice of faceCount faces with levels 0..deepest.
  static std::uint64_t BytesFor(std::int32_t n, int faceCount, int deepest);

  // genOf: sorted index -> generation index. below: faceCount entries per
  // die (generation order), the dice one step below it face by face (one
  // face lowered by one), -1 where there is none. The rows start empty.
  // The rows take up to gigabytes: they come zeroed from the system, and
  // each page is paid for where phase 2 first writes it, on every core.
  // Throws std::bad_alloc when the system refuses them.
  void Start(std::vector<std::int32_t> genOf, std::vector<std::int32_t> below, int faceCount,
             int deepest);
  bool Started() const { return N > 0; }
  std::int32_t Words() const { return WordCount; }
  // Turns rows that hold the dice each die beats into rows of the dice that
  // beat it (the bit matrix transposed, in 64 x 64 blocks): a few hundred
  // operations a block, where counting each reverse row again took a pass
  // of the counting kernel per die.
  void TransposeRows();
  // The row of die g (generation order) to fill: the dice that beat it.
  std::uint64_t* Row(std::int32_t g) { return RevRows() + static_cast<std::size_t>(g) * WordCount; }

  // pace is called with the work done (words ORed) every so often; a false
  // from it ends the preparation unfinished, and Prepare returns false.
  bool Prepare(std::int32_t firstSorted, const std::function<bool(std::int64_t)>& pace);

  // Whether v (sorted index) has at most k edges (k >= 0) to a die that
  // beats the start die; levels past the deepest equal the deepest.
  bool Within(std::int32_t v, int k) const {
    const std::int32_t g = GenOf[v];
    const std::uint64_t* level = Level(k < Deepest ? k : Deepest);
    return ((level[g >> 6] >> (g & 63)) & 1) != 0;
  }

 private:
  const std::uint64_t* Level(int k) const {
    return Levels.data() + static_cast<std::size_t>(k) * WordCount;
  }
  std::uint64_t* Level(int k) { return Levels.data() + static_cast<std::size_t>(k) * WordCount; }
  const std::uint64_t* Row(std::int32_t g) const { return const_cast<TReachLevels*>(this)->Row(g); }
  std::uint64_t* RevRows() const { return static_cast<std::uint64_t*>(Rev.Data()); }

  std::int32_t N = 0;
  std::int32_t WordCount = 0;
  int Faces = 0;
  int Deepest = 0;
  std::vector<std::int32_t> GenOf;
  TPageBlock Rev;  // row g: the dice that beat g
  std::vector<std::uint64_t> Levels;
  std::vector<std::int32_t> Below;
  // Bit g: die g - 1 is one of the dice one step below die g.
  std::vector<std::uint64_t> StepFromPrevious;
};
