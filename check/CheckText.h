// A check's result written out for people: the text of kelvane-dice check
// and of the window's report, and the beats relation in the DOT language.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "CheckDice.h"

// Decimals are written with `separator` for their point: "." on the
// command line, the user's own in the window.

// What the rule means, in words: "more wins than losses; ties count for neither".
std::string RuleDescription(const TBeatRule& rule, std::string_view separator = ".");

// The whole report: the dice, the rule, the pair table, every pair's
// counts, the cycles, the answers, the sums and the players, then what was
// left out. Past kMaxPairListDice dice the table and the counts give way to
// each die's row of the dice it beats and the weakest link, and each die's
// answer is its best one.
std::string CheckReportText(const TCheckResult& result, std::string_view separator = ".");

// Parts of the report, as the window shows them one by one.
std::string PairTableText(const TCheckResult& result, const TPairTable& table, bool fractions,
                          std::string_view separator = ".");
std::string PairListText(const TCheckResult& result, std::string_view separator = ".");
std::string CyclesText(const TCheckResult& result, std::string_view separator = ".");
std::string AnswersText(const TCheckResult& result, std::string_view separator = ".");
std::string SumsText(const TCheckResult& result, std::string_view separator = ".");
std::string PlayersText(const TCheckResult& result);
// For sets past kMaxPairListDice: each die and the dice it beats, one line
// each ("  A beats 3: B, D, E").
std::string BeatsRowsText(const TCheckResult& result);
// What the check left out and, past kMaxPairListDice dice, that the reports
// do not list the pairs one by one; empty when nothing was left out.
std::vector<std::string> WrittenLeftOut(const TCheckResult& result);
// The same, one indented line each.
std::string LeftOutText(const TCheckResult& result);
// Whether the written reports list the pairs one by one (the set has at
// most kMaxPairListDice dice).
bool ListsEveryPair(const TCheckResult& result);

// "digraph beats { ... }": a node per die, an edge per link labelled with its
// probability, the longest cycle's links in their own colour. Past
// kMaxPairListDice dice the nodes go without their faces and the edges
// without labels and widths.
std::string CheckDotText(const TCheckResult& result);
