/*
 * Runs the strongest-cycle question three times for each cell, by the automatic choice, by branch
 * and by solver, and compares the answers before it writes the row. RunDesignTable reads the
 * options, ParseCells expands the cell list, and Strongest makes requests that differ only in
 * method, threads and time limit. A cell proved by the automatic choice gets a further run that
 * lists its optimal sets. A disagreement doesn't end the table but turns the exit status to 1; bad
 * options or a file that can't be opened give 2 before any cell is run.
 */
#include "DesignTable.h"

#include "CycleLimit.h"
#include "DesignStatus.h"
#include "TDesignRun.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct TCell {
  int Dice, Faces;
};

struct TTableOptions {
  std::string File;
  unsigned Threads = 4;
  double TimeLimit = 1800;  // the automatic choice, per cell
  double CheckLimit = 30;   // each method alone
  double AllLimit = 10;     // the --all count
  std::vector<TCell> Cells;
};

// "3:3-40,4:3-24": dice, then a range of faces.
bool ParseCells(const std::string& text, std::vector<TCell>& cells) {
  // "3:3-5,4:6" becomes the cells 3:3, 3:4, 3:5 and 4:6, in that order, which is also the order of
  // the rows.
  std::stringstream in(text);
  std::string part;
  while (std::getline(in, part, ',')) {
    int dice = 0, from = 0, to = 0;
    // The range form has to be tried first: "3:3-40" also matches the shorter pattern, which would
    // take it as the single cell 3:3. The branch is empty because sscanf has already stored all
    // three numbers.
    if (std::sscanf(part.c_str(), "%d:%d-%d", &dice, &from, &to) == 3) {
    } else if (std::sscanf(part.c_str(), "%d:%d", &dice, &from) == 2) {
      to = from;
    } else {
      return false;
    }
    // Accepted are 3 to 8 dice and 2 to 40 faces, with the range ascending. Cells of earlier parts
    // may already be in the list on a refusal, so the list counts only when the result is true.
    if (dice < 3 || dice > 8 || from < 2 || to > 40 || from > to) return false;
    for (int f = from; f <= to; ++f) cells.push_back({dice, f});
  }
  return !cells.empty();
}

TDesignRequest Strongest(const TCell& cell, TDesignMethod method, unsigned threads, double limit) {
  TDesignRequest request;
  request.Target = TDesignTarget::MakeCycle(cell.Dice, cell.Faces, 0);
  // Maximize is set after the assignment above, which replaces the whole target and would wipe it.
  request.Target.Maximize = true;
  request.Method = method;
  request.Threads = threads;
  request.TimeLimit = limit;
  return request;
}

std::string Seconds(double s) {
  char text[32];
  std::snprintf(text, sizeof text, "%.3f", s);
  return text;
}

// A method alone: its time when it proved its answer, else "open".
std::string Alone(const TDesignResult& r) {
  // A run that stopped with Best 12 and Bound 14 gives "open 12-14".
  return r.Complete ? Seconds(r.Seconds)
                    : "open " + std::to_string(r.Best) + "-" + std::to_string(r.Bound);
}

}  // namespace

int RunDesignTable(int argc, char** argv) {
  TTableOptions options;
  std::string cells = "3:3-40,4:3-24,5:3-16,6:3-12,7:3-8,8:3-8";
  for (int k = 1; k < argc; ++k) {
    // Taking a value moves k onto it, so the loop doesn't read it again as an option. A missing
    // value becomes an empty text, which leaves File empty or makes the number 0.
    const auto next = [&]() -> const char* { return k + 1 < argc ? argv[++k] : ""; };
    if (std::strcmp(argv[k], "--table") == 0) options.File = next();
    if (std::strcmp(argv[k], "--threads") == 0)
      options.Threads = static_cast<unsigned>(std::atoi(next()));
    if (std::strcmp(argv[k], "--cells") == 0) cells = next();
    if (std::strcmp(argv[k], "--time-limit") == 0) options.TimeLimit = std::atof(next());
    if (std::strcmp(argv[k], "--check-limit") == 0) options.CheckLimit = std::atof(next());
    if (std::strcmp(argv[k], "--all-limit") == 0) options.AllLimit = std::atof(next());
  }
  // Zero threads also covers a missing or non-numeric value, for which atoi returns 0.
  if (options.File.empty() || !ParseCells(cells, options.Cells) || options.Threads == 0) {
    std::fprintf(stderr, "design_bench --table FILE [--threads N] [--cells 3:3-40,...]\n");
    return 2;
  }
  // The file is opened before the first cell, so a bad path shows at once and not after hours of
  // work. Existing content is replaced.
  std::ofstream out(options.File);
  if (!out) {
    std::fprintf(stderr, "cannot write %s\n", options.File.c_str());
    return 2;
  }
  out << "dice\tfaces\tvalue\tshare\tof_limit\tstatus\tbound\tseconds\tmethod\tbranch_s\tsolver_"
         "s\tcross_check\toptimal_sets\tall_s\n";
  std::printf(
      "strongest cycles, %u threads; the automatic choice capped at %.0f s, each method "
      "alone at %.0f s (the solver on one thread), --all at %.0f s\n",
      options.Threads, options.TimeLimit, options.CheckLimit, options.AllLimit);
  std::printf("%4s %5s %10s %7s %14s %9s | %12s %12s %9s | %9s %7s\n", "dice", "faces", "value",
              "/limit", "proved", "seconds", "branch s", "solver s", "check", "sets", "all s");
  bool disagree = false;
  for (const TCell& cell : options.Cells) {
    // Each face of one die meets each face of the next, so this is the denominator of the value,
    // the share and the bound.
    const int pairs = cell.Faces * cell.Faces;
    const TDesignRequest request =
        Strongest(cell, TDesignMethod::Auto, options.Threads, options.TimeLimit);
    const TDesignResult automatic = RunDesign(request);
    const TDesignResult branch =
        RunDesign(Strongest(cell, TDesignMethod::Branch, options.Threads, options.CheckLimit));
    const TDesignResult solver =
        RunDesign(Strongest(cell, TDesignMethod::Solver, 1, options.CheckLimit));
    // Every answer proved must be the same; a proof that disagrees with a
    // set found is a fault too.
    std::string check = "agree";
    int proved = 0;
    for (const TDesignResult* r : {&automatic, &branch, &solver}) {
      if (r->Complete) ++proved;
      // The automatic result goes through the same tests, so a proof whose Best and Bound differ
      // is caught there too.
      if (r->Complete && (r->Best != automatic.Best || r->Best != r->Bound)) check = "DISAGREE";
      // Unproved results are tested as well. With the automatic answer at 5 and bound 5, a branch
      // run stopped at Best 4 and Bound 6 agrees, but a Best of 6 or a Bound of 4 contradicts it.
      // Negative values are passed over.
      if (r->Best >= 0 && r->Best > automatic.Bound) check = "DISAGREE";
      if (r->Bound >= 0 && r->Bound < automatic.Best) check = "DISAGREE";
    }
    // Only "agree" is replaced by a weaker word, so a disagreement can't be hidden by a method
    // that ran out of time.
    if (check == "agree" && !(branch.Complete && solver.Complete))
      check = branch.Complete ? "branch only" : solver.Complete ? "solver only" : "neither alone";
    disagree = disagree || check == "DISAGREE";

    std::string sets = "-", allSeconds = "-";
    if (automatic.Complete) {
      TDesignRequest all = Strongest(cell, TDesignMethod::Auto, options.Threads, options.AllLimit);
      all.All = true;
      const TDesignResult listed = RunDesign(all);
      // A list cut short would give too small a number of sets, so both columns keep "-" unless
      // the run is complete, within its limit and at the same optimum.
      if (listed.Complete && !listed.LimitReached && listed.Best == automatic.Best) {
        sets = std::to_string(listed.Words.size());
        allSeconds = Seconds(listed.Seconds);
      }
    }
    const double share = static_cast<double>(automatic.Best) / pairs;
    char value[32], shareText[16], ratio[16], status[48], bound[32];
    std::snprintf(value, sizeof value, "%d/%d", automatic.Best, pairs);
    std::snprintf(shareText, sizeof shareText, "%.4f", share);
    // The share is put in relation to the limit for this number of dice, so 1.0000 means that the
    // limit is reached to four decimals.
    std::snprintf(ratio, sizeof ratio, "%.4f", share / CycleLimit(cell.Dice));
    // An open cell shows the values still undecided, from one above the best found: Best 12 and
    // Bound 14 give "open 13-14", where Alone would write 12-14.
    if (automatic.Complete)
      std::snprintf(
          status, sizeof status, "%s",
          automatic.Best == LimitCeiling(cell.Dice, cell.Faces) ? "proved (limit)" : "proved");
    else
      std::snprintf(status, sizeof status, "open %d-%d", automatic.Best + 1, automatic.Bound);
    std::snprintf(bound, sizeof bound, "%d/%d", automatic.Bound, pairs);
    out << cell.Dice << '\t' << cell.Faces << '\t' << value << '\t' << shareText << '\t' << ratio
        << '\t' << status << '\t' << bound << '\t' << Seconds(automatic.Seconds) << '\t'
        << automatic.Method << '\t' << Alone(branch) << '\t' << Alone(solver) << '\t' << check
        << '\t' << sets << '\t' << allSeconds << '\n';
    // A table can run for hours; flushing each row keeps the finished cells if the run is broken
    // off.
    out.flush();
    std::printf("%4d %5d %10s %7s %14s %9s | %12s %12s %9s | %9s %7s\n", cell.Dice, cell.Faces,
                value, ratio, status, Seconds(automatic.Seconds).c_str(), Alone(branch).c_str(),
                Alone(solver).c_str(), check.c_str(), sets.c_str(), allSeconds.c_str());
    std::fflush(stdout);
  }
  return disagree ? 1 : 0;
}
