// The design search on the table of 3 to 6 dice of 3 to 16 faces, strongest
// cycle each: the automatic choice (branch-and-bound beside the solver), each
// method alone, and the straightforward baseline, all in the same run; then
// the goal rows. Run it pinned to 4 cores:
//   taskset -c 0-3 build/bench/bench/design_bench [--long] [--threads 4]
// or, for the table of proved strongest cycles (DesignTable.h),
//   taskset -c 0-3 build/bench/bench/design_bench --table docs/design-table.tsv
// The default run caps every method at a few seconds a row and takes about
// five minutes; --long also runs the baseline on the goal row of 3 dice of 16
// faces (about ten minutes) and gives the 34-face finder ten minutes.
#include "BaselineDesign.h"
#include "DesignTable.h"
#include "TDesignRun.h"

#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <thread>

namespace {

using TClock = std::chrono::steady_clock;

// The share of wins that a cycle of n dice is measured against; std::acos(-1.0) is pi. For n = 3
// the cosine is cos 36° = 0.8090, 4c² is 2.618 and the limit 0.6180; for n = 4 it is 2/3. It rises
// towards 3/4 as n grows.
double Limit(int n) {
  const double c = std::cos(std::acos(-1.0) / (n + 2));
  return 1.0 - 1.0 / (4.0 * c * c);
}

TDesignResult Strongest(int n, int f, TDesignMethod method, unsigned threads, double cap) {
  TDesignRequest request;
  // The last argument is the least number of wins asked of each die over the next; 0 asks for
  // nothing, and Maximize then makes the search look for the most.
  request.Target = TDesignTarget::MakeCycle(n, f, 0);
  request.Target.Maximize = true;
  request.Method = method;
  request.Threads = threads;
  // In seconds. A run cut off by it comes back with Complete false, and its Best and Bound then
  // enclose the answer.
  request.TimeLimit = cap;
  return RunDesign(request);
}

struct TBaselineRun {
  TBaselineDesign Result;
  double Seconds = 0;
  bool Stopped = false;
};

// The baseline only knows a stop flag, so a second thread watches the clock and raises that flag
// when cap seconds have passed.
TBaselineRun Baseline(int n, int f, double cap) {
  std::atomic<bool> stop{false};
  std::atomic<bool> done{false};
  TBaselineRun run;
  const auto start = TClock::now();
  // Short sleeps let the timer notice done quickly. One sleep of the whole cap would hold up the
  // join below, for up to 600 s on the goal rows, after a baseline that took a moment.
  std::thread timer([&] {
    while (!done && std::chrono::duration<double>(TClock::now() - start).count() < cap)
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    // Also reached when the baseline is done; the flag then has no reader left.
    stop = true;
  });
  run.Result = BaselineStrongestCycle(n, f, stop);
  // done must be set before the join, or the timer would sit out the rest of the cap.
  done = true;
  timer.join();
  run.Seconds = std::chrono::duration<double>(TClock::now() - start).count();
  // A negative Best is the mark of a baseline that was stopped without a result. Seconds is then
  // about the cap and only a lower bound on its real time.
  run.Stopped = run.Result.Best < 0;
  return run;
}

// A proved row shows its seconds. One that was cut off after 3 s with 120 found and 125 not ruled
// out reads ">3 (120-125)".
std::string Cell(const TDesignResult& r) {
  char text[64];
  if (r.Complete)
    std::snprintf(text, sizeof text, "%8.3f", r.Seconds);
  else
    std::snprintf(text, sizeof text, ">%.0f (%d-%d)", r.Seconds, r.Best, r.Bound);
  return text;
}

}  // namespace

int main(int argc, char** argv) {
  // Looked for before the other options are read: the table mode gets the whole command line and
  // parses it itself.
  for (int k = 1; k < argc; ++k)
    if (std::strcmp(argv[k], "--table") == 0) return RunDesignTable(argc, argv);
  unsigned threads = 4;
  bool longRun = false;
  for (int k = 1; k < argc; ++k) {
    if (std::strcmp(argv[k], "--long") == 0) longRun = true;
    // A --threads at the very end, with no number after it, is passed over and the default of 4
    // stays.
    if (std::strcmp(argv[k], "--threads") == 0 && k + 1 < argc)
      threads = static_cast<unsigned>(std::atoi(argv[++k]));
  }
  const double cap = 5;          // the automatic choice
  const double methodCap = 3;    // each method alone
  const double baselineCap = 2;  // the table's baseline; the goals' below
  std::printf(
      "strongest cycles, %u threads; capped at %.0f s (each method alone %.0f s, the baseline %.0f "
      "s on one core)\n",
      threads, cap, methodCap, baselineCap);
  std::printf("%4s %5s %10s %6s %8s | %16s %16s %16s | %10s %8s\n", "dice", "faces", "best",
              "proved", "/limit", "auto s", "branch s", "solver s", "baseline s", "speed-up");
  // 4 numbers of dice times 14 numbers of faces make 56 rows, and the caps allow each about 5 + 3
  // + 3 + 2 = 13 s. Raising a cap or a range lengthens the default run accordingly.
  for (int n = 3; n <= 6; ++n)
    for (int f = 3; f <= 16; ++f) {
      const TDesignResult automatic = Strongest(n, f, TDesignMethod::Auto, threads, cap);
      const TDesignResult branch = Strongest(n, f, TDesignMethod::Branch, threads, methodCap);
      // The solver gets one thread, whatever --threads says, so its column is not a like-for-like
      // race with the branch-and-bound beside it.
      const TDesignResult solver = Strongest(n, f, TDesignMethod::Solver, 1, methodCap);
      const TBaselineRun base = Baseline(n, f, baselineCap);
      // Two results can contradict each other only if both are proved; a capped search may well
      // have a smaller best. A real contradiction ends the bench with a failing exit code.
      if (base.Result.Proved && automatic.Complete && base.Result.Best != automatic.Best) {
        std::printf("MISMATCH: %d dice of %d faces: baseline %d, design %d\n", n, f,
                    base.Result.Best, automatic.Best);
        return 1;
      }
      char best[32], ratio[16], baseCell[32], speed[16];
      std::snprintf(best, sizeof best, "%d/%d", automatic.Best, f * f);
      // The share of wins reached, as a part of the limit: 5 of 9 for three dice of 3 faces is
      // 0.5556 / 0.6180 = 0.8989.
      std::snprintf(ratio, sizeof ratio, "%.4f", automatic.Best / double(f * f) / Limit(n));
      if (base.Stopped)
        std::snprintf(baseCell, sizeof baseCell, ">%.0f", baselineCap);
      else
        std::snprintf(baseCell, sizeof baseCell, "%.3f", base.Seconds);
      // With both times complete the ratio is exact. A stopped baseline gives only a lower bound,
      // marked ">", and without a proof by the automatic choice there is no ratio. The floor of
      // 1e-4 s keeps the division finite when a run is too short to measure.
      if (!base.Stopped && automatic.Complete)
        std::snprintf(speed, sizeof speed, "%.1fx",
                      base.Seconds / std::max(automatic.Seconds, 1e-4));
      else if (automatic.Complete)
        std::snprintf(speed, sizeof speed, ">%.0fx",
                      base.Seconds / std::max(automatic.Seconds, 1e-4));
      else
        std::snprintf(speed, sizeof speed, "-");
      std::printf("%4d %5d %10s %6s %8s | %16s %16s %16s | %10s %8s\n", n, f, best,
                  automatic.Complete ? "yes" : "no", ratio, Cell(automatic).c_str(),
                  Cell(branch).c_str(), Cell(solver).c_str(), baseCell, speed);
      // Shows each row when it is ready, even when the output goes to a pipe or a file.
      std::fflush(stdout);
    }

  std::printf("\nmatrix targets (branch-and-bound on %u threads, the solver on one; %.0f s cap):\n",
              threads, methodCap);
  struct TMatrixRow {
    int n, f;
    std::string text;
  };
  // Seven dice in a ring, each to beat the dice 1, 2 and 4 places on, wrapping from G to A:
  // "A>B>=5,A>C>=5,A>E>=5,B>C>=5" and so on. Backwards these steps are 6, 5 and 3, so the 21
  // relations name each pair of dice exactly once.
  auto paley = [](int least) {
    std::string text;
    for (int d = 0; d < 7; ++d)
      for (const int k : {1, 2, 4}) {
        if (!text.empty()) text += ",";
        text += std::string(1, static_cast<char>('A' + d)) + ">" +
                std::string(1, static_cast<char>('A' + (d + k) % 7)) + ">=" + std::to_string(least);
      }
    return text;
  };
  // Five dice, each related to the next and the one after, which names each of the ten pairs once.
  // The relation comes with the argument, so "=24" and "=20" start the text with "A>B=24,A>C=20",
  // while ">=60" asks for at least that many.
  auto twoCycles = [](const std::string& next, const std::string& after) {
    std::string text;
    for (int d = 0; d < 5; ++d) {
      const std::string a(1, static_cast<char>('A' + d));
      if (!text.empty()) text += ",";
      text += a + ">" + std::string(1, static_cast<char>('A' + (d + 1) % 5)) + next + "," + a +
              ">" + std::string(1, static_cast<char>('A' + (d + 2) % 5)) + after;
    }
    return text;
  };
  const TMatrixRow rows[] = {
      {5, 6, twoCycles("=24", "=20")},    {7, 3, paley(5)},  {5, 10, twoCycles(">=60", ">=56")},
      {5, 10, twoCycles(">=62", ">=58")}, {7, 6, paley(20)}, {7, 6, paley(21)},
  };
  for (const TMatrixRow& row : rows) {
    std::printf("%d dice of %d faces, %s:\n", row.n, row.f, row.text.c_str());
    for (const TDesignMethod method : {TDesignMethod::Branch, TDesignMethod::Solver}) {
      TDesignRequest request;
      request.Target = TDesignTarget::MakeMatrix(row.n, row.f);
      std::string error;
      // Fills in the target made just above, so it must follow MakeMatrix, which gives it the
      // number of dice and faces.
      ParseMatrixText(row.text, request.Target, error);
      request.Method = method;
      request.Threads = method == TDesignMethod::Branch ? threads : 1;
      request.TimeLimit = methodCap;
      const TDesignResult r = RunDesign(request);
      // A set of words means found. None after a complete search means that there is none; none
      // after a search cut off by the cap leaves the question open.
      std::printf("  %-17s %s in %.3f s\n",
                  method == TDesignMethod::Branch ? "branch-and-bound" : "solver",
                  !r.Words.empty() ? "found"
                  : r.Complete     ? "proved impossible"
                                   : "open",
                  r.Seconds);
    }
    std::fflush(stdout);
  }

  std::printf("\ngoals (%u threads):\n", threads);
  struct TGoal {
    int n, f;
    double seconds;
  };
  for (const TGoal goal : {TGoal{3, 14, 3}, TGoal{3, 16, 60}, TGoal{4, 10, 2}}) {
    // The cap of 600 s lies far above these goals, so a row that misses its goal still shows how
    // long it really took.
    const TDesignResult r = Strongest(goal.n, goal.f, TDesignMethod::Auto, threads, 600);
    // Of these three goals only the one of 16 faces exceeds 14, so it alone gets the short
    // baseline cap unless --long is given.
    const TBaselineRun base = Baseline(goal.n, goal.f, longRun || goal.f <= 14 ? 600 : baselineCap);
    std::printf("%d dice of %d faces: %d/%d %s in %.3f s (goal %.0f s: %s); baseline %s\n", goal.n,
                goal.f, r.Best, goal.f * goal.f, r.Complete ? "proved optimal" : "not proved",
                r.Seconds, goal.seconds, r.Complete && r.Seconds < goal.seconds ? "met" : "NOT MET",
                base.Stopped
                    ? ("stopped after " + std::to_string(base.Seconds) + " s").c_str()
                    : (std::to_string(base.Seconds) + " s, " +
                       std::to_string(base.Seconds / std::max(r.Seconds, 1e-4)) + " times slower")
                          .c_str());
    std::fflush(stdout);
  }
  {
    TDesignRequest request;
    // 0.6180 of the 34 * 34 = 1156 pairs is 714.4, so 714 is the most wins the limit leaves room
    // for. The request doesn't ask for the maximum as Strongest does: one set that reaches 714
    // answers it.
    request.Target = TDesignTarget::MakeCycle(3, 34, 714);
    request.Threads = threads;
    request.TimeLimit = longRun ? 600 : 120;
    const TDesignResult r = RunDesign(request);
    std::printf("3 dice of 34 faces at 714/1156 or more: %s after %.1f s (goal: within 600 s)\n",
                r.Words.empty() ? "not found" : "found", r.Seconds);
  }
  // Proved optimal: 3x34 by the limit alone, 3x40 by the solver's refutation
  // above the annealer's set.
  for (const TGoal goal : {TGoal{3, 34, 600}, TGoal{3, 40, 1800}}) {
    // Here the goal is also the cap, so the row of 40 faces can take up to half an hour.
    const TDesignResult r = Strongest(goal.n, goal.f, TDesignMethod::Auto, threads, goal.seconds);
    std::printf("%d dice of %d faces: %d/%d %s in %.1f s (goal %.0f s: %s), %s\n", goal.n, goal.f,
                r.Best, goal.f * goal.f, r.Complete ? "proved optimal" : "not proved", r.Seconds,
                goal.seconds, r.Complete && r.Seconds < goal.seconds ? "met" : "NOT MET",
                r.Method.c_str());
    std::fflush(stdout);
  }

  // A large cell by each method alone: both must prove the same best.
  {
    const TDesignResult branch = Strongest(3, 26, TDesignMethod::Branch, threads, 300);
    const TDesignResult solver = Strongest(3, 26, TDesignMethod::Solver, 1, 300);
    // Equal bests count as agreement only when both are proved. An open result makes the check
    // fail as well, and the bench then ends with 1 before the last section.
    const bool agree = branch.Complete && solver.Complete && branch.Best == solver.Best;
    std::printf(
        "\n3 dice of 26 faces by each method alone: branch-and-bound %s in %.1f s, solver "
        "%s in %.1f s: %s\n",
        (std::to_string(branch.Best) + (branch.Complete ? " proved" : " open")).c_str(),
        branch.Seconds,
        (std::to_string(solver.Best) + (solver.Complete ? " proved" : " open")).c_str(),
        solver.Seconds, agree ? "agree" : "MISMATCH or open");
    if (!agree) return 1;
  }

  // The limit on the rest of the word, in the branch-and-bound alone.
  std::printf(
      "\nthe limit on the rest of the word (branch-and-bound alone, %u threads, 60 s "
      "cap):\n",
      threads);
  struct TCell {
    int n, f;
  };
  for (const TCell cell : {TCell{3, 24}, TCell{3, 26}, TCell{4, 14}, TCell{5, 10}, TCell{6, 9}}) {
    // Indexed by the bool of the loop below: [1] is the run with the limit, [0] the one without.
    double seconds[2] = {0, 0};
    std::string text[2];
    for (const bool limit : {true, false}) {
      TDesignRequest request;
      request.Target = TDesignTarget::MakeCycle(cell.n, cell.f, 0);
      request.Target.Maximize = true;
      request.Method = TDesignMethod::Branch;
      request.Threads = threads;
      request.TimeLimit = 60;
      request.LimitBound = limit;
      const TDesignResult r = RunDesign(request);
      seconds[limit] = r.Seconds;
      text[limit] = Cell(r);
    }
    // Above 1 the limit saves time. If a run was cut off its cell starts with ">", and the ratio
    // is then made from the capped time.
    std::printf("%d dice of %d faces: with %s s, without %s s (%.2fx)\n", cell.n, cell.f,
                text[1].c_str(), text[0].c_str(), seconds[0] / std::max(seconds[1], 1e-4));
    std::fflush(stdout);
  }
  return 0;
}
