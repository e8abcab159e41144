#include "ChainCount.h"

#include <cmath>

#include "TWorkerPool.h"

namespace {

// Measured with count_bench on the development machine: one unit of Work (a
// count added into another) takes about this long on one core, and the
// additions share the memory, so four threads were about twice as fast as one.
constexpr double kSecondsPerWork = 0.25e-9;

}  // namespace

std::optional<TCountPlan> PlanCount(const TCountRequest& request, std::string& error) {
  const int F = request.Faces;
  if (F < 1 || F > kMaxCountFaces) {
    error = "--faces must be 1 to " + std::to_string(kMaxCountFaces) + ", not " + std::to_string(F);
    return std::nullopt;
  }
  if (request.MaxFace < 1) {
    error = "--max-face must be at least 1";
    return std::nullopt;
  }
  if (request.SetSize != 3 && request.SetSize != 4) {
    error = "--set must be 3 or 4, not " + std::to_string(request.SetSize);
    return std::nullopt;
  }
  TCountPlan plan;
  const auto dice = Binomial(static_cast<TU128>(request.MaxFace) + F - 1, static_cast<unsigned>(F));
  std::optional<TU128> ordered = dice;
  for (int k = 1; k < request.SetSize && ordered; ++k) ordered = CheckedMul(*ordered, *dice);
  if (!dice || !ordered) {
    error = "the counts for " + std::to_string(F) + " faces with values 1.." +
            std::to_string(request.MaxFace) + " could pass 128 bits" +
            (dice ? " (" + U128Text(*dice) + " dice, " + std::to_string(request.SetSize) +
                        " of them in order more than 2^128)"
                  : "") +
            ": use fewer faces or a smaller max face";
    return std::nullopt;
  }
  plan.Dice = *dice;
  plan.Sets = *Binomial(plan.Dice, static_cast<unsigned>(request.SetSize));

  const std::uint64_t pairs = static_cast<std::uint64_t>(F) * F;
  bool repeats = false;
  if (request.Rule.Kind == TBeatRuleKind::MoreWins) {
    plan.Link.MoreWins = true;  // never both ways, so no chain repeats a die
  } else {
    plan.Link.Need =
        static_cast<std::int64_t>(request.Rule.WinThreshold(pairs).value_or(pairs + 1));
    // A die beats one that beats it (or itself) only when two needs fit in the pairs.
    repeats = 2 * static_cast<std::uint64_t>(plan.Link.Need) <= pairs;
  }
  plan.Patterns = CyclePatterns(request.SetSize, repeats);
  for (const TCountPattern& p : plan.Patterns) {
    const TDPSize size = TChainDP(F, request.MaxFace, plan.Link, p).Size();
    plan.States = std::max(plan.States, size.States);
    plan.PeakBytes = std::max(plan.PeakBytes, size.Bytes);
    plan.Work += size.Work;
  }
  return plan;
}

double EstimatedSeconds(const TCountPlan& plan, unsigned threads) {
  return plan.Work * kSecondsPerWork / std::sqrt(static_cast<double>(std::max(1u, threads)));
}

std::optional<TU128> CountChains(const TCountRequest& request, const TCountPlan& plan,
                                 TWorkerPool& pool, const std::atomic<int>& stop,
                                 std::atomic<std::uint64_t>& done) {
  // Every sum below is taken modulo 2^128; the chains times SetSize fit
  // (PlanCount saw to it), so the result is exact whatever the terms did.
  TU128 injective = 0;
  for (const TCountPattern& p : plan.Patterns) {
    TChainDP dp(request.Faces, request.MaxFace, plan.Link, p);
    if (!dp.Run(pool, stop, done)) return std::nullopt;
    injective += static_cast<TU128>(static_cast<TI128>(p.Weight)) * dp.Total();
  }
  // Each chain of different dice is counted once for each rotation of its names.
  return injective / static_cast<TU128>(request.SetSize);
}
