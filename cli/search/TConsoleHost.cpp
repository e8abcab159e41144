/*
 * Connects a running search to the two console streams. Status lines are kept in Status, and the
 * text of solutions gathers in Pending until a flush. Yield, which the search calls while it runs,
 * does the waiting work: a noted interrupt becomes a press of the Stop button, old solution text
 * is written and the progress line is redrawn. An interrupt reaches the search only after
 * SetSearch.
 */
#include "TConsoleHost.h"

#include <unistd.h>

#include "TDiceSearch.h"
#include "TSolutions.h"

volatile std::sig_atomic_t TConsoleHost::InterruptPending = 0;

namespace {
constexpr std::size_t kBlock = std::size_t{1} << 20;
}  // namespace

TConsoleHost::TConsoleHost(std::FILE* out, std::FILE* err)
    : Out(out),
      Err(err),
      Progress(isatty(fileno(err)) != 0),
      OutIsTerminal(isatty(fileno(out)) != 0) {
  // A flush follows as soon as the size reaches kBlock, so the extra 4096 bytes are room for the
  // solution that crosses that mark.
  Pending.reserve(kBlock + 4096);
}

void TConsoleHost::SetEdit1Text(const std::string& text) {
  Edit = text;
}

void TConsoleHost::StatusReplace(int index, const std::string& line) {
  if (index >= 0 && index < StatusCount()) Status[index] = line;
  // Each start die of the walk is announced by its "Checking from" line.
  if (line.rfind("Checking from ", 0) == 0) ++StartsBegun;
}

std::string TConsoleHost::StatusLine(int index) {
  return (index >= 0 && index < StatusCount()) ? Status[index] : std::string();
}

void TConsoleHost::StatusRepaint() {
  DrawProgress();
}

void TConsoleHost::SolutionAdded(const TSolutions& list, std::int64_t index) {
  if (Pending.empty()) PendingSince = std::chrono::steady_clock::now();
  list.AppendLines(index, Pending);
  if (OutIsTerminal || Pending.size() >= kBlock) FlushSolutions();
}

void TConsoleHost::FlushSolutions() {
  if (Pending.empty()) return;
  std::fwrite(Pending.data(), 1, Pending.size(), Out);
  std::fflush(Out);
  Pending.clear();
}

void TConsoleHost::Yield() {
  if (InterruptPending) {
    // Cleared before the click, so that a yield made while the search stops does not act on the
    // same signal again.
    InterruptPending = 0;
    // Ctrl-C is the Stop button: the stop branch runs inside this yield.
    if (Search && Caption == "Stop") {
      WasInterrupted = true;
      Search->SolvebtnClick();
    }
  }
  // The clock is read only now and then: yields come by the million.
  if (!Pending.empty() && ++YieldsSinceCheck >= 4096) {
    YieldsSinceCheck = 0;
    if (std::chrono::steady_clock::now() - PendingSince > std::chrono::milliseconds(100))
      FlushSolutions();
  }
  if (Progress) {
    const auto now = std::chrono::steady_clock::now();
    if (now - LastDraw > std::chrono::milliseconds(100)) DrawProgress();
  }
}

void TConsoleHost::ShowMessage(const std::string& text) {
  std::fprintf(Err, "%s\n", text.c_str());
}

void TConsoleHost::DrawProgress() {
  if (!Progress) return;
  FlushSolutions();  // the lines found so far before the progress line
  LastDraw = std::chrono::steady_clock::now();
  std::string line = Status.empty() ? std::string() : Status.back();
  if (StartsBegun > 0) line += " (" + std::to_string(StartsBegun - 1) + " start dice done)";
  // Goes back to the first column and erases to the end of the line, so a shorter text leaves
  // nothing of a longer one.
  std::fprintf(Err, "\r\033[K%s", line.c_str());
  std::fflush(Err);
  ProgressShown = true;
}

void TConsoleHost::EndProgress() {
  if (ProgressShown) std::fprintf(Err, "\r\033[K");
  ProgressShown = false;
}
