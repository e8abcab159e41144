#include "TournamentSolver.h"

#include "SystemCpus.h"
#include "TFacesClauses.h"
#include "TournamentDesign.h"
#include "TournamentSymmetry.h"

#include <cadical.hpp>

#include <algorithm>
#include <chrono>
#include <mutex>
#include <thread>

// Why distinct values: two faces of one die never meet, so values repeated
// on one die can be spread apart without changing any count; only a value
// shared by two dice (a tie between them) is left out. So a None proves that
// no set exists in which no value appears on two different dice, which is
// the problem as the field poses it (a permutation of 1..n*F). With ties a
// pair's margin can change by the tied count either way, so a None says
// nothing about sets with values shared between dice.

namespace {

using TClock = std::chrono::steady_clock;

double Since(TClock::time_point start) {
  return std::chrono::duration<double>(TClock::now() - start).count();
}

// Ends a run at the time limit, on Cancel, once another run has answered, or
// once another run has settled the case it works on.
class TStopper : public CaDiCaL::Terminator {
 public:
  TStopper(TClock::time_point start, double limit, const std::atomic<bool>* cancel,
           const std::atomic<bool>& answered)
      : Start(start), Limit(limit), Cancel(cancel), Answered(answered) {}
  bool terminate() override { return Answered.load() || (Case && Case->load()) || Stopped(); }
  // The time limit or Cancel, which end the whole run.
  bool Stopped() const {
    return (Cancel && Cancel->load()) || (Limit > 0 && Since(Start) >= Limit);
  }
  const std::atomic<bool>* Case = nullptr;  // set when the current case is settled elsewhere

 private:
  TClock::time_point Start;
  double Limit;
  const std::atomic<bool>* Cancel;
  const std::atomic<bool>& Answered;
};

// The solver is given up where the transitivity clauses alone pass this
// many: every thread holds all clauses, and 23 dice of 5 faces (443,000 of
// them) took 314 MB in four threads after some minutes; 31 dice of 7 faces,
// which this limit takes, have 7 times as many: some 2 GB at that rate.
constexpr double kMaxTransitivityClauses = 3.5e6;

bool IsTransitive(const TTournament& t) {
  // Transitive exactly when the scores are 0, 1, ..., n - 1.
  const int n = t.Count();
  std::vector<int> seen(static_cast<std::size_t>(n), 0);
  for (int a = 0; a < n; ++a) {
    const std::size_t score = t.Beaten(a).size();
    if (seen[score]++) return false;
  }
  return true;
}

// Solves the cases (lists of assumptions) on the threads: Found with the
// first model, None once every case is refuted, else Unknown.
void RunCases(const TFacesClauses& clauses, const std::vector<std::vector<int>>& cases,
              TClock::time_point start, double timeLimit, const std::atomic<bool>* cancel,
              unsigned threads, TFacesProof& proof) {
  // The threads take the cases from a shared list: a thread takes the open
  // case with the fewest threads on it, so with more threads than cases
  // some cases run twice with other seeds (a small portfolio). A case
  // refuted by one thread stops the others on it; a model ends every case.
  // Each thread keeps its solver from case to case, with what it learnt.
  if (threads == 0) threads = UsableCpuCount();
  const std::size_t count = cases.size();
  // Each thread holds every clause: no more than two threads a case.
  threads = static_cast<unsigned>(std::min<std::size_t>(threads, 2 * count));
  std::vector<std::atomic<bool>> settled(count);
  std::vector<int> working(count, 0);
  std::atomic<bool> answered{false};
  std::size_t refuted = 0;
  std::mutex lock;
  const auto run = [&](unsigned k) {
    CaDiCaL::Solver solver;
    // Odd threads run the solver's settings for satisfiable problems: alone
    // on one case of P19 with 5 faces they found its set in 0.5 to 3.8 s
    // where the usual ones took 1.9 to 8.6 s. Even threads (and a single
    // thread) keep the usual settings.
    if (k % 2 == 1) solver.configure("sat");
    solver.set("seed", static_cast<int>(k));
    for (const int lit : clauses.Clauses()) solver.add(lit);
    TStopper stopper(start, timeLimit, cancel, answered);
    solver.connect_terminator(&stopper);
    while (true) {
      std::size_t pick = count;
      {
        std::lock_guard<std::mutex> guard(lock);
        for (std::size_t c = 0; c < count; ++c)
          if (!settled[c].load() && (pick == count || working[c] < working[pick])) pick = c;
        if (pick == count || answered.load() || stopper.Stopped()) return;
        ++working[pick];
      }
      stopper.Case = &settled[pick];
      for (const int lit : cases[pick]) solver.assume(lit);
      const int got = solver.solve();
      std::lock_guard<std::mutex> guard(lock);
      --working[pick];
      if (got == 20 && !settled[pick].exchange(true) && ++refuted == count) {
        proof.Answer = TFacesAnswer::None;
        answered = true;
      }
      if (got == 10 && !answered.exchange(true)) {
        proof.Answer = TFacesAnswer::Found;
        proof.Set = clauses.Set([&](int v) { return solver.val(v) > 0; });
      }
    }
  };
  std::vector<std::thread> pool;
  for (unsigned k = 1; k < threads; ++k) pool.emplace_back(run, k);
  run(0);
  for (std::thread& thread : pool) thread.join();
}

// The answers that need no solver: none for no faces, the empty set for no
// dice, Unknown past the size the solver is tried on.
bool AnswerWithoutSolver(const TTournament& t, int faces, TFacesProof& proof) {
  const int n = t.Count();
  const double triples = n < 3 ? 0.0 : n * (n - 1.0) * (n - 2.0) / 3.0;
  if (faces < 1) {
    proof.Method = "a die needs a face";
    return true;
  }
  if (n == 0) {  // no dice, no pairs: the empty set (and no case to split)
    proof.Answer = TFacesAnswer::Found;
    proof.Method = "no dice";
    return true;
  }
  if (triples * faces * faces * faces > kMaxTransitivityClauses) {
    proof.Method = "too large for the solver";
    return true;
  }
  return false;
}

// Never report a set that fails the check (cannot happen with sound clauses).
void CheckFound(const TTournament& t, TFacesProof& proof) {
  if (proof.Answer != TFacesAnswer::Found) return;
  std::string why;
  if (!RealizesTournament(proof.Set, t, why)) {
    proof.Answer = TFacesAnswer::Unknown;
    proof.Set = {};
    proof.Method += ": a model failed the check (" + why + ")";
  }
}

}  // namespace

int TournamentFacesLowerBound(const TTournament& t) {
  if (IsTransitive(t)) return 1;
  // Two faces, no ties: a beats b with 3 or 4 of the 4 pairs, and every
  // such diagram has a_0 > b_0 and a_1 > b_1. So beating is dominance face
  // by face, which is transitive: a cycle needs 3 faces at least.
  return 3;
}

TFacesProof SolveTournamentFaces(const TTournament& t, int faces, double timeLimit,
                                 const std::atomic<bool>* cancel, unsigned threads) {
  const auto start = TClock::now();
  TFacesProof proof;
  proof.Faces = faces;
  const int n = t.Count();
  if (AnswerWithoutSolver(t, faces, proof)) return proof;
  if (faces < TournamentFacesLowerBound(t)) {
    proof.Answer = TFacesAnswer::None;
    proof.Method = faces == 2 ? "two faces beat by dominance, which has no cycle"
                              : "one face each is a transitive order";
    proof.Seconds = Since(start);
    return proof;
  }

  TFacesClauses clauses(t, faces);
  // Every symmetry carries sets to sets, so each orbit of (die of the lowest
  // face, die of the highest face) needs one member only. The search for
  // symmetries is held to about 5e7 steps of n * n (a node refines in that).
  long budget = std::max(1000L, 50000000L / (n * n + 1));
  const std::vector<std::uint8_t> least = LeastLowHighPairs(n, TournamentSymmetries(t, budget));
  // A case is a list of assumptions. Where automorphisms fixing both dice of
  // a kept pair remain (for a Paley tournament, where one die holds both
  // ends: x -> r x for the squares r, 11 on P23), they still act on the die
  // of the second lowest face: that case splits into one per orbit (3 of
  // 23 on P23), each orbit's other members left out.
  std::vector<std::vector<int>> cases;
  int pairs = 0;
  for (int low = 0; low < n; ++low)
    for (int high = 0; high < n; ++high) {
      if (!least[static_cast<std::size_t>(low) * n + high]) {
        clauses.Forbid(low, high);
        continue;
      }
      ++pairs;
      const std::vector<int> both = {clauses.Lowest(low), clauses.Highest(high)};
      const std::vector<std::uint8_t> second =
          faces > 1 ? LeastFixingBoth(t, low, high, budget) : std::vector<std::uint8_t>();
      if (std::count(second.begin(), second.end(), 1) == n || second.empty()) {
        cases.push_back(both);
        continue;
      }
      for (int d = 0; d < n; ++d)
        if (second[static_cast<std::size_t>(d)]) {
          std::vector<int> lits = both;
          const std::vector<int> more = clauses.SecondLowest(low, d);
          lits.insert(lits.end(), more.begin(), more.end());
          cases.push_back(std::move(lits));
        }
    }

  RunCases(clauses, cases, start, timeLimit, cancel, threads, proof);

  proof.Seconds = Since(start);
  proof.Method = "solver, " + std::to_string(pairs) + " cases of " + std::to_string(n * n) +
                 " (die of the lowest face, die of the highest) by symmetry";
  if (static_cast<int>(cases.size()) > pairs)
    proof.Method += ", " + std::to_string(cases.size()) + " with the die of the second lowest face";
  CheckFound(t, proof);
  return proof;
}

TFacesProof SolveMirroredTournamentFaces(const TTournament& t, int faces, double timeLimit,
                                         const std::atomic<bool>* cancel, unsigned threads) {
  const auto start = TClock::now();
  TFacesProof proof;
  proof.Faces = faces;
  if (AnswerWithoutSolver(t, faces, proof)) return proof;
  const int n = t.Count();
  long budget = std::max(1000L, 50000000L / (n * n + 1));
  const std::vector<int> mirror = FindMirror(t, budget);
  if (mirror.empty()) {
    proof.Method = "no mirror found";
    return proof;
  }
  TFacesClauses clauses(t, faces);
  clauses.Mirror(mirror);
  // A mirrored set's lowest die decides its highest (the mirror's image), so
  // the cases are the dice of the lowest face, one per orbit.
  const std::vector<std::uint8_t> least = LeastUnderMirror(t, mirror, budget);
  std::vector<std::vector<int>> cases;
  for (int d = 0; d < n; ++d)
    if (least[static_cast<std::size_t>(d)]) cases.push_back({clauses.Lowest(d)});
  RunCases(clauses, cases, start, timeLimit, cancel, threads, proof);
  proof.Seconds = Since(start);
  proof.Method = "solver, sets equal to their mirror only, " + std::to_string(cases.size()) +
                 " cases of " + std::to_string(n) + " (die of the lowest face)";
  CheckFound(t, proof);
  return proof;
}

TFacesProof FewestFaces(const TTournament& t, int from, double timeLimit,
                        const std::atomic<bool>* cancel, unsigned threads) {
  const auto start = TClock::now();
  const int lower = TournamentFacesLowerBound(t);
  const int first = std::max(from, lower);
  const int n = t.Count();
  // n(n - 1) faces always do (a pair of orders per pair of dice), so the
  // climb ends there at the latest.
  const int most = std::max(first, n * (n - 1));
  TFacesProof proof;
  for (int faces = first; faces <= most; ++faces) {
    const double left = timeLimit > 0 ? std::max(timeLimit - Since(start), 1e-3) : 0;
    proof = SolveTournamentFaces(t, faces, left, cancel, threads);
    if (proof.Answer != TFacesAnswer::None) break;
  }
  proof.Seconds = Since(start);
  if (proof.Answer == TFacesAnswer::Found && proof.Faces > first)
    proof.Method += "; " + std::to_string(first) + " to " + std::to_string(proof.Faces - 1) +
                    " faces proved impossible";
  return proof;
}
