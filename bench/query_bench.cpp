// The questions beyond the percent: the strongest sets searched directly
// against the by-hand sweep (one every-set-once count per distinct win
// count), and the exact rules against the percent rule on the same graph.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "SetRecords.h"
#include "TDiceSearch.h"
#include "TPlainHost.h"
#include "TQuerySearch.h"
#include "TSolutions.h"

namespace {

using TClock = std::chrono::steady_clock;

double Seconds(TClock::time_point a, TClock::time_point b) {
  return std::chrono::duration<double>(b - a).count();
}

// The plain host, noting when phases 1 and 2 end.
struct TBenchHost : TPlainHost {
  TBenchHost(int faces, int maxFace, int minProb, int maxSet) {
    Fields.Spins[0] = std::to_string(faces);
    Fields.Spins[1] = std::to_string(maxFace);
    Fields.Spins[2] = std::to_string(minProb);
    Fields.Spins[3] = std::to_string(maxSet);
    OnStatus = [this](const TRunState& run) {
      if (run.Phase() == TRunPhase::Edges && NodesDone == TClock::time_point{})
        NodesDone = TClock::now();
      if (run.Phase() == TRunPhase::Walks && PairsDone == TClock::time_point{})
        PairsDone = TClock::now();
    };
  }
  TClock::time_point NodesDone{}, PairsDone{};
};

struct TTimed {
  double Total = 0, Walk = 0, Pairs2 = 0;
  std::vector<std::int64_t> Counts;
  std::vector<std::int32_t> Best;
  std::string Pairs;
};

TTimed Run(int faces, int maxFace, int minProb, int maxSet, const TSetQuery& query) {
  TBenchHost host(faces, maxFace, minProb, maxSet);
  TDiceSearch search(host);
  search.EverySetOnce = true;
  search.CountOnly = true;
  search.Query = query;
  const TClock::time_point start = TClock::now();
  search.Start(host.Fields);
  const TClock::time_point end = TClock::now();
  return {Seconds(start, end),
          Seconds(host.PairsDone, end),
          Seconds(host.NodesDone, host.PairsDone),
          search.SetCounts(),
          search.BestWins(),
          search.StatusLines().size() > 1
              ? search.StatusLines()[1].substr(search.StatusLines()[1].rfind(", ") + 2)
              : ""};
}

TSetQuery QueryOf(const char* rule, bool strongest = false) {
  TSetQuery q;
  std::string error;
  if (std::string(rule) != "min-prob") q.Rule = ParseBeatRule(rule, error).value();
  q.Strongest = strongest;
  return q;
}

void Strongest() {
  const int faces = 6, maxFace = 10, maxSet = 4, pairs = faces * faces;
  std::printf("Strongest sets, %d faces, values 1..%d, sets up to %d, over half of the pairs\n",
              faces, maxFace, maxSet);
  const TTimed direct = Run(faces, maxFace, 50, maxSet, QueryOf("over-half", true));
  std::printf("  --strongest:  whole run %7.3f s, walks %7.3f s  ", direct.Total, direct.Walk);
  std::printf("%s", CountsText({direct.Counts, direct.Best, pairs, ""}).c_str());
  // By hand: a count at every share w/36 the rule allows, each size's best
  // being the largest w at which it still has sets.
  double total = 0, walks = 0;
  std::vector<int> best(maxSet + 1, -1);
  for (int w = pairs / 2 + 1; w <= pairs; ++w) {
    const std::string rule = "at-least:" + std::to_string(w) + "/" + std::to_string(pairs);
    const TTimed t = Run(faces, maxFace, 50, maxSet, QueryOf(rule.c_str()));
    total += t.Total;
    walks += t.Walk;
    for (int k = 3; k <= maxSet; ++k)
      if (t.Counts[k] > 0) best[k] = w;
  }
  std::printf("  by-hand sweep (%d counts): whole runs %7.3f s, walks %7.3f s; best", pairs / 2,
              total, walks);
  for (int k = 3; k <= maxSet; ++k) std::printf(" %d dice %d/%d", k, best[k], pairs);
  std::printf("\n  the direct search is %.1fx faster (whole runs), %.1fx (walks)\n",
              total / direct.Total, walks / direct.Walk);
}

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

struct TRuleCase {
  const char* Rule;
  int MinProb;  // the percent field
};

// The cases run in turns, round after round, so that a change in the
// machine's load falls on all of them alike; the medians are printed.
void RuleRows(int maxFace, int maxSet, const std::vector<TRuleCase>& cases) {
  const std::size_t n = cases.size();
  std::vector<std::vector<double>> total(n), pairs(n), walk(n);
  std::vector<TTimed> last(n);
  for (int round = 0; round < 9; ++round)
    for (std::size_t i = 0; i < n; ++i) {
      last[i] = Run(6, maxFace, cases[i].MinProb, maxSet, QueryOf(cases[i].Rule));
      total[i].push_back(last[i].Total);
      pairs[i].push_back(last[i].Pairs2);
      walk[i].push_back(last[i].Walk);
    }
  for (std::size_t i = 0; i < n; ++i)
    std::printf("  %-15s field %2d %%: whole run %7.4f s, phase 2 %7.4f s, walk %7.4f s, %s; %s\n",
                cases[i].Rule, cases[i].MinProb, Median(total[i]), Median(pairs[i]),
                Median(walk[i]), last[i].Pairs.c_str(),
                TEverySetSearch::CountsText(last[i].Counts).c_str());
}

// The exact rules against the percent rule: on the same graph (over half and
// 19/36 are the percent rule at 52 % on 36 pairs; 21/36 is 58 %), and phase 2
// on the 5005 dice of values 1..10, where each rule decides every ordered pair.
void Rules() {
  std::printf("Rules on 6 faces, values 1..7, sets up to 5 (count only), median of 9\n");
  RuleRows(7, 5, {{"min-prob", 52}, {"over-half", 52}, {"at-least:19/36", 52}});
  std::printf("Rules on 6 faces, values 1..10, sets up to 3 (count only), median of 9\n");
  RuleRows(10, 3, {{"min-prob", 58}, {"at-least:21/36", 58}, {"min-prob", 50}, {"more-wins", 50}});
}

// The records of a listing: the text lines, the JSON lines as written and as
// a JSON library would build them, and the CSV rows.
void Records() {
  TBenchHost host(6, 7, 52, 4);
  TDiceSearch search(host);
  search.EverySetOnce = true;
  search.Start(host.Fields);
  const TSolutions& list = search.Solutions();
  std::printf("Records of the %lld sets of 6 faces, values 1..7, 52 %%, sets up to 4\n",
              static_cast<long long>(list.Count()));
  auto time = [&](const char* what, auto&& line) {
    std::size_t bytes = 0;
    const TClock::time_point start = TClock::now();
    for (std::int64_t k = 0; k < list.Count(); ++k) bytes += line(k).size();
    const double s = Seconds(start, TClock::now());
    std::printf("  %-28s %7.3f s, %.2f us a set, %zu bytes\n", what, s,
                1e6 * s / static_cast<double>(list.Count()), bytes);
    return s;
  };
  time("text (two lines)",
       [&](std::int64_t k) { return SetInFormat(list, k, TResultFormat::Text); });
  const double own = time(
      "json, written", [&](std::int64_t k) { return SetInFormat(list, k, TResultFormat::Json); });
  const double library = time("json, built as a value", [&](std::int64_t k) {
    const TSetRecord set = SetRecordOf(list, k);
    nlohmann::ordered_json links = nlohmann::ordered_json::array();
    for (const TLinkCounts& l : set.Links)
      links.push_back(
          {{"wins", l.Wins}, {"ties", l.Ties}, {"losses", l.Losses}, {"total", l.Total}});
    return nlohmann::ordered_json{{"dice", set.Dice}, {"links", links}}.dump();
  });
  time("csv", [&](std::int64_t k) { return SetInFormat(list, k, TResultFormat::Csv); });
  std::printf("  writing JSON directly is %.1fx faster than building it\n", library / own);
}

}  // namespace

int main() {
  std::setvbuf(stdout, nullptr, _IOLBF, 0);
  Strongest();
  Rules();
  Records();
  return 0;
}
