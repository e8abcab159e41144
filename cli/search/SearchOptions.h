// The options of kelvane-search.
#pragma once

#include <string>
#include <vector>

#include "DiceParams.h"

struct TSearchOptions {
  // The field texts as the window would hold them after the user typed them;
  // the defaults are a fresh window's.
  std::string Faces = DefaultFieldTexts().Spins[0];
  std::string MaxFace = DefaultFieldTexts().Spins[1];
  std::string MinProb = DefaultFieldTexts().Spins[2];
  std::string MaxSet = DefaultFieldTexts().Spins[3];
  std::string Start = kInitialStartDie;
  // Every set once in place of the start-die walk; CountOnly implies it and
  // prints only the number of sets of each size.
  bool EverySetOnce = false;
  bool CountOnly = false;
  // Threads of phase 2; 0: KELVANE_THREADS, else one per usable CPU.
  unsigned Threads = 0;
  bool Help = false;
  bool Version = false;
  std::vector<std::string> List;  // the words after --list
};

// Parses argv[1..argc); on a bad option returns false with a message.
bool ParseSearchOptions(int argc, char** argv, TSearchOptions& options, std::string& error);

// The text of --help, with the ranges and defaults of the fields.
std::string SearchUsage();
