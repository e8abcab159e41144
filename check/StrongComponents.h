// What can be said about the cycles of a beats relation too large to count
// them: whether there is one at all (some two dice reach each other along
// the links), and whether one runs through every die where that is known
// without a search: when every pair has a winner (a tournament), a cycle
// through every die exists exactly when each die reaches every other
// (Camion's theorem); otherwise it is a hard question, left open.
#pragma once

class TBeatRows;

enum class TEveryDieCycle { No, Yes, Unknown };

struct TCycleShape {
  bool Exists = false;
  TEveryDieCycle ThroughEveryDie = TEveryDieCycle::No;
};

TCycleShape CycleShape(const TBeatRows& rows);
