// The host of a run that draws nothing: the command-line tool, the tests and
// the benchmarks. It holds the five field texts as a window would (the run
// writes the start die back into them) and calls a hook, where one is set,
// at each thing the run shows.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "DiceParams.h"
#include "TSearchHost.h"

class TPlainHost : public TSearchHost {
 public:
  // The fields, at the defaults of the field ranges until set.
  TFieldTexts Fields = DefaultFieldTexts();
  std::string Separator = ".";

  // Runs inside every yield, with the yield's number (from 1).
  std::function<void(std::int64_t)> OnYield;
  std::function<void(const TSolutions&, std::int64_t)> OnSolution;
  std::function<void(const TRunState&)> OnStatus;

  std::int64_t Yields = 0;
  std::int64_t Solutions = 0;       // solutions shown
  std::int64_t StartDieWrites = 0;  // texts written into the start-die field
  bool Busy = false;                // between the start and the end of a run

  void StatusChanged(const TRunState& run) override;
  void SolutionAdded(const TSolutions& list, std::int64_t index) override;
  void StartDieChanged(const std::string& text) override;
  void RunChanged(TRunChange change) override;
  void Yield() override;
  std::string DecimalSeparator() override { return Separator; }
};
