#include "TEverySetSearch.h"

#include "TWorkPacer.h"

#include <algorithm>
#include <bit>
#include <cassert>

#include "TRunState.h"
#include "TSolutions.h"
#include "UTGraphSearch.h"

namespace {

constexpr std::uint8_t kFar = 255;  // no edge path back to the start die within reach
// Bit rows are always used up to this size of a component's rows (bytes).
constexpr std::int64_t kSmallRows = std::int64_t{1} << 21;

bool TestBit(const std::uint64_t* bits, std::int32_t i) {
  return ((bits[i >> 6] >> (i & 63)) & 1) != 0;
}
void SetBit(std::uint64_t* bits, std::int32_t i) {
  bits[i >> 6] |= std::uint64_t{1} << (i & 63);
}
void ClearBit(std::uint64_t* bits, std::int32_t i) {
  bits[i >> 6] &= ~(std::uint64_t{1} << (i & 63));
}

}  // namespace

// One strongly connected component of two or more dice. Dice are known by
// their rank in the ascending list of members, so that "above the start
// die" in local terms is the same as in node indices.
struct TEverySetSearch::TComponent {
  std::vector<std::int32_t> Members;  // node indices, ascending
  bool Bits = false;
  // Bit rows: bit v of row u is set when u beats v (both members, u != v).
  std::int32_t Words = 0;
  std::vector<std::uint64_t> Rows;
  // Edge lists, each ascending: the dice u beats are Out[OutStart[u] ..
  // OutStart[u + 1]), the dice that beat u are In[InStart[u] .. InStart[u + 1]).
  std::vector<std::int64_t> OutStart, InStart;
  std::vector<std::int32_t> Out, In;
};

TEverySetSearch::TEverySetSearch(const TGraphList& graph, TRunState& state, TSolutions& solutions,
                                 const TSearchParams& params)
    : Graph(graph), State(state), Solutions(solutions), Params(params) {}

TEverySetSearch::~TEverySetSearch() = default;

std::string TEverySetSearch::CountsText(const std::vector<std::int64_t>& counts) {
  std::string text = "Sets found:";
  bool any = false;
  for (std::size_t k = 1; k < counts.size(); ++k) {
    if (counts[k] == 0) continue;
    text += any ? ", " : " ";
    text += std::to_string(k) + (k == 1 ? " die " : " dice ") + std::to_string(counts[k]);
    any = true;
  }
  if (!any) text += " none";
  return text;
}

void TEverySetSearch::Walk() {
  const std::int32_t maxSet = std::max(Params.MaxSetSize, 1);
  SetCounts.assign(static_cast<std::size_t>(maxSet) + 1, 0);
  if (!State.Going()) return;
  if (Params.MaxSetSize < 1) {
    ShowStatus(std::string(kDoneLine) + CountsText(SetCounts));
    return;
  }

  // Both look at every edge of the graph: paced, so a stop is answered at once.
  TWorkPacer pacer(State);
  if (!SplitComponents(pacer)) return;
  std::size_t largest = 0, widest = 0;
  for (TComponent& c : Components) {
    if (!PrepareComponent(c, pacer)) return;
    largest = std::max(largest, c.Members.size());
    widest = std::max(widest, static_cast<std::size_t>(c.Words));
  }
  Chain.assign(static_cast<std::size_t>(maxSet) + 1, 0);
  Path.assign(widest, 0);
  OnPath.assign(largest, 0);
  Dist.assign(largest, kFar);
  Within.assign(static_cast<std::size_t>(maxSet - 1), std::vector<std::uint64_t>(widest, 0));

  for (std::int32_t s = 0; s < Graph.Count() && State.Going(); ++s) {
    const std::int32_t comp = ComponentOf[s];
    const bool opens =
        comp >= 0 && LocalOf[s] + 1 < static_cast<std::int32_t>(Components[comp].Members.size());
    if (!SelfBeats[s] && !opens) continue;  // no cycle has s as its smallest die
    State.ShowStart(Graph.Strings(s));
    if (!WalkFrom(s)) break;
    State.Yield();
  }
  if (State.Going()) ShowStatus(std::string(kDoneLine) + CountsText(SetCounts));
}

void TEverySetSearch::ShowStatus(const std::string& line) {
  if (State.Lines().empty())
    State.Append(line);
  else
    State.Replace(State.Lines().size() - 1, line);
  State.Show();
}

bool TEverySetSearch::SplitComponents(TWorkPacer& pacer) {
  // Tarjan's algorithm with an explicit stack of calls: a component can hold
  // every die, far deeper than the machine stack allows.
  const std::int32_t n = Graph.Count();
  std::vector<std::int32_t> order(n, -1), low(n, 0), stack;
  std::vector<std::uint8_t> stacked(n, 0);
  struct TFrame {
    std::int32_t Node, Edge;
  };
  std::vector<TFrame> calls;
  std::int32_t counter = 0;
  Components.clear();
  ComponentOf.assign(n, -1);
  LocalOf.assign(n, 0);
  SelfBeats.assign(n, 0);
  auto enter = [&](std::int32_t v) {
    order[v] = low[v] = counter++;
    stack.push_back(v);
    stacked[v] = 1;
    calls.push_back({v, 0});
  };
  for (std::int32_t root = 0; root < n; ++root) {
    if (order[root] != -1) continue;
    enter(root);
    while (!calls.empty()) {
      if (!pacer.Go()) return false;
      const std::int32_t v = calls.back().Node;
      const TNode& node = Graph.Objects(v);
      if (calls.back().Edge < node.EdgeCount) {
        const std::int32_t t = node.Edges[calls.back().Edge++].Target;
        if (t == v) SelfBeats[v] = 1;
        if (order[t] == -1)
          enter(t);
        else if (stacked[t])
          low[v] = std::min(low[v], order[t]);
        continue;
      }
      calls.pop_back();
      if (!calls.empty()) low[calls.back().Node] = std::min(low[calls.back().Node], low[v]);
      if (low[v] != order[v]) continue;
      std::vector<std::int32_t> members;
      std::int32_t w = -1;
      do {
        w = stack.back();
        stack.pop_back();
        stacked[w] = 0;
        members.push_back(w);
      } while (w != v);
      if (members.size() < 2) continue;  // a single die closes only through a self-edge
      std::sort(members.begin(), members.end());
      const auto id = static_cast<std::int32_t>(Components.size());
      for (std::size_t i = 0; i < members.size(); ++i) {
        ComponentOf[members[i]] = id;
        LocalOf[members[i]] = static_cast<std::int32_t>(i);
      }
      Components.emplace_back();
      Components.back().Members = std::move(members);
    }
  }
  return true;
}

bool TEverySetSearch::PrepareComponent(TComponent& c, TWorkPacer& pacer) const {
  const auto m = static_cast<std::int32_t>(c.Members.size());
  const std::int32_t id = ComponentOf[c.Members[0]];
  // The edges inside the component, self-edges left out (sets of one are
  // found from SelfBeats).
  std::int64_t inner = 0;
  auto forEachInner = [&](auto&& use) {
    for (std::int32_t u = 0; u < m; ++u) {
      const TNode& node = Graph.Objects(c.Members[u]);
      for (std::int32_t e = 0; e < node.EdgeCount; ++e) {
        const std::int32_t t = node.Edges[e].Target;
        if (ComponentOf[t] == id && LocalOf[t] != u) use(u, LocalOf[t]);
      }
      if (!pacer.Go(node.EdgeCount + 1)) return false;
    }
    return true;
  };
  if (!forEachInner([&](std::int32_t, std::int32_t) { ++inner; })) return false;
  const std::int64_t rowBytes = static_cast<std::int64_t>(m) * ((m + 63) / 64) * 8;
  // Two lists hold 8 bytes per edge; bit rows win once a die beats more
  // than one in 64 of its component.
  c.Bits = Layout == TLayout::BitRows ||
           (Layout == TLayout::Automatic && rowBytes <= std::max(8 * inner, kSmallRows));
  if (c.Bits) {
    c.Words = (m + 63) / 64;
    c.Rows.assign(static_cast<std::size_t>(m) * c.Words, 0);
    return forEachInner([&](std::int32_t u, std::int32_t v) {
      SetBit(&c.Rows[static_cast<std::size_t>(u) * c.Words], v);
    });
  }
  c.OutStart.assign(static_cast<std::size_t>(m) + 1, 0);
  c.InStart.assign(static_cast<std::size_t>(m) + 1, 0);
  if (!forEachInner([&](std::int32_t u, std::int32_t v) {
        ++c.OutStart[u + 1];
        ++c.InStart[v + 1];
      }))
    return false;
  for (std::int32_t u = 0; u < m; ++u) {
    c.OutStart[u + 1] += c.OutStart[u];
    c.InStart[u + 1] += c.InStart[u];
  }
  c.Out.assign(static_cast<std::size_t>(inner), 0);
  c.In.assign(static_cast<std::size_t>(inner), 0);
  std::vector<std::int64_t> outFill(c.OutStart.begin(), c.OutStart.end() - 1);
  std::vector<std::int64_t> inFill(c.InStart.begin(), c.InStart.end() - 1);
  // Sources are visited in ascending order, so every In list comes out sorted.
  if (!forEachInner([&](std::int32_t u, std::int32_t v) {
        c.Out[outFill[u]++] = v;
        c.In[inFill[v]++] = u;
      }))
    return false;
  for (std::int32_t u = 0; u < m; ++u) {
    std::sort(c.Out.begin() + c.OutStart[u], c.Out.begin() + c.OutStart[u + 1]);
    if (!pacer.Go(4 * (c.OutStart[u + 1] - c.OutStart[u]) + 1)) return false;
  }
  return true;
}

bool TEverySetSearch::WalkFrom(std::int32_t start) {
  Chain[1] = start;
  if (SelfBeats[start]) {
    Record(1);
    if (!State.Going()) return false;
  }
  const std::int32_t comp = ComponentOf[start];
  if (comp < 0 || Params.MaxSetSize < 2) return true;
  const TComponent& c = Components[comp];
  const std::int32_t s = LocalOf[start];
  if (c.Bits) {
    DistancesBits(c, s);
    return Levels == 0 || ExtendBits(c, s, s, 1);
  }
  DistancesLists(c, s);
  return ExtendLists(c, s, s, 1);
}

void TEverySetSearch::DistancesBits(const TComponent& c, std::int32_t s) {
  const auto m = static_cast<std::int32_t>(c.Members.size());
  const std::int32_t words = c.Words;
  const std::int32_t from = (s + 1) >> 6;  // no die at or below s is ever used
  // A die at chain position p is followed only when it has at most
  // MaxSetSize - p + 1 edges back to s, and p starts at 2.
  const std::int32_t deepest = Params.MaxSetSize - 1;
  std::uint64_t* one = Within[0].data();
  std::fill(one, one + words, 0);
  Levels = 0;
  for (std::int32_t u = s + 1; u < m; ++u)
    if (TestBit(&c.Rows[static_cast<std::size_t>(u) * words], s)) {
      SetBit(one, u);
      Levels = 1;
    }
  for (std::int32_t j = 1; j < deepest && Levels == j; ++j) {
    const std::uint64_t* near = Within[j - 1].data();
    std::uint64_t* next = Within[j].data();
    std::copy(near, near + words, next);
    for (std::int32_t u = s + 1; u < m; ++u) {
      if (TestBit(near, u)) continue;
      const std::uint64_t* row = &c.Rows[static_cast<std::size_t>(u) * words];
      for (std::int32_t w = from; w < words; ++w)
        if ((row[w] & near[w]) != 0) {
          SetBit(next, u);
          Levels = j + 1;
          break;
        }
    }
  }
}

void TEverySetSearch::DistancesLists(const TComponent& c, std::int32_t s) {
  for (std::int32_t v : Touched) Dist[v] = kFar;
  Touched.clear();
  Frontier.clear();
  // Only dice above s count, and In lists are ascending.
  auto above = [&](std::int32_t u) {
    return std::upper_bound(c.In.begin() + c.InStart[u], c.In.begin() + c.InStart[u + 1], s);
  };
  for (auto it = above(s); it != c.In.begin() + c.InStart[s + 1]; ++it) {
    Dist[*it] = 1;
    Frontier.push_back(*it);
    Touched.push_back(*it);
  }
  const std::int32_t deepest = Params.MaxSetSize - 1;
  assert(deepest < kFar);  // every level stored is below kFar
  for (std::int32_t level = 2; level <= deepest && !Frontier.empty(); ++level) {
    NextFrontier.clear();
    for (std::int32_t x : Frontier)
      for (auto it = above(x); it != c.In.begin() + c.InStart[x + 1]; ++it)
        if (Dist[*it] == kFar) {
          Dist[*it] = static_cast<std::uint8_t>(level);
          NextFrontier.push_back(*it);
          Touched.push_back(*it);
        }
    Frontier.swap(NextFrontier);
  }
}

bool TEverySetSearch::ExtendBits(const TComponent& c, std::int32_t s, std::int32_t current,
                                 std::int32_t length) {
  const std::int32_t room = Params.MaxSetSize - length;  // at least 1
  const std::uint64_t* within = Within[std::min(room, Levels) - 1].data();
  const std::uint64_t* closes = Within[0].data();
  const std::uint64_t* row = &c.Rows[static_cast<std::size_t>(current) * c.Words];
  for (std::int32_t w = (s + 1) >> 6; w < c.Words; ++w) {
    // Dice set on the chain deeper down are cleared again before the
    // recursion returns, so this snapshot of the word stays right.
    std::uint64_t candidates = row[w] & within[w] & ~Path[w];
    while (candidates != 0) {
      const std::int32_t v = w * 64 + std::countr_zero(candidates);
      candidates &= candidates - 1;
      if (!State.Going()) return false;
      if (!Follow(c, s, v, length + 1, TestBit(closes, v))) return false;
    }
  }
  return true;
}

bool TEverySetSearch::ExtendLists(const TComponent& c, std::int32_t s, std::int32_t current,
                                  std::int32_t length) {
  const std::int32_t room = Params.MaxSetSize - length;
  const auto end = c.Out.begin() + c.OutStart[current + 1];
  for (auto it = std::upper_bound(c.Out.begin() + c.OutStart[current], end, s); it != end; ++it) {
    const std::int32_t v = *it;
    if (OnPath[v] || Dist[v] > room) continue;
    if (!State.Going()) return false;
    if (!Follow(c, s, v, length + 1, Dist[v] == 1)) return false;
  }
  return true;
}

bool TEverySetSearch::Follow(const TComponent& c, std::int32_t s, std::int32_t v,
                             std::int32_t length, bool closes) {
  Chain[length] = c.Members[v];
  if (closes) Record(length);
  bool going = State.Going();
  if (going && length < Params.MaxSetSize) {
    if (c.Bits) {
      SetBit(Path.data(), v);
      going = ExtendBits(c, s, v, length);
      ClearBit(Path.data(), v);
    } else {
      OnPath[v] = 1;
      going = ExtendLists(c, s, v, length);
      OnPath[v] = 0;
    }
  }
  State.Yield();
  return going;
}

void TEverySetSearch::Record(std::int32_t length) {
  if (!CountOnly) {
    if (!Solutions.Add(Chain.data(), length)) {
      State.StopListFull(Solutions);
      return;
    }
    State.RunHost().SolutionAdded(Solutions, Solutions.Count() - 1);
  }
  ++SetCounts[length];
  State.Yield();
}
