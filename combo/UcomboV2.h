// Selection generator: lists every selection of r values from 1..n, one at a
// time, in one of twelve fixed orders.
#pragma once

#include <cstdint>

// Selection type codes. Codes 12..255 are valid arguments that list nothing.
enum TComboType : std::uint8_t {
  Combos = 0,
  Perms = 1,
  CombosRev = 2,
  PermsRev = 3,
  ColexCombos = 4,
  ColexCombosRev = 5,
  RepPerms = 6,
  RepPerms2 = 7,
  RepPermsRev = 8,
  RepCombos = 9,
  RepCombos2 = 10,
  RepCombosRev = 11,
};

inline constexpr int kComboTypeCount = 12;

// Name of a type code ("RepCombos"), or nullptr for codes above 11.
const char* ComboTypeName(std::uint8_t type);

// Usage: Setup(r, n, type), then GetNext() until it returns false; after each
// true result the selection stands in Selected[1..SelSize]. Both arrays live
// in the object: nothing is allocated while listing.
class TComboSet {
 public:
  static constexpr int kMaxSel = 100;

  std::uint16_t ValueRange = 0;  // n: values are drawn from 1..n
  std::uint16_t SelSize = 0;     // r: values in one selection
  std::int64_t Total = 0;        // number of selections of the current setup
  std::uint8_t ComboType = 0;
  // Used[v] is 1 while v stands in the selection (kept by Perms and PermsRev only).
  std::int32_t Used[kMaxSel + 2] = {};
  // Selected[0] stays 0 and bounds the downward scans; Selected[r + 1] is 0 too.
  std::int32_t Selected[kMaxSel + 2] = {};

  // Limits r and n, primes the selection one step before the first one and
  // computes Total. r is clamped to 100 (the arrays' capacity). When the true
  // number of selections does not fit a signed 64-bit integer, throws
  // std::overflow_error after priming, leaving Total as it was.
  void Setup(std::uint16_t r, std::uint16_t n, std::uint8_t type);

  // Moves to the next selection; false when the previous one was the last
  // (or the type lists nothing, or the object was never set up). After a
  // false result the last selection stays in Selected, and every later call
  // returns false again and changes nothing, until the next Setup.
  bool GetNext();

 private:
  bool NextCombos();
  bool NextPerms();
  bool NextCombosRev();
  bool NextPermsRev();
  bool NextColexCombos();
  bool NextColexCombosRev();
  bool NextRepPerms();
  bool NextRepPermsRev();
  bool NextRepCombos();
  bool NextRepCombosRev();

  // Set when Perms or PermsRev has returned false: they stay ended until the
  // next Setup, since their flags then no longer match the selection.
  bool Finished = false;
};

// The counting helpers of Setup, in extended precision as Setup uses them.
std::int64_t ComboFactorial(int r);
// Binomial(r, m): the number of ways to choose r of m; 1 when r >= m.
long double ComboBinomial(int r, int m);
// Power(r, n): n to the power r; 1 past the guard of r * ln(n) > 62.999999999.
long double ComboPower(int r, int n);
