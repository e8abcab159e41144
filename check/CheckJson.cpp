/*
 * Builds an ordered JSON tree from a finished check result and dumps it as one line of text. A
 * result that carries a problem yields an object with just the error; otherwise the sections are
 * added from the dice to what was left out, and that order is the key order of the output. The
 * number of dice decides between the full pair list and the shorter rows, and whether cycles were
 * counted decides which cycle keys appear.
 */
#include "CheckJson.h"

#include <nlohmann/json.hpp>

#include "CheckText.h"

namespace {

using TJson = nlohmann::ordered_json;

// Walks ordered pairs, so two dice give two entries, (0,1) and (1,0), each seen from its own first
// die. The one-die table and the sum tables share this layout.
TJson PairsJson(const TPairTable& table) {
  TJson pairs = TJson::array();
  for (int a = 0; a < table.N; ++a) {
    for (int b = 0; b < table.N; ++b) {
      if (a == b) continue;
      const TPairCounts& c = table.At(a, b);
      pairs.push_back({{"a", a},
                       {"b", b},
                       {"wins", c.Wins},
                       {"ties", c.Ties},
                       {"losses", c.Losses},
                       {"total", c.Total()},
                       {"fraction", FractionText(c.WinShare())},
                       {"beats", static_cast<bool>(table.BeatsAt(a, b))}});
    }
  }
  return pairs;
}

// Two integers in braces become a JSON array such as [0,2]; a fate that no link has gives an empty
// array.
TJson LinksWith(const TSumReport& sum, TLinkFate fate) {
  TJson links = TJson::array();
  for (const TLinkChange& link : sum.Links)
    if (link.Fate == fate) links.push_back({link.A, link.B});
  return links;
}

// The cycles and their counts, where the check counted them.
void CyclesJson(const TCheckResult& r, TJson& root) {
  TJson cycles = TJson::array();
  for (const TCycle& cycle : r.Cycles)
    cycles.push_back({{"dice", cycle.Dice},
                      {"weakest", FractionText(cycle.Weakest.WinShare())},
                      {"weakest_link",
                       {cycle.Dice[cycle.WeakestLink],
                        cycle.Dice[(cycle.WeakestLink + 1) % cycle.Dice.size()]}}});
  root["cycles"] = std::move(cycles);
  // Keys are inserted by rising length and ordered_json keeps that order; a sorted map would put
  // "10" before "2".
  TJson counts = TJson::object();
  for (std::size_t length = 2; length < r.CycleCounts.size(); ++length)
    counts[std::to_string(length)] = r.CycleCounts[length];
  root["cycle_counts"] = std::move(counts);
  root["cycle_total"] = r.CycleTotal;
  root["cycles_listed_all"] = r.AllCyclesListed;
  root["cycle_through_every_die"] = r.CycleThroughEveryDie;
}

// Names come from the command line as bytes: what is not UTF-8 becomes U+FFFD.
std::string Dumped(const TJson& root) {
  return root.dump(-1, ' ', false, TJson::error_handler_t::replace) + "\n";
}

}  // namespace

std::string CheckJsonText(const TCheckResult& r) {
  TJson root;
  if (!r.Problem.empty()) {
    root["error"] = r.Problem;
    return Dumped(root);
  }
  TJson dice = TJson::array();
  for (const TDie& die : r.Set.Dice) dice.push_back({{"name", die.Name}, {"faces", die.Faces}});
  root["dice"] = std::move(dice);
  root["rule"] = r.Rule.Name();
  if (ListsEveryPair(r)) {
    root["pairs"] = PairsJson(r.Pairs);
  } else {
    // Past kMaxPairListDice dice: each die's row of the dice it beats.
    TJson rows = TJson::array();
    // A die that beats nothing still gets an empty row, because a row's position is the index of
    // its die.
    for (int a = 0; a < r.Count(); ++a) {
      TJson row = TJson::array();
      for (int b = 0; b < r.Count(); ++b)
        if (a != b && r.Pairs.BeatsAt(a, b)) row.push_back(b);
      rows.push_back(std::move(row));
    }
    root["beats"] = std::move(rows);
  }
  if (r.CyclesCounted) {
    CyclesJson(r, root);
  } else {
    root["cycle_exists"] = r.CycleExists;
    // Both branches are wrapped in TJson so that the conditional has one type; the null one is
    // written as JSON null.
    root["cycle_through_every_die"] =
        r.EveryDieCycleKnown ? TJson(r.CycleThroughEveryDie) : TJson(nullptr);
  }

  TJson answers = TJson::array();
  for (const TAnswerRow& row : r.Answers)
    answers.push_back({{"die", row.Die}, {"beaten_by", row.BeatenBy}});
  root["answers"] = std::move(answers);

  TJson sums = TJson::array();
  for (const TSumReport& sum : r.Sums)
    sums.push_back({{"k", sum.Table.K},
                    {"pairs", PairsJson(sum.Table)},
                    {"reversed", LinksWith(sum, TLinkFate::Reverses)},
                    {"held", LinksWith(sum, TLinkFate::Holds)},
                    {"tied", LinksWith(sum, TLinkFate::Ties)},
                    {"lapsed", LinksWith(sum, TLinkFate::Lapses)}});
  root["sums"] = std::move(sums);

  TJson players = TJson::array();
  for (const TPlayersCheck& p : r.Players) {
    TJson entry = {{"m", p.M}, {"ok", p.Ok}};
    if (!p.Ok) entry["counterexample"] = p.Counterexample;
    players.push_back(std::move(entry));
  }
  root["players"] = std::move(players);
  if (const std::vector<std::string> leftOut = WrittenLeftOut(r); !leftOut.empty())
    root["left_out"] = leftOut;
  return Dumped(root);
}
