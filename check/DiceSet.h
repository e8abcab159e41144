// A set of dice to be checked: 2 to 4096 dice of 1 to 1,048,576 faces each
// (at most 2^26 faces in all), faces whole numbers 0 to 2^31 - 1, each die
// with a name. The dice may differ in their number of faces; faces keep the
// order they were written in.
//
// The limits are what the check can answer exactly and hold: a face is an
// int; two dice of 2^20 faces make 2^40 face pairs, far inside a 64-bit
// count; the pair table of 4096 dice (24 bytes a cell) takes 400 MB, and
// 2^26 faces 256 MB. Parts of the check that cannot be done for a set this
// large (cycles over 2^n subsets, sums) are left out by the check, which
// says so; they do not make the set a bad one.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

inline constexpr int kMinCheckDice = 2;
inline constexpr int kMaxCheckDice = 4096;
inline constexpr int kMaxCheckFaces = 1 << 20;
inline constexpr long long kMaxCheckTotalFaces = 1LL << 26;
inline constexpr int kMaxCheckFace = 2147483647;

struct TDie {
  std::string Name;
  std::vector<int> Faces;
  friend bool operator==(const TDie&, const TDie&) = default;
};

struct TDiceSet {
  std::vector<TDie> Dice;
  int Count() const { return static_cast<int>(Dice.size()); }
  friend bool operator==(const TDiceSet&, const TDiceSet&) = default;
};

// The name a die without one gets from its place: A, B, C, ... Z, then D27, D28, ...
std::string DefaultDieName(int index);

// Reads one die written as "4,4,4,4,4,9", "Red: 4,4,4,4,4,9" or
// "Red=4,4,4,4,4,9" (blanks around names and faces are allowed). `index` is
// the die's place in its set (0-based), for its default name and for the
// messages, which name the die and the face. On failure returns nothing and
// sets `error`.
std::optional<TDie> ParseDie(std::string_view text, int index, std::string& error);

// Reads a set from its dice texts, one die each. Checks the number of dice.
std::optional<TDiceSet> ParseDiceSet(const std::vector<std::string>& texts, std::string& error);

// Reads a set written one die per line; blank lines are skipped.
std::optional<TDiceSet> ParseDiceLines(std::string_view text, std::string& error);
// The same, and on failure `errorLine` is the line of the text at fault
// (0-based, blank lines counted): the die the message names, or the first
// die past the most the check takes; -1 when no one line is, as for too few dice.
std::optional<TDiceSet> ParseDiceLines(std::string_view text, std::string& error, int& errorLine);

// "Red: 4,4,4,4,4,9", as ParseDie reads it back.
std::string DieLine(const TDie& die);
// The faces alone: "4,4,4,4,4,9".
std::string FacesText(const std::vector<int>& faces);
// Every die's line, each ended by a line break.
std::string DiceSetLines(const TDiceSet& set);

// 1234567 as "1,234,567", as the check's messages and reports write counts.
std::string GroupedNumber(std::uint64_t value);

// Why the set is not one the check takes (wrong number of dice, an empty
// die, a face out of range); empty when it is. ParseDiceSet only returns
// sets without a problem; this is for sets built in code, such as designs.
std::string DiceSetProblem(const TDiceSet& set);
