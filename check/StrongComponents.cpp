/*
 * Puts dice that can reach each other along the beats links into one group and reads the cycle
 * answers off the group sizes. CycleShape takes a group number per die from Components, counts
 * each group, then checks whether every pair has exactly one winner.
 */
#include "StrongComponents.h"

#include <cstdint>
#include <vector>

#include "BeatRows.h"

namespace {

// The dice of each strongly connected part (Kosaraju: the finishing order of
// a search along the links, then searches against them in reverse of it).
std::vector<int> Components(const TBeatRows& rows) {
  const int n = rows.Count();
  const auto linked = [&](bool forward, int a, int b) {
    return forward ? rows.At(a, b) : rows.At(b, a);
  };
  std::vector<int> order;
  std::vector<bool> seen(static_cast<std::size_t>(n), false);
  // Depth-first with an explicit stack of (die, next die to try).
  std::vector<std::pair<int, int>> stack;
  for (int s = 0; s < n; ++s) {
    if (seen[s]) continue;
    seen[s] = true;
    stack.push_back({s, 0});
    while (!stack.empty()) {
      // These refer into the top of the stack, so a die's scan resumes where it stopped; the push
      // below may move the stack, and neither is used after it.
      auto& [v, next] = stack.back();
      while (next < n && (seen[next] || !linked(true, v, next))) ++next;
      if (next == n) {
        order.push_back(v);
        stack.pop_back();
        continue;
      }
      seen[next] = true;
      stack.push_back({next, 0});
    }
  }
  std::vector<int> component(static_cast<std::size_t>(n), -1);
  int count = 0;
  std::vector<int> todo;
  // If 0 beats 1, 1 beats 2 and 2 beats 0, the order is 2, 1, 0, and the search back from 0
  // gathers all three.
  for (auto it = order.rbegin(); it != order.rend(); ++it) {
    if (component[*it] >= 0) continue;
    todo.assign(1, *it);
    component[*it] = count;
    while (!todo.empty()) {
      const int v = todo.back();
      todo.pop_back();
      for (int w = 0; w < n; ++w)
        if (component[w] < 0 && linked(false, v, w)) {
          component[w] = count;
          todo.push_back(w);
        }
    }
    ++count;
  }
  return component;
}

}  // namespace

TCycleShape CycleShape(const TBeatRows& rows) {
  const int n = rows.Count();
  TCycleShape shape;
  const std::vector<int> component = Components(rows);
  std::vector<int> size(static_cast<std::size_t>(n), 0);
  for (const int c : component) ++size[static_cast<std::size_t>(c)];
  bool whole = n > 0;
  // Unused group numbers have size 0. Sizes 3, 1, 0, 0 mean a cycle exists, but none through every
  // die.
  for (const int s : size) {
    shape.Exists = shape.Exists || s >= 2;
    whole = whole && (s == 0 || s == n);
  }
  bool tournament = true;
  for (int a = 0; a < n && tournament; ++a)
    for (int b = a + 1; b < n && tournament; ++b) tournament = rows.At(a, b) != rows.At(b, a);
  if (!whole)
    shape.ThroughEveryDie = TEveryDieCycle::No;
  else
    shape.ThroughEveryDie = tournament ? TEveryDieCycle::Yes : TEveryDieCycle::Unknown;
  return shape;
}
