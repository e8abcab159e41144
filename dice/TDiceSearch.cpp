#include "TDiceSearch.h"

#include <algorithm>
#include <cassert>
#include <chrono>
#include <cstring>
#include <new>

#include "SystemMemory.h"
#include "TEverySetSearch.h"
#include "TWorkerPool.h"
#include "UcomboV2.h"

namespace {

constexpr std::uint8_t kFar = 255;  // no closing die within reach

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

// sum[b] = the face pairs a die with the given faces wins against die b:
// one row of below-counts per face. The bounds are plain parameters, since
// byte stores may alias anything reached through a reference or a closure,
// which would stop the loop from vectorising.
void SumBelowRows(std::uint8_t* __restrict sum, const std::uint8_t* __restrict less,
                  const std::uint8_t* faces, int f, std::int32_t n) {
  // Each row counts at most f faces, so the sum of f rows stays within f * f.
  assert(f * f <= 255);
  std::fill(sum, sum + n, 0);
  for (int i = 0; i < f; ++i) {
    const std::uint8_t* __restrict row = less + static_cast<std::size_t>(faces[i]) * n;
    for (std::int32_t b = 0; b < n; ++b) sum[b] = static_cast<std::uint8_t>(sum[b] + row[b]);
  }
}

std::int32_t CountAtLeast(const std::uint8_t* __restrict sum, std::int32_t n, std::uint8_t t) {
  std::int32_t count = 0;
  for (std::int32_t b = 0; b < n; ++b) count += sum[b] >= t;
  return count;
}

}  // namespace

// Working data of one run, indexed by sorted node index unless noted.
struct TDiceSearch::TWalkData {
  std::int32_t N = 0;
  std::int32_t Faces = 0;
  std::int32_t MaxFace = 0;
  std::int32_t Threshold = 0;          // winning pairs that beat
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
  SolutionList.Bind(GraphPtr.get(), Run.FaceCountSq, Host.DecimalSeparator());
  Calls = 0;
  Counts.clear();
  StopOffered = true;
  Host.RunChanged(TRunChange::Started);
  State.Begin();
  State.Clear();
  State.Append("Building Nodes");
  State.Show();

  try {
    RunPhases(everySetOnce, countOnly);
  } catch (const std::bad_alloc&) {
    Data.reset();
    State.Append("Search stopped: not enough memory for " + std::to_string(GraphPtr->Count()) +
                 " dice and their pairs");
    State.Show();
  }
  EndRun();
}

void TDiceSearch::RunPhases(bool everySetOnce, bool countOnly) {
  BuildNodes();
  State.SetPhase(TRunPhase::Edges);
  State.Replace(0, "Building nodes," + std::to_string(GraphPtr->Count()) + " Nodes built");
  State.Append("For each die, find those which it beats ");
  State.Show();

  std::int64_t pairs = 0;
  if (BuildEdges(pairs) == TEdgeResult::NoMemory) {
    Data.reset();
    State.Show();
    return;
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
  if (everySetOnce) {
    TEverySetSearch every(*GraphPtr, State, SolutionList, Run);
    every.CountOnly = countOnly;
    every.Walk();
    Counts = every.Counts();
  } else {
    Walk();
  }
}

void TDiceSearch::EndRun() {
  StopOffered = false;
  State.SetPhase(TRunPhase::Idle);
  Host.RunChanged(TRunChange::Ended);
  State.SetTag(0);
}

void TDiceSearch::BuildNodes() {
  Data = std::make_unique<TWalkData>();
  TWalkData& d = *Data;
  d.Faces = Run.FaceCount;
  d.MaxFace = Run.MaxFace;
  d.Threshold = BeatThreshold(Run.FaceCountSq, Run.MinProb);

  TComboSet outer;
  outer.Setup(static_cast<std::uint16_t>(Run.FaceCount), static_cast<std::uint16_t>(Run.MaxFace),
              RepCombos);
  std::vector<std::string> genTexts;
  genTexts.reserve(static_cast<std::size_t>(outer.Total));
  d.GenFaces.reserve(static_cast<std::size_t>(outer.Total) * d.Faces);
  while (outer.GetNext()) {
    genTexts.push_back(DieText(outer.Selected, Run.FaceCount));
    GraphPtr->AddNode(genTexts.back());
    for (int i = 1; i <= Run.FaceCount; ++i)
      d.GenFaces.push_back(static_cast<std::uint8_t>(outer.Selected[i]));
  }
  GraphPtr->Finalize();

  const std::int32_t n = GraphPtr->Count();
  d.N = n;
  d.SortedOf.assign(n, 0);
  for (std::int32_t g = 0; g < n; ++g) {
    std::int32_t s = 0;
    GraphPtr->Find(genTexts[g], s);
    d.SortedOf[g] = s;
  }
}

std::vector<std::uint8_t> TDiceSearch::BelowCounts(const std::vector<std::uint8_t>& faces,
                                                   std::int32_t n, int faceCount, int maxFace) {
  std::vector<std::uint8_t> less(static_cast<std::size_t>(maxFace + 2) * n, 0);
  for (std::int32_t i = 0; i < n; ++i) {
    const std::uint8_t* f = &faces[static_cast<std::size_t>(i) * faceCount];
    int below = 0;
    for (int v = 0; v <= maxFace + 1; ++v) {
      while (below < faceCount && f[below] < v) ++below;
      less[static_cast<std::size_t>(v) * n + i] = static_cast<std::uint8_t>(below);
    }
  }
  return less;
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
  // Indexed by generation order, so that each die's edges come out in the
  // order the generator lists the dice.
  const std::vector<std::uint8_t> lessGen = BelowCounts(d.GenFaces, n, f, d.MaxFace);
  TWorkerPool pool(Threads);
  std::vector<std::vector<std::uint8_t>> scratch(pool.Size(), std::vector<std::uint8_t>(n));
  // scratch[w][b]: the face pairs that die a wins against die b, from f
  // rows of below-counts: f lookups per pair instead of f * f comparisons.
  auto countPairs = [&](std::int32_t a, unsigned w) {
    std::uint8_t* sum = scratch[w].data();
    SumBelowRows(sum, lessGen.data(), &d.GenFaces[static_cast<std::size_t>(a) * f], f, n);
    return sum;
  };
  // Each block of dice runs on every core between two yields; the stop flag
  // changes only inside a yield, so the block sees one value of it.
  const std::int64_t perDie = static_cast<std::int64_t>(n) * f;
  const std::int32_t block = static_cast<std::int32_t>(
      pool.Size() * std::clamp<std::int64_t>(4000000 / std::max<std::int64_t>(perDie, 1), 1, 256));

  // Pass 1: how many edges each die will have, before anything is stored.
  std::vector<std::int32_t> edgeCount(n, 0);
  for (std::int32_t a0 = 0; a0 < n && State.Going(); a0 += block) {
    const std::int32_t a1 = std::min(n, a0 + block);
    pool.ParallelFor(a0, a1, [&](std::int64_t a, unsigned w) {
      edgeCount[a] = CountAtLeast(countPairs(static_cast<std::int32_t>(a), w), n, threshold);
    });
    progress(a1, 2 * static_cast<std::int64_t>(n));
    State.Yield();
  }
  if (!State.Going()) return TEdgeResult::Stopped;

  // What storing them takes: the edge arrays with their capacity rule, the
  // reverse edges of the walk and the counting rows.
  std::uint64_t edges = 0;
  std::uint64_t bytes = static_cast<std::uint64_t>(pool.Size()) * n + lessGen.size();
  for (std::int32_t a = 0; a < n; ++a) {
    edges += edgeCount[a];
    bytes += static_cast<std::uint64_t>(TNode::CapacityFor(edgeCount[a])) * sizeof(TEdge);
  }
  bytes += edges * sizeof(std::int32_t) + (static_cast<std::uint64_t>(n) + 1) * 8;
  const std::uint64_t limit = MemoryLimit != 0 ? MemoryLimit : AvailableMemoryBytes();
  if (limit != 0 && bytes > limit) {
    State.Append("Not enough memory for this search: " + std::to_string(n) + " dice have " +
                 std::to_string(edges) + " beating pairs, which need " + MemorySizeText(bytes) +
                 ", but only " + MemorySizeText(limit) + " is free");
    return TEdgeResult::NoMemory;
  }

  // Pass 2: fill each die's edges in one go; the stop flag is tested before
  // every die and the run yields once per die.
  for (std::int32_t a0 = 0; a0 < n && State.Going(); a0 += block) {
    const std::int32_t a1 = std::min(n, a0 + block);
    pool.ParallelFor(a0, a1, [&](std::int64_t a, unsigned w) {
      const std::uint8_t* sum = countPairs(static_cast<std::int32_t>(a), w);
      TNode& node = GraphPtr->Objects(d.SortedOf[a]);
      node.ReserveExact(edgeCount[a]);
      TEdge* out = node.Edges.data();
      for (std::int32_t b = 0; b < n; ++b)
        if (sum[b] >= threshold) *out++ = TEdge{d.SortedOf[b], sum[b]};
    });
    progress(static_cast<std::int64_t>(n) + a1, 2 * static_cast<std::int64_t>(n));
    for (std::int32_t a = a0; a < a1 && State.Going(); ++a) {
      pairs += edgeCount[a];
      State.Yield();
    }
  }
  d.GenFaces.clear();
  d.GenFaces.shrink_to_fit();
  return State.Going() ? TEdgeResult::Built : TEdgeResult::Stopped;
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

void TDiceSearch::PrepareStart(std::int32_t first) {
  TWalkData& d = *Data;
  const std::int32_t n = d.N;
  if (d.RevStart.empty()) {
    // The reverse edges, built once per run at the first walk.
    d.RevStart.assign(static_cast<std::size_t>(n) + 1, 0);
    for (std::int32_t i = 0; i < n; ++i) {
      const TNode& node = GraphPtr->Objects(i);
      for (std::int32_t e = 0; e < node.EdgeCount; ++e) ++d.RevStart[node.Edges[e].Target + 1];
    }
    for (std::int32_t i = 0; i < n; ++i) d.RevStart[i + 1] += d.RevStart[i];
    d.RevSource.assign(static_cast<std::size_t>(d.RevStart[n]), 0);
    std::vector<std::int64_t> fill(d.RevStart.begin(), d.RevStart.end() - 1);
    for (std::int32_t i = 0; i < n; ++i) {
      const TNode& node = GraphPtr->Objects(i);
      for (std::int32_t e = 0; e < node.EdgeCount; ++e)
        d.RevSource[fill[node.Edges[e].Target]++] = i;
    }
    d.Closes.assign(n, 0);
    d.Dist.assign(n, kFar);
    d.LastLevel.assign(n, 0);
  }
  d.PreparedFor = first;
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
    for (std::int32_t x : d.Frontier)
      for (std::int64_t e = d.RevStart[x]; e < d.RevStart[x + 1]; ++e) {
        const std::int32_t src = d.RevSource[e];
        if (d.Dist[src] == kFar) {
          d.Dist[src] = static_cast<std::uint8_t>(level);
          d.NextFrontier.push_back(src);
          d.Touched.push_back(src);
        }
      }
    d.Frontier.swap(d.NextFrontier);
  }
}

bool TDiceSearch::CanClose(std::int32_t v, int k) {
  TWalkData& d = *Data;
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
  if (Data->PreparedFor != First) PrepareStart(First);
  ++Calls;
  if (Data->Closes[Current]) {
    SolutionList.Add(Chain.data(), ChainLen);
    Host.SolutionAdded(SolutionList, SolutionList.Count() - 1);
    State.Yield();
    return;
  }
  const TNode& node = GraphPtr->Objects(Current);
  const std::int32_t maxSet = Run.MaxSetSize;
  // Position 0 is never followed: it holds the all-ones die, which beats none.
  for (std::int32_t pos = 1; pos < node.EdgeCount && ChainLen < maxSet && State.Going(); ++pos) {
    const std::int32_t t = node.Edges[pos].Target;
    if (InChain[t]) break;  // the chain would run into itself: Current is done
    InChain[Current] = 1;
    // A call that cannot close within the room left reports nothing and
    // leaves every flag as it found it, so it is not made.
    if (CanClose(t, maxSet - ChainLen - 1)) {
      ++ChainLen;
      Chain[ChainLen] = t;
      ExtendChain(First, t);
      --ChainLen;
    }
    InChain[t] = 0;
    State.Yield();
  }
}
