// The search host of the command-line tool: the fields are strings, the
// status box is a list of lines, solutions stream to standard output.
#pragma once

#include <chrono>
#include <csignal>
#include <cstdio>
#include <string>
#include <vector>

#include "TSearchHost.h"

class TDiceSearch;

class TConsoleHost : public TSearchHost {
 public:
  explicit TConsoleHost(std::FILE* out, std::FILE* err);

  // The search whose Stop button Ctrl-C stands for.
  void SetSearch(TDiceSearch* search) { Search = search; }
  // Set from the signal handler; acted on at the next yield.
  static volatile std::sig_atomic_t InterruptPending;
  bool Interrupted() const { return WasInterrupted; }

  std::string Spins[4];
  std::string Edit;
  std::vector<std::string> Status;

  std::string SpinEditText(int index) override { return Spins[index - 1]; }
  std::string Edit1Text() override { return Edit; }
  void SetEdit1Text(const std::string& text) override;
  void StatusClear() override { Status.clear(); }
  void StatusAppend(const std::string& line) override { Status.push_back(line); }
  void StatusReplace(int index, const std::string& line) override;
  std::string StatusLine(int index) override;
  int StatusCount() override { return static_cast<int>(Status.size()); }
  void StatusRepaint() override;
  void SolutionsClear() override {}
  void SolutionAdded(const TSolutions& list, std::int64_t index) override;
  std::string SolveCaption() override { return Caption; }
  void SetSolveCaption(const std::string& caption) override { Caption = caption; }
  void SetBusyCursor(bool) override {}
  void Yield() override;
  int Tag() override { return TagValue; }
  void SetTag(int tag) override { TagValue = tag; }
  void ShowMessage(const std::string& text) override;
  std::string DecimalSeparator() override { return Separator; }

  std::string Separator = ".";

  // Clears the progress line before the final lines are written.
  void EndProgress();
  // Writes out the solution lines still held back.
  void FlushSolutions();

 private:
  void DrawProgress();

  std::FILE* Out;
  std::FILE* Err;
  TDiceSearch* Search = nullptr;
  bool Progress;  // standard error is a terminal
  bool ProgressShown = false;
  bool WasInterrupted = false;
  std::string Caption = "Solve";
  int TagValue = 0;
  long long StartsBegun = 0;
  std::chrono::steady_clock::time_point LastDraw{};
  // Solution lines are gathered and written in large blocks; to a terminal
  // at once, elsewhere also when they have waited a tenth of a second.
  std::string Pending;
  bool OutIsTerminal;
  long long YieldsSinceCheck = 0;
  std::chrono::steady_clock::time_point PendingSince{};
};
