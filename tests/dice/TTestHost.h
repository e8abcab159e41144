// A search host for tests: fields and boxes as plain values, every solution
// line kept, and a hook that runs inside chosen yields.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "DiceParams.h"
#include "TSearchHost.h"
#include "TSolutions.h"

class TTestHost : public TSearchHost {
 public:
  TTestHost() {
    Spins[0] = "6";
    Spins[1] = "7";
    Spins[2] = "66";
    Spins[3] = "5";
    Edit = kInitialStartDie;
  }
  void SetFields(int faces, int maxFace, int minProb, int maxSet, std::string start) {
    Spins[0] = std::to_string(faces);
    Spins[1] = std::to_string(maxFace);
    Spins[2] = std::to_string(minProb);
    Spins[3] = std::to_string(maxSet);
    Edit = std::move(start);
  }

  std::string Spins[4];
  std::string Edit;
  std::vector<std::string> Status;
  std::vector<std::string> Lines;  // the solutions box
  std::vector<std::string> Messages;
  std::string Caption = "Solve";
  int TagValue = 0;
  bool Busy = false;
  long long Yields = 0;
  long long EditWrites = 0;
  std::string Separator = ".";
  // Runs inside every yield with the yield's number (from 1).
  std::function<void(long long)> OnYield;

  std::string SpinEditText(int index) override { return Spins[index - 1]; }
  std::string Edit1Text() override { return Edit; }
  void SetEdit1Text(const std::string& text) override {
    Edit = text;
    ++EditWrites;
  }
  void StatusClear() override { Status.clear(); }
  void StatusAppend(const std::string& line) override { Status.push_back(line); }
  void StatusReplace(int index, const std::string& line) override { Status.at(index) = line; }
  std::string StatusLine(int index) override { return Status.at(index); }
  int StatusCount() override { return static_cast<int>(Status.size()); }
  void StatusRepaint() override {}
  void SolutionsClear() override { Lines.clear(); }
  void SolutionAdded(const TSolutions& list, std::int64_t index) override {
    Lines.push_back(list.HeaderLine(index));
    Lines.push_back(list.ChainLine(index));
  }
  std::string SolveCaption() override { return Caption; }
  void SetSolveCaption(const std::string& caption) override { Caption = caption; }
  void SetBusyCursor(bool busy) override { Busy = busy; }
  void Yield() override {
    ++Yields;
    if (OnYield) OnYield(Yields);
  }
  int Tag() override { return TagValue; }
  void SetTag(int tag) override { TagValue = tag; }
  void ShowMessage(const std::string& text) override { Messages.push_back(text); }
  std::string DecimalSeparator() override { return Separator; }
};
