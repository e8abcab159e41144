// The library call that kelvane.check wraps, timed alone: the Grime dice
// read from their texts and checked (sums of two and three throws, the
// defaults), the fastest of 15 rounds of 2000 calls (on a shared machine
// the least figure is the one other work disturbed least). bench/python_bench.py compares
// the Python call with this figure in the same run.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "CheckDice.h"
#include "FamousSets.h"

int main() {
  using TClock = std::chrono::steady_clock;
  const std::vector<std::string>& grime = FamousSets()[1].Dice;
  constexpr int kCalls = 2000, kRounds = 15;
  std::vector<double> perCall;
  std::uint64_t checksum = 0;
  for (int round = 0; round < kRounds; ++round) {
    const auto start = TClock::now();
    for (int i = 0; i < kCalls; ++i) {
      std::string error;
      const auto set = ParseDiceSet(grime, error);
      checksum += CheckDice(*set, TCheckOptions{}).CycleTotal;
    }
    perCall.push_back(std::chrono::duration<double>(TClock::now() - start).count() / kCalls);
  }
  std::sort(perCall.begin(), perCall.end());
  std::printf("%.9f %llu\n", perCall.front(), static_cast<unsigned long long>(checksum));
  return 0;
}
