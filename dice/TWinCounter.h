// The win counts of one die against every die of a list, the inner loop of
// the defeat graph: for die A, count[b] = the face pairs A wins against die
// b. Each face x of A wins against the faces of b below x, so the count is
// the sum of f rows of a table "faces of b below v": f byte additions per
// pair, done 16 or 32 pairs at a time in vector registers.
//
// The counter only counts; which counts beat is the caller's rule. For the
// common rule (a least count) it also hands back the dice that reach it as
// a row of bits, compared while the sums are still in registers.
#pragma once

#include <cstdint>
#include <vector>

class TWinCounter {
 public:
  enum class TKernel {
    Scalar,  // plain C++, one pair at a time
    Sse2,    // 16 pairs per step (every x86-64 processor)
    Avx2,    // 32 pairs per step, where the processor has it
  };
  // The fastest kernel this processor runs (asked at run time, so one
  // binary runs everywhere).
  static TKernel Best();
  static const char* Name(TKernel kernel);

  // faces: n dice of faceCount values each in 1..maxFace, ascending per die.
  TWinCounter(const std::uint8_t* faces, std::int32_t n, int faceCount, int maxFace);

  std::int32_t Count() const { return N; }
  // Buffers for Counts must hold Padded() bytes and Words() words.
  std::int32_t Padded() const { return PaddedN; }
  std::int32_t Words() const { return (N + 63) / 64; }
  std::uint64_t TableBytes() const { return Below.size(); }

  // counts[b] for every b < n (the bytes up to Padded() are scratch); bit b
  // of atLeast set when counts[b] >= least. Returns how many bits are set.
  // faces are A's faceCount values; least 0 sets every bit.
  std::int32_t Run(const std::uint8_t* faces, std::uint8_t least, std::uint8_t* counts,
                   std::uint64_t* atLeast) const {
    return Run(Kernel, faces, least, counts, atLeast);
  }
  std::int32_t Run(TKernel kernel, const std::uint8_t* faces, std::uint8_t least,
                   std::uint8_t* counts, std::uint64_t* atLeast) const;

  // The same for a die of any number of faces (values 0 .. maxFace + 1)
  // against the dice of the table; every count must stay below 256.
  std::int32_t RunFaces(const std::uint8_t* faces, int faceCount, std::uint8_t least,
                        std::uint8_t* counts, std::uint64_t* atLeast) const {
    return Dispatch(Kernel, faces, faceCount, 0, least, false, counts, atLeast);
  }

  // The other direction, from the same table: bit b of beatenBy set when
  // die b wins at least `least` pairs against A. scratch: Padded() bytes.
  std::int32_t RunBeatenBy(const std::uint8_t* faces, std::uint8_t least, std::uint8_t* scratch,
                           std::uint64_t* beatenBy) const {
    return RunBeatenBy(Kernel, faces, least, scratch, beatenBy);
  }
  std::int32_t RunBeatenBy(TKernel kernel, const std::uint8_t* faces, std::uint8_t least,
                           std::uint8_t* scratch, std::uint64_t* beatenBy) const;

  TKernel Kernel = Best();

 private:
  // Sums the rows of A's faces shifted by `shift` and compares with bound.
  std::int32_t Dispatch(TKernel kernel, const std::uint8_t* faces, int faceCount, int shift,
                        std::uint8_t bound, bool atMost, std::uint8_t* counts,
                        std::uint64_t* bits) const;

  std::int32_t N = 0;
  std::int32_t PaddedN = 0;  // a multiple of 64, so every kernel works in whole words
  int Faces = 0;
  int MaxFace = 0;
  // Row v (0 .. maxFace + 1), PaddedN bytes long: the faces of each die
  // below v; zero in the padding.
  std::vector<std::uint8_t> Below;
};
