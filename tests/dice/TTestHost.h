// The plain host of the tool and the benchmarks, keeping every solution line
// as the solutions box would; and the Solve button as the window has it.
#pragma once

#include <string>
#include <vector>

#include "DiceParams.h"
#include "TDiceSearch.h"
#include "TPlainHost.h"
#include "TSolutions.h"

class TTestHost : public TPlainHost {
 public:
  void SetFields(int faces, int maxFace, int minProb, int maxSet, std::string start) {
    Fields.Spins[0] = std::to_string(faces);
    Fields.Spins[1] = std::to_string(maxFace);
    Fields.Spins[2] = std::to_string(minProb);
    Fields.Spins[3] = std::to_string(maxSet);
    Fields.StartDie = std::move(start);
  }

  std::vector<std::string> Lines;  // the solutions box

  void SolutionAdded(const TSolutions& list, std::int64_t index) override {
    TPlainHost::SolutionAdded(list, index);
    Lines.push_back(list.HeaderLine(index));
    Lines.push_back(list.ChainLine(index));
  }
  void RunChanged(TRunChange change) override {
    TPlainHost::RunChanged(change);
    if (change == TRunChange::Started) Lines.clear();
  }
};

// A click on Solve: stops the run while the button reads "Stop", else starts
// one with the host's fields (which does nothing while a run returns).
inline void ClickSolve(TDiceSearch& search, TPlainHost& host) {
  if (search.CanStop())
    search.RequestStop(TStopBy::Button);
  else
    search.Start(host.Fields);
}
