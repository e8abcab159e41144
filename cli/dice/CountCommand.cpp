/*
 * Counts circular chains of dice that beat one another, without listing them, and reports the
 * number with its share. The request becomes a plan that holds the sizes, the way of counting and
 * its cost; the estimate and the memory check read that plan before a thread is started. The count
 * then runs on a worker pool and shares a stop flag and a progress counter with the code around
 * it. Estimates, progress and errors go to the error stream, and a result reaches the output
 * stream only after a count that was not stopped.
 */
#include "CountCommand.h"

#include <unistd.h>

#include <cstdio>
#include <iostream>
#include <new>
#include <nlohmann/json.hpp>
#include <sstream>

#include "ChainCount.h"
#include "CountOptions.h"
#include "SystemCpus.h"
#include "SystemMemory.h"
#include "TCountProgress.h"
#include "TStopSignals.h"
#include "TWorkerPool.h"

namespace {

const char* const kUsage =
    "Usage: kelvane-dice count --faces F --max-face N [--beats RULE] [--set 3..6]\n"
    "                          [--face-sum S | --proper]\n"
    "                          [--format text|json] [--threads T] [--progress]\n"
    "       kelvane-dice count --distinct --faces F [--beats RULE] [--set 3|4|5] ...\n"
    "\n"
    "Counts the closed chains of 3 to 6 different dice (each beats the next, the\n"
    "last beats the first), each cyclic order once, among all dice of F sorted\n"
    "faces with values 1 to N, without listing them. Prints the number of dice,\n"
    "the number of sets of different dice, the chains, and their share of the sets\n"
    "(for three dice: the chance that three different dice taken at random beat\n"
    "each other in a circle).\n"
    "With --distinct, counts the ways to put the numbers 1 to K x F each on one face\n"
    "of K dice, the number 1 on the first, so that D1 > D2 > ... > DK > D1.\n"
    "\n"
    "  --faces F        faces per die, 1 to 20\n"
    "  --max-face N     the largest value on a face, 1 or more\n"
    "  --beats RULE     over-half (the default): wins more than half of the face pairs;\n"
    "                   more-wins: more wins than losses; at-least:P: wins at least\n"
    "                   P of the pairs (58.5, 58.5% or 7/12); min-prob:N: the search's\n"
    "                   percent rule\n"
    "  --set K          3 (the default) to 6 dice in a chain (to 5 with --distinct)\n"
    "  --face-sum S     only dice whose faces add up to S\n"
    "  --proper         only dice whose faces add up to F x (N + 1) / 2\n"
    "  --distinct       the numbers 1 to K x F, each once (no --max-face)\n"
    "  --format FORMAT  text (the default) or json\n"
    "  --method M       table or graph: count by that way, not by the cheaper one\n"
    "  --threads T      threads to count with (default: the CPUs this process may use)\n"
    "  --progress       draw the progress bar also when standard error is no terminal\n"
    "\n"
    "Standard error gets the size and time estimate first and, on a terminal, a\n"
    "progress bar for counts over a second. Exit status: 0 done, 1 not enough\n"
    "memory, 2 bad options or counts that could pass 128 bits, 130/143 stopped by\n"
    "Ctrl-C or SIGTERM (nothing is printed then).\n";

std::string DistinctOutput(const TCountOptions& options, const TCountPlan& plan,
                           const TBig& chains) {
  const TCountRequest& r = options.Request;
  const TBig& sets = plan.WideSets;
  const TBig g = gcd(chains, sets);
  // The share in lowest terms: 15 chains among 560 placements have the gcd 5 and give 3/112. A
  // division of big numbers is a lazy expression, so TBig(...) makes it a value before get_str is
  // called.
  const std::string share = TBig(chains / g).get_str() + "/" + TBig(sets / g).get_str();
  const std::string numbers = std::to_string(r.SetSize * r.Faces);
  if (options.Json) {
    nlohmann::ordered_json j;
    j["distinct"] = true;
    j["faces"] = r.Faces;
    j["numbers"] = r.SetSize * r.Faces;
    j["rule"] = r.Rule.Name();
    j["set"] = r.SetSize;
    j["chains"] = chains.get_str();
    j["placements"] = sets.get_str();
    j["share"] = share;
    return j.dump() + "\n";
  }
  std::ostringstream text;
  text << r.SetSize << " dice of " << r.Faces << " faces, the numbers 1.." << numbers
       << " each once, rule " << r.Rule.Name() << "\n"
       << "placements with 1 on the first die: " << sets.get_str() << "\n"
       << "chains ";
  // Each turn ends with the sign, so three dice give D1 > D2 > D3 > and the next line closes the
  // circle with D1.
  for (int d = 1; d <= r.SetSize; ++d) text << "D" << d << " > ";
  text << "D1: " << chains.get_str() << "\n"
       << "share in a circle: " << share << " = " << BigShareDecimal(chains, sets, 6) << "\n";
  return text.str();
}

std::string Output(const TCountOptions& options, const TCountPlan& plan, const TBig& chains) {
  const TCountRequest& r = options.Request;
  if (r.Distinct) return DistinctOutput(options, plan, chains);
  const TBig& sets = plan.WideSets;
  const bool anySet = sets != 0;
  // With no sets and no chains the gcd would be 0 and the divisions below would divide by zero; 1
  // avoids that. The share text then means nothing, which is why both formats test anySet before
  // they use it.
  const TBig g = anySet ? TBig(gcd(chains, sets)) : TBig(1);
  const std::string share = TBig(chains / g).get_str() + "/" + TBig(sets / g).get_str();
  if (options.Json) {
    nlohmann::ordered_json j;
    j["faces"] = r.Faces;
    j["max_face"] = r.MaxFace;
    j["rule"] = r.Rule.Name();
    j["set"] = r.SetSize;
    if (r.FaceSum != 0) j["face_sum"] = r.FaceSum;
    if (r.Proper) j["proper"] = true;
    // A number where every reader keeps it exact (below 2^53), else its decimal text.
    if (mpz_sizeinbase(plan.WideDice.get_mpz_t(), 2) <= 53)
      j["dice"] = static_cast<std::uint64_t>(plan.WideDice.get_ui());
    else
      j["dice"] = plan.WideDice.get_str();
    // Chains and sets are decimal text at any size, so their type does not change with the value
    // as that of dice does.
    j["chains"] = chains.get_str();
    j["sets"] = sets.get_str();
    // With no sets the share is null and not 0, which would read as a real share without chains.
    j["share"] = anySet ? nlohmann::ordered_json(share) : nlohmann::ordered_json(nullptr);
    return j.dump() + "\n";
  }
  std::ostringstream text;
  const std::string k = std::to_string(r.SetSize);
  text << r.Faces << " faces, values 1.." << r.MaxFace;
  if (r.Proper) text << ", proper";
  if (r.FaceSum != 0) text << ", face sum " << r.FaceSum;
  text << ", rule " << r.Rule.Name() << "\n"
       << "dice: " << plan.WideDice.get_str() << "\n"
       << "sets of " << k << " different dice: " << sets.get_str() << "\n"
       << "chains of " << k << " in a circle, each cyclic order once: " << chains.get_str() << "\n";
  if (anySet)
    text << "share in a circle: " << share << " = " << BigShareDecimal(chains, sets, 6) << "\n";
  else
    text << "share in a circle: none, there are fewer than " << k << " dice\n";
  return text.str();
}

}  // namespace

// Every refusal returns before the signals are caught and the threads are made, so it has nothing
// to stop. Apart from the usage text, out stays untouched until the count is complete.
int RunCount(const TDiceCommandArgs& args, std::ostream& out, std::ostream& err) {
  TCountOptions options;
  std::string error;
  if (!ParseCountOptions(args, options, error)) {
    err << "kelvane-dice count: " << error << "\nTry 'kelvane-dice count --help'.\n";
    return 2;
  }
  if (options.Help) {
    out << kUsage;
    return 0;
  }
  auto plan = PlanCount(options.Request, error);
  if (!plan) {
    err << "kelvane-dice count: " << error << "\n";
    return 2;
  }
  // The pool never makes more threads than the CPUs this process may use.
  const unsigned cpus = UsableCpuCount();
  // 0 stands for no --threads given. On 4 usable CPUs, --threads 16 gives 4 and --threads 2 gives
  // 2. The estimates below use this capped number too.
  const unsigned threads = options.Threads != 0 ? std::min(options.Threads, cpus) : cpus;
  // The machine's, the control group's and the resource limits, as the search's guard reads them.
  const TMemoryLimit limit = ProcessMemoryLimit();
  // Must come before --method is looked at, which is compared with the way chosen here.
  PickMethod(*plan, threads, limit.Bytes);
  if (options.Method && *options.Method != plan->Method) {
    const bool graph = *options.Method == TCountMethod::Graph;
    // A forced way is refused when the plan says that it does not fit, and the reason is found by
    // elimination. For the graph, a set of 6 with no more than kMaxGraphDice dice is put down to
    // the rule, and any other case to the number of dice. For the table, a face sum is named
    // before the number of groups.
    if (graph ? !plan->GraphFits : !plan->TableFits) {
      const TCountRequest& r = options.Request;
      const bool sum = r.FaceSum != 0 || r.Proper;
      err << "kelvane-dice count: --method " << (graph ? "graph" : "table") << ": "
          << (graph ? (r.SetSize == 6 && plan->Dice <= kMaxGraphDice
                           ? std::string("the graph counts sets of 6 only where no die beats a "
                                         "die that beats it")
                           : "the dice are more than " + std::to_string(kMaxGraphDice))
              : sum ? std::string("a face sum is counted on the graph only")
                    : std::string("the table has too many groups of placed faces"))
          << "\n";
      return 2;
    }
    // The switch has to happen before the estimate, the memory check and the progress bar, which
    // all read the plan.
    UseMethod(*plan, *options.Method);
  }
  auto timeText = [](double seconds) {
    char text[64];
    // 0.04 gives "under 0.1 s" and 2.34 gives "2.3 s". The first text has no conversion, and
    // snprintf then ignores the extra argument.
    std::snprintf(text, sizeof text, seconds < 0.1 ? "under 0.1 s" : "%.1f s", seconds);
    return std::string(text);
  };
  const double seconds = EstimatedSeconds(*plan, threads);
  const std::string on = " and " + timeText(seconds) + " on " + std::to_string(threads) +
                         (threads == 1 ? " thread" : " threads");
  // Which way the count goes, and what the other way would have cost.
  const std::string table = std::to_string(plan->TableStates) + " states, about " +
                            MemorySizeText(plan->TableBytes) + " and " +
                            timeText(EstimatedSeconds(*plan, TCountMethod::Table, threads));
  const std::string graph = "the graph of its " + U128Text(plan->Dice) + " dice, about " +
                            MemorySizeText(plan->GraphBytes) + " and " +
                            timeText(EstimatedSeconds(*plan, TCountMethod::Graph, threads));
  // The cost of the other way is added only where that way fits, so the line names no choice that
  // --method would refuse.
  if (plan->Method == TCountMethod::Graph) {
    err << "kelvane-dice count: on the graph of its " << plan->WideDice.get_str() << " dice, about "
        << MemorySizeText(plan->PeakBytes) << on
        << (plan->TableFits ? " (the table: " + table + ")" : std::string()) << "\n";
  } else {
    // The method is tested again here because a plan may use neither the graph nor the table; such
    // a plan gets no comparison.
    err << "kelvane-dice count: " << plan->States << " states, about "
        << MemorySizeText(plan->PeakBytes) << on
        << (plan->GraphFits && plan->Method == TCountMethod::Table ? " (" + graph + ")"
                                                                   : std::string())
        << "\n";
  }
  // Checked before anything large is allocated. The estimate is already on err, so the user sees
  // the size of the count next to the refusal.
  if (plan->PeakBytes > limit.Bytes) {
    err << "kelvane-dice count: not enough memory: the "
        << (plan->Method == TCountMethod::Graph ? "graph" : "table") << " needs "
        << MemorySizeText(plan->PeakBytes) << MemoryLimitText(limit) << "\n";
    return 1;
  }

  // Lives until the return, so a signal during the count sets the flag, which is polled, and the
  // function can still choose its own message and status.
  TStopSignals signals;
  // Shared by the count and the progress bar while threads run. It is declared outside the try
  // block so that it outlives both the pool and the bar.
  std::atomic<std::uint64_t> done{0};
  std::optional<TBig> chains;
  try {
    TWorkerPool pool(threads);
    // isatty looks at descriptor 2, which says nothing about another stream; a caller that passes
    // its own err gets a bar only with --progress.
    const bool bar = options.Progress || (&err == &std::cerr && isatty(STDERR_FILENO) != 0);
    std::optional<TCountProgress> progress;
    const std::string size = plan->Method == TCountMethod::Graph
                                 ? U128Text(plan->Dice) + " dice"
                                 : std::to_string(plan->States) + " states";
    if (bar) progress.emplace(err, plan->Work, size, seconds, done);
    // The bar is built before this call because the call returns only when the count has ended or
    // was stopped.
    chains = CountChainsWide(options.Request, *plan, pool, TStopSignals::Flag(), done);
  } catch (const std::bad_alloc&) {
    // The bar and the pool have been destroyed by the time a handler runs, so the message is not
    // mixed with a bar still being drawn.
    err << "kelvane-dice count: out of memory while filling the table of "
        << MemorySizeText(plan->PeakBytes) << "\n";
    return 1;
  } catch (const std::system_error& e) {
    err << "kelvane-dice count: cannot start the threads: " << e.what() << "\n";
    return 1;
  }
  // Tested before chains is read. A signal that arrives just after the last step also discards the
  // count, so a status of 0 goes only with a printed result.
  if (const int signal = TStopSignals::Flag().load(); signal != 0) {
    err << "kelvane-dice count: stopped by " << (signal == SIGINT ? "Ctrl-C" : "SIGTERM") << "\n";
    return TStopSignals::ExitStatus(signal);
  }
  out << Output(options, *plan, *chains) << std::flush;
  return 0;
}
