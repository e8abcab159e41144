/*
 * Builds a graph of all dice and of who beats whom, then walks it from each starting die to find
 * rings. Start runs the phases in their fixed order, nodes, edges, walks, since edges are added to
 * existing nodes and ExtendChain follows the edges. The loops over pairs and walks test the run
 * state, so a stop takes effect between steps, and the host is told of each start die and solution
 * as it comes.
 */
#include "TBaselineSearch.h"

#include <cmath>

#include "UcomboV2.h"

void TBaselineSearch::BuildNodes(const TSearchParams& params) {
  Run = params;
  // A new graph makes a repeated call start from nothing. Faces is filled after Finalize so that
  // its indices match the nodes.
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
  // Both loops go over all dice, so each pair is tested in both directions and an edge always
  // leads from winner to loser.
  while (outer.GetNext() && State.Going()) {
    const std::string a = DieText(outer.Selected, Run.FaceCount);
    const std::vector<int> fa(outer.Selected + 1, outer.Selected + 1 + Run.FaceCount);
    inner.Setup(static_cast<std::uint16_t>(Run.FaceCount), static_cast<std::uint16_t>(Run.MaxFace),
                RepCombos);
    while (inner.GetNext() && State.Going()) {
      const std::vector<int> fb(inner.Selected + 1, inner.Selected + 1 + Run.FaceCount);
      const float p = WinProbOfCount(BeatCountOfFaces(fa, fb), Run.FaceCountSq);
      if (Beats(p, Run.MinProb)) {
        const std::string b = DieText(inner.Selected, Run.FaceCount);
        // The win count is recovered from the probability. 19/36 as a float times 36 may fall just
        // below 19, so it is rounded, not truncated.
        const auto weight = static_cast<std::int32_t>(
            std::lround(static_cast<double>(p) * static_cast<double>(Run.FaceCountSq)));
        GraphPtr->AddEdge(a, b, weight);
        ++pairs;
      }
    }
    State.Yield();
  }
  return pairs;
}

float TBaselineSearch::Prob(std::int32_t a, std::int32_t b) const {
  return WinProbOfCount(BeatCountOfFaces(Faces[a], Faces[b]), Run.FaceCountSq);
}

void TBaselineSearch::Start(const TFieldTexts& fields) {
  // Clears a stop left from an earlier run, which would otherwise end this one at its first test.
  State.SetTag(0);
  // The old solutions are dropped before BuildNodes replaces the graph they are bound to.
  SolutionList.Clear();
  std::string edit = fields.StartDie;
  if (ReadSearchParams(fields.Spins, edit, Run)) Host.StartDieChanged(edit);
  Host.RunChanged(TRunChange::Started);
  State.Begin();
  State.Clear();
  State.Append("Building Nodes");
  State.Show();
  BuildNodes(Run);
  SolutionList.Bind(GraphPtr.get(), Run.FaceCountSq, Host.DecimalSeparator());
  State.SetPhase(TRunPhase::Edges);
  State.Replace(0, "Building nodes," + std::to_string(GraphPtr->Count()) + " Nodes built");
  State.Append("For each die, find those which it beats ");
  State.Show();
  const std::int64_t pairs = BuildEdges();
  // Chain is used from position 1, hence the extra element.
  Chain.assign(GraphPtr->Count() + 1, 0);
  InChain.assign(GraphPtr->Count() + 1, 0);
  if (State.Going()) {
    State.SetPhase(TRunPhase::Walks);
    State.Replace(1, State.Lines()[1] + ", " + std::to_string(pairs) + " pairs built");
    State.Append("Searching for solutions");
  } else {
    State.Append("Search stopped by user");
  }
  State.Show();
  std::int32_t start = 0;
  if (!GraphPtr->Find(Run.StartDie, start)) start = 1;
  Calls = 0;
  for (std::int32_t g = start; g < GraphPtr->Count() && State.Going(); ++g) {
    ChainLen = 1;
    Chain[1] = g;
    const std::string& text = GraphPtr->Strings(g);
    State.ShowStart(text);
    Host.StartDieChanged(text);
    // With the dice sorted by text and the lowest face first, no later die contains a 1 either, so
    // the walks can end here.
    if (text[0] > '1') {
      State.Clear();
      State.Append("All sets containing a '1' have been found");
      State.Append(
          "Remaining sets can be found faster by reducing the max number on a die and finding "
          "sets containing a '1'");
      break;
    }
    // ExtendChain unmarks the dice it added but leaves the starting die marked, so the marks are
    // cleared before each start.
    for (auto& f : InChain) f = 0;
    ExtendChain(g, g);
    State.Yield();
  }
  State.SetPhase(TRunPhase::Idle);
  Host.RunChanged(TRunChange::Ended);
  State.SetTag(0);
}

void TBaselineSearch::ExtendChain(std::int32_t First, std::int32_t Current) {
  ++Calls;
  // Tests whether the last die beats the first, which closes the ring. A closed chain is recorded
  // and not extended further.
  const float p = Prob(Current, First);
  if (Beats(p, Run.MinProb)) {
    SolutionList.Add(Chain.data(), ChainLen);
    Host.SolutionAdded(SolutionList, SolutionList.Count() - 1);
    State.Yield();
    return;
  }
  const TNode& node = GraphPtr->Objects(Current);
  std::int32_t pos = 1;
  while (pos < node.EdgeCount && ChainLen < Run.MaxSetSize && State.Going()) {
    const std::int32_t t = node.Edges[pos].Target;
    if (InChain[t]) break;
    ++ChainLen;
    // The entry isn't erased on the way back: the next target overwrites it, and only the first
    // ChainLen entries are passed on. The recursion is never deeper than MaxSetSize dice.
    Chain[ChainLen] = t;
    InChain[Current] = 1;
    ExtendChain(First, t);
    InChain[t] = 0;
    --ChainLen;
    ++pos;
    State.Yield();
  }
}
