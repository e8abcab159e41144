#include "TBaselineSearch.h"

#include <cmath>

#include "UcomboV2.h"

void TBaselineSearch::BuildNodes(const TSearchParams& params) {
  Run = params;
  GraphPtr = std::make_unique<TGraphList>();
  TComboSet outer;
  outer.Setup(static_cast<std::uint16_t>(Run.FaceCount), static_cast<std::uint16_t>(Run.MaxFace),
              RepCombos);
  while (outer.GetNext()) GraphPtr->AddNode(DieText(outer.Selected, Run.FaceCount));
  GraphPtr->Finalize();
  Faces.clear();
  for (std::int32_t i = 0; i < GraphPtr->Count(); ++i)
    Faces.push_back(DieFaces(GraphPtr->Strings(i)));
}

std::int64_t TBaselineSearch::BuildEdges() {
  std::int64_t pairs = 0;
  TComboSet outer;
  TComboSet inner;
  outer.Setup(static_cast<std::uint16_t>(Run.FaceCount), static_cast<std::uint16_t>(Run.MaxFace),
              RepCombos);
  while (outer.GetNext() && Host.Tag() == 0) {
    const std::string a = DieText(outer.Selected, Run.FaceCount);
    const std::vector<int> fa(outer.Selected + 1, outer.Selected + 1 + Run.FaceCount);
    inner.Setup(static_cast<std::uint16_t>(Run.FaceCount), static_cast<std::uint16_t>(Run.MaxFace),
                RepCombos);
    while (inner.GetNext() && Host.Tag() == 0) {
      const std::vector<int> fb(inner.Selected + 1, inner.Selected + 1 + Run.FaceCount);
      const float p = WinProbOfCount(BeatCountOfFaces(fa, fb), Run.FaceCountSq);
      if (Beats(p, Run.MinProb)) {
        const std::string b = DieText(inner.Selected, Run.FaceCount);
        const auto weight = static_cast<std::int32_t>(
            std::lround(static_cast<double>(p) * static_cast<double>(Run.FaceCountSq)));
        GraphPtr->AddEdge(a, b, weight);
        ++pairs;
      }
    }
    Host.Yield();
  }
  return pairs;
}

float TBaselineSearch::Prob(std::int32_t a, std::int32_t b) const {
  return WinProbOfCount(BeatCountOfFaces(Faces[a], Faces[b]), Run.FaceCountSq);
}

void TBaselineSearch::SolvebtnClick() {
  Host.SetTag(0);
  SolutionList.Clear();
  Host.SolutionsClear();
  std::string spins[4];
  for (int i = 0; i < 4; ++i) spins[i] = Host.SpinEditText(i + 1);
  std::string edit = Host.Edit1Text();
  if (ReadSearchParams(spins, edit, Run)) Host.SetEdit1Text(edit);
  Host.SetSolveCaption("Stop");
  Host.StatusClear();
  Host.StatusAppend("Building Nodes");
  BuildNodes(Run);
  SolutionList.Bind(GraphPtr.get(), Run.FaceCountSq, Host.DecimalSeparator());
  Host.StatusReplace(0, "Building nodes," + std::to_string(GraphPtr->Count()) + " Nodes built");
  Host.StatusAppend("For each die, find those which it beats ");
  const std::int64_t pairs = BuildEdges();
  Chain.assign(GraphPtr->Count() + 1, 0);
  InChain.assign(GraphPtr->Count() + 1, 0);
  if (Host.Tag() == 0) {
    Host.StatusReplace(1, Host.StatusLine(1) + ", " + std::to_string(pairs) + " pairs built");
    Host.StatusAppend("Searching for solutions");
  } else {
    Host.StatusAppend("Search stopped by user");
  }
  std::int32_t start = 0;
  if (!GraphPtr->Find(Run.StartDie, start)) start = 1;
  Calls = 0;
  for (std::int32_t g = start; g < GraphPtr->Count() && Host.Tag() == 0; ++g) {
    ChainLen = 1;
    Chain[1] = g;
    const std::string& text = GraphPtr->Strings(g);
    Host.StatusReplace(Host.StatusCount() - 1, "Checking from " + text);
    Host.SetEdit1Text(text);
    if (text[0] > '1') {
      Host.StatusClear();
      Host.StatusAppend("All sets containing a '1' have been found");
      Host.StatusAppend(
          "Remaining sets can be found faster by reducing the max number on a die and finding "
          "sets containing a '1'");
      break;
    }
    for (auto& f : InChain) f = 0;
    ExtendChain(g, g);
    Host.Yield();
  }
  Host.SetSolveCaption("Solve");
  Host.SetTag(0);
}

void TBaselineSearch::ExtendChain(std::int32_t First, std::int32_t Current) {
  ++Calls;
  const float p = Prob(Current, First);
  if (Beats(p, Run.MinProb)) {
    SolutionList.Add(Chain.data(), ChainLen);
    Host.SolutionAdded(SolutionList, SolutionList.Count() - 1);
    Host.Yield();
    return;
  }
  const TNode& node = GraphPtr->Objects(Current);
  std::int32_t pos = 1;
  while (pos < node.EdgeCount && ChainLen < Run.MaxSetSize && Host.Tag() == 0) {
    const std::int32_t t = node.Edges[pos].Target;
    if (InChain[t]) break;
    ++ChainLen;
    Chain[ChainLen] = t;
    InChain[Current] = 1;
    ExtendChain(First, t);
    InChain[t] = 0;
    --ChainLen;
    ++pos;
    Host.Yield();
  }
}
