// kelvane-search: one search run of the dice search, as the main window runs
// it after its fields were set and Solve was pressed.
#include <clocale>
#include <csignal>
#include <cstdio>
#include <iostream>
#include <string>

#include "ListSelections.h"
#include "SearchOptions.h"
#include "SystemCpus.h"
#include "TConsoleHost.h"
#include "TDiceSearch.h"

#ifndef KELVANE_VERSION
#define KELVANE_VERSION "0"
#endif

namespace {

void OnInterrupt(int) {
  TConsoleHost::InterruptPending = 1;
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
    std::fputs(kSearchUsage, stdout);
    return 0;
  }
  if (options.Version) {
    std::printf("kelvane-search %s\n", KELVANE_VERSION);
    return 0;
  }
  if (!options.List.empty()) return RunListCommand(options.List);

  TConsoleHost host(stdout, stderr);
  host.Separator = LocaleDecimalSeparator();
  TDiceSearch search(host);
  host.SetSearch(&search);

  // A freshly started window, activated with its initial fields ...
  host.Spins[0] = std::to_string(kFaceCountField.Initial);
  host.Spins[1] = std::to_string(kMaxFaceField.Initial);
  host.Spins[2] = std::to_string(kMinProbField.Initial);
  host.Spins[3] = std::to_string(kMaxSetSizeField.Initial);
  host.Edit = kInitialStartDie;
  search.FormActivate();
  // ... whose fields the user then set before pressing Solve.
  host.Spins[0] = options.Faces;
  host.Spins[1] = options.MaxFace;
  host.Spins[2] = options.MinProb;
  host.Spins[3] = options.MaxSet;
  host.Edit = options.Start;
  search.EverySetOnce = options.EverySetOnce;
  search.CountOnly = options.CountOnly;
  search.Threads = options.Threads != 0 ? options.Threads : ThreadCountFromEnvironment();

  search.SolvebtnClick();

  // The counts so far also after Ctrl-C; the status lines then say so.
  if (options.CountOnly)
    for (std::size_t k = 1; k < search.SetCounts.size(); ++k)
      std::printf("%zu %s: %lld\n", k, k == 1 ? "die" : "dice",
                  static_cast<long long>(search.SetCounts[k]));
  std::fflush(stdout);
  host.EndProgress();
  for (const std::string& line : host.Status) std::fprintf(stderr, "%s\n", line.c_str());
  // Every set once always starts from the first die.
  if (!options.EverySetOnce) std::fprintf(stderr, "Begin search from: %s\n", host.Edit.c_str());
  return host.Interrupted() ? 130 : 0;
}
