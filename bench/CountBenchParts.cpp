/*
 * Counts sets of dice that beat each other in a ring, prints the counts and compares them with
 * other ways of getting the same number. A section builds a question with Request, plans it for
 * the sizes and the refusal text, and hands the question to Timed, which plans again on its own
 * and returns the count with its time. Small questions are also put to the listing search or to
 * the other counting method, and a mismatch is printed in the row instead of ending the run. Timed
 * calls share no state, since each makes its own pool, stop flag and progress counter.
 */
#include "CountBenchParts.h"

#include <cstdio>
#include <new>
#include <string>

#include "TDiceSearch.h"
#include "TPlainHost.h"
#include "TWorkerPool.h"

// The steady clock never runs backwards, so a change of the system time during a long count can't
// spoil the difference.
double Since(TClock::time_point start) {
  return std::chrono::duration<double>(TClock::now() - start).count();
}

TCountRequest Request(int faces, std::uint64_t maxFace, int set) {
  // Rule and Proper keep the defaults of TCountRequest; a section that wants others sets them
  // after this call and before PlanCount.
  TCountRequest r;
  r.Faces = faces;
  r.MaxFace = maxFace;
  r.SetSize = set;
  return r;  // over half of the face pairs
}

// One count by the plan's own method (or `method`), timed; `seconds` gets the time.
std::optional<TU128> Timed(const TCountRequest& r, unsigned threads, double& seconds,
                           std::optional<TCountMethod> method) {
  std::string error;
  // The plan is local, so a plan the caller holds is neither used nor changed. On a refusal
  // `seconds` isn't written, which is why callers start it at 0.
  auto plan = PlanCount(r, error);
  if (!plan) {
    std::printf("  refused: %s\n", error.c_str());
    return std::nullopt;
  }
  // A forced method skips the pick. Otherwise the pick gets the same 8 << 30 as in the sections,
  // so the method they print comes from equal inputs; the operand is 64 bits wide because
  // 8,589,934,592 doesn't fit in 32.
  if (method)
    UseMethod(*plan, *method);
  else
    PickMethod(*plan, threads, std::uint64_t{8} << 30);
  // Planning and the creation of the pool come before the clock starts, so the time covers
  // CountChains alone. Nothing here sets `stop` or reads `done`; the call needs them as arguments.
  TWorkerPool pool(threads);
  std::atomic<int> stop{0};
  std::atomic<std::uint64_t> done{0};
  const TClock::time_point start = TClock::now();
  std::optional<TU128> chains;
  try {
    chains = CountChains(r, *plan, pool, stop, done);
  } catch (const std::bad_alloc&) {
    // The count stays empty after this, but `seconds` still gets the time up to the failure.
    std::printf("  out of memory (the machine is shared)\n");
  }
  seconds = Since(start);
  return chains;
}

// Proper dice in sets of `set`, N = F up to `last`, on the graph; the
// search's count where it lists.
void RunProper(unsigned cpus, int set, int last) {
  std::printf("\n%s proper dice, faces 1..N, N = F, over half:\n", set == 3 ? "three" : "four");
  double sum = 0;
  for (int f = 1; f <= last; ++f) {
    TCountRequest r = Request(f, static_cast<std::uint64_t>(f), set);
    r.Proper = true;
    std::string error;
    // This plan supplies the Dice and Sets columns only; Timed makes the one that is run.
    const auto plan = PlanCount(r, error);
    if (!plan) {
      std::printf("  N = F = %2d  refused: %s\n", f, error.c_str());
      continue;
    }
    double t = 0;
    const auto chains = Timed(r, cpus, t);
    // Only counting time is added up, not the planning or the search below.
    sum += t;
    std::string search;
    // The listing search is run up to N = F = 8; larger rows leave its column empty.
    if (f <= 8) {
      TPlainHost host;
      // The four spins are faces, largest face, percent and set size, as in RunLonger. The percent
      // is 0 here and the rule goes in through Query.Rule.
      host.Fields.Spins[0] = std::to_string(f);
      host.Fields.Spins[1] = std::to_string(f);
      host.Fields.Spins[2] = "0";
      host.Fields.Spins[3] = std::to_string(set);
      TDiceSearch s(host);
      s.EverySetOnce = true;
      s.CountOnly = true;
      s.Query.Proper = true;
      s.Query.Rule = r.Rule;
      s.Start(host.Fields);
      // SetCounts is indexed by set size, so its length is tested before the element is read; a
      // list too short for `set` is reported as a difference.
      search = s.SetCounts().size() > static_cast<std::size_t>(set) &&
                       static_cast<TU128>(s.SetCounts()[set]) == *chains
                   ? "  = the search"
                   : "  SEARCH DIFFERS";
    }
    // The share is printed in lowest terms: 6 chains of 20 sets have g = 2 and give 3/10. With no
    // sets there is nothing to divide by, so g is 1 and the text says so.
    const TU128 g = plan->Sets != 0 ? Gcd(*chains, plan->Sets) : 1;
    const std::string share = plan->Sets == 0
                                  ? "none (too few dice)"
                                  : U128Text(*chains / g) + "/" + U128Text(plan->Sets / g) + " = " +
                                        ShareDecimal(*chains, plan->Sets, 6);
    std::printf("  N = F = %2d  %9.3f s  %s dice, chains %s, share %s%s\n", f, t,
                U128Text(plan->Dice).c_str(), U128Text(*chains).c_str(), share.c_str(),
                search.c_str());
  }
  std::printf("  all together: %.2f s\n", sum);
}

// Chains of five and six: the goals' questions by both ways (the pick
// first), against the every-set-once search at the same rule (over half of
// 16 pairs is its 56 %, of 36 its 52 %), and some larger ones.
void RunLonger(unsigned cpus) {
  std::printf("\nchains of five and six, over half:\n");
  struct TLonger {
    int faces;
    std::uint64_t maxFace;
    int set, percent;  // percent: the search's rule, 0: no search
  };
  // Over half of 16 pairs means at least 9, which is 56.25 %, while 8 is 50 %, so 56 % separates
  // the same dice. Of 36 pairs it means 19, or 52.8 %, against 50 % for 18, so 52 % does.
  const TLonger cases[] = {{4, 8, 5, 56}, {6, 7, 5, 52}, {4, 8, 6, 56}, {6, 7, 6, 52},
                           {6, 12, 5, 0}, {10, 6, 5, 0}, {4, 20, 5, 0}, {6, 30, 5, 0},
                           {6, 10, 6, 0}, {4, 14, 6, 0}};
  for (const TLonger& c : cases) {
    const TCountRequest r = Request(c.faces, c.maxFace, c.set);
    std::string error;
    auto plan = PlanCount(r, error);
    if (!plan) {
      std::printf("  %d faces 1..%llu sets of %d refused: %s\n", c.faces,
                  static_cast<unsigned long long>(c.maxFace), c.set, error.c_str());
      continue;
    }
    // This pick labels the row and tells which way is the other one; the run itself picks again
    // inside Timed.
    PickMethod(*plan, cpus, std::uint64_t{8} << 30);
    const bool graphPicked = plan->Method == TCountMethod::Graph;
    double tPick = 0, tOther = 0;
    const auto picked = Timed(r, cpus, tPick);
    // The other way where it fits and ends within a minute or so.
    std::optional<TU128> other;
    const TCountMethod otherWay = graphPicked ? TCountMethod::Table : TCountMethod::Graph;
    const bool otherFits = graphPicked ? plan->TableFits : plan->GraphFits;
    // A method that doesn't fit or is estimated at 60 s or more is skipped; `other` then stays
    // empty, prints as "not run" and can't be flagged as different.
    if (otherFits && EstimatedSeconds(*plan, otherWay, cpus) < 60)
      other = Timed(r, cpus, tOther, otherWay);
    // The temporary strings live until the whole printf call ends, so their c_str pointers stay
    // valid. The other time is cut to six characters: 12.345678 becomes 12.345.
    std::printf("  %d faces 1..%llu, sets of %d, %s dice: %s %.3f s (%s); %s %s%s\n", c.faces,
                static_cast<unsigned long long>(c.maxFace), c.set, U128Text(plan->Dice).c_str(),
                graphPicked ? "graph" : "table", tPick, picked ? U128Text(*picked).c_str() : "-",
                graphPicked ? "table" : "graph",
                other ? (std::to_string(tOther).substr(0, 6) + " s").c_str() : "not run",
                other && picked && *other != *picked ? "  DIFFER" : "");
    if (c.percent == 0) continue;
    TPlainHost host;
    host.Fields.Spins[0] = std::to_string(c.faces);
    host.Fields.Spins[1] = std::to_string(c.maxFace);
    host.Fields.Spins[2] = std::to_string(c.percent);
    host.Fields.Spins[3] = std::to_string(c.set);
    TDiceSearch search(host);
    search.EverySetOnce = true;
    search.CountOnly = true;
    const TClock::time_point start = TClock::now();
    search.Start(host.Fields);
    const double tSearch = Since(start);
    // -1 stands for a search that returned no counter for this set size.
    const long long listed = search.SetCounts().size() > static_cast<std::size_t>(c.set)
                                 ? static_cast<long long>(search.SetCounts()[c.set])
                                 : -1;
    std::printf("    every-set-once search at %d %%: %.3f s, %lld sets%s\n", c.percent, tSearch,
                listed,
                picked && static_cast<TU128>(listed) == *picked ? " (the same)" : "  DIFFER");
  }
}

// The time each way estimates against the time it takes, on questions of
// both kinds; the estimates decide the pick.
void RunEstimates(unsigned cpus) {
  std::printf("\nestimated against measured (%u threads):\n", cpus);
  struct TQuestion {
    int faces;
    std::uint64_t maxFace;
    const char* rule;
    int set;
    bool table;  // the table runs within a minute
    bool proper;
  };
  const TQuestion cases[] = {
      {12, 6, "over-half", 4, false, false},   {9, 7, "more-wins", 4, true, false},
      {8, 8, "over-half", 4, true, false},     {8, 8, "over-half", 3, true, false},
      {6, 10, "over-half", 5, true, false},    {10, 6, "over-half", 5, true, false},
      {4, 14, "at-least:1/3", 4, true, false}, {20, 4, "over-half", 4, false, false},
      {11, 11, "over-half", 3, false, true},   {11, 11, "over-half", 4, false, true},
      {6, 30, "over-half", 3, true, false},    {6, 7, "over-half", 6, true, false},
      {6, 10, "over-half", 6, false, false}};
  // A ratio of 1 is a perfect estimate, so both start there and can only grow.
  double worst[2] = {1, 1};  // the graph's, the table's
  for (const TQuestion& c : cases) {
    TCountRequest r = Request(c.faces, c.maxFace, c.set);
    std::string error;
    r.Rule = *ParseBeatRule(c.rule, error);
    r.Proper = c.proper;
    auto plan = PlanCount(r, error);
    PickMethod(*plan, cpus, std::uint64_t{8} << 30);
    std::printf("  %2d faces 1..%-2llu %-12s sets of %d%s: picks the %s\n", c.faces,
                static_cast<unsigned long long>(c.maxFace), c.rule, c.set,
                c.proper ? ", proper" : "",
                plan->Method == TCountMethod::Graph ? "graph" : "table");
    for (TCountMethod way : {TCountMethod::Graph, TCountMethod::Table}) {
      const bool graph = way == TCountMethod::Graph;
      // The graph needs only to fit, while the table must fit and also be marked in the list as
      // short enough to run.
      if (graph ? !plan->GraphFits : (!plan->TableFits || !c.table)) continue;
      const double estimate = EstimatedSeconds(*plan, way, cpus);
      if (estimate > 120) {
        std::printf("    %s: estimate %8.1f s, not run\n", graph ? "graph" : "table", estimate);
        continue;
      }
      double t = 0;
      if (!Timed(r, cpus, t, way)) continue;
      // The floor of a microsecond keeps a run too short to measure from dividing by zero.
      const double ratio = estimate / std::max(t, 1e-6);
      // Errors count alike in both directions: 2 s estimated for 4 s measured gives 0.5 and so 2,
      // the same as 8 s for 4 s. Very short runs are printed but left out of the worst ratio.
      if (t > 0.05)
        worst[graph ? 0 : 1] = std::max(worst[graph ? 0 : 1], std::max(ratio, 1 / ratio));
      std::printf("    %s: estimate %8.3f s, measured %8.3f s, ratio %.2f\n",
                  graph ? "graph" : "table", estimate, t, ratio);
    }
  }
  std::printf(
      "  the worst ratio either way over the runs of 0.05 s and more: graph %.2f, table %.2f\n",
      worst[0], worst[1]);
}
