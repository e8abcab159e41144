// A check's result written out for people: the text of kelvane-dice check
// and of the window's report, and the beats relation in the DOT language.
#pragma once

#include <string>

#include "CheckDice.h"

// What the rule means, in words: "more wins than losses; ties count for neither".
std::string RuleDescription(const TBeatRule& rule);

// The whole report: the dice, the rule, the pair table, every pair's
// counts, the cycles, the answers, the sums and the players.
std::string CheckReportText(const TCheckResult& result);

// Parts of the report, as the window shows them one by one.
std::string PairTableText(const TCheckResult& result, const TPairTable& table, bool fractions);
std::string PairListText(const TCheckResult& result);
std::string CyclesText(const TCheckResult& result);
std::string AnswersText(const TCheckResult& result);
std::string SumsText(const TCheckResult& result);
std::string PlayersText(const TCheckResult& result);

// "digraph beats { ... }": a node per die, an edge per link labelled with its
// probability, the longest cycle's links in their own colour.
std::string CheckDotText(const TCheckResult& result);

// 1234567 as "1,234,567".
std::string GroupedNumber(std::uint64_t value);
