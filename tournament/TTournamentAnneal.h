// Simulated annealing for a set of dice that realizes a tournament. The set
// is a word: value v (1..n*F) belongs to die Word[v - 1], so the values are
// distinct and a die's faces are the places of its letters. The margin of a
// pair, wins minus losses over all F*F face pairs, is kept for every pair;
// swapping two letters at places i < j changes only the margins of the two
// dice against each other and against the letters between them, each by 2,
// so a move costs its length and is exact.
//
// Block form keeps every block of n places a permutation of the dice (one
// value block per face, the margin of a pair is then the orders in which a
// is above b minus those in which it is below); the general form lets
// letters move anywhere.
#pragma once

#include "TTournament.h"

#include <atomic>
#include <cstdint>
#include <vector>

// A small, fast generator (xorshift64*); each chain has its own.
class TAnnealRandom {
 public:
  explicit TAnnealRandom(std::uint64_t seed) : State(seed * 0x9E3779B97F4A7C15ull | 1) {}
  std::uint64_t Next() {
    State ^= State >> 12;
    State ^= State << 25;
    State ^= State >> 27;
    return State * 0x2545F4914F6CDD1Dull;
  }
  // Uniform in 0..bound-1.
  int Below(int bound) {
    return static_cast<int>(((Next() >> 32) * static_cast<std::uint64_t>(bound)) >> 32);
  }
  double Unit() { return static_cast<double>(Next() >> 11) * 0x1.0p-53; }

 private:
  std::uint64_t State;
};

struct TAnnealSchedule {
  double Hot = 1.2;   // temperature at the start of a round, in units of margin
  double Cold = 0.3;  // at its end; the next round starts hot again
  std::uint64_t MovesPerRound = 2000000;
  int Reach = 24;  // a general-form move spans at most this many places
  // Share of moves that swap a wrong pair's two dice in a place where they
  // stand next to each other or close (the rest are random).
  double Aimed = 0.0;
};

class TTournamentAnneal {
 public:
  TTournamentAnneal(const TTournament& t, int faces, bool blockForm);

  // Every block a random order of the dice.
  void RandomWord(TAnnealRandom& random);
  // A word of n * F letters, each die F times (block form: each block a
  // permutation); the margins are counted anew.
  void SetWord(std::vector<int> word);

  // Anneals until every pair is right (true), `stop` is set or `moves` moves
  // were tried. The word at return is the last one, not the best seen.
  bool Run(TAnnealRandom& random, const TAnnealSchedule& schedule, std::uint64_t moves,
           const std::atomic<bool>& stop);

  // The sum over pairs of how far each margin is below what a win needs
  // (1 for odd F, 2 for even: a margin has the parity of F * F); 0: done.
  long long Energy() const { return Total; }
  int WrongPairs() const;
  const std::vector<int>& Word() const { return Letters; }
  int Faces() const { return F; }
  bool BlockForm() const { return Block; }

 private:
  int Penalty(int oriented) const { return oriented >= Need ? 0 : Need - oriented; }
  // Margin of a against b changed by 2 * sign; returns the change of Total.
  int Bump(int a, int b, int sign);
  // Swaps places i < j; false when rejected (then undone).
  bool TrySwap(int i, int j, double temperature, TAnnealRandom& random);
  void Recount();
  // A move aimed at a wrong pair: places i < j holding its loser below its
  // winner... false when none was found near enough.
  bool AimedMove(TAnnealRandom& random, int& i, int& j) const;
  void MarkWrong(std::size_t ab, bool wrong);

  int N, F, Need;
  bool Block;
  std::vector<std::int8_t> Want;  // Want[a * N + b]: +1 when a must beat b, -1 otherwise
  std::vector<int> Oriented;      // margin of a against b times Want, both halves kept
  std::vector<int> Letters;
  std::vector<int> Place;    // block form: Place[r * N + die], the die's place in block r
  std::vector<int> Wrong;    // the pairs a * N + b (a < b) whose margin is short
  std::vector<int> WrongAt;  // each pair's index in Wrong, -1 when right
  long long Total = 0;
  std::uint64_t Moves = 0;  // moves tried so far, for the place in the round
};
