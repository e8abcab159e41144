// The options of kelvane-search.
#pragma once

#include <string>
#include <vector>

struct TSearchOptions {
  // The field texts as the window would hold them after the user typed them.
  std::string Faces = "6";
  std::string MaxFace = "7";
  std::string MinProb = "66";
  std::string MaxSet = "5";
  std::string Start = "1,1,5,5,5,5";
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

extern const char* const kSearchUsage;
