// The lines the design dialog shows for a tournament run: its progress a
// few times a second, and its end with the faces, the proved bound, whether
// that settles it and the time.
#pragma once

#include <QString>

#include "TournamentDesign.h"

// "P67 for 5 players" for a Paley tournament, the file's name otherwise.
QString TournamentTitle(const TTournament& tournament);

// "2.4 s: best 13 faces; fewer than 9 impossible; trying 11 faces".
QString TournamentProgressText(const TTournamentProgress& progress);

// "67 dice of 13 faces; no set has fewer than 9: not proved optimal;
// 12.3 s (annealing)"; a run stopped or timed out says so first, a run
// without a set says what it proved.
QString TournamentResultText(const TTournamentRequest& request, const TTournamentResult& result);
