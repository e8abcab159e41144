/*
 * Draws the progress line of a run and limits how often it is repainted. Draw notes the time that
 * Tick compares against, so a redraw for a status change also puts off the next timed one. Without
 * a terminal nothing is written.
 */
#include "TConsoleProgress.h"

#include <unistd.h>

#include <string>

#include "TRunState.h"

TConsoleProgress::TConsoleProgress(std::FILE* err) : Err(err), Enabled(isatty(fileno(err)) != 0) {}

void TConsoleProgress::Draw(const TRunState& run) {
  if (!Enabled) return;
  LastDraw = std::chrono::steady_clock::now();
  std::string line = run.Lines().empty() ? std::string() : run.Lines().back();
  // The start die being walked is not done yet.
  if (run.StartsBegun() > 0)
    line += " (" + std::to_string(run.StartsBegun() - 1) + " start dice done)";
  std::fprintf(Err, "\r\033[K%s", line.c_str());
  std::fflush(Err);
  Shown = true;
}

void TConsoleProgress::Tick(const TRunState& run) {
  if (Enabled && std::chrono::steady_clock::now() - LastDraw > std::chrono::milliseconds(100))
    Draw(run);
}

void TConsoleProgress::End() {
  if (Shown) std::fprintf(Err, "\r\033[K");
  Shown = false;
}
