#include "TDiceSearch.h"

#include <algorithm>
#include <bit>
#include <cassert>
#include <chrono>
#include <cstring>
#include <new>

#include "BeatenCounts.h"
#include "GraphMemory.h"
#include "SystemMemory.h"
#include "TEverySetSearch.h"
#include "TQuerySearch.h"
#include "TReachLevels.h"
#include "TWinCounter.h"
#include "TWorkPacer.h"
#include "TWorkerPool.h"
#include "UcomboV2.h"

namespace {

constexpr std::uint8_t kFar = 255;  // no closing die within reach
// Making a die's text and node costs about as much as this many edge steps.
constexpr std::int64_t kWorkPerDie = 64;
// Below some two thousand dice phase 2 takes less time than starting threads.
constexpr std::int32_t kOneThreadBelow = 2048;
// Below about this many dice, counting every pair costs no more than the
// dynamic program (six faces: 924 dice 0.13 ms against 0.38 ms, 5005 dice
// 1.8 ms against 1.6 ms on one core).
constexpr std::int32_t kCountPairsBelow = 3000;

// How many items a thread takes in a parallel block between two yields:
// doubled while blocks take under 5 ms (waking the threads would cost more
// than such short blocks), halved above 20 ms (the window waits for the
// yield), never more than `most`.
class TBlockSize {
 public:
  explicit TBlockSize(std::int64_t most) : Most(most) {}
  std::int64_t PerThread() const { return Per; }
  void Took(std::chrono::steady_clock::duration time) {
    if (time < std::chrono::milliseconds(5) && Per < Most)
      Per *= 2;
    else if (time > std::chrono::milliseconds(20) && Per > 1)
      Per /= 2;
  }

 private:
  std::int64_t Per = 1;
  std::int64_t Most;
};

// Sets a flag for the life of a scope, also when the scope is left by an
// exception.
class TRunningFlag {
 public:
  explicit TRunningFlag(bool& flag) : Flag(flag) { Flag = true; }
  ~TRunningFlag() { Flag = false; }
  TRunningFlag(const TRunningFlag&) = delete;
  TRunningFlag& operator=(const TRunningFlag&) = delete;

 private:
  bool& Flag;
};

}  // namespace

// Working data of one run, indexed by sorted node index unless noted.
struct TDiceSearch::TWalkData {
  std::int32_t N = 0;
  std::int32_t Faces = 0;
  std::int32_t MaxFace = 0;
  std::int32_t Threshold = 0;  // winning pairs that beat
  // Threshold is on 2 * wins + ties (more wins than losses), counted as the
  // wins of the die with every face and every face plus one.
  bool ScoreRows = false;
  bool AllDice = true;                 // every die of the parameters is a node (no face sum asked)
  bool ForStartWalk = true;            // the start-die walk follows phase 2
  std::vector<std::uint8_t> GenFaces;  // the same in generation order, until phase 2 ends
  std::vector<std::int32_t> SortedOf;  // generation index -> sorted index
  // Reverse edges: the dice that beat die i are RevSource[RevStart[i] .. RevStart[i + 1]).
  std::vector<std::int64_t> RevStart;
  std::vector<std::int32_t> RevSource;
  // For the start die being walked: whether each die beats it, and the
  // fewest edges from each die to one that does, exact below Deepest (kFar:
  // farther). Entries set are listed in Touched, to be reset for the next.
  std::int32_t PreparedFor = -1;
  int Deepest = 0;
  std::vector<std::uint8_t> Closes;
  std::vector<std::uint8_t> Dist;
  std::vector<std::uint8_t> LastLevel;
  std::vector<std::int32_t> Frontier, NextFrontier, Touched;
  // The same in rows of bits, where they take less memory than the
  // reverse edges (dense graphs); their reverse rows are filled in phase 2.
  bool UseLevels = false;
  TReachLevels Levels;

  bool ClosesAt(std::int32_t v) const { return UseLevels ? Levels.Within(v, 0) : Closes[v] != 0; }
};

TDiceSearch::TDiceSearch(TSearchHost& host)
    : Host(host), State(host), GraphPtr(std::make_unique<TGraphList>()) {}

TDiceSearch::~TDiceSearch() = default;

void TDiceSearch::ReadParams(const TFieldTexts& fields) {
  std::string edit = fields.StartDie;
  if (ReadSearchParams(fields.Spins, edit, LastRead)) Host.StartDieChanged(edit);
}

void TDiceSearch::RequestStop(TStopBy by) {
  if (by != TStopBy::Button) {
    State.SetTag(by == TStopBy::SolutionClick ? 2 : 1);
    return;
  }
  if (!StopOffered) return;
  State.SetTag(1);
  StopOffered = false;
  Host.RunChanged(TRunChange::StopRequested);
  State.Append(kStopLine);
  State.Yield();
}

void TDiceSearch::Start(const TFieldTexts& fields) {
  // A stopped run that is still returning through its pending calls owns
  // the graph and the arrays: a new run must wait until it has returned.
  if (IsRunning) return;
  TRunningFlag running(IsRunning);

  State.SetTag(0);
  SolutionList.Clear();
  Data.reset();
  GraphPtr = std::make_unique<TGraphList>();
  ReadParams(fields);
  // The run keeps the parameters it starts with; a field left during a yield
  // changes LastRead for the next run only.
  Run = LastRead;
  // The mode as it stood at the start, too.
  const bool everySetOnce = EverySetOnce;
  const bool countOnly = CountOnly;
  Asked = everySetOnce ? Query : TSetQuery{};
  SolutionList.Bind(GraphPtr.get(), Run.FaceCountSq, Host.DecimalSeparator());
  SolutionList.SetExactLinks(Asked.ExactLinks());
  SolutionList.KeepOnlyNewest(KeepOnlyNewestSolution);
  SolutionList.SetMemoryLimit(SolutionsMemoryLimit);
  Calls = 0;
  Counts.clear();
  Best.clear();
  StopOffered = true;
  Host.RunChanged(TRunChange::Started);
  State.Begin();
  State.Clear();
  State.Append("Building Nodes");
  State.Show();
  if (const std::string refused = Asked.Check(Run); !refused.empty()) {
    State.Replace(0, "Search not started: " + refused);
    State.Show();
    Ending = TRunEnd::Stopped;  // nothing was searched
    EndRun();
    return;
  }

  try {
    Ending = RunPhases(everySetOnce, countOnly);
  } catch (const std::bad_alloc&) {
    Ending = TRunEnd::OutOfMemory;
    Data.reset();
    State.Append("Search stopped: not enough memory for " + std::to_string(GraphPtr->Count()) +
                 " dice and their pairs");
    State.Show();
  }
  EndRun();
}

TRunEnd TDiceSearch::RunPhases(bool everySetOnce, bool countOnly) {
  if (!BuildNodes()) {
    // Stopped while the dice were made: no half-made graph stays.
    Data.reset();
    GraphPtr = std::make_unique<TGraphList>();
    SolutionList.Bind(GraphPtr.get(), Run.FaceCountSq, Host.DecimalSeparator());
    return TRunEnd::Stopped;
  }
  Data->ForStartWalk = !everySetOnce;
  State.SetPhase(TRunPhase::Edges);
  State.Replace(0, "Building nodes," + std::to_string(GraphPtr->Count()) + " Nodes built");
  State.Append("For each die, find those which it beats ");
  State.Show();

  std::int64_t pairs = 0;
  if (BuildEdges(pairs) == TEdgeResult::NoMemory) {
    Data.reset();
    State.Show();
    return TRunEnd::NoMemory;
  }
  Chain.assign(static_cast<std::size_t>(GraphPtr->Count()) + 1, 0);
  InChain.assign(static_cast<std::size_t>(GraphPtr->Count()) + 1, 0);
  if (State.Going()) {
    State.SetPhase(TRunPhase::Walks);
    State.Replace(1, State.Lines()[1] + ", " + std::to_string(pairs) + " pairs built");
    State.Append("Searching for solutions");
  } else {
    State.Append(kStopLine);
  }
  State.Show();
  if (everySetOnce && Asked.AsksTheWalk()) {
    TQuerySearch query(*GraphPtr, State, SolutionList, Run, Asked);
    query.CountOnly = countOnly;
    query.Walk();
    Counts = query.Counts();
    if (Asked.Strongest) Best = query.BestWins();
  } else if (everySetOnce) {
    TEverySetSearch every(*GraphPtr, State, SolutionList, Run);
    every.CountOnly = countOnly;
    every.Walk();
    Counts = every.Counts();
  } else {
    Walk();
  }
  if (SolutionList.Full()) return TRunEnd::ListFull;
  return State.Going() ? TRunEnd::Finished : TRunEnd::Stopped;
}

void TDiceSearch::EndRun() {
  StopOffered = false;
  State.SetPhase(TRunPhase::Idle);
  Host.RunChanged(TRunChange::Ended);
  State.SetTag(0);
}

bool TDiceSearch::BuildNodes() {
  Data = std::make_unique<TWalkData>();
  TWalkData& d = *Data;
  d.Faces = Run.FaceCount;
  d.MaxFace = Run.MaxFace;
  d.Threshold = BeatThreshold(Run.FaceCountSq, Run.MinProb);
  const TBeatRule& rule = Asked.Rule;
  if (rule.Kind == TBeatRuleKind::MoreWins) {
    d.Threshold = Run.FaceCountSq + 1;  // 2 * wins + ties > pairs
    d.ScoreRows = true;
  } else if (rule.Kind != TBeatRuleKind::MinProb) {
    d.Threshold = static_cast<std::int32_t>(
        rule.WinThreshold(static_cast<std::uint64_t>(Run.FaceCountSq)).value_or(0));
  }
  const std::int32_t faceSum = Asked.TargetFaceSum(Run);
  d.AllDice = faceSum == 0;
  // Hundreds of thousands of dice take a second: paced like every long loop.
  TWorkPacer pacer(State);

  TComboSet outer;
  outer.Setup(static_cast<std::uint16_t>(Run.FaceCount), static_cast<std::uint16_t>(Run.MaxFace),
              RepCombos);
  GraphPtr->Reserve(static_cast<std::int32_t>(std::min<std::int64_t>(outer.Total, 1 << 30)));
  d.GenFaces.reserve(static_cast<std::size_t>(outer.Total) * d.Faces);
  while (outer.GetNext()) {
    if (faceSum != 0) {
      std::int32_t total = 0;
      for (int i = 1; i <= Run.FaceCount; ++i) total += outer.Selected[i];
      if (total != faceSum) continue;
    }
    GraphPtr->AddNode(DieText(outer.Selected, Run.FaceCount));
    for (int i = 1; i <= Run.FaceCount; ++i)
      d.GenFaces.push_back(static_cast<std::uint8_t>(outer.Selected[i]));
    if (!pacer.Go(kWorkPerDie)) return false;
  }
  if (!GraphPtr->Finalize([&](std::int64_t work) { return pacer.Go(work); }, &d.SortedOf))
    return false;
  d.N = GraphPtr->Count();
  return true;
}

TDiceSearch::TEdgeResult TDiceSearch::BuildEdges(std::int64_t& pairs) {
  // The phase's line as it stands, without the progress: every way out of
  // the phase, a stop and a failure included, leaves it so.
  const std::string phaseLine = State.Lines()[1];
  const auto interval = std::chrono::milliseconds(ProgressIntervalMs);
  auto shown = std::chrono::steady_clock::now();
  const TEdgeProgress progress = [&](std::int64_t done, std::int64_t total) {
    const auto now = std::chrono::steady_clock::now();
    if (now - shown < interval) return;
    shown = now;
    State.Replace(1, phaseLine + ", " + std::to_string(100 * done / total) + " %");
    State.Show();
  };
  TEdgeResult result = TEdgeResult::Stopped;
  try {
    result = BuildEdgesShowing(pairs, progress);
  } catch (...) {
    State.Replace(1, phaseLine);
    throw;
  }
  State.Replace(1, phaseLine);
  return result;
}

TDiceSearch::TEdgeResult TDiceSearch::BuildEdgesShowing(std::int64_t& pairs,
                                                        const TEdgeProgress& progress) {
  TWalkData& d = *Data;
  const std::int32_t n = d.N;
  const int f = d.Faces;
  assert(d.Threshold >= 0 && d.Threshold <= 255);  // at most FaceCountSq + 1 = 101
  const auto threshold = static_cast<std::uint8_t>(d.Threshold);
  TWorkerPool pool(n < kOneThreadBelow ? 1 : Threads);

  // How many edges each die will have, exactly, before anything is stored:
  // the refusal of a graph that does not fit costs little, and every edge
  // array gets its final size at once. Large graphs count them without
  // looking at a pair; small ones faster from the win counts themselves.
  // Indexed by generation order, so that each die's edges come out in the
  // order the generator lists the dice.
  const TWinCounter counter(d.GenFaces.data(), n, f, d.MaxFace);
  std::vector<std::vector<std::uint8_t>> counts(pool.Size(),
                                                std::vector<std::uint8_t>(counter.Padded()));
  std::vector<std::vector<std::uint64_t>> beaten(pool.Size(),
                                                 std::vector<std::uint64_t>(counter.Words()));
  // More wins than losses: 2 * wins + ties > pairs. Each face x of A adds
  // the faces of b below x and those below x + 1, which is the win count of
  // the die with A's faces and A's faces plus one: the same kernel on 2f rows.
  std::vector<std::vector<std::uint8_t>> doubled(
      d.ScoreRows ? pool.Size() : 0, std::vector<std::uint8_t>(2 * static_cast<std::size_t>(f)));
  std::vector<std::vector<std::uint64_t>> everyBit(d.ScoreRows ? pool.Size() : 0,
                                                   std::vector<std::uint64_t>(counter.Words()));
  // The dice A beats as bits (and, for the win-count rules, its win counts).
  auto decide = [&](std::int32_t a, unsigned w) {
    const std::uint8_t* faces = &d.GenFaces[static_cast<std::size_t>(a) * f];
    if (!d.ScoreRows) return counter.Run(faces, threshold, counts[w].data(), beaten[w].data());
    std::uint8_t* twice = doubled[w].data();
    for (int i = 0; i < f; ++i) {
      twice[i] = faces[i];
      twice[f + i] = static_cast<std::uint8_t>(faces[i] + 1);
    }
    return counter.RunFaces(twice, 2 * f, threshold, counts[w].data(), beaten[w].data());
  };
  std::vector<std::int32_t> edgeCount(n, 0);
  if (n < kCountPairsBelow) {
    for (std::int32_t a = 0; a < n; ++a) edgeCount[a] = decide(a, 0);
  } else if (!d.AllDice || d.ScoreRows) {
    // The count without pairs holds for every die of the parameters and a
    // least win count only; otherwise the pairs are counted.
    for (std::int32_t a0 = 0; a0 < n && State.Going(); a0 += 64 * pool.Size()) {
      const std::int32_t a1 = std::min<std::int32_t>(n, a0 + 64 * pool.Size());
      pool.ParallelFor(a0, a1, [&](std::int64_t a, unsigned w) {
        edgeCount[a] = decide(static_cast<std::int32_t>(a), w);
      });
      State.Yield();
    }
  } else {
    // Ranges of about 32 dice at most (consecutive dice share most of the
    // dynamic program's levels); a range takes from 0.01 ms (six faces) to
    // a few milliseconds (ten faces).
    const std::int64_t ranges =
        std::min<std::int64_t>(n, std::max<std::int64_t>(64 * pool.Size(), n / 32));
    TBlockSize size(16);
    for (std::int64_t r0 = 0, r1 = 0; r0 < ranges && State.Going(); r0 = r1) {
      r1 = std::min(ranges, r0 + size.PerThread() * pool.Size());
      const auto began = std::chrono::steady_clock::now();
      pool.ParallelFor(r0, r1, [&](std::int64_t r, unsigned) {
        const auto a0 = static_cast<std::int32_t>(r * n / ranges);
        const auto a1 = static_cast<std::int32_t>((r + 1) * n / ranges);
        CountBeatenDice(d.GenFaces.data(), a0, a1, f, d.MaxFace, d.Threshold, &edgeCount[a0]);
      });
      size.Took(std::chrono::steady_clock::now() - began);
      State.Yield();
    }
  }
  if (!State.Going()) return TEdgeResult::Stopped;

  // What storing them takes: the edge arrays with their capacity rule and
  // the walk's own arrays, its reverse edges or reach levels, and the
  // counting rows; against the least room any memory limit leaves.
  std::uint64_t edges = 0;
  for (std::int32_t a = 0; a < n; ++a) edges += edgeCount[a];
  // The rows of the start-die walk (their reverse rows assume every die and a least win count).
  d.UseLevels = d.ForStartWalk && d.AllDice && !d.ScoreRows && UseReachLevels(n, edges);
  const std::uint64_t bytes =
      GraphMemoryBytes(edgeCount.data(), n) +
      static_cast<std::uint64_t>(pool.Size()) * (counter.Padded() + 8 * counter.Words()) +
      counter.TableBytes() +
      (d.UseLevels ? TReachLevels::BytesFor(n, f, Run.MaxSetSize - 2) : ReverseEdgeBytes(edges, n));
  GraphBytes = bytes;
  const TMemoryLimit limit = MemoryLimit != 0 ? TMemoryLimit{MemoryLimit, TMemoryLimitKind::Machine}
                                              : MemoryLimitFor(bytes);
  if (bytes > limit.Bytes) {
    State.Append("Not enough memory for this search: " + std::to_string(n) + " dice have " +
                 std::to_string(edges) + " beating pairs, which need " + MemorySizeText(bytes) +
                 MemoryLimitText(limit));
    return TEdgeResult::NoMemory;
  }

  // Each die's win counts against every die and its edges, in one pass.
  // The dice go in groups of consecutive dice, one thread to a group: a
  // group's edges are one stretch of the block of about 2 MB, so that two
  // threads seldom fault in the same page (a huge page takes a fraction of
  // a millisecond to clear, and every thread touching it waits for it).
  // Weak dice have few edges: their counting closes a group too, and no
  // group has more than 256 dice.
  constexpr std::uint64_t kGroupBytes = std::uint64_t{2} << 20;
  constexpr std::int64_t kGroupWork = 16 << 20;
  constexpr std::int32_t kGroupDice = 256;
  const std::int64_t perDie = static_cast<std::int64_t>(n) * f;
  std::vector<std::int32_t> groups{0};
  {
    std::uint64_t groupBytes = 0;
    std::int64_t work = 0;
    for (std::int32_t a = 0; a < n; ++a) {
      groupBytes += static_cast<std::uint64_t>(edgeCount[a]) * sizeof(TEdge);
      work += perDie;
      if (groupBytes >= kGroupBytes || work >= kGroupWork || a + 1 - groups.back() == kGroupDice ||
          a == n - 1) {
        groups.push_back(a + 1);
        groupBytes = 0;
        work = 0;
      }
    }
  }
  const auto groupCount = static_cast<std::int32_t>(groups.size() - 1);
  // Between two yields up to sixteen groups per thread: every yield waits
  // for the slowest thread, so longer blocks use the cores better (four
  // groups a thread: phase 2 of 6 faces 1..12 on 4 cores 10 to 20 % slower
  // than sixteen), but sixteen groups of fresh pages held the window for
  // 50 ms. One thread waits for nobody and yields after every group. The
  // stop flag changes only inside a yield, so a block sees one value of it.
  TBlockSize groupsPerThread(pool.Size() == 1 ? 1 : 16);
  // The walk's reverse rows come from the same counting table, one row per die.
  if (d.UseLevels) {
    std::vector<std::int32_t> genOf(n);
    for (std::int32_t g = 0; g < n; ++g) genOf[d.SortedOf[g]] = g;
    d.Levels.Start(std::move(genOf), BelowDice(d.GenFaces, f), f, Run.MaxSetSize - 2);
  }
  // Every edge array at its final length in one zeroed block, laid out in
  // generation order so that each thread writes stretches of its own.
  std::vector<std::uint64_t> placeAt(n);
  std::uint64_t blockEdges = 0;
  for (std::int32_t a = 0; a < n; ++a) {
    placeAt[a] = blockEdges;
    blockEdges += static_cast<std::uint64_t>(TNode::CapacityFor(edgeCount[a]));
  }
  TEdge* const edgeBlock = GraphPtr->NewEdgeBlock(blockEdges);
  // The reverse rows of a small graph: each die's own row of the dice it
  // beats, transposed at the end (the defaults: about 0.1 ms against 0.28 ms for
  // counting every reverse row); a large one would need the whole matrix
  // twice or a long pass without a yield.
  const bool transposeRows = d.UseLevels && n < kOneThreadBelow;
  auto fill = [&](std::int32_t a, unsigned w) {
    const std::uint8_t* sum = counts[w].data();
    const std::uint64_t* bits = beaten[w].data();
    decide(a, w);
    // The weight is always the pairs won.
    if (d.ScoreRows)
      counter.Run(&d.GenFaces[static_cast<std::size_t>(a) * f], 0, counts[w].data(),
                  everyBit[w].data());
    TNode& node = GraphPtr->Objects(d.SortedOf[a]);
    node.UseEdges(edgeBlock + placeAt[a], edgeCount[a]);
    TEdge* out = node.Edges.data();
    TEdge* const stop = out + edgeCount[a];
    for (std::int32_t word = 0; word < counter.Words(); ++word)
      for (std::uint64_t m = bits[word]; m != 0 && out != stop; m &= m - 1) {
        const std::int32_t b = word * 64 + std::countr_zero(m);
        *out++ = TEdge{d.SortedOf[b], sum[b]};
      }
    if (transposeRows)
      std::copy(bits, bits + counter.Words(), d.Levels.Row(a));
    else if (d.UseLevels)
      counter.RunBeatenBy(&d.GenFaces[static_cast<std::size_t>(a) * f], threshold, counts[w].data(),
                          d.Levels.Row(a));
  };
  for (std::int32_t g0 = 0, g1 = 0; g0 < groupCount && State.Going(); g0 = g1) {
    g1 = static_cast<std::int32_t>(
        std::min<std::int64_t>(groupCount, g0 + groupsPerThread.PerThread() * pool.Size()));
    const auto began = std::chrono::steady_clock::now();
    pool.ParallelFor(g0, g1, [&](std::int64_t g, unsigned w) {
      for (std::int32_t a = groups[g]; a < groups[g + 1]; ++a) fill(a, w);
    });
    groupsPerThread.Took(std::chrono::steady_clock::now() - began);
    // The edge counts before take a small part of the phase: this pass is its progress.
    progress(groups[g1], n);
    for (std::int32_t a = groups[g0]; a < groups[g1] && State.Going(); ++a) {
      pairs += edgeCount[a];
      State.Yield();
    }
  }
  const bool built = State.Going();
  if (built && transposeRows) d.Levels.TransposeRows();
  d.GenFaces.clear();
  d.GenFaces.shrink_to_fit();
  return built ? TEdgeResult::Built : TEdgeResult::Stopped;
}

bool TDiceSearch::UseReachLevels(std::int32_t n, std::uint64_t edges) const {
  // Faces are packed four bits each to find the dice one face lower.
  if (Run.MaxFace > 15 || Run.FaceCount > 16) return false;
  if (WalkRows != TWalkRows::Automatic) return WalkRows == TWalkRows::BitRows;
  const std::uint64_t lists =
      edges * sizeof(std::int32_t) + (static_cast<std::uint64_t>(n) + 1) * 8;
  return TReachLevels::BytesFor(n, Run.FaceCount, Run.MaxSetSize - 2) <= lists;
}

std::vector<std::int32_t> TDiceSearch::BelowDice(const std::vector<std::uint8_t>& faces, int f) {
  // Dice packed four bits a face (values up to 15, at most 16 faces), found
  // again through an open-addressed table of those keys.
  const auto n = static_cast<std::int32_t>(faces.size() / std::max(f, 1));
  auto key = [f](const std::uint8_t* d) {
    std::uint64_t k = 0;
    for (int i = 0; i < f; ++i) k = k << 4 | d[i];
    return k;
  };
  const std::size_t size = std::bit_ceil(2 * static_cast<std::size_t>(std::max(n, 1)));
  const int shift = 64 - std::countr_zero(size);
  auto slot = [&](std::uint64_t k) {
    return shift >= 64 ? 0 : static_cast<std::size_t>((k * 0x9E3779B97F4A7C15ULL) >> shift);
  };
  std::vector<std::uint64_t> keys(size);
  std::vector<std::int32_t> index(size, -1);
  for (std::int32_t g = 0; g < n; ++g) {
    const std::uint64_t k = key(&faces[static_cast<std::size_t>(g) * f]);
    std::size_t at = slot(k);
    while (index[at] >= 0) at = (at + 1) & (size - 1);
    keys[at] = k;
    index[at] = g;
  }
  auto find = [&](std::uint64_t k) {
    for (std::size_t at = slot(k); index[at] >= 0; at = (at + 1) & (size - 1))
      if (keys[at] == k) return index[at];
    return std::int32_t{-1};
  };
  std::vector<std::int32_t> below(static_cast<std::size_t>(n) * f, -1);
  for (std::int32_t g = 0; g < n; ++g) {
    const std::uint8_t* d = &faces[static_cast<std::size_t>(g) * f];
    const std::uint64_t k = key(d);
    for (int i = 0; i < f; ++i) {
      // Lowering the first of equal faces keeps the faces ascending.
      if (d[i] <= 1 || (i > 0 && d[i - 1] == d[i])) continue;
      // Face i sits at bits 4 * (f - 1 - i) of the key: one lower there.
      below[static_cast<std::size_t>(g) * f + i] =
          find(k - (std::uint64_t{1} << (4 * (f - 1 - i))));
    }
  }
  return below;
}

void TDiceSearch::Walk() {
  const TGraphList& graph = *GraphPtr;
  std::int32_t start = 0;
  if (!graph.Find(Run.StartDie, start)) start = 1;
  for (std::int32_t g = start; g < graph.Count() && State.Going(); ++g) {
    ChainLen = 1;
    Chain[1] = g;
    const std::string& text = graph.Strings(g);
    State.ShowStart(text);
    Host.StartDieChanged(text);
    if (!text.empty() && text[0] > '1') {
      State.Clear();
      State.Append("All sets containing a '1' have been found");
      State.Append(
          "Remaining sets can be found faster by reducing the max number on a die and finding "
          "sets containing a '1'");
      break;
    }
    std::fill(InChain.begin(), InChain.end(), 0);
    ExtendChain(g, g);
    State.Yield();
  }
}

bool TDiceSearch::PrepareStart(std::int32_t first) {
  TWalkData& d = *Data;
  const std::int32_t n = d.N;
  // On the largest graphs this touches billions of edges: every so much
  // work it yields and tests the stop flag, so that a stop is answered at
  // once. A stopped preparation leaves nothing half made in use.
  TWorkPacer pacer(State);
  auto stopped = [&](std::int64_t done) { return !pacer.Go(done); };
  d.PreparedFor = -1;
  if (d.UseLevels) {
    if (!d.Levels.Prepare(first, [&](std::int64_t done) { return pacer.Go(done); })) return false;
    d.PreparedFor = first;
    return true;
  }
  if (d.RevStart.empty()) {
    // The reverse edges, built once per run at the first walk.
    std::vector<std::int64_t> start(static_cast<std::size_t>(n) + 1, 0);
    for (std::int32_t i = 0; i < n; ++i) {
      const TNode& node = GraphPtr->Objects(i);
      for (std::int32_t e = 0; e < node.EdgeCount; ++e) ++start[node.Edges[e].Target + 1];
      if (stopped(node.EdgeCount + 1)) return false;
    }
    for (std::int32_t i = 0; i < n; ++i) start[i + 1] += start[i];
    // Hundreds of megabytes on the largest graphs: zeroed a piece at a time.
    d.RevSource.clear();
    d.RevSource.reserve(static_cast<std::size_t>(start[n]));
    while (d.RevSource.size() < static_cast<std::size_t>(start[n])) {
      const std::size_t piece = std::min<std::size_t>(start[n] - d.RevSource.size(),
                                                      static_cast<std::size_t>(kWorkBetweenYields));
      d.RevSource.resize(d.RevSource.size() + piece);
      if (stopped(static_cast<std::int64_t>(piece))) return false;
    }
    std::vector<std::int64_t> fill(start.begin(), start.end() - 1);
    for (std::int32_t i = 0; i < n; ++i) {
      const TNode& node = GraphPtr->Objects(i);
      for (std::int32_t e = 0; e < node.EdgeCount; ++e)
        d.RevSource[fill[node.Edges[e].Target]++] = i;
      if (stopped(node.EdgeCount + 1)) return false;
    }
    d.RevStart.swap(start);
    d.Closes.assign(n, 0);
    d.Dist.assign(n, kFar);
    d.LastLevel.assign(n, 0);
  }
  // The dice that beat the start die are its reverse edges: every beating
  // pair is an edge. Only the entries the last start die touched are reset.
  for (std::int32_t v : d.Touched) {
    d.Closes[v] = 0;
    d.Dist[v] = kFar;
    d.LastLevel[v] = 0;
  }
  d.Touched.clear();
  d.Frontier.clear();
  for (std::int64_t e = d.RevStart[first]; e < d.RevStart[first + 1]; ++e) {
    const std::int32_t v = d.RevSource[e];
    d.Closes[v] = 1;
    d.Dist[v] = 0;
    d.Frontier.push_back(v);
    d.Touched.push_back(v);
  }
  // A die called at chain position p can lead to a closing chain only when
  // p + Dist <= MaxSetSize. The breadth-first levels go one short of the
  // deepest one (MaxSetSize - 2, for the start die's own callees at
  // position 2); that last level is settled per callee in CanClose, which
  // touches only the start die's targets instead of the whole graph.
  d.Deepest = Run.MaxSetSize - 2;
  assert(d.Deepest < kFar);  // every level stored is below kFar
  for (int level = 1; level < d.Deepest && !d.Frontier.empty(); ++level) {
    d.NextFrontier.clear();
    for (std::int32_t x : d.Frontier) {
      for (std::int64_t e = d.RevStart[x]; e < d.RevStart[x + 1]; ++e) {
        const std::int32_t src = d.RevSource[e];
        if (d.Dist[src] == kFar) {
          d.Dist[src] = static_cast<std::uint8_t>(level);
          d.NextFrontier.push_back(src);
          d.Touched.push_back(src);
        }
      }
      if (stopped(d.RevStart[x + 1] - d.RevStart[x] + 1)) return false;
    }
    d.Frontier.swap(d.NextFrontier);
  }
  d.PreparedFor = first;
  return true;
}

bool TDiceSearch::CanClose(std::int32_t v, int k) {
  TWalkData& d = *Data;
  if (d.UseLevels) return d.Levels.Within(v, k);
  if (d.Dist[v] <= k) return true;
  if (k < d.Deepest) return false;  // the levels below the deepest are exact
  // The deepest level: some edge of v leads to a die one level nearer.
  // 0: not asked yet, 1: yes, 2: no.
  if (d.LastLevel[v] == 0) {
    const TNode& node = GraphPtr->Objects(v);
    bool found = false;
    for (std::int32_t e = 0; e < node.EdgeCount && !found; ++e)
      found = d.Dist[node.Edges[e].Target] < d.Deepest;
    d.LastLevel[v] = found ? 1 : 2;
    if (d.Dist[v] == kFar) d.Touched.push_back(v);
  }
  return d.LastLevel[v] == 1;
}

void TDiceSearch::ExtendChain(std::int32_t First, std::int32_t Current) {
  if (!Data) return;
  if (Data->PreparedFor != First && !PrepareStart(First)) return;
  ++Calls;
  if (Data->ClosesAt(Current)) {
    if (!SolutionList.Add(Chain.data(), ChainLen)) {
      State.StopListFull(SolutionList);
      return;
    }
    Host.SolutionAdded(SolutionList, SolutionList.Count() - 1);
    State.Yield();
    return;
  }
  const TNode& node = GraphPtr->Objects(Current);
  const std::int32_t maxSet = Run.MaxSetSize;
  const int room = maxSet - ChainLen - 1;
  auto canClose = [&](std::int32_t t) {
    return Data->UseLevels ? Data->Levels.Within(t, room) : CanClose(t, room);
  };
  // Position 0 is never followed: it holds the all-ones die, which beats none.
  std::int32_t pos = 1;
  if (ChainLen < maxSet && State.Going()) {
    // The loop below does nothing but yield for an edge that neither runs
    // into the chain nor can close within the room left: those in front
    // are passed over at once (most start dice of the defaults have no
    // other). From the second edge on, Current itself counts as in the chain.
    // A loop for each form of the closing test: the rows' form changes
    // nothing while it runs, so their places stay in registers.
    const TEdge* const edges = node.Edges.data();
    const std::uint8_t* const inChain = InChain.data();
    auto stops = [&](std::int32_t t) { return inChain[t] != 0 || (t == Current && pos > 1); };
    if (Data->UseLevels) {
      const TReachLevels& levels = Data->Levels;
      while (pos < node.EdgeCount && !stops(edges[pos].Target) &&
             !levels.Within(edges[pos].Target, room))
        ++pos;
    } else {
      while (pos < node.EdgeCount && !stops(edges[pos].Target) &&
             !CanClose(edges[pos].Target, room))
        ++pos;
    }
    if (pos > 1) InChain[Current] = 1;
  }
  for (; pos < node.EdgeCount && ChainLen < maxSet && State.Going(); ++pos) {
    const std::int32_t t = node.Edges[pos].Target;
    if (InChain[t]) break;  // the chain would run into itself: Current is done
    InChain[Current] = 1;
    // A call that cannot close within the room left reports nothing and
    // leaves every flag as it found it, so it is not made.
    if (canClose(t)) {
      ++ChainLen;
      Chain[ChainLen] = t;
      ExtendChain(First, t);
      --ChainLen;
    }
    InChain[t] = 0;
    State.Yield();
  }
}
