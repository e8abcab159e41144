/*
 * Turns the outcome of a design run into one line of text. DesignStatusText splits first on what
 * was asked, the largest weakest link or a target to meet, then on what the result proves; the
 * helpers above it word the counts, the times and the reason for an early end. It only reads its
 * arguments, so the wording rests on Best, Bound, Complete, LimitReached and End agreeing with
 * each other. LimitText and CycleLimit stand apart and weigh a weakest link against a formula.
 */
#include "DesignStatus.h"

#include "CycleLimit.h"

#include <cmath>
#include <cstdio>

std::string SecondsText(double seconds) {
  char text[32];
  std::snprintf(text, sizeof text, seconds >= 1 ? "%.1f s" : "%.2f s", seconds);
  return text;
}

// acos(-1) is pi. For 3 dice the angle is pi/5 with cosine 0.8090, and 1 - 1/(4 * 0.6545) gives
// 0.6180.
double CycleLimit(int dice) {
  const double c = std::cos(std::acos(-1.0) / (dice + 2));
  return 1.0 - 1.0 / (4.0 * c * c);
}

std::string LimitText(int dice, int weakest, int pairs) {
  // The cast keeps this from being an integer division, which would give 0 for a link below pairs;
  // pairs must not be zero.
  const double share = static_cast<double>(weakest) / pairs;
  char text[128];
  std::snprintf(text, sizeof text, "weakest link %d/%d = %.4f, %.4f of the limit %.4f for %d dice",
                weakest, pairs, share, share / CycleLimit(dice), CycleLimit(dice), dice);
  return text;
}

namespace {

std::string Of(int wins, int pairs) {
  return std::to_string(wins) + "/" + std::to_string(pairs);
}

std::string Sets(std::uint64_t count) {
  return std::to_string(count) + (count == 1 ? " set" : " sets");
}

std::string Interrupted(const TDesignResult& result) {
  if (result.End == TDesignEnd::TimedOut)
    return "time limit reached after " + SecondsText(result.Seconds);
  if (result.End == TDesignEnd::TooMany) return "too many sets to hold; use --limit";
  if (result.End == TDesignEnd::NoMemory) {
    // A known need is quoted; at zero the text can only say that more is needed.
    if (result.MemoryNeeded > 0)
      return "not enough memory: the design needs " + MemorySizeText(result.MemoryNeeded) +
             MemoryLimitText(result.Memory);
    return "memory ran out after " + SecondsText(result.Seconds) + ": more is needed" +
           MemoryLimitText(result.Memory);
  }
  return "stopped after " + SecondsText(result.Seconds);
}

}  // namespace

std::string DesignStatusText(const TDesignTarget& target, const TDesignRequest& request,
                             const TDesignResult& result) {
  const int pairs = target.Pairs();
  const std::string proved = "(proved in " + SecondsText(result.Seconds) + ")";
  // Maximize counts only for a cycle; a matrix with the flag set takes the plain path further
  // down.
  const bool maximise = target.Kind == TDesignKind::Cycle && target.Maximize;
  const std::uint64_t listed = request.All ? result.Listed : result.Words.size();
  if (maximise) {
    // The best is proved once no set can pass it; with All the sets that
    // reach it are listed after that. Reaching the limit's floor needs no
    // search to be optimal.
    if (result.Best >= 0 && result.Best == result.Bound) {
      const bool byLimit = result.Best == LimitCeiling(target.Dice, target.Faces);
      std::string text = "optimal: no set reaches " + Of(result.Best + 1, pairs) + " " +
                         (byLimit ? "(the limit for " + std::to_string(target.Dice) +
                                        " dice, proved in " + SecondsText(result.Seconds) + ")"
                                  : proved);
      if (!request.All) return text;
      if (result.LimitReached)
        return text + "; the first " + Sets(listed) + " reaching " + Of(result.Best, pairs);
      if (result.Complete)
        return text + "; " + Sets(listed) + (listed == 1 ? " reaches " : " reach ") +
               Of(result.Best, pairs);
      return text + "; " + Sets(listed) + " so far reach " + Of(result.Best, pairs) +
             ", the list is not complete (" + Interrupted(result) + ")";
    }
    if (result.Complete) return "impossible: no set meets the target " + proved;
    std::string text = result.Best >= 0 ? "best " + Of(result.Best, pairs) : "no set found yet";
    // A Bound of -1 or of all the pairs rules out nothing that could be named.
    if (result.Bound >= 0 && result.Bound < pairs)
      text += "; " + Of(result.Bound + 1, pairs) + " and above impossible";
    if (result.Bound > result.Best) {
      // Best 712 with Bound 714 gives 713-714, with Bound 713 just 713. A Best of -1 starts the
      // open range at 0.
      text += "; " + std::to_string(result.Best + 1);
      if (result.Bound > result.Best + 1) text += "-" + std::to_string(result.Bound);
      text += " open";
    }
    return text + " (" + Interrupted(result) + ")";
  }
  if (!request.All) {
    if (!result.Words.empty()) return "found in " + SecondsText(result.Seconds);
    if (result.Complete) return "impossible: no set meets the target " + proved;
    return "no set found, the target is open (" + Interrupted(result) + ")";
  }
  // Both flags are tested because a list cut by the limit must not be called complete, even with
  // Complete set.
  if (result.Complete && !result.LimitReached) {
    if (listed == 0) return "impossible: no set meets the target " + proved;
    return "all " + Sets(listed) + " (the list is complete, proved in " +
           SecondsText(result.Seconds) + ")";
  }
  if (result.LimitReached)
    return "the first " + Sets(listed) + " (--limit " + std::to_string(request.Limit) +
           "; there may be more)";
  return Sets(listed) + " so far, the list is not complete (" + Interrupted(result) + ")";
}
