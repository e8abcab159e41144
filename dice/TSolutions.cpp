#include "TSolutions.h"

#include <algorithm>

#include "DiceParams.h"
#include "UTGraphSearch.h"

void TSolutions::Bind(const TGraphList* graph, int faceCountSq, std::string decimalSeparator) {
  GraphRef = graph;
  FaceCountSq = faceCountSq;
  Separator = std::move(decimalSeparator);
}

void TSolutions::Clear() {
  AddedCount = 0;
  IsFull = false;
  Pool.clear();
  Pool.shrink_to_fit();
  Starts.clear();
  Starts.shrink_to_fit();
}

namespace {

// The capacity a vector grows to when `needed` elements must fit: it at least
// doubles (libstdc++), so the growth is what the limit is checked against.
std::uint64_t GrownBytes(std::size_t capacity, std::size_t needed, std::size_t element) {
  if (needed <= capacity) return 0;
  return static_cast<std::uint64_t>(std::max(needed, 2 * capacity)) * element;
}

}  // namespace

bool TSolutions::Add(const std::int32_t* chain, std::int32_t length) {
  if (OnlyNewest) {
    Pool.clear();
    Starts.clear();
  }
  // While an array grows, its old block and the new one are both held.
  const std::uint64_t growth =
      GrownBytes(Pool.capacity(), Pool.size() + length, sizeof(std::int32_t)) +
      GrownBytes(Starts.capacity(), Starts.size() + 1, sizeof(std::int64_t));
  if (growth > 0) {
    const TMemoryLimit limit =
        LimitBytes != 0 ? TMemoryLimit{LimitBytes > MemoryBytes() ? LimitBytes - MemoryBytes() : 0,
                                       TMemoryLimitKind::Machine}
                        : ProcessMemoryLimit();
    if (growth > limit.Bytes) {
      Refusal = limit;
      IsFull = true;
      return false;
    }
  }
  Starts.push_back(static_cast<std::int64_t>(Pool.size()));
  Pool.insert(Pool.end(), chain + 1, chain + 1 + length);
  ++AddedCount;
  return true;
}

std::int32_t TSolutions::DiceCount(std::int64_t k) const {
  const std::int64_t end =
      (k + 1 < Count()) ? Starts[k + 1] : static_cast<std::int64_t>(Pool.size());
  return static_cast<std::int32_t>(end - Starts[k]);
}

std::int32_t TSolutions::Die(std::int64_t k, std::int32_t position) const {
  return Pool[Starts[k] + position - 1];
}

TAnswer TSolutions::Answer(std::int64_t k) const {
  TAnswer a;
  a.DiceCount = DiceCount(k);
  a.Dice.assign(a.DiceCount + 1, 0);
  for (std::int32_t i = 1; i <= a.DiceCount; ++i) a.Dice[i] = Die(k, i);
  return a;
}

std::string TSolutions::HeaderLine(std::int64_t k) const {
  return "Solution set of " + std::to_string(DiceCount(k)) + " found: ";
}

std::string TSolutions::ChainLine(std::int64_t k) const {
  const std::int32_t n = DiceCount(k);
  const std::string& first = GraphRef->Strings(Die(k, 1));
  std::string line = first;
  for (std::int32_t i = 2; i <= n; ++i) {
    const std::string& prev = GraphRef->Strings(Die(k, i - 1));
    const std::string& cur = GraphRef->Strings(Die(k, i));
    line += LinkText(WinProb(prev, cur, FaceCountSq), Separator);
    line += cur;
  }
  line += LinkText(WinProb(GraphRef->Strings(Die(k, n)), first, FaceCountSq), Separator);
  line += first;
  return line;
}

std::size_t TSolutions::MemoryBytes() const {
  return Pool.capacity() * sizeof(std::int32_t) + Starts.capacity() * sizeof(std::int64_t);
}
