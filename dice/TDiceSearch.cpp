#include "TDiceSearch.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "TEverySetSearch.h"
#include "UcomboV2.h"

namespace {

constexpr const char* kStopLine = "Search stopped by user";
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
  // fewest edges from each die to one that does (kFar when out of reach).
  std::int32_t PreparedFor = -1;
  std::vector<std::uint8_t> Closes;
  std::vector<std::uint8_t> Dist;
  std::vector<std::int32_t> Frontier, NextFrontier, Touched;
};

TDiceSearch::TDiceSearch(TSearchHost& host)
    : Host(host), GraphPtr(std::make_unique<TGraphList>()) {}

TDiceSearch::~TDiceSearch() = default;

void TDiceSearch::SpinEditChange() {
  std::string spins[4];
  for (int i = 0; i < 4; ++i) spins[i] = Host.SpinEditText(i + 1);
  std::string edit = Host.Edit1Text();
  if (ReadSearchParams(spins, edit, Current)) Host.SetEdit1Text(edit);
}

void TDiceSearch::FormActivate() {
  SpinEditChange();
  SolutionList.Clear();
  GraphPtr = std::make_unique<TGraphList>();
  GraphPtr->OnMessage = [this](const std::string& text) { Host.ShowMessage(text); };
}

void TDiceSearch::SolvebtnClick() {
  if (Host.SolveCaption() == "Stop") {
    Host.SetTag(1);
    Host.SetSolveCaption("Solve");
    Host.StatusAppend(kStopLine);
    Host.Yield();
    return;
  }
  // A stopped run that is still returning through its pending calls owns
  // the graph and the arrays: a new run must wait until it has returned.
  if (IsRunning) return;
  TRunningFlag running(IsRunning);

  Host.SetTag(0);
  SolutionList.Clear();
  Host.SolutionsClear();
  Data.reset();
  GraphPtr = std::make_unique<TGraphList>();
  GraphPtr->OnMessage = [this](const std::string& text) { Host.ShowMessage(text); };
  SpinEditChange();
  // The run keeps the parameters it starts with; a field left during a yield
  // changes Current for the next run only.
  Run = Current;
  SolutionList.Bind(GraphPtr.get(), Run.FaceCountSq, Host.DecimalSeparator());
  Calls = 0;
  SetCounts.clear();
  Host.SetSolveCaption("Stop");
  Host.StatusClear();
  Host.StatusAppend("Building Nodes");
  Host.StatusRepaint();
  Host.SetBusyCursor(true);

  try {
    BuildNodes();
    Host.StatusReplace(0, "Building nodes," + std::to_string(GraphPtr->Count()) + " Nodes built");
    Host.StatusAppend("For each die, find those which it beats ");
    Host.StatusRepaint();

    std::int64_t pairs = 0;
    BuildEdges(pairs);
    Chain.assign(static_cast<std::size_t>(GraphPtr->Count()) + 1, 0);
    InChain.assign(static_cast<std::size_t>(GraphPtr->Count()) + 1, 0);
    if (Host.Tag() == 0) {
      Host.StatusReplace(1, Host.StatusLine(1) + ", " + std::to_string(pairs) + " pairs built");
      Host.StatusAppend("Searching for solutions");
    } else {
      Host.StatusAppend(kStopLine);
    }
    Host.StatusRepaint();
    if (EverySetOnce) {
      TEverySetSearch every(*GraphPtr, Host, SolutionList, Run);
      every.CountOnly = CountOnly;
      every.Walk();
      SetCounts = every.Counts();
    } else {
      Walk();
    }
  } catch (const std::bad_alloc&) {
    Data.reset();
    Host.StatusAppend("Search stopped: not enough memory for " + std::to_string(GraphPtr->Count()) +
                      " dice and their pairs");
    Host.StatusRepaint();
  }

  Host.SetSolveCaption("Solve");
  Host.SetBusyCursor(false);
  Host.SetTag(0);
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

void TDiceSearch::BuildEdges(std::int64_t& pairs) {
  TWalkData& d = *Data;
  const std::int32_t n = d.N;
  const int f = d.Faces;
  const std::uint8_t threshold =
      static_cast<std::uint8_t>(std::min(d.Threshold, 255));  // at most 101
  // Indexed by generation order, so that each die's edges come out in the
  // order the generator lists the dice.
  const std::vector<std::uint8_t> lessGen = BelowCounts(d.GenFaces, n, f, d.MaxFace);
  std::vector<std::uint8_t> counts(n);
  for (std::int32_t a = 0; a < n && Host.Tag() == 0; ++a) {
    // counts[b]: face pairs that a wins against b, f lookups per pair.
    std::uint8_t* __restrict sum = counts.data();
    std::fill(counts.begin(), counts.end(), 0);
    for (int i = 0; i < f; ++i) {
      const std::uint8_t* __restrict row =
          &lessGen[static_cast<std::size_t>(d.GenFaces[a * f + i]) * n];
      for (std::int32_t b = 0; b < n; ++b) sum[b] = static_cast<std::uint8_t>(sum[b] + row[b]);
    }
    std::int32_t edges = 0;
    for (std::int32_t b = 0; b < n; ++b) edges += counts[b] >= threshold;
    TNode& node = GraphPtr->Objects(d.SortedOf[a]);
    node.ReserveExact(edges);
    TEdge* out = node.Edges.data();
    for (std::int32_t b = 0; b < n; ++b)
      if (counts[b] >= threshold) *out++ = TEdge{d.SortedOf[b], counts[b]};
    pairs += edges;
    Host.Yield();
  }
  d.GenFaces.clear();
  d.GenFaces.shrink_to_fit();
}

void TDiceSearch::Walk() {
  const TGraphList& graph = *GraphPtr;
  std::int32_t start = 0;
  if (!graph.Find(Run.StartDie, start)) start = 1;
  for (std::int32_t g = start; g < graph.Count() && Host.Tag() == 0; ++g) {
    ChainLen = 1;
    Chain[1] = g;
    const std::string& text = graph.Strings(g);
    Host.StatusReplace(Host.StatusCount() - 1, "Checking from " + text);
    Host.StatusRepaint();
    Host.SetEdit1Text(text);
    if (!text.empty() && text[0] > '1') {
      Host.StatusClear();
      Host.StatusAppend("All sets containing a '1' have been found");
      Host.StatusAppend(
          "Remaining sets can be found faster by reducing the max number on a die and finding "
          "sets containing a '1'");
      break;
    }
    std::fill(InChain.begin(), InChain.end(), 0);
    ExtendChain(g, g);
    Host.Yield();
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
  }
  d.PreparedFor = first;
  // The dice that beat the start die are its reverse edges: every beating
  // pair is an edge. Only the entries the last start die touched are reset.
  for (std::int32_t v : d.Touched) {
    d.Closes[v] = 0;
    d.Dist[v] = kFar;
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
  // p + Dist <= MaxSetSize; the first callee stands at position 2.
  const int deepest = Run.MaxSetSize - 2;
  for (int level = 1; level <= deepest && !d.Frontier.empty(); ++level) {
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

void TDiceSearch::ExtendChain(std::int32_t First, std::int32_t Current) {
  if (!Data) return;
  if (Data->PreparedFor != First) PrepareStart(First);
  ++Calls;
  const TWalkData& d = *Data;
  if (d.Closes[Current]) {
    SolutionList.Add(Chain.data(), ChainLen);
    Host.SolutionAdded(SolutionList, SolutionList.Count() - 1);
    Host.Yield();
    return;
  }
  const TNode& node = GraphPtr->Objects(Current);
  const std::int32_t maxSet = Run.MaxSetSize;
  // Position 0 is never followed: it holds the all-ones die, which beats none.
  for (std::int32_t pos = 1; pos < node.EdgeCount && ChainLen < maxSet && Host.Tag() == 0; ++pos) {
    const std::int32_t t = node.Edges[pos].Target;
    if (InChain[t]) break;  // the chain would run into itself: Current is done
    InChain[Current] = 1;
    // A call that cannot close within the room left reports nothing and
    // leaves every flag as it found it, so it is not made.
    if (ChainLen + 1 + d.Dist[t] <= maxSet) {
      ++ChainLen;
      Chain[ChainLen] = t;
      ExtendChain(First, t);
      --ChainLen;
    }
    InChain[t] = 0;
    Host.Yield();
  }
}
