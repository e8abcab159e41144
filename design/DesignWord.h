// A set of dice as a word: all faces in rising order, each written as the
// letter (0 .. n-1) of its die. Only this order decides who beats whom, so a
// word is a set of dice up to values that keep every comparison.
//
// Faces of different dice may also share a value (a tie): a letter plus
// kTiedMark has the value of the letter before it. Such a tied level (an
// untied letter and the tied letters after it) holds letters of two dice or
// more, in rising letter order; a run of one die's letters alone is written
// untied, as in a word without ties. Each set of dice, up to the values that
// keep every comparison and every tie, has exactly one such word, and a word
// without marks is the word it always was.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

using TWord = std::vector<std::uint8_t>;

inline constexpr std::uint8_t kTiedMark = 8;
inline int LetterOf(std::uint8_t symbol) {
  return symbol & 7;
}
inline bool IsTied(std::uint8_t symbol) {
  return (symbol & kTiedMark) != 0;
}

// Wins of die x over die y at x * n + y: pairs (a letter x above a letter y,
// ties counting for neither).
std::vector<int> WordWins(const TWord& word, int n);

// The smallest values that keep every comparison and tie: a tied level or a
// run of one die's letters shares one value, values from 1. Dice in letter
// order, faces rising.
std::vector<std::vector<int>> WordDice(const TWord& word, int n);

// Distinct values the word needs: its number of runs and tied levels.
int WordRuns(const TWord& word);

// The word a set of dice makes (ties marked), or nothing when the dice differ
// in face count.
std::optional<TWord> DiceWord(const std::vector<std::vector<int>>& dice);

// The same set written by the rule above after its letters were renamed:
// each tied level's letters sorted again.
TWord NormalWord(TWord word);

// Every ordered pair reaches its need: wins[x * n + y] >= need[x * n + y].
bool MeetsNeeds(const std::vector<int>& wins, const std::vector<int>& need, int n);

// The least wins over the cycle's links D1 > D2 > ... > Dn > D1.
int WeakestLink(const std::vector<int>& wins, int n);

// True when no other naming of the same dice that meets `need` spells a
// smaller word: each set is then listed once.
bool IsCanonical(const TWord& word, const std::vector<int>& wins, const std::vector<int>& need,
                 int n);

// Whether old die oldX against oldY meets what the target asks of the pair
// (x, y) that they would be named.
using TPairFits = std::function<bool(int x, int y, int oldX, int oldY)>;
// The same for any target: no other naming that fits spells a smaller word.
bool IsCanonicalBy(const TWord& word, int n, const TPairFits& fits);
