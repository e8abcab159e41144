// The driver's words: orders as a word, a word as dice, and the warm start
// one face down.
#include "TournamentWords.h"

#include <algorithm>

// Keeps the orders' sequence and checks no lengths: {0,1} and {1,0} give the word 0 1 1 0, so die
// 0 holds the values 1 and 4.
std::vector<int> OrdersWord(const std::vector<std::vector<int>>& orders) {
  std::vector<int> word;
  for (const auto& order : orders) word.insert(word.end(), order.begin(), order.end());
  return word;
}

TDiceSet WordSet(const std::vector<int>& word, int n) {
  TDiceSet set;
  set.Dice.resize(static_cast<std::size_t>(n));
  for (int a = 0; a < n; ++a) set.Dice[static_cast<std::size_t>(a)].Name = std::to_string(a);
  // Values are read from low to high, so each die's faces come out ascending. The letters index
  // Dice unchecked and must lie in 0..n-1.
  for (std::size_t v = 0; v < word.size(); ++v)
    set.Dice[static_cast<std::size_t>(word[v])].Faces.push_back(static_cast<int>(v) + 1);
  return set;
}

std::vector<int> DropOneFace(const std::vector<int>& word, const TTournament& t, int faces,
                             TAnnealRandom& random) {
  const int n = t.Count();
  const std::size_t nn = static_cast<std::size_t>(n);
  // A margin is wins less losses over (faces - 1)^2 pairs and shares that number's parity. From 6
  // faces, 25 pairs make the least winning margin 1; from 5 faces, 16 pairs make it 2.
  const int need = (faces - 1) % 2 == 1 ? 1 : 2;
  std::vector<int> margin(nn * nn, 0), count(nn, 0);
  // Each letter x beats the count[z] letters of z already passed and loses to the other faces -
  // count[z]. This needs exactly `faces` letters of every die in the word.
  for (const int x : word) {
    for (int z = 0; z < n; ++z)
      margin[static_cast<std::size_t>(x) * nn + z] += 2 * count[z] - faces;
    ++count[static_cast<std::size_t>(x)];
  }
  // Oriented towards the tournament's winner of each pair.
  for (int a = 0; a < n; ++a)
    for (int b = 0; b < n; ++b)
      if (a != b && !t.Beats(a, b)) margin[static_cast<std::size_t>(a) * nn + b] *= -1;
  std::vector<int> order(nn);
  for (int a = 0; a < n; ++a) order[static_cast<std::size_t>(a)] = a;
  // A shuffle, since each die chooses against the margins left by those before it.
  for (int k = n - 1; k > 0; --k) std::swap(order[k], order[random.Below(k + 1)]);
  std::vector<std::uint8_t> gone(word.size(), 0);
  std::vector<int> total(nn);  // each die's letters still in the word
  for (int a = 0; a < n; ++a) total[static_cast<std::size_t>(a)] = faces;
  for (const int a : order) {
    // A letter of a at place k against die z: it wins the z letters below
    // and loses those above, so dropping it changes the margin by above - below.
    std::fill(count.begin(), count.end(), 0);
    long long bestCost = -1;
    std::size_t bestPlace = 0;
    for (std::size_t k = 0; k < word.size(); ++k) {
      const int x = word[k];
      if (gone[k]) continue;
      if (x != a) {
        ++count[static_cast<std::size_t>(x)];
        continue;
      }
      long long cost = 0;
      for (int z = 0; z < n; ++z) {
        if (z == a) continue;
        const int change =
            total[static_cast<std::size_t>(z)] - 2 * count[static_cast<std::size_t>(z)];
        const int o = margin[static_cast<std::size_t>(a) * nn + z];
        const int after = o + (t.Beats(a, z) ? change : -change);
        // The growth in what this pair lacks: with need 1, a margin going from 2 to -1 costs 2.
        cost += std::max(0, need - after) - std::max(0, need - o);
      }
      if (bestCost < 0 || cost < bestCost) {
        bestCost = cost;
        bestPlace = k;
      }
    }
    // The scan left whole-word counts here, so the letters below bestPlace are counted again.
    std::fill(count.begin(), count.end(), 0);
    for (std::size_t k = 0; k < bestPlace; ++k)
      if (!gone[k]) ++count[static_cast<std::size_t>(word[k])];
    for (int z = 0; z < n; ++z) {
      if (z == a) continue;
      const int change =
          total[static_cast<std::size_t>(z)] - 2 * count[static_cast<std::size_t>(z)];
      const int o =
          margin[static_cast<std::size_t>(a) * nn + z] + (t.Beats(a, z) ? change : -change);
      // Both entries of a pair hold the same winner-oriented margin and must change together.
      margin[static_cast<std::size_t>(a) * nn + z] = o;
      margin[static_cast<std::size_t>(z) * nn + a] = o;
    }
    gone[bestPlace] = 1;
    --total[static_cast<std::size_t>(a)];
  }
  std::vector<int> out;
  // Every die loses one letter, hence n fewer.
  out.reserve(word.size() - nn);
  for (std::size_t k = 0; k < word.size(); ++k)
    if (!gone[k]) out.push_back(word[k]);
  return out;
}
