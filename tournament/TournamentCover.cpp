/*
 * Covers the pairs of dice in greedy rounds. Each round shuffles the dice, splits them into ranked
 * groups with the help of Slot, marks the pairs inside those groups as covered and appends two
 * orders. The table of covered pairs and the count of open ones carry over from round to round, so
 * later groups lean towards pairs still open. PadOrders can then stretch such a list to a larger
 * face count.
 */
#include "TournamentCover.h"

#include "TTournamentAnneal.h"

#include <algorithm>
#include <numeric>

namespace {

// Where die v fits into a group ranked lowest first: the place below which
// it beats every die and above which every die beats it; -1 when none.
int Slot(const TTournament& t, const std::vector<int>& group, int v) {
  // k counts the leading members that v beats; a win past that point rules v out. Win, win, loss
  // gives place 2, but win, loss, win gives -1.
  std::size_t k = 0;
  while (k < group.size() && t.Beats(v, group[k])) ++k;
  for (std::size_t m = k; m < group.size(); ++m)
    if (t.Beats(v, group[m])) return -1;
  return static_cast<int>(k);
}

}  // namespace

std::vector<std::vector<int>> TransitiveCoverOrders(const TTournament& t, std::uint64_t seed,
                                                    const std::atomic<bool>* cancel) {
  const int n = t.Count();
  TAnnealRandom random(seed);
  std::vector<std::uint8_t> covered(static_cast<std::size_t>(n) * n, 0);
  // Unordered pairs still open. With fewer than two dice this is 0 at once, so the result is
  // empty, just as after a cancel.
  std::size_t left = static_cast<std::size_t>(n) * (n - 1) / 2;
  std::vector<std::vector<int>> orders;
  std::vector<int> pool;
  while (left > 0) {
    pool.resize(static_cast<std::size_t>(n));
    std::iota(pool.begin(), pool.end(), 0);
    for (int k = n - 1; k > 0; --k) std::swap(pool[k], pool[random.Below(k + 1)]);
    std::vector<std::vector<int>> groups;
    std::size_t before = left;
    while (!pool.empty()) {
      if (cancel && cancel->load()) return {};
      // A group grows from its first die by the die that fits and brings the
      // most pairs not yet covered; a die that fits nowhere waits for the
      // next group.
      std::vector<int> group = {pool.back()};
      pool.pop_back();
      for (;;) {
        // A candidate must exceed a gain of 0, so a die that fits but adds no open pair stays in
        // the pool for a later group.
        int bestAt = -1, bestSlot = -1, bestGain = 0;
        for (std::size_t c = 0; c < pool.size(); ++c) {
          const int v = pool[c];
          const int slot = Slot(t, group, v);
          if (slot < 0) continue;
          int gain = 0;
          for (const int g : group) gain += covered[static_cast<std::size_t>(v) * n + g] == 0;
          if (gain > bestGain) {
            bestGain = gain;
            bestAt = static_cast<int>(c);
            bestSlot = slot;
          }
        }
        if (bestAt < 0) break;
        const int v = pool[static_cast<std::size_t>(bestAt)];
        pool[static_cast<std::size_t>(bestAt)] = pool.back();
        pool.pop_back();
        group.insert(group.begin() + bestSlot, v);
      }
      for (std::size_t i = 0; i < group.size(); ++i)
        for (std::size_t j = i + 1; j < group.size(); ++j) {
          const std::size_t ab = static_cast<std::size_t>(group[i]) * n + group[j];
          if (!covered[ab]) {
            // Both directions are set because the gain above looks a pair up from the candidate's
            // side, while left drops once a pair.
            covered[ab] = covered[static_cast<std::size_t>(group[j]) * n + group[i]] = 1;
            --left;
          }
        }
      groups.push_back(std::move(group));
    }
    if (left == before) continue;  // nothing new: another shuffle
    std::vector<int> up, down;
    for (const auto& g : groups) up.insert(up.end(), g.begin(), g.end());
    // Groups {2, 0} and {1} give 2 0 1 and then 1 2 0: 0 stays above 2, while 1 changes sides.
    for (auto g = groups.rbegin(); g != groups.rend(); ++g)
      down.insert(down.end(), g->begin(), g->end());
    orders.push_back(std::move(up));
    orders.push_back(std::move(down));
  }
  return orders;
}

std::vector<std::vector<int>> PadOrders(std::vector<std::vector<int>> orders, int faces) {
  if (orders.empty()) return orders;
  // A copy, since the push_backs below may move the list's storage.
  const std::vector<int> first = orders.front();
  const std::vector<int> reverse(first.rbegin(), first.rend());
  // From 4 orders to 7 faces, one pair makes 6 and a single order makes 7.
  while (static_cast<int>(orders.size()) + 2 <= faces) {
    orders.push_back(first);
    orders.push_back(reverse);
  }
  if (static_cast<int>(orders.size()) < faces) orders.push_back(first);
  return orders;
}
