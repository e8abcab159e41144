/*
 * Turns found sets and count reports into text, JSON or CSV. SetRecordOf takes a set's dice from
 * the solution list and recounts every link face by face, and the JSON and CSV writers work from
 * that record; the text form skips it and uses the list's own lines. Count reports take a separate
 * path, where a filled Best switches all three writers to the strongest-sets form.
 */
#include "SetRecords.h"

#include <nlohmann/json.hpp>

#include "BeatRule.h"
#include "DiceParams.h"
#include "TSolutions.h"
#include "UTGraphSearch.h"

namespace {

using TJson = nlohmann::ordered_json;  // the keys in the order they are written

// Quotes a field only when it holds a comma, quote or line feed, and doubles the quotes inside it.
// Die texts hold commas, so without this one die would spread over several columns.
std::string CsvField(const std::string& text) {
  if (text.find_first_of(",\"\n") == std::string::npos) return text;
  std::string quoted = "\"";
  for (char c : text) {
    if (c == '"') quoted += '"';
    quoted += c;
  }
  return quoted + "\"";
}

// 24 wins of 36 pairs give "2/3". Without a positive pair count there is no denominator, so the
// bare wins are returned. Wins must not be negative, as the cast would wrap; the callers test
// BestOf for that first.
std::string Share(std::int32_t wins, std::int32_t pairs) {
  if (pairs <= 0) return std::to_string(wins);
  return FractionText(Reduced(static_cast<std::uint64_t>(wins), static_cast<std::uint64_t>(pairs)));
}

}  // namespace

std::optional<TResultFormat> ParseResultFormat(std::string_view name) {
  if (name == "text") return TResultFormat::Text;
  if (name == "json") return TResultFormat::Json;
  if (name == "csv") return TResultFormat::Csv;
  return std::nullopt;
}

// For 1,1,5,5,5,5 against six 4s, the four 5s win 4 * 6 = 24 pairs and the two 1s lose 12, so
// Total is 36.
TLinkCounts LinkCountsOf(const std::vector<int>& a, const std::vector<int>& b) {
  TLinkCounts c;
  for (int x : a)
    for (int y : b) {
      if (x > y)
        ++c.Wins;
      else if (x == y)
        ++c.Ties;
      else
        ++c.Losses;
    }
  c.Total = c.Wins + c.Ties + c.Losses;
  return c;
}

TSetRecord SetRecordOf(const TSolutions& list, std::int64_t k) {
  TSetRecord set;
  const std::int32_t n = list.DiceCount(k);
  std::vector<std::vector<int>> faces;
  // Die positions in the list count from 1, while the set index k counts from 0.
  for (std::int32_t i = 1; i <= n; ++i) {
    set.Dice.push_back(list.Graph()->Strings(list.Die(k, i)));
    faces.push_back(DieFaces(set.Dice.back()));
  }
  // The modulo closes the ring: with three dice, the link at i = 2 goes back to die 0.
  for (std::int32_t i = 0; i < n; ++i)
    set.Links.push_back(LinkCountsOf(faces[i], faces[(i + 1) % n]));
  return set;
}

std::string JsonString(const std::string& text) {
  std::string out = "\"";
  // Read as unsigned, bytes from 0x80 up are not mistaken for control characters and pass through
  // unchanged, which keeps UTF-8 text intact.
  for (unsigned char c : text) {
    if (c == '"' || c == '\\') {
      out += '\\';
      out += static_cast<char>(c);
    } else if (c < 0x20) {
      static const char* const kHex = "0123456789abcdef";
      out += "\\u00";
      out += kHex[c >> 4];
      out += kHex[c & 15];
    } else {
      out += static_cast<char>(c);
    }
  }
  return out + "\"";
}

std::string SetJson(const TSetRecord& set) {
  // Written directly: a line per set is the bulk of a listing, and building
  // a JSON value for each costs several times the line (query_bench).
  std::string out = "{\"dice\":[";
  for (std::size_t i = 0; i < set.Dice.size(); ++i) {
    if (i) out += ',';
    out += JsonString(set.Dice[i]);
  }
  out += "],\"links\":[";
  for (std::size_t i = 0; i < set.Links.size(); ++i) {
    const TLinkCounts& l = set.Links[i];
    if (i) out += ',';
    out += "{\"wins\":" + std::to_string(l.Wins) + ",\"ties\":" + std::to_string(l.Ties) +
           ",\"losses\":" + std::to_string(l.Losses) + ",\"total\":" + std::to_string(l.Total) +
           "}";
  }
  return out + "]}";
}

std::string SetCsvHeader() {
  return "size,dice,wins,ties,losses,total";
}

// Links must be at least as long as Dice, since both are read with one index. The row has a single
// total, taken from the first link, which stands for all links when the dice have equally many
// faces.
std::string SetCsvRow(const TSetRecord& set) {
  std::string dice, wins, ties, losses;
  for (std::size_t i = 0; i < set.Dice.size(); ++i) {
    const char* gap = i == 0 ? "" : " ";
    dice += gap + set.Dice[i];
    wins += gap + std::to_string(set.Links[i].Wins);
    ties += gap + std::to_string(set.Links[i].Ties);
    losses += gap + std::to_string(set.Links[i].Losses);
  }
  const std::uint64_t total = set.Links.empty() ? 0 : set.Links.front().Total;
  return std::to_string(set.Dice.size()) + "," + CsvField(dice) + "," + wins + "," + ties + "," +
         losses + "," + std::to_string(total);
}

std::string SetInFormat(const TSolutions& list, std::int64_t k, TResultFormat format) {
  switch (format) {
    case TResultFormat::Json:
      return SetJson(SetRecordOf(list, k));
    case TResultFormat::Csv:
      return SetCsvRow(SetRecordOf(list, k));
    case TResultFormat::Text:
      break;
  }
  return list.HeaderLine(k) + "\n" + list.ChainLine(k);
}

void WriteSolutions(std::ostream& out, const TSolutions& list, TResultFormat format) {
  if (format == TResultFormat::Csv) out << SetCsvHeader() << '\n';
  for (std::int64_t k = 0; k < list.Count(); ++k) out << SetInFormat(list, k, format) << '\n';
}

namespace {

bool Strongest(const TCountsReport& r) {
  return !r.Best.empty();
}

std::size_t FirstSize(const TCountsReport& r) {
  return Strongest(r) ? 3 : 1;
}

// Best may be shorter than Counts; a size beyond its end reads as -1, the same as a size without
// sets.
std::int32_t BestOf(const TCountsReport& r, std::size_t k) {
  return k < r.Best.size() ? r.Best[k] : -1;
}

}  // namespace

std::string CountsText(const TCountsReport& r) {
  std::string text;
  for (std::size_t k = FirstSize(r); k < r.Counts.size(); ++k) {
    text += std::to_string(k) + (k == 1 ? " die: " : " dice: ") + std::to_string(r.Counts[k]);
    if (Strongest(r) && BestOf(r, k) >= 0) text += " at " + Share(BestOf(r, k), r.Pairs);
    text += "\n";
  }
  return text;
}

std::string CountsJson(const TCountsReport& r) {
  // Made an array explicitly, so that a report without sizes prints [] and not null.
  TJson counts = TJson::array();
  for (std::size_t k = FirstSize(r); k < r.Counts.size(); ++k) {
    TJson size = {{"dice", k}, {"sets", r.Counts[k]}};
    if (Strongest(r) && BestOf(r, k) >= 0) {
      size["wins"] = BestOf(r, k);
      size["total"] = r.Pairs;
      size["share"] = Share(BestOf(r, k), r.Pairs);
    }
    counts.push_back(size);
  }
  return TJson{{"rule", r.Rule}, {Strongest(r) ? "strongest" : "counts", counts}}.dump();
}

std::string CountsCsv(const TCountsReport& r) {
  std::string text = Strongest(r) ? "dice,sets,wins,total,share\n" : "dice,sets\n";
  for (std::size_t k = FirstSize(r); k < r.Counts.size(); ++k) {
    text += std::to_string(k) + "," + std::to_string(r.Counts[k]);
    if (Strongest(r)) {
      // A size without a best value gets three empty fields, so its row keeps the header's five
      // columns.
      if (BestOf(r, k) >= 0)
        text += "," + std::to_string(BestOf(r, k)) + "," + std::to_string(r.Pairs) + "," +
                Share(BestOf(r, k), r.Pairs);
      else
        text += ",,,";
    }
    text += "\n";
  }
  return text;
}
