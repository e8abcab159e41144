/*
 * A fixed-size hash set in buckets of four: Add fills an empty slot, else overwrites one in
 * rotation. The all-zero key marks an empty slot, so it must not be looked up.
 */
#include "TWordMemo.h"

#include <new>

// Clearing the mask's low two bits starts each bucket at a multiple of four; bits must be at least
// 2.
TWordMemo::TWordMemo(int bits)
    : Slots(static_cast<TWordKey*>(std::calloc(std::size_t{1} << bits, sizeof(TWordKey)))),
      Mask(((std::size_t{1} << bits) - 1) & ~std::size_t{3}) {
  if (!Slots) throw std::bad_alloc();
}

std::size_t TWordMemo::Bucket(const TWordKey& key) const {
  std::uint64_t h = key.Lo * 0x9E3779B97F4A7C15ull ^ (key.Hi + 0x632BE59BD9B4E019ull);
  h ^= h >> 29;
  h *= 0xBF58476D1CE4E5B9ull;
  h ^= h >> 32;
  return static_cast<std::size_t>(h) & Mask;
}

bool TWordMemo::Has(const TWordKey& key) const {
  const std::size_t b = Bucket(key);
  for (std::size_t k = 0; k < 4; ++k)
    if (Slots[b + k] == key) return true;
  return false;
}

void TWordMemo::Add(const TWordKey& key) {
  const std::size_t b = Bucket(key);
  for (std::size_t k = 0; k < 4; ++k)
    if (Slots[b + k] == TWordKey{}) {
      Slots[b + k] = key;
      return;
    }
  Slots[b + (Turn++ & 3)] = key;
}
