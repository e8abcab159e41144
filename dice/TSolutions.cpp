/*
 * Stores closed chains as node indices packed back to back, with the offset at which each begins,
 * and makes text from a record only on request. Add checks the memory limit before its arrays grow
 * and refuses the record if they would pass it. The text methods need a graph from Bind first;
 * they fill shared tables of faces and link texts although they are const, so two threads must not
 * ask for chain lines at once.
 */
#include "TSolutions.h"

#include <algorithm>
#include <charconv>

#include "BeatRule.h"
#include "DiceParams.h"
#include "UTGraphSearch.h"

void TSolutions::Bind(const TGraphList* graph, int faceCountSq, std::string decimalSeparator) {
  GraphRef = graph;
  FaceCountSq = faceCountSq;
  Separator = std::move(decimalSeparator);
  // No graph has -1 dice, so the next chain line rebuilds the tables even if the new graph is as
  // large as the old.
  PreparedCount = -1;
}

void TSolutions::Clear() {
  AddedCount = 0;
  IsFull = false;
  Pool.clear();
  // clear alone keeps the capacity, which MemoryBytes would go on counting.
  Pool.shrink_to_fit();
  Starts.clear();
  Starts.shrink_to_fit();
}

namespace {

// The capacity a vector grows to when `needed` elements must fit: it at least
// doubles (libstdc++), so the growth is what the limit is checked against.
std::uint64_t GrownBytes(std::size_t capacity, std::size_t needed, std::size_t element) {
  if (needed <= capacity) return 0;
  // The whole new block counts, not the difference: with capacity 8 and 9 needed, 16 elements.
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
    // A set limit leaves what the arrays do not hold yet: of 1000 bytes with 600 held, 400 remain,
    // so a growth of 512 is refused. The test against MemoryBytes keeps the unsigned subtraction
    // from wrapping.
    const TMemoryLimit limit =
        LimitBytes != 0 ? TMemoryLimit{LimitBytes > MemoryBytes() ? LimitBytes - MemoryBytes() : 0,
                                       TMemoryLimitKind::Machine}
                        : MemoryLimitFor(growth);
    if (growth > limit.Bytes) {
      Refusal = limit;
      IsFull = true;
      return false;
    }
  }
  // Taken before the dice go in, so the pool's size is still this record's offset.
  Starts.push_back(static_cast<std::int64_t>(Pool.size()));
  Pool.insert(Pool.end(), chain + 1, chain + 1 + length);
  ++AddedCount;
  return true;
}

std::int32_t TSolutions::DiceCount(std::int64_t k) const {
  // The last record has no successor and ends with the pool: Starts {0, 3} and 7 dice give records
  // of 3 and 4.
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
  std::string line;
  AppendHeader(k, line);
  return line;
}

std::string TSolutions::ChainLine(std::int64_t k) const {
  std::string line;
  AppendChain(k, line);
  return line;
}

void TSolutions::AppendLines(std::int64_t k, std::string& out) const {
  AppendHeader(k, out);
  out += '\n';
  AppendChain(k, out);
  out += '\n';
}

void TSolutions::AppendHeader(std::int64_t k, std::string& out) const {
  // A 32-bit number needs at most 11 characters, so to_chars cannot run out of room.
  char digits[16];
  const auto end = std::to_chars(digits, digits + sizeof digits, DiceCount(k)).ptr;
  out += "Solution set of ";
  out.append(digits, end);
  out += " found: ";
}

void TSolutions::AppendChain(std::int64_t k, std::string& out) const {
  if (PreparedCount != GraphRef->Count()) Prepare();
  const std::int32_t n = DiceCount(k);
  const std::int32_t* dice = &Pool[Starts[k]];
  out += GraphRef->Strings(dice[0]);
  for (std::int32_t i = 1; i < n; ++i) {
    AppendLink(dice[i - 1], dice[i], out);
    out += GraphRef->Strings(dice[i]);
  }
  AppendLink(dice[n - 1], dice[0], out);
  out += GraphRef->Strings(dice[0]);
}

void TSolutions::ReadFaces(std::int32_t die) const {
  const std::vector<int> faces = DieFaces(GraphRef->Strings(die));
  // An offset rather than a pointer, since the pool may move as later dice are added.
  FaceAt[die] = static_cast<std::int64_t>(FacePool.size());
  FaceLen[die] = static_cast<std::int32_t>(faces.size());
  FacePool.insert(FacePool.end(), faces.begin(), faces.end());
}

void TSolutions::AppendLink(std::int32_t from, std::int32_t to, std::string& out) const {
  // Both read before either is looked at: reading one may move the pool.
  if (FaceAt[from] < 0) ReadFaces(from);
  if (FaceAt[to] < 0) ReadFaces(to);
  const int* a = FacePool.data() + FaceAt[from];
  const int* b = FacePool.data() + FaceAt[to];
  const std::int32_t na = FaceLen[from];
  const std::int32_t nb = FaceLen[to];
  // WinProb's rule: dice of different face counts win with probability 0.
  int count = 0;
  // Ties do not count: {1, 4} against {2, 3} wins 2 of the 4 pairs, both with the 4.
  if (na == nb)
    for (std::int32_t i = 0; i < na; ++i)
      for (std::int32_t j = 0; j < nb; ++j) count += a[i] > b[j];
  if (count >= static_cast<int>(Links.size())) {
    out += LinkText(WinProbOfCount(count, FaceCountSq), Separator);
    return;
  }
  std::string& link = Links[count];
  // Made once per winning count and then reused; as an exact share, 21 of 36 pairs is reduced to
  // 7/12.
  if (link.empty())
    link = Exact ? "(" +
                       FractionText(Reduced(static_cast<std::uint64_t>(count),
                                            static_cast<std::uint64_t>(FaceCountSq))) +
                       ")>"
                 : LinkText(WinProbOfCount(count, FaceCountSq), Separator);
  out += link;
}

void TSolutions::Prepare() const {
  // Each die's faces and each link text are made when a line first needs
  // them: a run that shows one solution reads four dice, not every die.
  const std::int32_t n = GraphRef->Count();
  FaceAt.assign(static_cast<std::size_t>(n), -1);
  FaceLen.assign(static_cast<std::size_t>(n), 0);
  FacePool.clear();
  // Counts run from 0 to FaceCountSq inclusive, hence one slot more: 37 for 36 pairs.
  Links.assign(static_cast<std::size_t>(FaceCountSq) + 1, std::string());
  PreparedCount = n;
}

std::size_t TSolutions::MemoryBytes() const {
  // Capacity, not size: what the arrays occupy is what the limit is about.
  return Pool.capacity() * sizeof(std::int32_t) + Starts.capacity() * sizeof(std::int64_t);
}
