// A tournament on n dice: for every pair of distinct dice, which one must
// beat the other. Read from "paley:P" or from a file of lines, line a
// holding the 0-based indices of the dice that die a beats.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

inline constexpr int kMaxTournamentDice = 4096;

class TTournament {
 public:
  TTournament() = default;
  // n dice, no pair decided yet.
  explicit TTournament(int n);

  int Count() const { return N; }
  bool Beats(int a, int b) const { return Wins[static_cast<std::size_t>(a) * N + b] != 0; }
  // a beats b, and so b does not beat a.
  void SetBeats(int a, int b);
  // The dice a beats, in index order.
  std::vector<int> Beaten(int a) const;
  // Lines of indices as ParseTournament reads them back ("-" for none).
  std::string Lines() const;

  // What the design and its messages call it: "paley:7", or the file's name.
  std::string Name;

 private:
  int N = 0;
  std::vector<std::uint8_t> Wins;  // Wins[a * N + b]: a beats b
};

// Whether p is a prime with p = 3 mod 4, the primes of the Paley tournaments.
bool IsPaleyPrime(int p);

// P_p: a beats b exactly when a - b is a nonzero square mod p. Refuses a p
// that is not a prime = 3 mod 4 or has more than kMaxTournamentDice dice.
std::optional<TTournament> PaleyTournament(int p, std::string& error);

// The smallest Paley prime whose tournament serves m players (every m - 1
// dice are all beaten by another die): 3 -> 7, 4 -> 19, 5 -> 67, 6 -> 331,
// 7 -> 1163; 0 for an m outside 3..7.
int PaleyPrimeForPlayers(int m);

// Reads a tournament file. Every pair must be decided exactly once; refused:
// an index that is not a number or out of range, a die beating itself, a pair
// in both directions, a pair missing. `errorLine` is the 0-based line at
// fault (-1 when no line is, as for a missing pair it names both dice).
std::optional<TTournament> ParseTournament(std::string_view text, std::string& error,
                                           int& errorLine);

// "paley:P" or a text of lines: `spec` is the option's word, `fileText` the
// file's contents when it is not a Paley name (the caller reads the file).
bool IsPaleySpec(std::string_view spec);
std::optional<TTournament> PaleySpec(std::string_view spec, std::string& error);
