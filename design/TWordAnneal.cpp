#include "TWordAnneal.h"

#include <algorithm>
#include <cmath>

TWordAnneal::TWordAnneal(int dice, int faces, std::vector<int> needs,
                         std::vector<std::pair<int, int>> links, std::uint64_t seed)
    : N(dice), F(faces), Needs(std::move(needs)), Links(std::move(links)), State(seed | 1) {}

std::uint64_t TWordAnneal::Next() {
  State ^= State << 13;
  State ^= State >> 7;
  State ^= State << 17;
  return State;
}

int TWordAnneal::Deficit(const std::vector<int>& wins) const {
  int deficit = 0;
  for (int k = 0; k < N * N; ++k) deficit += std::max(0, Needs[k] - wins[k]);
  return deficit;
}

void TWordAnneal::Run(bool maximise, int startLink, std::uint64_t rounds,
                      const std::atomic<bool>& stop,
                      const std::function<void(const TWord&, int)>& better) {
  // Rounds of a fixed length from the same start: a round that settles in a
  // poor valley ends, and the next one's dice fall otherwise.
  const int length = N * F;
  const std::uint64_t roundSteps = 20000ull * static_cast<std::uint64_t>(length);
  int goal = startLink;
  for (std::uint64_t round = 0; round < rounds; ++round) {
    // Start from the letters dealt round, back and forth: every pair near half.
    TWord word;
    for (int f = 0; f < F; ++f)
      for (int d = 0; d < N; ++d) word.push_back(static_cast<std::uint8_t>(f % 2 ? N - 1 - d : d));
    std::vector<int> wins = WordWins(word, N);
    if (maximise)
      for (const auto& [x, y] : Links) Needs[x * N + y] = goal;
    int deficit = Deficit(wins);
    double temperature = 2.0;
    for (std::uint64_t step = 0; step < roundSteps; ++step) {
      if ((step & 0xFFFF) == 0 && stop.load(std::memory_order_relaxed)) return;
      if (deficit == 0) {
        better(word, maximise ? WeakestLink(wins, N) : goal);
        if (!maximise) return;
        goal = WeakestLink(wins, N) + 1;
        for (const auto& [x, y] : Links) Needs[x * N + y] = goal;
        deficit = Deficit(wins);
      }
      const int p = static_cast<int>(Next() % static_cast<std::uint64_t>(length - 1));
      const int lo = word[p], hi = word[p + 1];
      if (lo == hi) continue;
      // After the swap lo sits above hi: lo gains the pair, hi loses it.
      const int gain = lo * N + hi, loss = hi * N + lo;
      const int before =
          std::max(0, Needs[gain] - wins[gain]) + std::max(0, Needs[loss] - wins[loss]);
      const int after =
          std::max(0, Needs[gain] - wins[gain] - 1) + std::max(0, Needs[loss] - wins[loss] + 1);
      const int delta = after - before;
      if (delta > 0) {
        const double u = static_cast<double>(Next() >> 11) * 0x1.0p-53;
        if (u >= std::exp(-delta / temperature)) continue;
      }
      std::swap(word[p], word[p + 1]);
      ++wins[gain];
      --wins[loss];
      deficit += delta;
      if (step % 4096 == 4095) temperature = std::max(0.05, temperature * 0.97);
    }
  }
}
