// A run within its limits: the graph's memory estimate as the guard uses it,
// the solution records' guard, a run that keeps no records, and how soon a
// stop is answered while a large graph's walk is prepared.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

#include "GraphMemory.h"
#include "TChildProcess.h"
#include "TDiceSearch.h"
#include "TTestHost.h"

namespace {

using TClock = std::chrono::steady_clock;

double MsSince(TClock::time_point t) {
  return std::chrono::duration<double, std::milli>(TClock::now() - t).count();
}

// The guard refuses exactly what the estimate says does not fit: one byte
// less than the estimate is refused, the estimate itself runs. Catches a
// guard with slack, or an estimate that is not the one the guard uses.
TEST(RunMemory, TheGuardUsesTheEstimateExactly) {
  TTestHost host;
  TDiceSearch search(host);
  search.Start(host.Fields);
  const std::uint64_t bytes = search.LastGraphBytes();
  // At least what the edge arrays alone take.
  const TGraphList& graph = search.Graph();
  std::vector<std::int32_t> counts;
  for (std::int32_t i = 0; i < graph.Count(); ++i) counts.push_back(graph.Objects(i).EdgeCount);
  EXPECT_GE(bytes, GraphMemoryBytes(counts.data(), graph.Count()));
  EXPECT_GT(bytes, static_cast<std::uint64_t>(graph.EdgeTotal()) * 8);

  search.MemoryLimit = bytes - 1;
  host.Fields.StartDie = kInitialStartDie;
  search.Start(host.Fields);
  EXPECT_EQ(search.LastEnd(), TRunEnd::NoMemory);
  EXPECT_EQ(search.StatusLines().back().rfind("Not enough memory for this search: 924 dice", 0),
            0u);
  search.MemoryLimit = bytes;
  host.Fields.StartDie = kInitialStartDie;
  search.Start(host.Fields);
  EXPECT_EQ(search.LastEnd(), TRunEnd::Finished);
  EXPECT_EQ(host.Lines.size(), 2u);
}

// Records that would pass the memory left stop the run with a status line;
// the solutions found stay, the start-die field holds the die to go on from,
// and a run from there goes on.
TEST(RunMemory, AFullListStopsTheRunAndKeepsWhatItFound) {
  TTestHost host;
  host.SetFields(6, 7, 55, 100, "1,1,5,5,5,5");
  TDiceSearch search(host);
  search.SolutionsMemoryLimit = 4096;
  search.Start(host.Fields);
  EXPECT_EQ(search.LastEnd(), TRunEnd::ListFull);
  const TSolutions& list = search.Solutions();
  ASSERT_GT(list.Count(), 10);
  EXPECT_LE(list.MemoryBytes(), 4096u);
  EXPECT_EQ(host.Lines.size(), static_cast<std::size_t>(2 * list.Count()));
  EXPECT_EQ(search.StatusLines().back(),
            "Search stopped: the list of solutions is full: " + std::to_string(list.Count()) +
                " solutions use " + MemorySizeText(list.MemoryBytes()) + ", but only " +
                MemorySizeText(list.RefusedBy().Bytes) + " is free");
  EXPECT_EQ(host.Lines.back(), list.ChainLine(list.Count() - 1));
  // The walk was at the last solution's start die: that is where to go on.
  const std::string resume = search.Graph().Strings(list.Die(list.Count() - 1, 1));
  EXPECT_EQ(host.Fields.StartDie, resume);
  EXPECT_EQ(std::string(search.Caption()), "Solve");

  search.SolutionsMemoryLimit = 0;
  search.KeepOnlyNewestSolution = true;  // keeps the test's memory small
  const std::int64_t found = list.Count();
  const std::int64_t before = host.Solutions;
  host.OnYield = [&](std::int64_t) {
    if (host.Solutions - before > 2 * found && search.CanStop())
      search.RequestStop(TStopBy::Button);
  };
  search.Start(host.Fields);
  EXPECT_EQ(search.LastEnd(), TRunEnd::Stopped);
  EXPECT_GT(host.Solutions - before, 2 * found);
}

// The command-line tool's run keeps only the newest record, however many
// solutions it finds.
TEST(RunMemory, KeepingOnlyTheNewestStaysFlat) {
  TTestHost host;
  host.SetFields(6, 7, 55, 100, "1,1,5,5,5,5");
  TDiceSearch search(host);
  search.KeepOnlyNewestSolution = true;
  std::size_t most = 0;
  host.OnSolution = [&](const TSolutions& list, std::int64_t index) {
    EXPECT_EQ(index, 0);
    EXPECT_EQ(list.Count(), 1);
    most = std::max(most, list.MemoryBytes());
    if (list.Added() == 20000) search.RequestStop(TStopBy::Button);
  };
  search.Start(host.Fields);
  EXPECT_EQ(search.Solutions().Added(), 20000);
  EXPECT_LT(most, 2048u);
}

// The first start die of a graph of 28,983,708 edges prepares its walk over
// all of them (its rows of bits, or the reverse edges and breadth-first
// levels): a stop asked
// during that preparation is answered within 200 ms (more under the
// sanitizers, which slow everything several times).
TEST(RunStop, AStopDuringTheWalksPreparationIsAnsweredAtOnce) {
  // Under the sanitizers (several times slower, and memory-hungry) a graph of
  // 4,689,932 edges stands in, with a looser bound.
  const double bound = UnderSanitizer() ? 1000 : 200;
  TTestHost host;
  host.SetFields(6, UnderSanitizer() ? 10 : 12, 66, 6, "1,1,1,1,1,1");
  TDiceSearch search(host);
  // From the moment the first start die is announced, its preparation runs;
  // a click then is seen at the next yield.
  TClock::time_point asked{};
  bool requested = false;
  host.OnStatus = [&](const TRunState& run) {
    if (run.Phase() == TRunPhase::Walks && run.StartsBegun() == 1 && asked == TClock::time_point{})
      asked = TClock::now();
  };
  host.OnYield = [&](std::int64_t) {
    if (asked == TClock::time_point{} || requested) return;
    requested = true;
    search.RequestStop(TStopBy::Button);
  };
  search.Start(host.Fields);
  ASSERT_NE(asked, TClock::time_point{});
  const double ms = MsSince(asked);
  std::printf("stop answered %.1f ms after the preparation began\n", ms);
  EXPECT_EQ(search.LastEnd(), TRunEnd::Stopped);
  EXPECT_TRUE(host.Lines.empty());
  EXPECT_LT(ms, bound);
  EXPECT_EQ(search.StatusLines().back(), "Search stopped by user");
}

}  // namespace

namespace {

// Making 352,716 dice takes about a second: a stop then is answered at the
// next yield, the status lines say so, and no half-made graph is left.
TEST(RunStop, AStopWhileTheDiceAreMadeIsAnsweredAtOnce) {
  TTestHost host;
  host.SetFields(10, 12, 66, 3, "1,1,1,1,1,1,1,1,1,1");
  TDiceSearch search(host);
  TClock::time_point asked{};
  host.OnYield = [&](std::int64_t) {
    if (asked != TClock::time_point{} || search.Status().Phase() != TRunPhase::Nodes) return;
    asked = TClock::now();
    search.RequestStop(TStopBy::Button);
  };
  const double bound = UnderSanitizer() ? 1000 : 200;
  const TClock::time_point start = TClock::now();
  search.Start(host.Fields);
  ASSERT_NE(asked, TClock::time_point{});
  EXPECT_LT(MsSince(start) - MsSince(asked), bound);  // the first yield came early
  EXPECT_LT(MsSince(asked), bound);
  EXPECT_EQ(search.LastEnd(), TRunEnd::Stopped);
  EXPECT_EQ(search.StatusLines(),
            (std::vector<std::string>{"Building Nodes", "Search stopped by user"}));
  EXPECT_EQ(search.Graph().Count(), 0);
}

}  // namespace
