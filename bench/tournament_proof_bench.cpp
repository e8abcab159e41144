// The exact method for tournament dice: the proofs that the Paley
// tournaments need their face counts, and the fewest faces of tournaments
// of 12 dice. Run on 4 CPUs: taskset -c 4-7 tournament_proof_bench
//   [--threads N] [--limit S] [--only NAME]   (NAME: a case's first word)
#include "TTournament.h"
#include "TournamentDesign.h"
#include "TournamentSolver.h"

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

// A random tournament on n dice (each pair's direction by a coin), seeded.
TTournament RandomTournament(int n, unsigned seed) {
  std::mt19937 random(seed);
  TTournament t(n);
  for (int a = 0; a < n; ++a)
    for (int b = a + 1; b < n; ++b)
      if (random() & 1)
        t.SetBeats(a, b);
      else
        t.SetBeats(b, a);
  t.Name = "random:" + std::to_string(n) + "/" + std::to_string(seed);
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

  // The fewest faces, with proof, of random tournaments on 12 dice.
  if (only.empty() || only == "random") {
    double worst = 0;
    for (unsigned seed = 1; seed <= 8; ++seed) {
      const TTournament t = RandomTournament(12, seed);
      const TFacesProof proof = FewestFaces(t, 1, 60, nullptr, threads);
      const bool met = proof.Answer == TFacesAnswer::Found && proof.Seconds <= 60;
      allMet = allMet && met;
      worst = std::max(worst, proof.Seconds);
      std::printf("%-14s fewest %2d faces: %-7s %9.2f s  %s\n", t.Name.c_str(), proof.Faces,
                  AnswerName(proof.Answer), proof.Seconds, proof.Method.c_str());
      std::fflush(stdout);
    }
    std::printf("12 dice, fewest faces with proof: slowest %.2f s (goal 60 s)\n", worst);
  }
  std::printf("%s\n", allMet ? "every goal met" : "a goal NOT met");
  return allMet ? 0 : 1;
}
