// The fewest faces for the Paley tournaments against the best published
// counts: for each entry the faces the design reaches within the entry's
// time limit, when it matched the published count, and the baseline of the
// same run, a pair of orders for every pair of dice (n(n - 1) faces). Run
// it pinned to 4 cores:
//   taskset -c 0-3 build/dev/bench/tournament_bench [--only 23,31] [--time-limit S] [--threads 4]
//     [--save docs/tournaments] [--block-from N] [--ladder-from N]
// --block-from sets the dice from which odd counts are searched in block
// form (1: always, 100000: never), to compare the two forms on one tree.
// --ladder-from sets the dice from which the search starts with ladders
// (chains from random orders at spread counts), to compare with the warm
// levels from the construction on one tree.
// --save writes each set below its published count to FOLDER/paley-P-F.txt.
// Without --time-limit each entry gets its goal's limit (60 s up to P43,
// 600 s up to P103, an hour for P331 and P1163): the whole run takes hours.
#include "TournamentCover.h"
#include "TournamentDesign.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <set>
#include <string>

namespace {

using TClock = std::chrono::steady_clock;

struct TEntry {
  int P, Published;
  double Limit;
};

const TEntry kEntries[] = {{7, 3, 60},     {11, 5, 60},     {19, 5, 60},      {23, 7, 60},
                           {31, 7, 60},    {43, 9, 60},     {47, 11, 600},    {59, 13, 600},
                           {67, 13, 600},  {71, 15, 600},   {79, 15, 600},    {83, 17, 600},
                           {103, 19, 600}, {331, 53, 3600}, {1163, 185, 3600}};

double Since(TClock::time_point start) {
  return std::chrono::duration<double>(TClock::now() - start).count();
}

}  // namespace

int main(int argc, char** argv) {
  std::set<int> only;
  double limit = 0;
  unsigned threads = 4;
  std::string save;  // a folder for the sets below a published count
  int blockFrom = TTournamentRequest().BlockFromDice;
  int ladderFrom = TTournamentRequest().LadderFromDice;
  for (int k = 1; k + 1 < argc; k += 2) {
    if (std::strcmp(argv[k], "--only") == 0) {
      for (const char* s = argv[k + 1]; *s;) {
        char* end = nullptr;
        only.insert(static_cast<int>(std::strtol(s, &end, 10)));
        s = *end ? end + 1 : end;
      }
    } else if (std::strcmp(argv[k], "--time-limit") == 0) {
      limit = std::atof(argv[k + 1]);
    } else if (std::strcmp(argv[k], "--save") == 0) {
      save = argv[k + 1];
    } else if (std::strcmp(argv[k], "--block-from") == 0) {
      blockFrom = std::atoi(argv[k + 1]);
    } else if (std::strcmp(argv[k], "--ladder-from") == 0) {
      ladderFrom = std::atoi(argv[k + 1]);
    } else if (std::strcmp(argv[k], "--threads") == 0) {
      threads = static_cast<unsigned>(std::atoi(argv[k + 1]));
    }
  }
  std::printf("%6s %9s %9s %9s %10s %11s %8s %10s %s\n", "P", "published", "reached", "lower",
              "matched s", "baseline F", "cover F", "seconds", "method");
  for (const TEntry& e : kEntries) {
    if (!only.empty() && !only.count(e.P)) continue;
    std::string error;
    const auto t = PaleyTournament(e.P, error);
    const auto baseStart = TClock::now();
    // Past P103 the baseline's orders would take gigabytes (P1163: 6 GB):
    // its count, n(n - 1), is given without building it.
    const int baseline = e.P <= 103 ? static_cast<int>(PairsOfOrders(*t).size()) : e.P * (e.P - 1);
    const double baseSeconds = Since(baseStart);
    const int cover = static_cast<int>(TransitiveCoverOrders(*t, 1).size());
    TTournamentRequest request;
    request.Tournament = *t;
    request.Threads = threads;
    request.TimeLimit = limit > 0 ? limit : e.Limit;
    request.BlockFromDice = blockFrom;
    request.LadderFromDice = ladderFrom;
    const auto start = TClock::now();
    double matched = -1;
    int shown = 0;
    request.Progress = [&](const TTournamentProgress& p) {
      if (p.BestFaces > 0 && p.BestFaces <= e.Published && matched < 0) matched = Since(start);
      // Each new best as it comes, so that a long run shows its way down.
      if (p.BestFaces > 0 && p.BestFaces != shown) {
        shown = p.BestFaces;
        std::printf("  P%d: %d faces at %.1f s, trying %d\n", e.P, p.BestFaces, p.Seconds,
                    p.Trying);
        std::fflush(stdout);
      }
    };
    const TTournamentResult r = DesignTournament(request);
    if (r.Faces <= e.Published && matched < 0) matched = r.Seconds;
    std::string why;
    const bool ok = RealizesTournament(r.Set, *t, why);
    char cell[32] = "-";
    if (matched >= 0) std::snprintf(cell, sizeof cell, "%.2f", matched);
    std::printf("%6d %9d %9d %9d %10s %11d %8d %10.2f %s%s%s (baseline %.3f s)\n", e.P, e.Published,
                r.Faces, r.LowerBound, cell, baseline, cover, r.Seconds, r.Method.c_str(),
                ok ? "" : " NOT REALIZED: ", ok ? "" : why.c_str(), baseSeconds);
    if (ok && r.Faces < e.Published && !save.empty()) {
      const std::string path =
          save + "/paley-" + std::to_string(e.P) + "-" + std::to_string(r.Faces) + ".txt";
      if (std::FILE* f = std::fopen(path.c_str(), "w")) {
        std::fputs(DiceSetLines(r.Set).c_str(), f);
        std::fclose(f);
      }
    }
    std::fflush(stdout);
  }
}
