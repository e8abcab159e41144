// The counting kernels of phase 2, the exact edge count and the reverse
// rows, against the face-by-face rule on every die of small parameter sets.
#include <gtest/gtest.h>

#include <vector>

#include "BeatenCounts.h"
#include "DiceParams.h"
#include "TReachLevels.h"
#include "TWinCounter.h"
#include "UcomboV2.h"

namespace {

struct TDiceSet {
  std::vector<std::uint8_t> Bytes;  // generation order, faces back to back
  std::vector<std::vector<int>> Faces;
};

TDiceSet AllDice(int faces, int maxFace) {
  TDiceSet set;
  TComboSet c;
  c.Setup(static_cast<std::uint16_t>(faces), static_cast<std::uint16_t>(maxFace), RepCombos);
  while (c.GetNext()) {
    std::vector<int> die;
    for (int i = 1; i <= faces; ++i) {
      die.push_back(c.Selected[i]);
      set.Bytes.push_back(static_cast<std::uint8_t>(c.Selected[i]));
    }
    set.Faces.push_back(die);
  }
  return set;
}

TEST(WinCounter, EveryKernelCountsLikeTheFaceRuleInBothDirections) {
  struct Case {
    int faces, maxFace;
  };
  // Sizes on both sides of whole 64-dice words, the longest dice, the most values.
  const Case cases[] = {{2, 12}, {3, 6}, {10, 2}, {4, 7}, {5, 5}, {2, 2}};
  std::vector<TWinCounter::TKernel> kernels = {TWinCounter::TKernel::Scalar};
#if defined(__x86_64__) || defined(__i386__)
  kernels.push_back(TWinCounter::TKernel::Sse2);
  if (__builtin_cpu_supports("avx2")) kernels.push_back(TWinCounter::TKernel::Avx2);
#endif
  for (const Case& c : cases) {
    const TDiceSet set = AllDice(c.faces, c.maxFace);
    const auto n = static_cast<std::int32_t>(set.Faces.size());
    const TWinCounter counter(set.Bytes.data(), n, c.faces, c.maxFace);
    std::vector<std::uint8_t> counts(counter.Padded());
    std::vector<std::uint64_t> bits(counter.Words());
    for (int least : {0, 1, c.faces * c.faces / 2 + 1, c.faces * c.faces, c.faces * c.faces + 1}) {
      for (TWinCounter::TKernel k : kernels) {
        SCOPED_TRACE(std::to_string(c.faces) + " faces up to " + std::to_string(c.maxFace) +
                     ", least " + std::to_string(least) + ", " + TWinCounter::Name(k));
        for (std::int32_t a = 0; a < n; ++a) {
          std::fill(bits.begin(), bits.end(), ~std::uint64_t{0});
          const std::int32_t set_bits =
              counter.Run(k, &set.Bytes[static_cast<std::size_t>(a) * c.faces],
                          static_cast<std::uint8_t>(least), counts.data(), bits.data());
          std::int32_t expected = 0;
          for (std::int32_t b = 0; b < n; ++b) {
            const int wins = BeatCountOfFaces(set.Faces[a], set.Faces[b]);
            ASSERT_EQ(counts[b], wins) << a << " against " << b;
            ASSERT_EQ((bits[b / 64] >> (b % 64)) & 1, wins >= least ? 1u : 0u) << a << ", " << b;
            expected += wins >= least;
          }
          if (n % 64 != 0) {
            ASSERT_EQ(bits.back() >> (n % 64), 0u);  // nothing past the last die
          }
          ASSERT_EQ(set_bits, expected);
          // The other direction: the dice that win at least `least` pairs against a.
          std::fill(bits.begin(), bits.end(), ~std::uint64_t{0});
          const std::int32_t beatenBy =
              counter.RunBeatenBy(k, &set.Bytes[static_cast<std::size_t>(a) * c.faces],
                                  static_cast<std::uint8_t>(least), counts.data(), bits.data());
          expected = 0;
          for (std::int32_t b = 0; b < n; ++b) {
            const bool wins = BeatCountOfFaces(set.Faces[b], set.Faces[a]) >= least;
            ASSERT_EQ((bits[b / 64] >> (b % 64)) & 1, wins ? 1u : 0u) << b << " against " << a;
            expected += wins;
          }
          ASSERT_EQ(beatenBy, expected);
        }
      }
    }
  }
}

TEST(BeatenCounts, ExactCountsOfEveryDieInAnyRange) {
  struct Case {
    int faces, maxFace;
  };
  const Case cases[] = {{2, 12}, {3, 9}, {6, 7}, {10, 3}, {4, 2}, {7, 4}};
  for (const Case& c : cases) {
    const TDiceSet set = AllDice(c.faces, c.maxFace);
    const auto n = static_cast<std::int32_t>(set.Faces.size());
    for (int least : {0, 1, c.faces * c.faces * 2 / 3, c.faces * c.faces, c.faces * c.faces + 1}) {
      SCOPED_TRACE(std::to_string(c.faces) + " faces up to " + std::to_string(c.maxFace) +
                   ", least " + std::to_string(least));
      std::vector<std::int32_t> whole(n), pieces(n);
      CountBeatenDice(set.Bytes.data(), 0, n, c.faces, c.maxFace, least, whole.data());
      // Ranges that start in the middle of shared prefixes must agree too.
      for (std::int32_t a0 = 0; a0 < n; a0 += 7)
        CountBeatenDice(set.Bytes.data(), a0, std::min(n, a0 + 7), c.faces, c.maxFace, least,
                        &pieces[a0]);
      for (std::int32_t a = 0; a < n; ++a) {
        std::int32_t expected = 0;
        for (std::int32_t b = 0; b < n; ++b)
          expected += BeatCountOfFaces(set.Faces[a], set.Faces[b]) >= least;
        ASSERT_EQ(whole[a], expected) << "die " << a;
        ASSERT_EQ(pieces[a], expected) << "die " << a;
      }
    }
  }
}

}  // namespace

// The reverse rows of a small graph come from transposing each die's own
// row: for sizes on both sides of whole 64-bit blocks, every bit lands
// where the reverse rows the kernel counts would put it.
TEST(ReachLevels, TransposedRowsAreTheDiceThatBeatEachDie) {
  for (std::int32_t n : {1, 63, 64, 65, 130, 200}) {
    SCOPED_TRACE(n);
    std::vector<std::vector<bool>> beats(n, std::vector<bool>(n));
    std::uint64_t seed = 12345 + static_cast<std::uint64_t>(n);
    for (auto& row : beats)
      for (std::size_t b = 0; b < row.size(); ++b) {
        seed = seed * 6364136223846793005ULL + 1442695040888963407ULL;
        row[b] = (seed >> 61) < 3;  // three in eight
      }
    TReachLevels levels;
    std::vector<std::int32_t> order(n);
    for (std::int32_t i = 0; i < n; ++i) order[i] = i;
    levels.Start(order, std::vector<std::int32_t>(static_cast<std::size_t>(n), -1), 1, 1);
    for (std::int32_t a = 0; a < n; ++a)
      for (std::int32_t b = 0; b < n; ++b)
        if (beats[a][b]) levels.Row(a)[b >> 6] |= std::uint64_t{1} << (b & 63);
    levels.TransposeRows();
    for (std::int32_t g = 0; g < n; ++g)
      for (std::int32_t b = 0; b < levels.Words() * 64; ++b) {
        const bool set = (levels.Row(g)[b >> 6] >> (b & 63)) & 1;
        ASSERT_EQ(set, b < n && beats[b][g]) << "row " << g << ", die " << b;
      }
  }
}
