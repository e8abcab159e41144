// The chain count: the dynamic program of count/ on every CPU this process
// may use and on one, against the straightforward dense program (one core)
// and the every-set-once search, in the same run. Run it pinned, e.g.
// `taskset -c 0-3 count_bench` for four cores.
#include <sched.h>
#include <sys/resource.h>

#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <new>
#include <optional>
#include <string>
#include <thread>

#include "ChainCount.h"
#include "CountBenchParts.h"
#include "TDenseChainCount.h"
#include "TDiceSearch.h"
#include "TEverySetSearch.h"
#include "TPlainHost.h"
#include "TWorkerPool.h"

namespace {

// Linux gives ru_maxrss in units of 1024 bytes, so one division makes it megabytes of 1048576
// bytes. It is the high-water mark of the process and does not fall when tables are freed, which
// is why main reads it once, at the end.
double PeakMb() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

// Counts the CPUs in the affinity mask, so a run under taskset gets as many threads as it was
// pinned to, not as many as the machine has. If the mask can't be read the bench goes on with one
// thread.
unsigned UsableCpus() {
  cpu_set_t set;
  CPU_ZERO(&set);
  if (sched_getaffinity(0, sizeof set, &set) != 0) return 1;
  return static_cast<unsigned>(CPU_COUNT(&set));
}

// The best of `rounds` runs of the dynamic program on `threads` threads.
double TimeCount(const TCountRequest& r, unsigned threads, int rounds, TU128& chains) {
  // A refused request prints its reason and returns 0 s with chains left as it was, so callers set
  // chains to 0 beforehand.
  std::string error;
  const auto plan = PlanCount(r, error);
  if (!plan) {
    std::printf("  refused: %s\n", error.c_str());
    return 0;
  }
  double best = 1e30;
  // The pool is made once, before the clock is first read: starting its threads is not part of any
  // round's time.
  TWorkerPool pool(threads);
  for (int i = 0; i < rounds; ++i) {
    // Both atomics are new for each round. Nothing here sets stop, so each round counts to its
    // end, and done starts again from 0.
    std::atomic<int> stop{0};
    std::atomic<std::uint64_t> done{0};
    const TClock::time_point start = TClock::now();
    // An empty result becomes 0, which RunCase and RunSearch then show as a difference against a
    // count that isn't 0.
    chains = CountChains(r, *plan, pool, stop, done).value_or(0);
    best = std::min(best, Since(start));
  }
  return best;
}

struct TCase {
  int Faces;
  std::uint64_t MaxFace;
  // Dice in a set: the k of the table sizes worked out in RunCase.
  int Set;
  bool Dense;  // the dense table fits and ends within a minute
};

void RunCase(const TCase& c, unsigned cpus) {
  const TCountRequest r = Request(c.Faces, c.MaxFace, c.Set);
  std::string error;
  const auto plan = PlanCount(r, error);
  std::printf("%d faces, values 1..%llu, over half, sets of %d: %llu states, table %.1f MB\n",
              c.Faces, static_cast<unsigned long long>(c.MaxFace), c.Set,
              static_cast<unsigned long long>(plan->States), plan->PeakBytes / 1048576.0);
  TU128 all = 0, one = 0;
  // The same question on all CPUs (best of five) and on one (best of three). The counts are exact
  // integers, so they must be equal however the work was shared out; any difference is printed on
  // the row.
  const double tAll = TimeCount(r, cpus, 5, all);
  const double tOne = TimeCount(r, 1, 3, one);
  std::printf("  dynamic program, %u threads: %9.4f s   one thread: %9.4f s   chains %s%s\n", cpus,
              tAll, tOne, U128Text(all).c_str(), all == one ? "" : "  THREADS DIFFER");
  if (!c.Dense) {
    // Two tables of (F + 1)^k groups times (need + 1)^k link counts.
    const double need = static_cast<double>(*r.Rule.WinThreshold(c.Faces * c.Faces)) + 1;
    // Worked for 6 faces and sets of 4: with a threshold of 19 wins need is 20, so a die
    // contributes 7 * 20 = 140 and cells is 140^4 = 384160000. Two tables at 16 bytes a cell are
    // then 12.3 GB. The sum is done in double since only its size is wanted.
    const double cells = std::pow((c.Faces + 1) * need, c.Set);
    std::printf("  dense table: not run (two tables, %.1f GB in all)\n", 2 * cells * 16 / 1e9);
    return;
  }
  const TClock::time_point start = TClock::now();
  // The second argument is 16 GiB. An empty result prints as "-" and is marked as differing, so a
  // dense run that gave no count can't pass for one that agreed.
  const auto dense = DenseChainCount(r, std::uint64_t{16} << 30);
  const double tDense = Since(start);
  std::printf("  dense table, one thread:  %9.4f s   chains %s%s\n", tDense,
              dense ? U128Text(*dense).c_str() : "-", dense && *dense == all ? "" : "  DIFFERS");
  std::printf("  the dynamic program is %.0fx faster on %u threads, %.0fx on one\n", tDense / tAll,
              cpus, tDense / tOne);
}

// The every-set-once count at 52 % (over half of 36 pairs) against the program.
void RunSearch(int maxFace, int maxSet, unsigned cpus) {
  TPlainHost host;
  // The host takes its settings as text, as if typed into a form: faces, highest value, least
  // percentage and largest set, in that order.
  host.Fields.Spins[0] = "6";
  host.Fields.Spins[1] = std::to_string(maxFace);
  // 52 % of 36 pairs is 18.72, so a die needs at least 19 wins. 18 wins are exactly half and fall
  // short, which makes this the same question as over half in the count below.
  host.Fields.Spins[2] = "52";
  host.Fields.Spins[3] = std::to_string(maxSet);
  TDiceSearch search(host);
  // Both switches are set before Start, and Start is timed as the whole search: its counts are
  // read straight after it returns.
  search.EverySetOnce = true;
  search.CountOnly = true;
  const TClock::time_point start = TClock::now();
  search.Start(host.Fields);
  const double tSearch = Since(start);
  TU128 chains = 0;
  const double tCount =
      TimeCount(Request(6, static_cast<std::uint64_t>(maxFace), maxSet), cpus, 5, chains);
  // The counts are indexed by set size, so this takes the sets of exactly maxSet dice, as the
  // dynamic program does. The comparison widens the search's count to 128 bits; narrowing chains
  // instead could make two different numbers look equal.
  const bool same = static_cast<TU128>(search.SetCounts()[maxSet]) == chains;
  std::printf(
      "6 faces, values 1..%d, sets of %d: every-set-once search %8.3f s (%lld), dynamic program "
      "%8.4f s (%s)%s: %.0fx\n",
      maxFace, maxSet, tSearch, static_cast<long long>(search.SetCounts()[maxSet]), tCount,
      U128Text(chains).c_str(), same ? "" : " DIFFER", tSearch / tCount);
}

// Timed, of any size.
std::optional<TBig> TimedWide(const TCountRequest& r, unsigned threads, double& seconds) {
  // On refusal seconds is not written, so a caller that starts it at 0 adds nothing to its total.
  // Planning and starting the pool both come before the clock; turning the result into text is
  // left to the caller, after it.
  std::string error;
  auto plan = PlanCount(r, error);
  if (!plan) {
    std::printf("  refused: %s\n", error.c_str());
    return std::nullopt;
  }
  TWorkerPool pool(threads);
  std::atomic<int> stop{0};
  std::atomic<std::uint64_t> done{0};
  const TClock::time_point start = TClock::now();
  auto chains = CountChainsWide(r, *plan, pool, stop, done);
  seconds = Since(start);
  return chains;
}

// Sets only the fields a distinct question needs; the rest, the rule among them, keep the defaults
// of TCountRequest.
TCountRequest Distinct(int dice, int faces) {
  TCountRequest r;
  r.Distinct = true;
  r.SetSize = dice;
  r.Faces = faces;
  return r;
}

// A121228: three dice, the numbers 1..3F, over half; published through F = 12.
void RunDistinct(unsigned cpus) {
  // Entry f - 1 belongs to F = f, so F = 3 is compared with "5". They are kept as text because the
  // results are compared as decimal strings, which works at any length.
  const char* const published[] = {
      "0",      "0",       "5",         "13",         "1732",         "10705",
      "697733", "6539451", "320055263", "3757649717", "159846296757", "2168151028368"};
  double all = 0;
  bool same = true;
  std::printf("--distinct, 3 dice, over half (A121228):\n");
  for (int f = 1; f <= 30; ++f) {  // from 29 on past 128 bits: two runs
    double t = 0;
    const auto chains = TimedWide(Distinct(3, f), cpus, t);
    // The goal covers F = 1..20 together, so the larger F are timed and printed but left out of
    // this sum.
    if (f <= 20) all += t;
    const bool check = f <= 12;
    const std::string text = chains ? chains->get_str() : "-";
    // Once false, same stays false. A refused or missing count has the text "-" and so counts as a
    // mismatch too.
    if (check) same = same && text == published[f - 1];
    std::printf("  F = %2d  %9.3f s  %s%s\n", f, t, text.c_str(),
                !check                     ? ""
                : text == published[f - 1] ? "  (published)"
                                           : "  DIFFERS");
    // Printed inside the loop, as soon as the twelve comparisons and the twenty times are in,
    // without waiting for the larger F that follow.
    if (f == 20)
      std::printf("  goal: F = 1..20 in %.2f s together (under 60 s), F <= 12 %s\n", all,
                  same ? "equal to the published values" : "NOT EQUAL");
  }
  for (int dice : {4, 5}) {
    std::printf("--distinct, %d dice, over half:\n", dice);
    double sum = 0;
    // The last F is 15 for four dice and 10 for five, so the two totals below cover different
    // ranges and are not to be compared with each other.
    for (int f = 1; f <= (dice == 4 ? 15 : 10); ++f) {
      double t = 0;
      const auto chains = Timed(Distinct(dice, f), cpus, t);
      sum += t;
      std::printf("  F = %2d  %9.3f s  %s\n", f, t, chains ? U128Text(*chains).c_str() : "-");
    }
    std::printf("  all together: %.2f s\n", sum);
  }
}

// The questions of few dice: the table and the graph, both timed, and the pick.
void RunMethods(unsigned cpus) {
  struct TQuestion {
    int faces;
    std::uint64_t maxFace;
    const char* rule;
    int set;
    bool table;  // the table runs within a few minutes
  };
  // 12 faces 1..6 by the table takes 9.1 GB and a minute: only its estimate.
  const TQuestion cases[] = {{12, 6, "over-half", 4, false},
                             {9, 7, "more-wins", 4, true},
                             {20, 2, "over-half", 4, false},
                             {6, 30, "over-half", 3, false},
                             {8, 8, "over-half", 4, true}};
  std::printf("\nthe table against the graph of the dice:\n");
  for (const TQuestion& c : cases) {
    TCountRequest r = Request(c.faces, c.maxFace, c.set);
    std::string error;
    // Replaces the rule that Request set, and has to come before PlanCount, which plans from the
    // whole request.
    r.Rule = *ParseBeatRule(c.rule, error);
    auto plan = PlanCount(r, error);
    // The pick goes into this plan, which serves the printed estimates alone. The timed runs below
    // name their method themselves, so both methods can be measured whichever was picked.
    PickMethod(*plan, cpus, std::uint64_t{8} << 30);
    // The graph's estimate is asked for only if the graph fits; otherwise the row shows 0.00 s,
    // which means no estimate and not a fast one.
    std::printf(
        "  %d faces 1..%llu %s sets of %d: %s dice, table %.1f MB; estimates: graph %.2f s, table "
        "%.2f s; picks the %s\n",
        c.faces, static_cast<unsigned long long>(c.maxFace), c.rule, c.set,
        U128Text(plan->Dice).c_str(), plan->TableBytes / 1048576.0,
        plan->GraphFits ? EstimatedSeconds(*plan, TCountMethod::Graph, cpus) : 0.0,
        EstimatedSeconds(*plan, TCountMethod::Table, cpus),
        plan->Method == TCountMethod::Graph ? "graph" : "table");
    double tGraph = 0, tTable = 0;
    std::optional<TU128> graph, table;
    // A method that is passed over keeps an empty count and a time of 0, and the row says "not
    // run". The two counts are compared only when both are there.
    if (plan->GraphFits) graph = Timed(r, cpus, tGraph, TCountMethod::Graph);
    if (c.table) table = Timed(r, cpus, tTable, TCountMethod::Table);
    std::printf("    graph %9.3f s (%s)   table %9.3f s (%s)%s\n", tGraph,
                graph ? U128Text(*graph).c_str() : "not run", tTable,
                table ? U128Text(*table).c_str() : "not run",
                graph && table && *graph != *table ? "  DIFFER" : "");
  }
}

// Past 128 bits: the sum over the steps in GMP, against 128 bits where both fit.
void RunWide(unsigned cpus) {
  std::printf("\npast 128 bits (GMP for the sum over the steps):\n");
  struct TWide {
    std::uint64_t maxFace;
    bool force;  // a plan that fits 128 bits, made Wide to compare
  };
  // The first two rows ask the same question, once as planned and once made wide, so their counts
  // should read the same and their times show the cost of GMP.
  for (const TWide& w : {TWide{411, false}, TWide{411, true}, TWide{1000000, false}}) {
    const TCountRequest r = Request(6, w.maxFace, 3);
    std::string error;
    auto plan = PlanCount(r, error);
    // Set after planning, so the rest of the plan is the same as in the row before.
    if (w.force) plan->Wide = true;
    TWorkerPool pool(cpus);
    double best = 1e30;
    std::string chains;
    for (int round = 0; round < 5; ++round) {
      std::atomic<int> stop{0};
      std::atomic<std::uint64_t> done{0};
      const TClock::time_point start = TClock::now();
      // The conversion to decimal text is inside the timed span here, unlike in TimedWide.
      chains = CountChainsWide(r, *plan, pool, stop, done)->get_str();
      best = std::min(best, Since(start));
    }
    std::printf(
        "  6 faces 1..%llu, sets of 3%s: %8.4f s  %s\n", static_cast<unsigned long long>(w.maxFace),
        plan->Wide ? (w.force ? " (made wide)" : " (wide)") : " (128 bits)", best, chains.c_str());
  }
}

// How long a count takes to end once asked to stop, its tables freed.
void RunStops(unsigned cpus) {
  std::printf("\nstopping:\n");
  TCountRequest plain = Request(20, 3, 3);
  TCountRequest distinct = Distinct(4, 15);
  TCountRequest five = Request(4, 20, 5), six = Request(6, 10, 6);  // on the graph
  const TCountRequest* cases[] = {&plain, &distinct, &five, &six};
  for (const TCountRequest* r : cases) {
    std::string error;
    auto plan = PlanCount(*r, error);
    // Of the four requests only the last two have sets of 5 or more dice, so the size alone tells
    // which go on the graph. The distinct request is tested for first wherever this is used.
    const bool graph = r->SetSize >= 5;
    // The method is forced, not picked, so that each row measures the stop of a known method.
    UseMethod(*plan, r->Distinct ? TCountMethod::Distinct
                     : graph     ? TCountMethod::Graph
                                 : TCountMethod::Table);
    // The two fixed texts repeat the numbers given to distinct and plain above and must be changed
    // together with them; the graph rows build theirs from the request.
    const std::string name = r->Distinct ? "--distinct --set 4 --faces 15"
                             : graph     ? "--faces " + std::to_string(r->Faces) + " --max-face " +
                                           std::to_string(r->MaxFace) + " --set " +
                                           std::to_string(r->SetSize) + " (graph)"
                                     : "--faces 20 --max-face 3 (table)";
    // Three delays, to ask for the stop at different points of the count. Each gets its own pool
    // and flags, so nothing is left over from the stop before.
    for (double after : {0.3, 1.5, 4.0}) {
      TWorkerPool pool(cpus);
      std::atomic<int> stop{0};
      std::atomic<std::uint64_t> done{0};
      // Written by the stopper thread and read here only after join, which orders the two; it
      // needs no lock.
      TClock::time_point asked;
      std::thread stopper([&] {
        std::this_thread::sleep_for(std::chrono::duration<double>(after));
        // The time is taken before the flag is set, so the interval covers the whole reaction of
        // the count.
        asked = TClock::now();
        stop = SIGINT;
      });
      const auto chains = CountChains(*r, *plan, pool, stop, done);
      // Read before the join: if the count ends by itself after 1 s and the stop was due at 4 s,
      // join waits three seconds more, which must not be counted.
      const TClock::time_point ended = TClock::now();
      stopper.join();
      std::printf("  %s, stop after %.1f s: %s\n", name.c_str(), after,
                  chains ? "ended before"
                         : (std::to_string(static_cast<int>(
                                std::chrono::duration<double>(ended - asked).count() * 1000)) +
                            " ms to end (goal: 200 ms)")
                               .c_str());
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  // --long: also the four proper dice of 12 faces 1..12 (minutes); a
  // section's name (distinct, methods, longer, estimates, proper, wide,
  // stops, table): that section alone.
  bool longer = false;
  // The last argument other than --long wins. A name that matches no section runs none of them,
  // and only the thread count and the peak memory are printed.
  std::string only;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--long")
      longer = true;
    else
      only = arg;
  }
  const unsigned cpus = UsableCpus();
  std::printf("threads: %u (the CPUs this process may use)\n\n", cpus);
  const TCase cases[] = {
      {6, 30, 3, true}, {6, 100, 3, true},  {4, 20, 4, true},
      {6, 7, 4, false}, {10, 30, 3, false}, {9, 12, 4, false},
  };
  auto section = [&](const char* name) { return only.empty() || only == name; };
  if (section("distinct")) RunDistinct(cpus);
  if (section("methods")) RunMethods(cpus);
  if (section("longer")) RunLonger(cpus);
  if (section("estimates")) RunEstimates(cpus);
  if (section("proper")) {
    RunProper(cpus, 3, 13);
    // --long raises the last argument for four dice from 11 to 12; the three-dice call is the same
    // either way.
    RunProper(cpus, 4, longer ? 12 : 11);
  }
  if (section("wide")) RunWide(cpus);
  if (section("stops")) RunStops(cpus);
  if (section("table")) {
    std::printf("\n");
    for (const TCase& c : cases) RunCase(c, cpus);
    std::printf("\n");
    RunSearch(8, 3, cpus);
    RunSearch(10, 3, cpus);
    RunSearch(8, 4, cpus);
  }
  // The peak covers whatever sections ran before this line, so the figure of one section is had by
  // naming it alone.
  std::printf("\npeak memory of the whole run: %.0f MB\n", PeakMb());
  return 0;
}
