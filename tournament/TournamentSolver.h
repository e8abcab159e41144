// The exact method for tournament dice: a SAT encoding of "n dice of F faces,
// die a beating die b exactly when the tournament says so", solved with
// CaDiCaL, so that a face count is either realized or proved impossible.
#pragma once

#include "DiceSet.h"
#include "TTournament.h"

#include <atomic>
#include <string>

enum class TFacesAnswer { Found, None, Unknown };

struct TFacesProof {
  TFacesAnswer Answer = TFacesAnswer::Unknown;
  TDiceSet Set;        // Found: t.Count() dice named by their indices
  std::string Method;  // how the answer was reached, for the design's record
  double Seconds = 0;
  int Faces = 0;  // the face count the answer is about
};

// A set of t.Count() dice with `faces` faces each, the values a permutation
// of 1..n*faces (any arrangement, not only the block form), die a beating
// die b (more wins than losses) exactly when t says so: Found with the set
// (verified with RealizesTournament), None when proved that none exists,
// Unknown at the time limit (seconds, 0: none), on Cancel, or where the
// clauses would be too large (Method says which). `threads` 0: one per CPU
// the process may use.
TFacesProof SolveTournamentFaces(const TTournament& t, int faces, double timeLimit,
                                 const std::atomic<bool>* cancel, unsigned threads);

// Only the sets that equal their own image under a mirror of t (an
// anti-automorphism that is its own inverse, values reversed; see
// FindMirror): a far smaller search. Found is a set as above; None proves
// only that no mirrored set exists, never that no set does; Unknown as above
// or when no mirror was found.
TFacesProof SolveMirroredTournamentFaces(const TTournament& t, int faces, double timeLimit,
                                         const std::atomic<bool>* cancel, unsigned threads);

// A cheap lower bound from counting arguments, no search: no set with fewer
// faces exists (1 for a transitive tournament, 2 or more once there is a
// cycle, more where it is cheap to prove).
int TournamentFacesLowerBound(const TTournament& t);

// The fewest faces, searched upward from max(from, the lower bound): the
// first Found, with every count below it proved None (Method says so).
// Unknown when the time limit, Cancel or the clauses' size stop it first;
// Faces is then the count being tried, and every count from `from` (or the
// lower bound) below it was proved None.
TFacesProof FewestFaces(const TTournament& t, int from, double timeLimit,
                        const std::atomic<bool>* cancel, unsigned threads);
