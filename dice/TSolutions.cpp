#include "TSolutions.h"

#include <algorithm>

#include "BeatRule.h"
#include "DiceParams.h"
#include "UTGraphSearch.h"

void TSolutions::Bind(const TGraphList* graph, int faceCountSq, std::string decimalSeparator) {
  GraphRef = graph;
  FaceCountSq = faceCountSq;
  Separator = std::move(decimalSeparator);
}

void TSolutions::Clear() {
  Pool.clear();
  Pool.shrink_to_fit();
  Starts.clear();
  Starts.shrink_to_fit();
}

void TSolutions::Add(const std::int32_t* chain, std::int32_t length) {
  Starts.push_back(static_cast<std::int64_t>(Pool.size()));
  Pool.insert(Pool.end(), chain + 1, chain + 1 + length);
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
  auto link = [&](const std::string& a, const std::string& b) {
    if (!Exact) return LinkText(WinProb(a, b, FaceCountSq), Separator);
    const int wins = BeatCountOfFaces(DieFaces(a), DieFaces(b));
    return "(" +
           FractionText(Reduced(static_cast<std::uint64_t>(wins),
                                static_cast<std::uint64_t>(std::max(FaceCountSq, 1)))) +
           ")>";
  };
  std::string line = first;
  for (std::int32_t i = 2; i <= n; ++i) {
    const std::string& cur = GraphRef->Strings(Die(k, i));
    line += link(GraphRef->Strings(Die(k, i - 1)), cur);
    line += cur;
  }
  line += link(GraphRef->Strings(Die(k, n)), first);
  line += first;
  return line;
}

std::size_t TSolutions::MemoryBytes() const {
  return Pool.capacity() * sizeof(std::int32_t) + Starts.capacity() * sizeof(std::int64_t);
}
