// kelvane-search: one search run of the dice search with the options as its
// field texts, as the main window runs it when Solve is pressed.
#include <clocale>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>
#include <string_view>

#include <unistd.h>

#include "ListSelections.h"
#include "SearchOptions.h"
#include "SetRecords.h"
#include "StopSignals.h"
#include "SystemCpus.h"
#include "TConsoleProgress.h"
#include "TDiceSearch.h"
#include "TOutput.h"
#include "TPlainHost.h"
#include "TSolutionWriter.h"

#ifndef KELVANE_VERSION
#define KELVANE_VERSION "0"
#endif

namespace {

// 0 a finished run, 1 a failed write or a run memory did not allow, 130 and
// 143 a run stopped by SIGINT and SIGTERM, 141 standard output closed.
int ExitStatus(const TDiceSearch& search, const TOutput& out) {
  if (out.Failed()) {
    std::fprintf(stderr, "kelvane-search: cannot write standard output: %s\n",
                 out.ErrorText().c_str());
    return out.ExitCode();
  }
  switch (search.LastEnd()) {
    case TRunEnd::Finished:
      return 0;
    case TRunEnd::Stopped:
      return StopSignal() != 0 ? StopExitCode() : 130;
    case TRunEnd::NoMemory:
    case TRunEnd::OutOfMemory:
    case TRunEnd::ListFull:
      break;
  }
  return 1;
}

// Help and version: written out and checked as every output is.
int Finish(TOutput& out) {
  if (out.Flush()) return 0;
  if (!out.BrokenPipe())
    std::fprintf(stderr, "kelvane-search: cannot write standard output: %s\n",
                 out.ErrorText().c_str());
  return out.ExitCode();
}

std::string LocaleDecimalSeparator() {
  std::string sep = ".";
  // The C locales, the usual ones in scripts and containers, have a point:
  // loading one costs a tenth of a millisecond, a good part of a short run.
  const char* name = nullptr;
  for (const char* variable : {"LC_ALL", "LC_NUMERIC", "LANG"}) {
    name = std::getenv(variable);
    if (name != nullptr && *name != '\0') break;
    name = nullptr;
  }
  const std::string_view locale = name != nullptr ? name : "C";
  if (locale == "C" || locale == "POSIX" || locale.starts_with("C.")) return sep;
  if (std::setlocale(LC_NUMERIC, "") != nullptr) {
    const char* point = std::localeconv()->decimal_point;
    if (point != nullptr && *point != '\0') sep = point;
  }
  std::setlocale(LC_NUMERIC, "C");
  return sep;
}

// The counts of a count-only run; the strongest sets from 3 dice on.
std::string CountsInFormat(const TDiceSearch& search, TResultFormat format) {
  const TCountsReport report{search.SetCounts(), search.BestWins(), search.RunParams().FaceCountSq,
                             RuleName(search.RunQuery().Rule, search.RunParams())};
  switch (format) {
    case TResultFormat::Json:
      return CountsJson(report) + "\n";
    case TResultFormat::Csv:
      return CountsCsv(report);
    case TResultFormat::Text:
      break;
  }
  return CountsText(report);
}

}  // namespace

int main(int argc, char** argv) {
  // First of all, so that an early Ctrl-C or kill is kept for the run's
  // first yield.
  InstallStopSignals();
  TOutput out(STDOUT_FILENO);

  TSearchOptions options;
  std::string error;
  if (!ParseSearchOptions(argc, argv, options, error)) {
    std::fprintf(stderr, "kelvane-search: %s\nTry 'kelvane-search --help'.\n", error.c_str());
    return 2;
  }
  if (options.Help || options.Version) {
    out.Write(options.Help ? SearchUsage() : std::string("kelvane-search " KELVANE_VERSION "\n"));
    return Finish(out);
  }
  if (!options.List.empty()) return RunListCommand(options.List);

  TPlainHost host;
  host.Separator = LocaleDecimalSeparator();
  TDiceSearch search(host);
  // Each solution is written out as it comes, and kept no longer.
  search.KeepOnlyNewestSolution = true;
  TConsoleProgress progress(stderr);
  TSolutionWriter writer(out);
  writer.Format = options.Format;
  host.OnSolution = [&](const TSolutions& list, std::int64_t index) {
    if (!writer.Add(list, index))
      search.RequestStop(TStopBy::Close);  // nothing more can be written
  };
  host.OnStatus = [&](const TRunState& run) { progress.Draw(run); };
  bool stopAsked = false;
  host.OnYield = [&](std::int64_t yields) {
    // SIGINT and SIGTERM are the Stop button: the stop runs inside this yield.
    if (StopRequested() && !stopAsked && search.CanStop()) {
      stopAsked = true;
      search.RequestStop(TStopBy::Button);
    }
    // The walk yields tens of millions of times a second; the writer and the
    // progress line look at the clock, which every 64th yield is often enough
    // for (at every yield they took some 3 % of the defaults' run, sampled).
    if (yields % 64 != 0) return;
    if (!writer.Tick()) search.RequestStop(TStopBy::Close);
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
  search.Query = options.Query;
  if (options.Format == TResultFormat::Csv && !options.CountOnly) out.Write(SetCsvHeader() + "\n");
  search.Threads = options.Threads != 0 ? options.Threads : ThreadCountFromEnvironment();

  search.Start(host.Fields);
  writer.Flush();

  // The counts so far also after a stop; the status lines then say so.
  if (options.CountOnly && !search.SetCounts().empty())
    out.Write(CountsInFormat(search, options.Format));
  out.Flush();
  progress.End();
  // The reader went away: quietly, as SIGPIPE would have ended the tool.
  if (out.BrokenPipe()) return out.ExitCode();
  for (const std::string& line : search.StatusLines()) std::fprintf(stderr, "%s\n", line.c_str());
  // Every set once always starts from the first die.
  if (!options.EverySetOnce)
    std::fprintf(stderr, "Begin search from: %s\n", host.Fields.StartDie.c_str());
  std::fflush(stderr);
  return ExitStatus(search, out);
}
