// Listing speed of the selection generator: every RepCombos selection of the
// largest dice search (r = 10, n = 12) and every Perms of r = n = 10, each
// against std::next_permutation listing the same selections in the same run.
// Prints the time per selection and, at the end, the ratio to the baseline.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "UcomboV2.h"

namespace {

constexpr std::int64_t kRepCombosCount = 352716;  // C(21, 10)
constexpr std::int64_t kPermsCount = 3628800;     // 10!

void CountPerSelection(benchmark::State& state, std::int64_t perIteration) {
  state.SetItemsProcessed(state.iterations() * perIteration);
  state.counters["per_selection"] = benchmark::Counter(
      static_cast<double>(perIteration),
      benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void ListAll(benchmark::State& state, int r, int n, std::uint8_t type, std::int64_t want) {
  TComboSet combo;
  for (auto _ : state) {
    combo.Setup(static_cast<std::uint16_t>(r), static_cast<std::uint16_t>(n), type);
    std::int64_t count = 0;
    std::int64_t sum = 0;
    while (combo.GetNext()) {
      ++count;
      sum += combo.Selected[r];
    }
    benchmark::DoNotOptimize(sum);
    if (count != want || combo.Total != want) {
      state.SkipWithError("wrong number of selections");
      return;
    }
  }
  CountPerSelection(state, want);
}

void BM_RepCombos_r10_n12(benchmark::State& state) {
  ListAll(state, 10, 12, RepCombos, kRepCombosCount);
}

void BM_Perms_r10_n10(benchmark::State& state) {
  ListAll(state, 10, 10, Perms, kPermsCount);
}

// Multisets of 10 values from 1..12 as the arrangements of 10 stars and 11
// bars; the values are read off the pattern as the search would read a die.
void BM_Baseline_RepCombos_r10_n12(benchmark::State& state) {
  for (auto _ : state) {
    std::array<char, 21> pattern{};
    std::fill(pattern.begin() + 10, pattern.end(), 1);  // 10 stars (0), then 11 bars (1)
    std::int64_t count = 0;
    std::int64_t sum = 0;
    do {
      int value = 1;
      int last = 0;
      for (const char bar : pattern) {
        if (bar)
          ++value;
        else
          last = value;
      }
      sum += last;
      ++count;
    } while (std::next_permutation(pattern.begin(), pattern.end()));
    benchmark::DoNotOptimize(sum);
    if (count != kRepCombosCount) {
      state.SkipWithError("wrong number of selections");
      return;
    }
  }
  CountPerSelection(state, kRepCombosCount);
}

void BM_Baseline_Perms_r10_n10(benchmark::State& state) {
  for (auto _ : state) {
    std::array<int, 10> values{};
    for (int i = 0; i < 10; ++i) values[i] = i + 1;
    std::int64_t count = 0;
    std::int64_t sum = 0;
    do {
      sum += values[9];
      ++count;
    } while (std::next_permutation(values.begin(), values.end()));
    benchmark::DoNotOptimize(sum);
    if (count != kPermsCount) {
      state.SkipWithError("wrong number of selections");
      return;
    }
  }
  CountPerSelection(state, kPermsCount);
}

BENCHMARK(BM_RepCombos_r10_n12)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Baseline_RepCombos_r10_n12)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Perms_r10_n10)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Baseline_Perms_r10_n10)->Unit(benchmark::kMillisecond);

// Keeps the time of every run so that the ratios can be printed at the end.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs)
      if (run.run_type == Run::RT_Iteration && !run.error_occurred && run.iterations > 0)
        times_[run.benchmark_name()] = run.real_accumulated_time / run.iterations;
    ConsoleReporter::ReportRuns(runs);
  }

  void PrintRatio(const char* what, const std::string& name, const std::string& base) const {
    const auto a = times_.find(name);
    const auto b = times_.find(base);
    if (a == times_.end() || b == times_.end() || b->second <= 0) return;
    std::printf("%s: %.2f x the time of std::next_permutation\n", what, a->second / b->second);
  }

 private:
  std::map<std::string, double> times_;
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  reporter.PrintRatio("RepCombos r=10 n=12", "BM_RepCombos_r10_n12",
                      "BM_Baseline_RepCombos_r10_n12");
  reporter.PrintRatio("Perms r=n=10", "BM_Perms_r10_n10", "BM_Baseline_Perms_r10_n10");
  benchmark::Shutdown();
  return 0;
}
