/*
 * Counts, for one die, the face pairs it wins against every die of a fixed list at once, and marks
 * in a row of bits the dice whose count passes a bound. The constructor builds the table Below,
 * and each query then only reads it. Run and RunBeatenBy turn their question into a row shift and
 * a bound; Dispatch picks one table row per face, has a kernel add the rows, clears the surplus
 * bits and counts the rest. While the sums fit in a byte the kernels agree, so the choice among
 * them changes the speed and not the result.
 */
#include "TWinCounter.h"

#include <algorithm>
#include <bit>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#define KELVANE_X86 1
#endif

namespace {

// Each kernel fills counts[0 .. padded) and the words of atLeast that
// cover them; the caller clears the bits past n. Sums never exceed
// faceCount squared (at most 100; 200 for the doubled die of RunFaces that
// more-wins asks), so bytes never overflow. AtMost: the
// bits mark counts at most the bound instead of at least.
template <bool AtMost>
void ScalarKernel(const std::uint8_t* const* rows, int f, std::int32_t padded, std::uint8_t least,
                  std::uint8_t* __restrict counts, std::uint64_t* __restrict atLeast) {
  // padded is a multiple of 64, so whole words cover it and no tail loop is needed. The padding
  // columns are added like the others and sum to 0.
  for (std::int32_t w = 0; w < padded / 64; ++w) {
    std::uint64_t bits = 0;
    for (std::int32_t j = 0; j < 64; ++j) {
      const std::int32_t b = w * 64 + j;
      unsigned sum = 0;
      for (int i = 0; i < f; ++i) sum += rows[i][b];
      counts[b] = static_cast<std::uint8_t>(sum);
      bits |= static_cast<std::uint64_t>(AtMost ? sum <= least : sum >= least) << j;
    }
    atLeast[w] = bits;
  }
}

#ifdef KELVANE_X86
// a >= least, bytewise unsigned: max(a, least) == a; a <= most: min(a, most) == a.
template <bool AtMost>
void Sse2Kernel(const std::uint8_t* const* rows, int f, std::int32_t padded, std::uint8_t least,
                std::uint8_t* __restrict counts, std::uint64_t* __restrict atLeast) {
  const __m128i t = _mm_set1_epi8(static_cast<char>(least));
  for (std::int32_t w = 0; w < padded / 64; ++w) {
    std::uint64_t bits = 0;
    for (int q = 0; q < 4; ++q) {
      const std::int32_t b = w * 64 + q * 16;
      // Row 0 starts the sum and the loop begins at row 1, so f must be at least 1.
      __m128i sum = _mm_loadu_si128(reinterpret_cast<const __m128i*>(rows[0] + b));
      for (int i = 1; i < f; ++i)
        sum = _mm_add_epi8(sum, _mm_loadu_si128(reinterpret_cast<const __m128i*>(rows[i] + b)));
      _mm_storeu_si128(reinterpret_cast<__m128i*>(counts + b), sum);
      // SSE2 has no unsigned byte comparison, hence the detour over min and max. With least 19, a
      // sum of 21 gives max 21, equal to itself, so the byte becomes all ones; a sum of 17 gives
      // max 19 and the byte becomes zero.
      const __m128i ge = _mm_cmpeq_epi8(AtMost ? _mm_min_epu8(sum, t) : _mm_max_epu8(sum, t), sum);
      // Each block of 16 dice gives 16 bits. Die 37 of a word is byte 5 of block q = 2, so it
      // lands in bit 2 * 16 + 5 = 37.
      bits |= static_cast<std::uint64_t>(static_cast<unsigned>(_mm_movemask_epi8(ge))) << (q * 16);
    }
    atLeast[w] = bits;
  }
}

// The target attribute allows AVX2 instructions in this function alone, so it may be called only
// after the processor has been asked for them.
template <bool AtMost>
__attribute__((target("avx2"))) void Avx2Kernel(const std::uint8_t* const* rows, int f,
                                                std::int32_t padded, std::uint8_t least,
                                                std::uint8_t* __restrict counts,
                                                std::uint64_t* __restrict atLeast) {
  const __m256i t = _mm256_set1_epi8(static_cast<char>(least));
  for (std::int32_t w = 0; w < padded / 64; ++w) {
    const std::int32_t b = w * 64;
    __m256i lo = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(rows[0] + b));
    __m256i hi = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(rows[0] + b + 32));
    for (int i = 1; i < f; ++i) {
      lo = _mm256_add_epi8(lo, _mm256_loadu_si256(reinterpret_cast<const __m256i*>(rows[i] + b)));
      hi = _mm256_add_epi8(hi,
                           _mm256_loadu_si256(reinterpret_cast<const __m256i*>(rows[i] + b + 32)));
    }
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(counts + b), lo);
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(counts + b + 32), hi);
    // The mask comes back as a signed int whose bit 31 belongs to a die. Without the cast to 32
    // unsigned bits, widening geHi or geLo to 64 bits would copy that bit upwards.
    const auto geLo = static_cast<std::uint32_t>(_mm256_movemask_epi8(
        _mm256_cmpeq_epi8(AtMost ? _mm256_min_epu8(lo, t) : _mm256_max_epu8(lo, t), lo)));
    const auto geHi = static_cast<std::uint32_t>(_mm256_movemask_epi8(
        _mm256_cmpeq_epi8(AtMost ? _mm256_min_epu8(hi, t) : _mm256_max_epu8(hi, t), hi)));
    atLeast[w] = geLo | static_cast<std::uint64_t>(geHi) << 32;
  }
}

// Needs the popcnt instruction; Dispatch asks the processor before calling it and uses PlainBits
// otherwise.
__attribute__((target("popcnt"))) std::int32_t PopcntBits(const std::uint64_t* bits,
                                                          std::int32_t words) {
  std::int32_t set = 0;
  for (std::int32_t w = 0; w < words; ++w)
    set += static_cast<std::int32_t>(__builtin_popcountll(bits[w]));
  return set;
}
#endif

std::int32_t PlainBits(const std::uint64_t* bits, std::int32_t words) {
  std::int32_t set = 0;
  for (std::int32_t w = 0; w < words; ++w) set += std::popcount(bits[w]);
  return set;
}

}  // namespace

TWinCounter::TKernel TWinCounter::Best() {
#ifdef KELVANE_X86
  static const TKernel best = __builtin_cpu_supports("avx2") ? TKernel::Avx2 : TKernel::Sse2;
  return best;
#else
  return TKernel::Scalar;
#endif
}

const char* TWinCounter::Name(TKernel kernel) {
  switch (kernel) {
    case TKernel::Sse2:
      return "SSE2";
    case TKernel::Avx2:
      return "AVX2";
    default:
      return "scalar";
  }
}

// Row v holds one byte per die, so a kernel reads the same face value for consecutive dice from
// consecutive bytes. PaddedN rounds n up to whole words: 70 dice take 128 bytes per row.
TWinCounter::TWinCounter(const std::uint8_t* faces, std::int32_t n, int faceCount, int maxFace)
    : N(n), PaddedN((n + 63) / 64 * 64), Faces(faceCount), MaxFace(maxFace) {
  // The rows run from 0 to maxFace + 1. The last one is needed when RunBeatenBy shifts a face
  // equal to maxFace up by one.
  Below.assign(static_cast<std::size_t>(maxFace + 2) * PaddedN, 0);
  for (std::int32_t i = 0; i < n; ++i) {
    const std::uint8_t* d = faces + static_cast<std::size_t>(i) * faceCount;
    // below is not reset between rows: the faces ascend, so one pass over them serves all v. For
    // faces 1,1,4,4 and maxFace 4 the rows 0 to 5 receive 0, 0, 2, 2, 2, 4.
    int below = 0;
    for (int v = 0; v <= maxFace + 1; ++v) {
      while (below < faceCount && d[below] < v) ++below;
      Below[static_cast<std::size_t>(v) * PaddedN + i] = static_cast<std::uint8_t>(below);
    }
  }
}

std::int32_t TWinCounter::Run(TKernel kernel, const std::uint8_t* faces, std::uint8_t least,
                              std::uint8_t* counts, std::uint64_t* atLeast) const {
  return Dispatch(kernel, faces, Faces, 0, least, false, counts, atLeast);
}

// With six faces and least 19, most is 36 - 19 = 17: B wins at least 19 pairs exactly when A's
// wins and ties together are at most 17. Those sums are what scratch holds afterwards.
std::int32_t TWinCounter::RunBeatenBy(TKernel kernel, const std::uint8_t* faces, std::uint8_t least,
                                      std::uint8_t* scratch, std::uint64_t* beatenBy) const {
  // B wins f * f minus the pairs where B's face is not above A's, and those
  // are, per face y of A, the faces of B below y + 1.
  const int most = Faces * Faces - least;
  // More wins are asked for than there are pairs, so no die qualifies. A negative bound would also
  // wrap when cast to a byte.
  if (most < 0) {
    std::fill(beatenBy, beatenBy + Words(), 0);
    return 0;
  }
  return Dispatch(kernel, faces, Faces, 1, static_cast<std::uint8_t>(most), true, scratch,
                  beatenBy);
}

std::int32_t TWinCounter::Dispatch(TKernel kernel, const std::uint8_t* faces, int faceCount,
                                   int shift, std::uint8_t bound, bool atMost, std::uint8_t* counts,
                                   std::uint64_t* bits) const {
  if (N == 0) return 0;
  // Every die has at least one face, and the kernels add the first row in.
  const std::uint8_t* rows[256];
  const int f = std::clamp(faceCount, 1, 255);
  for (int i = 0; i < f; ++i) {
    // The clamp keeps the index inside the table. A face beyond maxFace + 1 uses the last row,
    // where all faces of each die are counted.
    const int v = std::clamp<int>(faces[i] + shift, 0, MaxFace + 1);
    rows[i] = Below.data() + static_cast<std::size_t>(v) * PaddedN;
  }
  switch (kernel) {
#ifdef KELVANE_X86
    case TKernel::Avx2:
      // A caller may name Avx2 on a processor without it; the SSE2 kernel then does the work.
      if (__builtin_cpu_supports("avx2")) {
        (atMost ? Avx2Kernel<true> : Avx2Kernel<false>)(rows, f, PaddedN, bound, counts, bits);
        break;
      }
      [[fallthrough]];
    case TKernel::Sse2:
      (atMost ? Sse2Kernel<true> : Sse2Kernel<false>)(rows, f, PaddedN, bound, counts, bits);
      break;
#endif
    default:
      (atMost ? ScalarKernel<true> : ScalarKernel<false>)(rows, f, PaddedN, bound, counts, bits);
      break;
  }
  const std::int32_t words = Words();
  // Padding columns sum to 0, which passes every at-most bound and a least of 0, so their bits
  // must go before the count. For N = 70 the mask is 63, keeping bits 0 to 5 of the second word.
  if (N % 64 != 0) bits[words - 1] &= (std::uint64_t{1} << (N % 64)) - 1;
#ifdef KELVANE_X86
  static const bool popcnt = __builtin_cpu_supports("popcnt");
  if (popcnt) return PopcntBits(bits, words);
#endif
  return PlainBits(bits, words);
}
