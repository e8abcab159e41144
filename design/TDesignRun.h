// One design run: the target, the method, the threads, the time limit and
// the stop; the result with what it proves.
#pragma once

#include "DesignTarget.h"
#include "DesignWord.h"
#include "SystemMemory.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

enum class TDesignMethod { Auto, Branch, Solver };

// What a running design knows, a few times a second.
struct TDesignProgress {
  int Best = -1;   // maximising: the best weakest link found, -1 none
  int Bound = -1;  // maximising: no set reaches Bound + 1
  std::uint64_t Found = 0;
  std::uint64_t Nodes = 0;
  double Seconds = 0;
};

struct TDesignRequest {
  TDesignTarget Target;
  bool All = false;
  std::uint64_t Limit = 0;  // with All: at most this many sets, 0 every one
  unsigned Threads = 0;     // 0: one per CPU the process may use (DesignThreads)
  double TimeLimit = 0;     // seconds, 0: none
  TDesignMethod Method = TDesignMethod::Auto;
  const std::atomic<bool>* Cancel = nullptr;  // set from outside: stop with what is known
  std::function<void(const TDesignProgress&)> Progress;
  // Maximising beside another method: the best weakest link of a set found so
  // far, raised by the branch-and-bound as it finds them; the solver asks
  // for more than it at once rather than climbing there itself.
  std::atomic<int>* KnownBest = nullptr;
  // Parts of the search that benchmarks switch off to measure them
  // (LimitBound: the limit on the rest of the word in the branch-and-bound).
  bool SumBound = true, Memo = true, Symmetry = true, Anneal = true, LimitBound = true;
  // Targets where ties matter: words without ties look at their least wins first.
  bool LeastFirst = true;
  std::uint64_t MaxStored = 1000000;  // sets held for --all before the run refuses
  // With All: each set, in word order, on the calling thread as soon as the
  // sets before it are known; `best` is the proved best weakest link when
  // maximising (else -1). False stops the run. Without it the sets gather
  // in the result's Words (up to MaxStored and the memory).
  std::function<bool(const TWord& word, int best)> OnSet;
  // Bytes the run may take; 0: what the process may (MemoryLimitFor).
  std::uint64_t MemoryLimit = 0;
};

// NoMemory: refused before the start, or memory ran out during the run.
enum class TDesignEnd { Done, Stopped, TimedOut, TooMany, NoMemory };

struct TDesignResult {
  TDesignEnd End = TDesignEnd::Done;
  // The set found, or with All every set (in word order), each once.
  std::vector<TWord> Words;
  // Maximising: the best weakest link found (-1 none) and the proven bound,
  // no set reaches Bound + 1. Proven optimal when Best == Bound.
  int Best = -1;
  int Bound = -1;
  // The search ran through: no set was missed (for All: up to Limit).
  bool Complete = false;
  bool LimitReached = false;  // All with Limit: stopped after Limit sets
  std::uint64_t Listed = 0;   // All: the sets listed (handed to OnSet or in Words)
  // NoMemory: what the run needed and the limit that refused it.
  std::uint64_t MemoryNeeded = 0;
  TMemoryLimit Memory;
  double Seconds = 0;
  std::uint64_t Nodes = 0;
  std::string Method;
  unsigned Threads = 0;  // the threads the run used, its annealer's and solver's included
};

TDesignResult RunDesign(const TDesignRequest& request);

// The threads a request runs on: its own count, or one per CPU the process
// may use (its affinity mask and its control group's CPU quota).
unsigned DesignThreads(const TDesignRequest& request);

// The largest weakest link the bounds allow before any search: the ceiling
// of the whole cycle problem (the sum bound's and the limit's, CycleLimit.h).
int CycleCeiling(int dice, int faces, int maxValues);
