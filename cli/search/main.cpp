// kelvane-search: one search run of the dice search with the options as its
// field texts, as the main window runs it when Solve is pressed.
#include <clocale>
#include <csignal>
#include <cstdio>
#include <iostream>
#include <string>

#include "ListSelections.h"
#include "SearchOptions.h"
#include "TConsoleProgress.h"
#include "TDiceSearch.h"
#include "TPlainHost.h"
#include "TSolutionWriter.h"

#ifndef KELVANE_VERSION
#define KELVANE_VERSION "0"
#endif

namespace {

// Set by the signal handler; acted on at the run's next yield.
volatile std::sig_atomic_t InterruptPending = 0;

void OnInterrupt(int) {
  InterruptPending = 1;
}

std::string LocaleDecimalSeparator() {
  std::string sep = ".";
  if (std::setlocale(LC_NUMERIC, "") != nullptr) {
    const char* point = std::localeconv()->decimal_point;
    if (point != nullptr && *point != '\0') sep = point;
  }
  std::setlocale(LC_NUMERIC, "C");
  return sep;
}

}  // namespace

int main(int argc, char** argv) {
  // First of all, so that an early Ctrl-C is kept for the run's first yield.
  struct sigaction action = {};
  action.sa_handler = OnInterrupt;
  sigemptyset(&action.sa_mask);
  sigaction(SIGINT, &action, nullptr);

  TSearchOptions options;
  std::string error;
  if (!ParseSearchOptions(argc, argv, options, error)) {
    std::fprintf(stderr, "kelvane-search: %s\nTry 'kelvane-search --help'.\n", error.c_str());
    return 2;
  }
  if (options.Help) {
    std::fputs(SearchUsage().c_str(), stdout);
    return 0;
  }
  if (options.Version) {
    std::printf("kelvane-search %s\n", KELVANE_VERSION);
    return 0;
  }
  if (!options.List.empty()) return RunListSelections(options.List, std::cout, std::cerr);

  TPlainHost host;
  host.Separator = LocaleDecimalSeparator();
  TDiceSearch search(host);
  TConsoleProgress progress(stderr);
  bool interrupted = false;
  TSolutionWriter writer(stdout);
  host.OnSolution = [&](const TSolutions& list, std::int64_t index) { writer.Add(list, index); };
  host.OnStatus = [&](const TRunState& run) { progress.Draw(run); };
  host.OnYield = [&](std::int64_t) {
    if (InterruptPending) {
      InterruptPending = 0;
      // Ctrl-C is the Stop button: the stop runs inside this yield.
      if (search.CanStop()) {
        interrupted = true;
        search.RequestStop(TStopBy::Button);
      }
    }
    writer.Tick();
    progress.Tick(search.Status());
  };

  // The fields as the user set them before pressing Solve.
  host.Fields.Spins[0] = options.Faces;
  host.Fields.Spins[1] = options.MaxFace;
  host.Fields.Spins[2] = options.MinProb;
  host.Fields.Spins[3] = options.MaxSet;
  host.Fields.StartDie = options.Start;
  search.EverySetOnce = options.EverySetOnce;
  search.CountOnly = options.CountOnly;

  search.Start(host.Fields);
  writer.Flush();

  // The counts so far also after Ctrl-C; the status lines then say so.
  if (options.CountOnly)
    for (std::size_t k = 1; k < search.SetCounts().size(); ++k)
      std::printf("%zu %s: %lld\n", k, k == 1 ? "die" : "dice",
                  static_cast<long long>(search.SetCounts()[k]));
  std::fflush(stdout);
  progress.End();
  for (const std::string& line : search.StatusLines()) std::fprintf(stderr, "%s\n", line.c_str());
  // Every set once always starts from the first die.
  if (!options.EverySetOnce)
    std::fprintf(stderr, "Begin search from: %s\n", host.Fields.StartDie.c_str());
  return interrupted ? 130 : 0;
}
