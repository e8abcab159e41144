// The progress line of kelvane-search: the run's last status line and the
// start dice done, redrawn in place on standard error when that is a
// terminal, at every change of the status lines and at most every 100 ms
// between them.
#pragma once

#include <chrono>
#include <cstdio>

class TRunState;

class TConsoleProgress {
 public:
  explicit TConsoleProgress(std::FILE* err);

  // The status lines changed.
  void Draw(const TRunState& run);
  // A yield: draws again when the last drawing is old enough.
  void Tick(const TRunState& run);
  // Clears the progress line before the final lines are written.
  void End();

 private:
  std::FILE* Err;
  bool Enabled;  // standard error is a terminal
  bool Shown = false;
  std::chrono::steady_clock::time_point LastDraw{};
};
