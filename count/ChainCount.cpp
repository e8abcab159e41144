#include "ChainCount.h"

#include <cmath>
#include <stdexcept>

#include "TDistinctDP.h"
#include "TGraphCount.h"
#include "TWorkerPool.h"

namespace {

// The prime 2^61 - 1: the second residue of distinct counts past 128 bits.
constexpr std::uint64_t kDistinctModulus = (std::uint64_t{1} << 61) - 1;

// Measured with count_bench on the development machine: one unit of Work (a
// count added into another) takes about this long on one core, and the
// additions share the memory, so four threads were about twice as fast as one.
constexpr double kSecondsPerWork = 0.25e-9;
// The distinct count's units (a count added into its place after a look-up
// of the place): 4 dice of 15 faces took 4.1 s on four cores.
constexpr double kSecondsPerDistinctWork = 2e-9;

std::optional<TCountPlan> PlanDistinct(const TCountRequest& request, std::string& error) {
  const int F = request.Faces, D = request.SetSize;
  if (F < 1 || F > kMaxDistinctFaces) {
    error = "--faces must be 1 to " + std::to_string(kMaxDistinctFaces) + " with --distinct, not " +
            std::to_string(F);
    return std::nullopt;
  }
  if (D < 3 || D > 5) {
    error = "--set must be 3, 4 or 5 with --distinct, not " + std::to_string(D);
    return std::nullopt;
  }
  TCountPlan plan;
  plan.Method = TCountMethod::Distinct;
  // (D F)! / F!^D placements: C(D F, F) C((D - 1) F, F) ... C(F, F).
  TBig all = 1;
  for (int k = D; k >= 1; --k) {
    TBig ways;
    mpz_bin_uiui(ways.get_mpz_t(), static_cast<unsigned long>(k) * F,
                 static_cast<unsigned long>(F));
    all *= ways;
  }
  // Past 128 bits a second run modulo a prime gives the rest (the Chinese
  // remainder theorem): the counts must stay below 2^128 times the prime.
  const TBig limit = BigOf(kU128Max) * TBig(static_cast<unsigned long>(kDistinctModulus));
  if (all > limit) {
    error = "the placements of the numbers 1 to " + std::to_string(D * F) + " on " +
            std::to_string(D) + " dice of " + std::to_string(F) +
            " faces pass 128 + 61 bits: use fewer faces";
    return std::nullopt;
  }
  plan.Wide = !U128Of(all).has_value();
  plan.WideDice = all;
  plan.WideSets = all / D;  // rotating the dice moves the 1 to each of them
  plan.Dice = U128Of(all).value_or(0);
  plan.Sets = U128Of(plan.WideSets).value_or(0);
  const std::uint64_t pairs = static_cast<std::uint64_t>(F) * F;
  // Numbers never tie: more wins than losses is over half of the pairs.
  const std::uint64_t need = request.Rule.Kind == TBeatRuleKind::MoreWins
                                 ? pairs / 2 + 1
                                 : request.Rule.WinThreshold(pairs).value_or(pairs + 1);
  plan.Link.Need = static_cast<std::int64_t>(need);
  try {
    const TDistinctSize size = TDistinctDP(D, F, plan.Link.Need).Size();
    plan.States = size.States;
    plan.PeakBytes = size.PeakBytes;
    plan.Work = size.Work * (plan.Wide ? 2 : 1);  // the second run modulo the prime
  } catch (const std::invalid_argument&) {
    error = std::to_string(D) + " dice of " + std::to_string(F) +
            " faces make too many groups of placed faces: use fewer faces";
    return std::nullopt;
  }
  plan.TableFits = true;
  return plan;
}

}  // namespace

std::optional<TCountPlan> PlanCount(const TCountRequest& request, std::string& error) {
  if (request.Distinct) return PlanDistinct(request, error);
  const int F = request.Faces;
  if (F < 1 || F > kMaxCountFaces) {
    error = "--faces must be 1 to " + std::to_string(kMaxCountFaces) + ", not " + std::to_string(F);
    return std::nullopt;
  }
  if (request.MaxFace < 1) {
    error = "--max-face must be at least 1";
    return std::nullopt;
  }
  if (request.SetSize < 3 || request.SetSize > kMaxTableDice) {
    error = "--set must be 3 to " + std::to_string(kMaxTableDice) + ", not " +
            std::to_string(request.SetSize);
    return std::nullopt;
  }
  std::uint64_t faceSum = request.FaceSum;
  const std::uint64_t N = request.MaxFace, least = static_cast<std::uint64_t>(F);
  if (request.Proper) {
    if (faceSum != 0) {
      error = "give either a face sum or proper dice, not both";
      return std::nullopt;
    }
    if ((static_cast<TU128>(F) * (N + 1)) % 2 != 0) {
      error = "proper dice need a whole average face sum, but " + std::to_string(F) + " x (" +
              std::to_string(N) + " + 1) / 2 is " + U128Text(static_cast<TU128>(F) * (N + 1) / 2) +
              ".5";
      return std::nullopt;
    }
    faceSum = static_cast<std::uint64_t>(static_cast<TU128>(F) * (N + 1) / 2);
  }
  if (faceSum != 0 &&
      (faceSum < least || static_cast<TU128>(faceSum) > static_cast<TU128>(N) * F)) {
    error = "no die has face sum " + std::to_string(faceSum) + ": " + std::to_string(F) +
            "-faced dice with values 1 to " + std::to_string(N) + " add up to " +
            std::to_string(F) + " to " + U128Text(static_cast<TU128>(N) * F);
    return std::nullopt;
  }
  TCountPlan plan;
  plan.Faces = F;
  plan.SetSize = request.SetSize;
  const std::uint64_t pairs = static_cast<std::uint64_t>(F) * F;
  bool bothWays = false;
  if (request.Rule.Kind == TBeatRuleKind::MoreWins) {
    plan.Link.MoreWins = true;  // never both ways
  } else {
    plan.Link.Need =
        static_cast<std::int64_t>(request.Rule.WinThreshold(pairs).value_or(pairs + 1));
    // A die beats one that beats it (or itself) only when two needs fit in the pairs.
    bothWays = 2 * static_cast<std::uint64_t>(plan.Link.Need) <= pairs;
  }
  // The graph counts six only where no walk of three steps meets a die twice.
  const bool graphSet = request.SetSize < 6 || !bothWays;
  std::optional<TU128> dice;
  if (faceSum == 0) dice = Binomial(static_cast<TU128>(N) + F - 1, static_cast<unsigned>(F));
  if (faceSum != 0 && !graphSet) {
    error =
        "a face sum is counted on the graph of its dice, which counts sets of 6 only where "
        "no die beats a die that beats it (more-wins or a share over one half)";
    return std::nullopt;
  }
  // The graph needs every die listed: only when they are few.
  if (graphSet && (faceSum != 0 || (dice && *dice <= kMaxGraphDice))) {
    plan.GraphFits = ListDice(F, N, faceSum, kMaxGraphDice, plan.GraphDice);
    if (plan.GraphFits) dice = plan.GraphDice.size() / static_cast<std::size_t>(F);
  }
  if (faceSum != 0 && !plan.GraphFits) {
    error = "more than " + std::to_string(kMaxGraphDice) + " dice have face sum " +
            std::to_string(faceSum) +
            ": a face sum is counted on the graph of its dice, which holds at most that many";
    return std::nullopt;
  }
  std::optional<TU128> ordered = dice;
  for (int k = 1; k < request.SetSize && ordered; ++k) ordered = CheckedMul(*ordered, *dice);
  // The table's counts by steps: the chains over the values they use, at
  // most SetSize F of them.
  const std::uint64_t used =
      std::min<std::uint64_t>(N, static_cast<std::uint64_t>(request.SetSize) * F);
  const auto usedDice = Binomial(static_cast<TU128>(used) + F - 1, static_cast<unsigned>(F));
  std::optional<TU128> steps = usedDice;
  for (int k = 1; k < request.SetSize && steps; ++k) steps = CheckedMul(*steps, *usedDice);
  if (!steps) {
    error = "the counts for " + std::to_string(F) + " faces with values 1.." +
            std::to_string(request.MaxFace) + " could pass 128 bits" +
            (dice ? " (" + U128Text(*dice) + " dice, " + std::to_string(request.SetSize) +
                        " of them in order more than 2^128)"
                  : "") +
            ": use fewer faces";
    return std::nullopt;
  }
  if (!dice || !ordered) {
    // Only the sum over the steps passes 128 bits: it is taken in GMP.
    plan.Wide = true;
    TBig n = BigOf(N) + F - 1, wideDice;
    mpz_bin_ui(wideDice.get_mpz_t(), n.get_mpz_t(), static_cast<unsigned long>(F));
    plan.WideDice = wideDice;
    mpz_bin_ui(plan.WideSets.get_mpz_t(), wideDice.get_mpz_t(),
               static_cast<unsigned long>(request.SetSize));
    dice = U128Of(wideDice).value_or(0);
  }
  plan.Dice = *dice;
  plan.Sets = plan.Wide ? U128Of(plan.WideSets).value_or(0)
                        : *Binomial(plan.Dice, static_cast<unsigned>(request.SetSize));
  if (!plan.Wide) {
    plan.WideDice = BigOf(plan.Dice);
    plan.WideSets = BigOf(plan.Sets);
  }
  if (plan.GraphFits && !plan.Wide) {
    const auto n = static_cast<std::uint64_t>(plan.Dice);
    plan.GraphBytes = GraphBytes(n, request.SetSize) + plan.GraphDice.size() * sizeof(std::int32_t);
    plan.GraphWork = GraphWork(n, F, request.SetSize);
    plan.GraphBeatsShare = SampledBeatsShare(F, plan.GraphDice, request.Rule);
  }
  if (faceSum != 0) {
    plan.Method = TCountMethod::Graph;  // the table knows nothing of sums
    plan.PeakBytes = plan.GraphBytes;
    plan.Work = plan.GraphWork;
    return plan;
  }

  // The table keeps a record for each of its (F + 1)^SetSize groups of placed
  // faces, built before its size is known: beyond a few million it is not tried.
  const double groups = std::pow(static_cast<double>(F + 1), request.SetSize);
  plan.TableFits = groups <= kMaxTableGroups;
  if (!plan.TableFits && !plan.GraphFits) {
    error = std::to_string(request.SetSize) + " dice of " + std::to_string(F) +
            " faces make too many groups of placed faces for the table, and " +
            (graphSet ? "more than " + std::to_string(kMaxGraphDice) + " dice for the graph"
                      : std::string("the graph counts sets of 6 only where no die beats a die "
                                    "that beats it")) +
            ": use fewer faces";
    return std::nullopt;
  }
  if (!plan.TableFits) {
    UseMethod(plan, TCountMethod::Graph);
    return plan;
  }
  plan.Patterns = CyclePatterns(request.SetSize, bothWays);
  for (const TCountPattern& p : plan.Patterns) {
    const TDPSize size = TChainDP(F, request.MaxFace, plan.Link, p).Size();
    plan.TableStates = std::max(plan.TableStates, size.States);
    plan.TableBytes = std::max(plan.TableBytes, size.Bytes);
    plan.TableWork += size.Work;
  }
  plan.Method = TCountMethod::Table;
  plan.States = plan.TableStates;
  plan.PeakBytes = plan.TableBytes;
  plan.Work = plan.TableWork;
  return plan;
}

void PickMethod(TCountPlan& plan, unsigned threads, std::uint64_t memory) {
  if (plan.Method == TCountMethod::Distinct || !plan.TableFits || !plan.GraphFits) return;
  const bool tableFits = plan.TableBytes <= memory, graphFits = plan.GraphBytes <= memory;
  const bool graph =
      graphFits && (!tableFits || EstimatedSeconds(plan, TCountMethod::Graph, threads) <
                                      EstimatedSeconds(plan, TCountMethod::Table, threads));
  UseMethod(plan, graph ? TCountMethod::Graph : TCountMethod::Table);
}

void UseMethod(TCountPlan& plan, TCountMethod method) {
  const bool graph = method == TCountMethod::Graph;
  plan.Method = method;
  plan.States = graph ? 0 : plan.TableStates;
  plan.PeakBytes = graph ? plan.GraphBytes : plan.TableBytes;
  plan.Work = graph ? plan.GraphWork : plan.TableWork;
}

double EstimatedSeconds(const TCountPlan& plan, TCountMethod method, unsigned threads) {
  const double t = static_cast<double>(std::max(1u, threads));
  switch (method) {
    case TCountMethod::Graph:
      return GraphSeconds(static_cast<std::uint64_t>(plan.Dice), plan.Faces, plan.SetSize,
                          plan.GraphBeatsShare, threads);
    case TCountMethod::Distinct:
      return plan.Work * kSecondsPerDistinctWork / std::sqrt(t);
    case TCountMethod::Table:
      break;
  }
  return plan.TableWork * kSecondsPerWork / std::sqrt(t);
}

double EstimatedSeconds(const TCountPlan& plan, unsigned threads) {
  return EstimatedSeconds(plan, plan.Method, threads);
}

std::optional<TU128> CountChains(const TCountRequest& request, const TCountPlan& plan,
                                 TWorkerPool& pool, const std::atomic<int>& stop,
                                 std::atomic<std::uint64_t>& done) {
  if (plan.Wide)
    throw std::invalid_argument("CountChains: a wide plan is counted by CountChainsWide");
  if (plan.Method == TCountMethod::Distinct) {
    TDistinctDP dp(request.SetSize, request.Faces, plan.Link.Need);
    if (!dp.Run(pool, stop, done)) return std::nullopt;
    // Rotating the dice's names moves the 1 from one die to the next and
    // keeps the chain: a D-th of the placements have it on the first die.
    return dp.Total() / static_cast<TU128>(request.SetSize);
  }
  if (plan.Method == TCountMethod::Graph)
    return GraphChains(request.Faces, plan.GraphDice, request.Rule, request.SetSize, pool, stop,
                       done);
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

std::optional<TBig> CountChainsWide(const TCountRequest& request, const TCountPlan& plan,
                                    TWorkerPool& pool, const std::atomic<int>& stop,
                                    std::atomic<std::uint64_t>& done) {
  if (plan.Method == TCountMethod::Distinct && plan.Wide) {
    // The placements modulo 2^128 and modulo the prime, joined.
    TDistinctDP dp(request.SetSize, request.Faces, plan.Link.Need);
    if (!dp.Run(pool, stop, done)) return std::nullopt;
    const TBig low = BigOf(dp.Total());
    dp.Modulus = kDistinctModulus;
    if (!dp.Run(pool, stop, done)) return std::nullopt;
    const TBig p = TBig(static_cast<unsigned long>(kDistinctModulus));
    const TBig two128 = BigOf(kU128Max) + 1;
    TBig inverse, t = (BigOf(dp.Total()) - low) % p;
    if (t < 0) t += p;
    mpz_invert(inverse.get_mpz_t(), TBig(two128 % p).get_mpz_t(), p.get_mpz_t());
    t = t * inverse % p;
    return TBig((low + two128 * t) / request.SetSize);
  }
  if (!plan.Wide) {
    const auto chains = CountChains(request, plan, pool, stop, done);
    if (!chains) return std::nullopt;
    return BigOf(*chains);
  }
  // The counts by steps are exact in 128 bits (PlanCount saw to it); the
  // sum over k of C(N, k) times them is not.
  TBig injective = 0;
  const TBig n = BigOf(request.MaxFace);
  for (const TCountPattern& p : plan.Patterns) {
    TChainDP dp(request.Faces, request.MaxFace, plan.Link, p);
    if (!dp.Run(pool, stop, done)) return std::nullopt;
    const std::vector<TU128> steps = dp.StepCounts();
    TBig total = 0;
    for (std::size_t k = 1; k < steps.size(); ++k) {
      if (steps[k] == 0) continue;
      TBig ways;
      mpz_bin_ui(ways.get_mpz_t(), n.get_mpz_t(), static_cast<unsigned long>(k));
      total += ways * BigOf(steps[k]);
    }
    injective += static_cast<long>(p.Weight) * total;
  }
  return TBig(injective / request.SetSize);
}
