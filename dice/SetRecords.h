// The solutions of a run as records other programs read: one JSON object per
// line or one CSV row per set, with the face pairs each link wins, ties and
// loses; and the counts of a count-only run in the same three forms.
#pragma once

#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

class TSolutions;

enum class TResultFormat : std::uint8_t { Text, Json, Csv };

// "text", "json" or "csv".
std::optional<TResultFormat> ParseResultFormat(std::string_view name);

struct TLinkCounts {
  std::uint64_t Wins = 0, Ties = 0, Losses = 0, Total = 0;
};

// One set: its dice in chain order and the link from each die to the next
// (the last link back to the first die).
struct TSetRecord {
  std::vector<std::string> Dice;
  std::vector<TLinkCounts> Links;
};

// Every face of a against every face of b.
TLinkCounts LinkCountsOf(const std::vector<int>& a, const std::vector<int>& b);
TSetRecord SetRecordOf(const TSolutions& list, std::int64_t k);

// A JSON string literal of the text (quotes, backslashes and control characters escaped).
std::string JsonString(const std::string& text);
// {"dice":["1,1,5,5,5,5",...],"links":[{"wins":24,"ties":0,"losses":12,"total":36},...]}
std::string SetJson(const TSetRecord& set);
// size,dice,wins,ties,losses,total: the dice and the link counts each
// separated by blanks within their field ("1,1,5,5,5,5 4,4,4,4,4,4", "24 24").
std::string SetCsvHeader();
std::string SetCsvRow(const TSetRecord& set);

// One set in a format, without a line end (the text form is two lines).
std::string SetInFormat(const TSolutions& list, std::int64_t k, TResultFormat format);
// Every set of the list, with the CSV header first; the end of each line is "\n".
void WriteSolutions(std::ostream& out, const TSolutions& list, TResultFormat format);

// The counts by size of a count-only run. counts[k] is the number of sets of
// k dice. With best (the strongest sets; best[k] the weakest link's wins,
// -1 where none), only sizes from 3 on, each with its share of `pairs`.
struct TCountsReport {
  std::vector<std::int64_t> Counts;
  std::vector<std::int32_t> Best;  // empty unless strongest
  std::int32_t Pairs = 0;          // face pairs of a link
  std::string Rule;                // the rule's name, as in the JSON
};
// "3 dice: 9780" lines, "4 dice: 1 at 2/3" for the strongest; each with "\n".
std::string CountsText(const TCountsReport& report);
// One object: {"rule":"over-half","counts":[{"dice":3,"sets":9780},...]}; the
// strongest add "wins", "total" and "share" to each size that has sets.
std::string CountsJson(const TCountsReport& report);
// dice,sets (and wins,total,share for the strongest) rows under a header.
std::string CountsCsv(const TCountsReport& report);
