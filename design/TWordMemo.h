// A table of search states known to have no completion, kept per thread.
// Entries are exact keys, so a hit is never a guess; a full bucket forgets
// its oldest-placed entry, which costs only speed.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <memory>

struct TWordKey {
  std::uint64_t Lo = 0, Hi = 0;
  friend bool operator==(const TWordKey&, const TWordKey&) = default;
};

class TWordMemo {
 public:
  explicit TWordMemo(int bits);
  bool Has(const TWordKey& key) const;
  void Add(const TWordKey& key);

 private:
  std::size_t Bucket(const TWordKey& key) const;
  struct TFree {
    void operator()(TWordKey* p) const { std::free(p); }
  };
  // Zeroed by the system page by page as it is first touched, so a large
  // table costs only what a run uses of it.
  std::unique_ptr<TWordKey[], TFree> Slots;
  std::size_t Mask;
  std::uint32_t Turn = 0;
};
