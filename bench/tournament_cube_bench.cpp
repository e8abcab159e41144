// Cube and conquer on one case of the exact method, for measuring whether a
// case split further settles faster than the case whole. The cubes: the
// solver's own lookahead to a depth (--depth D), or every combination of
// the cells "face C of the lowest die above face C of d" for the first N
// dice d (--middle N --cell C, --beaters 1: only the dice that beat the
// lowest one). Every cube list is checked to cover the case (no assignment
// falsifies them all); a random sample (--sample) is solved on the threads
// with a time limit each (--cube-limit). --whole S solves the case alone,
// --dimacs FILE writes it for other solvers, --mirror 1 takes the cases of
// mirrored sets (x -> -x) instead of the design's, --climb 1 adds the
// climbing order, --save / --load FILE keep cubes (one a line, ended by 0),
// and --prefix S (with --climb 1) searches the case by the dice of its
// lowest values, S seconds a node.
//   taskset -c 8-11 tournament_cube_bench P FACES [--case K] [options]
#include "TFacesClauses.h"
#include "TTournament.h"
#include "TournamentSymmetry.h"

#include <cadical.hpp>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <random>
#include <thread>
#include <vector>

namespace {

using TClock = std::chrono::steady_clock;

double Since(TClock::time_point start) {
  return std::chrono::duration<double>(TClock::now() - start).count();
}

class TDeadline : public CaDiCaL::Terminator {
 public:
  TDeadline(double limit) : Start(TClock::now()), Limit(limit) {}
  bool terminate() override { return Limit > 0 && Since(Start) >= Limit; }
  TClock::time_point Start;
  double Limit;
};

// The cases as the solver splits them (see SolveTournamentFaces).
std::vector<std::vector<int>> Cases(const TTournament& t, TFacesClauses& clauses, int faces,
                                    std::vector<std::pair<int, int>>& ends) {
  const int n = t.Count();
  long budget = std::max(1000L, 50000000L / (n * n + 1));
  const std::vector<std::uint8_t> least = LeastLowHighPairs(n, TournamentSymmetries(t, budget));
  std::vector<std::vector<int>> cases;
  for (int low = 0; low < n; ++low)
    for (int high = 0; high < n; ++high) {
      if (!least[static_cast<std::size_t>(low) * n + high]) {
        clauses.Forbid(low, high);
        continue;
      }
      const std::vector<int> both = {clauses.Lowest(low), clauses.Highest(high)};
      const std::vector<std::uint8_t> second = LeastFixingBoth(t, low, high, budget);
      if (faces < 2 || std::count(second.begin(), second.end(), 1) == n) {
        cases.push_back(both);
        ends.emplace_back(low, high);
        continue;
      }
      for (int d = 0; d < n; ++d)
        if (second[static_cast<std::size_t>(d)]) {
          std::vector<int> lits = both;
          const std::vector<int> more = clauses.SecondLowest(low, d);
          lits.insert(lits.end(), more.begin(), more.end());
          cases.push_back(std::move(lits));
          ends.emplace_back(low, high);
        }
    }
  return cases;
}

void Load(CaDiCaL::Solver& solver, const TFacesClauses& clauses, const std::vector<int>& units) {
  solver.set("quiet", 1);
  for (const int lit : clauses.Clauses()) solver.add(lit);
  for (const int lit : units) {
    solver.add(lit);
    solver.add(0);
  }
}

// The lowest values die by die: a node is the dice of the values 1..k (a
// word), its cube "the next face of the node's last die lies below the next
// face of every other die", one such step for each value. A node the solver
// cannot settle within `limit` seconds is split by the die of value k + 1:
// the last die again or, with the climbing order, a die that beats it. The
// case is refuted when every leaf is.
int PrefixSearch(const TTournament& t, const TFacesClauses& clauses, const std::vector<int>& units,
                 int low, int faces, double limit, unsigned threads) {
  const int n = t.Count();
  // Values 1 and 2 as the case fixes them: value 2 on `second` when the case
  // holds the literals of the second lowest die.
  std::vector<std::vector<int>> open;
  std::vector<int> root = {low};
  if (units.size() > 2) {
    for (int d = 0; d < n; ++d)
      if (clauses.SecondLowest(low, d).front() == units[2]) root.push_back(d);
  }
  open.push_back(root);
  std::mutex lock;
  int busy = 0, refuted = 0, found = 0, nodes = 0;
  const auto start = TClock::now();
  const auto run = [&](unsigned k) {
    CaDiCaL::Solver solver;
    solver.set("seed", static_cast<int>(k));
    Load(solver, clauses, units);
    TDeadline deadline(limit);
    solver.connect_terminator(&deadline);
    while (true) {
      std::vector<int> word;
      {
        std::unique_lock<std::mutex> guard(lock);
        while (open.empty() && busy > 0 && !found) {
          guard.unlock();
          std::this_thread::sleep_for(std::chrono::milliseconds(5));
          guard.lock();
        }
        if (open.empty() || found) return;
        word = open.back();
        open.pop_back();
        ++busy;
        ++nodes;
      }
      std::vector<int> used(static_cast<std::size_t>(n), 0);
      for (const int d : word) {
        for (int e = 0; e < n; ++e)
          if (e != d && used[static_cast<std::size_t>(e)] < faces)
            solver.assume(-clauses.Above(d, used[static_cast<std::size_t>(d)], e,
                                         used[static_cast<std::size_t>(e)]));
        ++used[static_cast<std::size_t>(d)];
      }
      deadline.Start = TClock::now();
      const int got = solver.solve();
      std::lock_guard<std::mutex> guard(lock);
      --busy;
      if (got == 20) ++refuted;
      if (got == 10) {
        ++found;
        std::printf("found below the word of %zu values\n", word.size());
      }
      if (got != 0) continue;
      const int last = word.back();
      for (int d = 0; d < n; ++d)
        if (used[static_cast<std::size_t>(d)] < faces && (d == last || t.Beats(d, last))) {
          std::vector<int> child = word;
          child.push_back(d);
          open.push_back(std::move(child));
        }
    }
  };
  std::vector<std::thread> pool;
  for (unsigned k = 1; k < threads; ++k) pool.emplace_back(run, k);
  run(0);
  for (std::thread& thread : pool) thread.join();
  std::printf("prefix search: %d nodes, %d refuted, %s in %.2f s\n", nodes, refuted,
              found ? "FOUND" : "no set", Since(start));
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: %s P FACES [options]\n", argv[0]);
    return 2;
  }
  const int p = std::atoi(argv[1]), faces = std::atoi(argv[2]);
  int which = 0, depth = 0, sample = 0, middle = 0, cell = 2;
  unsigned threads = 4, seed = 1;
  double whole = 0, cubeLimit = 60, prefixLimit = 0;
  bool beaters = false, mirror = false, climb = false;
  const char* dimacs = nullptr;
  const char* save = nullptr;
  const char* load = nullptr;
  for (int k = 3; k + 1 < argc; ++k) {
    if (!std::strcmp(argv[k], "--case"))
      which = std::atoi(argv[++k]);
    else if (!std::strcmp(argv[k], "--whole"))
      whole = std::atof(argv[++k]);
    else if (!std::strcmp(argv[k], "--depth"))
      depth = std::atoi(argv[++k]);
    else if (!std::strcmp(argv[k], "--sample"))
      sample = std::atoi(argv[++k]);
    else if (!std::strcmp(argv[k], "--cube-limit"))
      cubeLimit = std::atof(argv[++k]);
    else if (!std::strcmp(argv[k], "--threads"))
      threads = static_cast<unsigned>(std::atoi(argv[++k]));
    else if (!std::strcmp(argv[k], "--seed"))
      seed = static_cast<unsigned>(std::atoi(argv[++k]));
    else if (!std::strcmp(argv[k], "--save"))
      save = argv[++k];
    else if (!std::strcmp(argv[k], "--middle"))
      middle = std::atoi(argv[++k]);
    else if (!std::strcmp(argv[k], "--cell"))
      cell = std::atoi(argv[++k]);
    else if (!std::strcmp(argv[k], "--beaters"))
      beaters = std::atoi(argv[++k]) != 0;
    else if (!std::strcmp(argv[k], "--mirror"))
      mirror = std::atoi(argv[++k]) != 0;
    else if (!std::strcmp(argv[k], "--dimacs"))
      dimacs = argv[++k];
    else if (!std::strcmp(argv[k], "--prefix"))
      prefixLimit = std::atof(argv[++k]);
    else if (!std::strcmp(argv[k], "--climb"))
      climb = std::atoi(argv[++k]) != 0;
    else if (!std::strcmp(argv[k], "--load"))
      load = argv[++k];
  }
  std::string error;
  const TTournament t = *PaleyTournament(p, error);
  TFacesClauses clauses(t, faces);
  std::vector<std::pair<int, int>> ends;
  std::vector<std::vector<int>> cases;
  if (climb) clauses.ClimbingOrder(t);
  if (mirror) {
    // Mirrored sets under x -> -x only, one case per die of the lowest face
    // (the orbits are 0, 1 and 5); no other symmetry is broken.
    std::vector<int> image;
    for (int d = 0; d < t.Count(); ++d) image.push_back((t.Count() - d) % t.Count());
    clauses.Mirror(image);
    for (const int d : {0, 1, 5}) {
      cases.push_back({clauses.Lowest(d)});
      ends.emplace_back(d, image[static_cast<std::size_t>(d)]);
    }
  } else {
    cases = Cases(t, clauses, faces, ends);
  }
  const auto [low, high] = ends[static_cast<std::size_t>(which)];
  std::printf("P%d, %d faces: %d variables, %zu cases; case %d\n", p, faces, clauses.Variables(),
              cases.size(), which);
  const std::vector<int>& units = cases[static_cast<std::size_t>(which)];

  if (dimacs) {
    // The case as a DIMACS file, for other solvers.
    FILE* out = std::fopen(dimacs, "w");
    const std::vector<int>& lits = clauses.Clauses();
    const long count = std::count(lits.begin(), lits.end(), 0) + static_cast<long>(units.size());
    std::fprintf(out, "p cnf %d %ld\n", clauses.Variables(), count);
    for (const int lit : lits) std::fprintf(out, lit ? "%d " : "%d\n", lit);
    for (const int lit : units) std::fprintf(out, "%d 0\n", lit);
    std::fclose(out);
  }
  if (whole > 0) {
    CaDiCaL::Solver solver;
    Load(solver, clauses, units);
    TDeadline deadline(whole);
    solver.connect_terminator(&deadline);
    const int got = solver.solve();
    std::printf("whole case: %d in %.2f s\n", got, Since(deadline.Start));
  }
  // The split by the next die needs the climbing order to be complete.
  if (prefixLimit > 0 && !climb) {
    std::fprintf(stderr, "--prefix needs --climb 1\n");
    return 2;
  }
  if (prefixLimit > 0) return PrefixSearch(t, clauses, units, low, faces, prefixLimit, threads);
  if (depth <= 0 && !load && middle <= 0) return 0;

  const auto start = TClock::now();
  std::vector<std::vector<int>> cubes;
  if (load) {
    // One cube a line, its literals ended by 0.
    FILE* in = std::fopen(load, "r");
    std::vector<int> cube;
    int lit = 0;
    while (in && std::fscanf(in, "%d", &lit) == 1) {
      if (lit) {
        cube.push_back(lit);
        continue;
      }
      cubes.push_back(cube);
      cube.clear();
    }
    if (in) std::fclose(in);
    std::printf("%zu cubes read\n", cubes.size());
  } else if (middle > 0) {
    // Every combination of the cells (face `cell` of low above face `cell`
    // of d) of the first `middle` dice d beside low.
    std::vector<int> split;
    for (int d = 0; d < t.Count() && static_cast<int>(split.size()) < middle; ++d)
      if (d != low && (!beaters || t.Beats(d, low)))
        split.push_back(clauses.Above(low, cell, d, cell));
    for (int mask = 0; mask < (1 << split.size()); ++mask) {
      std::vector<int> cube;
      for (std::size_t k = 0; k < split.size(); ++k)
        cube.push_back((mask >> k) & 1 ? split[k] : -split[k]);
      cubes.push_back(std::move(cube));
    }
    std::printf("%zu cubes on the middle cells of low %d (high %d)\n", cubes.size(), low, high);
  } else {
    CaDiCaL::Solver solver;
    Load(solver, clauses, units);
    const CaDiCaL::Solver::CubesWithStatus got = solver.generate_cubes(depth, depth);
    cubes = got.cubes;
    std::printf("depth %d: %zu cubes (status %d) in %.2f s\n", depth, cubes.size(), got.status,
                Since(start));
  }
  if (save) {
    FILE* out = std::fopen(save, "w");
    for (const std::vector<int>& cube : cubes) {
      for (const int lit : cube) std::fprintf(out, "%d ", lit);
      std::fprintf(out, "0\n");
    }
    std::fclose(out);
  }
  {
    // The cubes cover the case exactly when no assignment falsifies them all.
    CaDiCaL::Solver cover;
    for (const std::vector<int>& cube : cubes) {
      for (const int lit : cube) cover.add(-lit);
      cover.add(0);
    }
    std::printf("cubes cover every assignment: %s\n", cover.solve() == 20 ? "yes" : "NO");
  }
  std::mt19937 random(seed);
  std::shuffle(cubes.begin(), cubes.end(), random);
  if (sample > 0 && static_cast<std::size_t>(sample) < cubes.size())
    cubes.resize(static_cast<std::size_t>(sample));

  std::atomic<std::size_t> next{0};
  std::mutex lock;
  int refuted = 0, found = 0, open = 0;
  double spent = 0, worst = 0;
  const auto run = [&](unsigned k) {
    CaDiCaL::Solver solver;
    solver.set("seed", static_cast<int>(k));
    Load(solver, clauses, units);
    TDeadline deadline(cubeLimit);
    solver.connect_terminator(&deadline);
    while (true) {
      const std::size_t c = next++;
      if (c >= cubes.size()) return;
      for (const int lit : cubes[c]) solver.assume(lit);
      deadline.Start = TClock::now();
      const int got = solver.solve();
      const double s = Since(deadline.Start);
      std::lock_guard<std::mutex> guard(lock);
      spent += s;
      worst = std::max(worst, s);
      (got == 20 ? refuted : got == 10 ? found : open)++;
      std::printf("cube %zu (%zu lits): %d in %.2f s\n", c, cubes[c].size(), got, s);
      std::fflush(stdout);
    }
  };
  const auto conquer = TClock::now();
  std::vector<std::thread> pool;
  for (unsigned k = 1; k < threads; ++k) pool.emplace_back(run, k);
  run(0);
  for (std::thread& thread : pool) thread.join();
  std::printf(
      "%zu cubes solved: %d refuted, %d found, %d open; %.2f s of CPU, %.2f s worst, "
      "%.2f s wall\n",
      cubes.size(), refuted, found, open, spent, worst, Since(conquer));
  return 0;
}
