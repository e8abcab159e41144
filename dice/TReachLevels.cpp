#include "TReachLevels.h"

#include <algorithm>
#include <bit>

std::uint64_t TReachLevels::BytesFor(std::int32_t n, int faceCount, int deepest) {
  const std::uint64_t words = (static_cast<std::uint64_t>(n) + 63) / 64;
  return (static_cast<std::uint64_t>(n) + static_cast<std::uint64_t>(deepest) + 1) * words * 8 +
         static_cast<std::uint64_t>(n) * (faceCount + 1) * sizeof(std::int32_t);
}

void TReachLevels::Start(std::vector<std::int32_t> genOf, std::vector<std::int32_t> below,
                         int faceCount, int deepest) {
  N = static_cast<std::int32_t>(genOf.size());
  WordCount = (N + 63) / 64;
  Faces = faceCount;
  Deepest = std::max(deepest, 0);
  GenOf = std::move(genOf);
  Below = std::move(below);
  Rev = TPageBlock(static_cast<std::size_t>(N) * WordCount * sizeof(std::uint64_t));
  Levels.assign(static_cast<std::size_t>(Deepest + 1) * WordCount, 0);
  // Raising the last face by one makes the next die of the generator
  // (mostly): a step a word of bits shows for 64 dice at once.
  StepFromPrevious.assign(WordCount, 0);
  for (std::int32_t g = 1; g < N; ++g)
    for (int i = 0; i < Faces; ++i)
      if (Below[static_cast<std::size_t>(g) * Faces + i] == g - 1)
        StepFromPrevious[g >> 6] |= std::uint64_t{1} << (g & 63);
}

namespace {

// One round of the 64 x 64 bit transposition: swaps the off-diagonal J x J
// blocks of every 2J x 2J block. The pairs of rows lie J apart, so for J of
// two and more the compiler does several at once.
template <int J>
void SwapBlocks(std::uint64_t* a, std::uint64_t m) {
  for (int base = 0; base < 64; base += 2 * J)
    for (int i = 0; i < J; ++i) {
      std::uint64_t& x = a[base + i];
      std::uint64_t& y = a[base + i + J];
      const std::uint64_t t = ((x >> J) ^ y) & m;
      x ^= t << J;
      y ^= t;
    }
}

// Transposes a 64 x 64 bit matrix, row i in a[i] with column j at bit j.
void Transpose64(std::uint64_t* a) {
  SwapBlocks<32>(a, 0x00000000FFFFFFFFULL);
  SwapBlocks<16>(a, 0x0000FFFF0000FFFFULL);
  SwapBlocks<8>(a, 0x00FF00FF00FF00FFULL);
  SwapBlocks<4>(a, 0x0F0F0F0F0F0F0F0FULL);
  SwapBlocks<2>(a, 0x3333333333333333ULL);
  SwapBlocks<1>(a, 0x5555555555555555ULL);
}

}  // namespace

void TReachLevels::TransposeRows() {
  // Block (r, w): rows 64 r to 64 r + 63, word w. Rows past the last die are
  // zero, as are the columns past it.
  std::uint64_t a[64];
  std::uint64_t b[64];
  auto load = [&](std::int32_t r, std::int32_t w, std::uint64_t* x) {
    for (std::int32_t i = 0; i < 64; ++i) {
      const std::int32_t row = 64 * r + i;
      x[i] = row < N ? Row(row)[w] : 0;
    }
  };
  auto store = [&](std::int32_t r, std::int32_t w, const std::uint64_t* x) {
    for (std::int32_t i = 0; i < 64 && 64 * r + i < N; ++i) Row(64 * r + i)[w] = x[i];
  };
  for (std::int32_t r = 0; r < WordCount; ++r)
    for (std::int32_t w = r; w < WordCount; ++w) {
      load(r, w, a);
      Transpose64(a);
      if (w == r) {
        store(r, r, a);
        continue;
      }
      load(w, r, b);
      Transpose64(b);
      store(w, r, a);
      store(r, w, b);
    }
}

bool TReachLevels::Prepare(std::int32_t firstSorted,
                           const std::function<bool(std::int64_t)>& pace) {
  // pace sees the work in pieces of a few thousand words: a call per
  // member would cost as much as the smaller graphs' members themselves.
  std::int64_t pending = 0;
  auto paced = [&](std::int64_t work) {
    pending += work;
    if (pending < 4096) return true;
    const std::int64_t done = pending;
    pending = 0;
    return pace(done);
  };
  const std::int32_t first = GenOf[firstSorted];
  std::copy(Row(first), Row(first) + WordCount, Level(0));
  for (int k = 1; k <= Deepest; ++k) {
    const std::uint64_t* near = Level(k - 1);
    std::uint64_t* next = Level(k);
    std::copy(near, near + WordCount, next);
    // Members of the level before already added their rows, and a minimal
    // member of this level that was in the one before was minimal there.
    const std::uint64_t* older = k >= 2 ? Level(k - 2) : nullptr;
    bool grew = false;
    std::uint64_t carry = 0;  // the last bit of the word before
    for (std::int32_t w = 0; w < WordCount; ++w) {
      // Members whose die just before in generation order is one step
      // below them and a member too are not minimal, 64 at a time.
      const std::uint64_t notMinimal = ((near[w] << 1) | carry) & StepFromPrevious[w];
      carry = near[w] >> 63;
      const std::uint64_t fresh = older != nullptr ? near[w] & ~older[w] : near[w];
      for (std::uint64_t m = fresh & ~notMinimal; m != 0; m &= m - 1) {
        const std::int32_t x = w * 64 + std::countr_zero(m);
        // A member with a member just below it adds nothing of its own.
        const std::int32_t* down = &Below[static_cast<std::size_t>(x) * Faces];
        bool minimal = true;
        for (int i = 0; i < Faces && minimal; ++i)
          minimal = down[i] < 0 || ((near[down[i] >> 6] >> (down[i] & 63)) & 1) == 0;
        if (!minimal) {
          if (!paced(Faces)) return false;
          continue;
        }
        const std::uint64_t* row = Row(x);
        for (std::int32_t j = 0; j < WordCount; ++j) {
          grew |= (row[j] & ~next[j]) != 0;
          next[j] |= row[j];
        }
        if (!paced(WordCount)) return false;
      }
    }
    if (!grew) {
      for (int rest = k + 1; rest <= Deepest; ++rest)
        std::copy(near, near + WordCount, Level(rest));
      return true;
    }
  }
  return true;
}
