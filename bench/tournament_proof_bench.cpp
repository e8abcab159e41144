// The exact method for tournament dice: the proofs that the Paley
// tournaments need their face counts, and the fewest faces, with proof, of
// tournaments of 11 and 12 dice. Run on 4 CPUs:
//   taskset -c 4-7 tournament_proof_bench [--threads N] [--limit S] [--only NAME]
// NAME: P7, P11, P19, P23, twelve, mirrored or P23-parts. --limit (default 600 s)
// holds each Paley count; P23 with 5 faces ends there unsettled, and the run
// says so. "mirrored" times the search restricted to mirrored sets (a find
// there is a set; a none rules out mirrored sets only), not counted in the
// goals. "P23-parts": P23's dice less some (a set for P23 gives one for
// every part), 5 faces: where the search for a proof must look.
#include "TTournament.h"
#include "TournamentDesign.h"
#include "TournamentSolver.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <vector>

namespace {

const char* AnswerName(TFacesAnswer a) {
  return a == TFacesAnswer::Found ? "found" : a == TFacesAnswer::None ? "none" : "unknown";
}

// A random tournament on n dice (each pair's direction by a coin), seeded;
// `nearRegular`: drawn again until every score is (n - 1) / 2 or n / 2,
// which are the hardest for the solver (no die is nearly transitive).
TTournament RandomTournament(int n, unsigned seed, bool nearRegular) {
  std::mt19937 random(seed);
  while (true) {
    TTournament t(n);
    for (int a = 0; a < n; ++a)
      for (int b = a + 1; b < n; ++b)
        if (random() & 1)
          t.SetBeats(a, b);
        else
          t.SetBeats(b, a);
    bool regular = true;
    for (int a = 0; a < n; ++a) {
      const int s = static_cast<int>(t.Beaten(a).size());
      regular = regular && (s == (n - 1) / 2 || s == n / 2);
    }
    if (!nearRegular || regular) {
      t.Name = std::string(nearRegular ? "regular:" : "random:") + std::to_string(n) + "/" +
               std::to_string(seed);
      return t;
    }
  }
}

// P11 and a twelfth die that beats dice 0 to `beats` - 1 and loses to the rest.
TTournament PaleyElevenAndOne(int beats) {
  std::string error;
  const TTournament p11 = *PaleyTournament(11, error);
  TTournament t(12);
  for (int a = 0; a < 11; ++a)
    for (const int b : p11.Beaten(a)) t.SetBeats(a, b);
  for (int a = 0; a < 11; ++a)
    if (a < beats)
      t.SetBeats(11, a);
    else
      t.SetBeats(a, 11);
  t.Name = "P11+1/" + std::to_string(beats);
  return t;
}

// The tournament that t induces on `keep` of its dice, in random order by
// `seed`: the first `count` of them, renumbered in index order.
TTournament Part(const TTournament& t, int count, unsigned seed) {
  std::vector<int> keep(static_cast<std::size_t>(t.Count()));
  for (int d = 0; d < t.Count(); ++d) keep[static_cast<std::size_t>(d)] = d;
  std::mt19937 random(seed);
  std::shuffle(keep.begin(), keep.end(), random);
  keep.resize(static_cast<std::size_t>(count));
  std::sort(keep.begin(), keep.end());
  TTournament part(count);
  for (int a = 0; a < count; ++a)
    for (int b = 0; b < count; ++b)
      if (a != b && t.Beats(keep[static_cast<std::size_t>(a)], keep[static_cast<std::size_t>(b)]))
        part.SetBeats(a, b);
  part.Name = t.Name + " part " + std::to_string(count) + "/" + std::to_string(seed);
  return part;
}

// Dice 0..10, a beating a + 1 .. a + 5 mod 11: each die's losers beat each other in order.
TTournament Rotational11() {
  TTournament t(11);
  for (int a = 0; a < 11; ++a)
    for (int k = 1; k <= 5; ++k) t.SetBeats(a, (a + k) % 11);
  t.Name = "rotational:11";
  return t;
}

}  // namespace

int main(int argc, char** argv) {
  unsigned threads = 4;
  double limit = 600;
  std::string only;
  for (int k = 1; k < argc; ++k) {
    if (!std::strcmp(argv[k], "--threads") && k + 1 < argc) threads = std::atoi(argv[++k]);
    if (!std::strcmp(argv[k], "--limit") && k + 1 < argc) limit = std::atof(argv[++k]);
    if (!std::strcmp(argv[k], "--only") && k + 1 < argc) only = argv[++k];
  }
  std::printf("threads %u, limit %.0f s a case\n", threads, limit);

  // Each Paley case: the face counts proved impossible and the one found.
  struct TPaley {
    int P;
    std::vector<int> None;
    int Found;  // 0: none asked
  };
  const std::vector<TPaley> paley = {
      {7, {2}, 3}, {11, {3, 4}, 5}, {19, {3, 4}, 5}, {23, {3, 4, 5}, 0}};
  bool allMet = true;
  for (const TPaley& c : paley) {
    const std::string name = "P" + std::to_string(c.P);
    if (!only.empty() && only != name) continue;
    std::string error;
    const TTournament t = *PaleyTournament(c.P, error);
    std::vector<std::pair<int, bool>> asks;
    for (const int f : c.None) asks.emplace_back(f, false);
    if (c.Found) asks.emplace_back(c.Found, true);
    for (const auto& [faces, found] : asks) {
      const TFacesProof proof = SolveTournamentFaces(t, faces, limit, nullptr, threads);
      const bool met = proof.Answer == (found ? TFacesAnswer::Found : TFacesAnswer::None);
      allMet = allMet && met;
      std::printf("%-5s %2d faces: %-7s (wanted %-5s) %9.2f s  %s\n", name.c_str(), faces,
                  AnswerName(proof.Answer), found ? "found" : "none", proof.Seconds,
                  proof.Method.c_str());
      std::fflush(stdout);
    }
  }

  // Mirrored sets only: P19 has one of 5 faces; on P23 the search is small
  // enough to settle 6 faces.
  if (only == "mirrored") {
    for (const auto& [p, faces] : std::vector<std::pair<int, int>>{{19, 5}, {23, 6}, {23, 5}}) {
      std::string error;
      const TTournament t = *PaleyTournament(p, error);
      const TFacesProof proof = SolveMirroredTournamentFaces(t, faces, limit, nullptr, threads);
      std::printf("P%-4d %2d faces, mirrored only: %-7s %9.2f s  %s\n", p, faces,
                  AnswerName(proof.Answer), proof.Seconds, proof.Method.c_str());
      std::fflush(stdout);
    }
  }

  if (only == "P23-parts") {
    std::string error;
    const TTournament p23 = *PaleyTournament(23, error);
    // All parts of 22 dice are alike (the group moves any die to any other).
    for (const auto& [count, seed] :
         std::vector<std::pair<int, unsigned>>{{20, 1}, {21, 1}, {21, 2}, {22, 1}}) {
      const TTournament part = Part(p23, count, seed);
      const TFacesProof proof = SolveTournamentFaces(part, 5, limit, nullptr, threads);
      std::string why;
      const bool real =
          proof.Answer != TFacesAnswer::Found || RealizesTournament(proof.Set, part, why);
      std::printf("%-18s  5 faces: %-7s %9.2f s  %s%s\n", part.Name.c_str(),
                  AnswerName(proof.Answer), proof.Seconds, proof.Method.c_str(),
                  real ? "" : " (FAILS its check)");
      std::fflush(stdout);
    }
  }

  // The fewest faces, with proof, of tournaments of 11 and 12 dice.
  if (only.empty() || only == "twelve") {
    std::vector<TTournament> cases;
    for (unsigned seed = 1; seed <= 4; ++seed) cases.push_back(RandomTournament(12, seed, false));
    for (unsigned seed = 1; seed <= 6; ++seed) cases.push_back(RandomTournament(12, seed, true));
    for (const int beats : {0, 5, 6, 11}) cases.push_back(PaleyElevenAndOne(beats));
    cases.push_back(Rotational11());
    double worst = 0;
    for (const TTournament& t : cases) {
      const TFacesProof proof = FewestFaces(t, 1, 60, nullptr, threads);
      const bool met = proof.Answer == TFacesAnswer::Found && proof.Seconds <= 60;
      allMet = allMet && met;
      worst = std::max(worst, proof.Seconds);
      std::printf("%-14s fewest %2d faces: %-7s %9.2f s  %s\n", t.Name.c_str(), proof.Faces,
                  AnswerName(proof.Answer), proof.Seconds, proof.Method.c_str());
      std::fflush(stdout);
    }
    std::printf("up to 12 dice, fewest faces with proof: slowest %.2f s (goal 60 s)\n", worst);
  }
  std::printf("%s\n", allMet ? "every goal met" : "a goal NOT met");
  return allMet ? 0 : 1;
}
