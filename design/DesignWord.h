// A set of dice as a word: all faces in rising order, each written as the
// letter (0 .. n-1) of its die. Only this order decides who beats whom, so a
// word is a set of dice up to values that keep every comparison.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

using TWord = std::vector<std::uint8_t>;

// Wins of die x over die y at x * n + y: pairs (a letter x after a letter y).
std::vector<int> WordWins(const TWord& word, int n);

// The smallest values that keep every comparison: each run of one die's
// letters shares one value, values from 1. Dice in letter order, faces rising.
std::vector<std::vector<int>> WordDice(const TWord& word, int n);

// Distinct values the word needs: its number of runs.
int WordRuns(const TWord& word);

// The word a set of dice makes, or nothing when two dice share a value (ties
// are no word) or the dice differ in face count.
std::optional<TWord> DiceWord(const std::vector<std::vector<int>>& dice);

// Every ordered pair reaches its need: wins[x * n + y] >= need[x * n + y].
bool MeetsNeeds(const std::vector<int>& wins, const std::vector<int>& need, int n);

// The least wins over the cycle's links D1 > D2 > ... > Dn > D1.
int WeakestLink(const std::vector<int>& wins, int n);

// True when no other naming of the same dice that meets `need` spells a
// smaller word: each set is then listed once.
bool IsCanonical(const TWord& word, const std::vector<int>& wins, const std::vector<int>& need,
                 int n);
