/*
 * Finds the closed chains that meet a query by running TEverySetSearch and passing its chains
 * through Accept. Required dice, disjoint sets and strongest sets are walked on a reordered or
 * thinned copy of the graph, whose indices Accept turns back through Original; other queries walk
 * the graph itself. For strongest sets the copy starts without edges and gains them by falling
 * weight, one walk per weight, while SetCounts and Best carry over between the walks.
 */
#include "TQuerySearch.h"

#include <algorithm>

#include "TRunState.h"
#include "TSolutions.h"
#include "UTGraphSearch.h"

// An edge of the walked copy, in copy indices.
struct TQuerySearch::TCopy {
  struct TFlatEdge {
    std::int32_t From, To, Weight;
  };
  std::vector<TFlatEdge> Edges;  // with Strongest: by descending weight

  // The nodes of `source` in the order of `original`, with room for all
  // the edges, none of them in yet.
  static TGraphList Nodes(const TGraphList& source, const std::vector<std::int32_t>& original,
                          const std::vector<TFlatEdge>& edges) {
    TGraphList g;
    const std::int32_t n = source.Count();
    for (std::int32_t i = 0; i < n; ++i) g.AddNode(source.Strings(original[i]));
    // The nodes are already in the order the walk needs: the copy is never sorted.
    g.Finalized = true;
    // Degrees are counted over all the edges first, because Append writes into Edges without
    // growing it, and later thresholds fill the same room.
    std::vector<std::int32_t> degree(n, 0);
    for (const TFlatEdge& e : edges) ++degree[e.From];
    for (std::int32_t i = 0; i < n; ++i) {
      g.Objects(i).ReserveExact(degree[i]);
      g.Objects(i).EdgeCount = 0;
    }
    return g;
  }
  // Adds edges[from .. to): thresholds only ever add edges.
  static void Append(TGraphList& g, const std::vector<TFlatEdge>& edges, std::size_t from,
                     std::size_t to) {
    for (std::size_t e = from; e < to; ++e) {
      TNode& node = g.Objects(edges[e].From);
      node.Edges[node.EdgeCount++] = TEdge{edges[e].To, edges[e].Weight};
    }
  }
};

TQuerySearch::TQuerySearch(const TGraphList& graph, TRunState& state, TSolutions& solutions,
                           const TSearchParams& params, const TSetQuery& query)
    : Graph(graph), State(state), Solutions(solutions), Params(params), Query(query) {}

TQuerySearch::~TQuerySearch() = default;

std::string TQuerySearch::StrongestText(const std::vector<std::int64_t>& counts,
                                        const std::vector<std::int32_t>& best, std::int32_t pairs) {
  std::string text = "Strongest sets:";
  bool any = false;
  for (std::size_t k = 3; k < counts.size() && k < best.size(); ++k) {
    if (best[k] < 0) continue;
    text += any ? ", " : " ";
    // 21 wins of 36 pairs are reduced to 7 over 12; without pairs the bare win count is shown.
    const std::string share = pairs > 0 ? FractionText(Reduced(static_cast<std::uint64_t>(best[k]),
                                                               static_cast<std::uint64_t>(pairs)))
                                        : std::to_string(best[k]);
    text += std::to_string(k) + " dice " + std::to_string(counts[k]) + " at " + share;
    any = true;
  }
  if (!any) text += " none";
  return text;
}

void TQuerySearch::ShowStatus(const std::string& line) {
  if (State.Lines().empty())
    State.Append(line);
  else
    State.Replace(State.Lines().size() - 1, line);
  State.Show();
}

void TQuerySearch::Walk() {
  const std::int32_t maxSet = std::max(Params.MaxSetSize, 1);
  SetCounts.assign(static_cast<std::size_t>(maxSet) + 1, 0);
  Best.assign(static_cast<std::size_t>(maxSet) + 1, -1);
  if (!State.Going()) return;
  const std::int32_t n = Graph.Count();

  for (const std::string& text : Query.Required) {
    std::string die, error;
    std::int32_t index = 0;
    if (!ReadDie(text, Params, die, error) || !Graph.Find(die, index)) {
      // A die the graph does not hold is in no set.
      ShowStatus(std::string(TEverySetSearch::kDoneLine) + TEverySetSearch::CountsText(SetCounts));
      return;
    }
    RequiredNodes.push_back(index);
  }
  std::sort(RequiredNodes.begin(), RequiredNodes.end());
  RequiredNodes.erase(std::unique(RequiredNodes.begin(), RequiredNodes.end()), RequiredNodes.end());

  Masks.clear();
  if (Query.Disjoint || Query.UseAll) {
    Masks.resize(n);
    for (std::int32_t i = 0; i < n; ++i) Masks[i] = ValueMask(Graph.Strings(i));
  }
  AllValues = 0;
  for (std::int32_t v = 1; v <= Params.MaxFace && v < 32; ++v) AllValues |= std::uint32_t{1} << v;

  Original.clear();
  // UseAll alone needs no copy, since it is judged on whole chains in Accept. An empty Original
  // marks that chain indices are already graph indices.
  if (!Query.Strongest && RequiredNodes.empty() && !Query.Disjoint) {
    WalkOnce(Graph, Params, -1);
    return;
  }
  // The walked copy: the smallest required die first, then every other die
  // in its order; edges between dice that share a value left out for
  // disjoint sets (a die's edge to itself stays: a set of one shares nothing).
  Original.reserve(n);
  if (!RequiredNodes.empty()) Original.push_back(RequiredNodes.front());
  for (std::int32_t i = 0; i < n; ++i)
    if (RequiredNodes.empty() || i != RequiredNodes.front()) Original.push_back(i);
  // The inverse of Original: with four dice and die 2 required, Original is 2, 0, 1, 3 and copyOf
  // is 1, 2, 0, 3.
  std::vector<std::int32_t> copyOf(n, 0);
  for (std::int32_t i = 0; i < n; ++i) copyOf[Original[i]] = i;
  // The edges the copy keeps, in copy indices, visited source by source.
  auto forEachKept = [&](auto&& use) {
    for (std::int32_t i = 0; i < n; ++i) {
      const std::int32_t u = Original[i];
      const TNode& node = Graph.Objects(u);
      for (std::int32_t e = 0; e < node.EdgeCount; ++e) {
        const TEdge& edge = node.Edges[e];
        if (Query.Disjoint && edge.Target != u && (Masks[u] & Masks[edge.Target]) != 0) continue;
        // Weights below zero count as zero, which keeps each rank within the bounds of from.
        use(TCopy::TFlatEdge{i, copyOf[edge.Target], std::max(edge.Weight, 0)});
      }
    }
  };
  TCopy copy;
  std::int32_t heaviest = 0;
  std::size_t kept = 0;
  forEachKept([&](const TCopy::TFlatEdge& e) {
    heaviest = std::max(heaviest, e.Weight);
    ++kept;
  });
  // By descending weight (with one weight for every edge unless strongest):
  // win counts are small, so they are counted out.
  const auto rank = [&](std::int32_t w) {
    return Query.Strongest ? static_cast<std::size_t>(heaviest - w) : 0;
  };
  // After the running sum, from[r] is the first free slot of rank r. Weights 21, 20, 21 have ranks
  // 0, 1, 0, so from begins 0, 2, 3 and the edges land in slots 0, 2, 1. Ties keep their source
  // order.
  std::vector<std::size_t> from(static_cast<std::size_t>(heaviest) + 2, 0);
  forEachKept([&](const TCopy::TFlatEdge& e) { ++from[rank(e.Weight) + 1]; });
  for (std::size_t w = 1; w < from.size(); ++w) from[w] += from[w - 1];
  copy.Edges.resize(kept);
  forEachKept([&](const TCopy::TFlatEdge& e) { copy.Edges[from[rank(e.Weight)]++] = e; });
  const std::vector<TCopy::TFlatEdge>& sorted = copy.Edges;

  // A set is written from its smallest index, so every set with the smallest required die starts
  // at node 0 of the copy.
  const std::int32_t startLimit = RequiredNodes.empty() ? -1 : 1;
  if (!Query.Strongest) {
    TGraphList g = TCopy::Nodes(Graph, Original, sorted);
    TCopy::Append(g, sorted, 0, sorted.size());
    WalkOnce(g, Params, startLimit);
    return;
  }

  Open.assign(static_cast<std::size_t>(maxSet) + 1, 0);
  std::int32_t open = 0;
  for (std::int32_t k = 3; k <= Params.MaxSetSize; ++k) Open[k] = 1, ++open;
  TGraphList g = TCopy::Nodes(Graph, Original, sorted);
  std::size_t count = 0;
  // A set is as strong as its weakest edge. Edges go in by falling weight, so the first threshold
  // at which a size turns up is the best for that size, and its sets found there all tie at
  // CurrentWins.
  while (open > 0 && count < sorted.size() && State.Going()) {
    CurrentWins = sorted[count].Weight;
    // Equal weights go in together, or sets of the same strength would be split between walks and
    // the later ones refused.
    const std::size_t added = count;
    while (count < sorted.size() && sorted[count].Weight == CurrentWins) ++count;
    TCopy::Append(g, sorted, added, count);
    TSearchParams params = Params;
    // The walk needs to go no deeper than the largest open size; smaller sizes already closed are
    // refused by Accept.
    params.MaxSetSize = 0;
    for (std::int32_t k = 3; k <= Params.MaxSetSize; ++k)
      if (Open[k]) params.MaxSetSize = k;
    WalkOnce(g, params, startLimit);
    if (!State.Going()) return;
    for (std::int32_t k = 3; k <= Params.MaxSetSize; ++k)
      if (Open[k] && SetCounts[k] > 0) {
        Open[k] = 0;
        Best[k] = CurrentWins;
        --open;
      }
  }
  if (State.Going()) ShowStatus(StrongestText(SetCounts, Best, Params.FaceCountSq));
}

void TQuerySearch::WalkOnce(const TGraphList& graph, const TSearchParams& params,
                            std::int32_t startLimit) {
  TEverySetSearch every(graph, State, Solutions, params);
  every.Layout = Layout;
  every.StartLimit = startLimit;
  every.OnChain = [this](const std::int32_t* chain, std::int32_t length) {
    return Accept(chain, length);
  };
  every.Walk();
}

bool TQuerySearch::Accept(const std::int32_t* chain, std::int32_t length) {
  // A closed size takes no more sets, so its count stays at that of its best threshold.
  if (Query.Strongest && (length < 3 || !Open[length])) return false;
  // Slot 0 stays 0, as in the chain. With Original 2, 0, 1, 3 the chain 0, 1, 3 maps to 2, 0, 3
  // and is later rotated to 0, 3, 2.
  Mapped.assign(static_cast<std::size_t>(length) + 1, 0);
  for (std::int32_t i = 1; i <= length; ++i)
    Mapped[i] = Original.empty() ? chain[i] : Original[chain[i]];
  for (std::int32_t r : RequiredNodes)
    if (std::find(Mapped.begin() + 1, Mapped.end(), r) == Mapped.end()) return false;
  if (!Masks.empty()) {
    std::uint32_t shown = 0;
    for (std::int32_t i = 1; i <= length; ++i) {
      // The copy only lacks edges between neighbours that share a value, so dice further apart on
      // the chain are compared here. With masks 6, 24 and 34, the first two give 30, which has bit
      // 1 in common with 34, and the set is refused.
      if (Query.Disjoint && (shown & Masks[Mapped[i]]) != 0) return false;
      shown |= Masks[Mapped[i]];
    }
    if (Query.UseAll && shown != AllValues) return false;
  }
  // Written from its smallest die, as every set is.
  std::rotate(Mapped.begin() + 1, std::min_element(Mapped.begin() + 1, Mapped.end()), Mapped.end());
  if (!CountOnly) {
    // A set that the full list refuses is neither announced nor counted.
    if (!Solutions.Add(Mapped.data(), length)) {
      State.StopListFull(Solutions);
      return false;
    }
    State.RunHost().SolutionAdded(Solutions, Solutions.Count() - 1);
  }
  ++SetCounts[length];
  return true;
}
