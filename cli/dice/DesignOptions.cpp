/*
 * Reads the design command's arguments into a request and builds its target. The loop stores
 * simple settings straight into the request but keeps dice, faces, the share and the matrix text
 * in locals, because a target can be made only once both sizes are known. After the loop come the
 * checks of options against each other, then the target itself: a matrix, a cycle with a least
 * share, or a cycle to maximize. Each failure leaves one message in `error` and returns false.
 */
#include "DesignOptions.h"

#include "BeatRule.h"

#include <charconv>
#include <optional>

// The ranges and defaults in this text are written out by hand; the limits passed to number()
// below have to change together with them.
const char* const kDesignUsage =
    "Usage: kelvane-dice design --dice N --faces F [TARGET] [OPTIONS]\n"
    "\n"
    "Finds a set of N dice (3 to 8) of F faces (2 to 40) that meets the target,\n"
    "proves whether a better or any set exists, and checks it exactly.\n"
    "Targets:\n"
    "  --cycle          D1 > D2 > ... > DN > D1 (the default), with\n"
    "  --maximize       the largest weakest link there is (the default), or\n"
    "  --at-least P     every link at least P (a percent such as 60 or a\n"
    "                   fraction such as 21/36)\n"
    "  --matrix TEXT    a target for each ordered pair, such as\n"
    "                   \"A>B>=24, A>C=20, B>C<=10\": at least, exactly, at most\n"
    "                   (pairs not named are free); a value is a count of the\n"
    "                   F*F face pairs, a fraction (2/3) or a percent (66.7%);\n"
    "                   a bare A>B means A wins more pairs than it loses (ties\n"
    "                   count for neither)\n"
    "Options:\n"
    "  --max-value M    at most M distinct values\n"
    "  --all            every set that meets the target (maximising: that reaches\n"
    "                   the best), each once, in word order as they are found; a\n"
    "                   cycle's D1 has the lowest face\n"
    "  --limit K        with --all: at most K sets\n"
    "  --time-limit S   stop after S seconds with what is known\n"
    "  --threads N      worker threads (default: one per CPU this process may use)\n"
    "  --method M       auto (default), branch (branch-and-bound) or solver\n"
    "                   (--all, --max-value and targets of at most, exactly or\n"
    "                   more wins than losses use the branch-and-bound)\n"
    "  --format F       text (default) or json, one object per line for each set\n"
    "Ctrl-C or SIGTERM stops with the best so far and the proven bound (130/143).\n"
    "kelvane-dice design --tournament --help: dice for a tournament of many players.\n";

namespace {

// Gives nothing for an empty text, for trailing characters such as "6x", and for a number that
// doesn't fit a long. A minus sign is accepted, so the range check is the caller's.
std::optional<long> WholeNumber(const std::string& text) {
  long value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

}  // namespace

bool ReadDesignOptions(const TDiceCommandArgs& args, TDesignOptions& options, std::string& error) {
  // Zero means not given for all three; the smallest values accepted below are 3, 2 and 1, so no
  // real input can be mistaken for it.
  int dice = 0, faces = 0, maxValue = 0;
  bool cycle = false, maximise = false, haveAtLeast = false, haveMatrix = false, haveLimit = false;
  std::string atLeast, matrix;
  TDesignRequest& request = options.Request;
  for (std::size_t i = 0; i < args.size(); ++i) {
    // A reference to the element itself, so it still names the option after value() has moved i on
    // to the next argument.
    const std::string& arg = args[i];
    std::string text;
    // Takes the argument after the option and skips it in the loop. It returns false at the end of
    // the list and leaves `text` empty.
    const auto value = [&] {
      if (i + 1 >= args.size()) return false;
      text = args[++i];
      return true;
    };
    // Returns false so that a caller can set the message and leave in one statement.
    const auto fail = [&](const std::string& message) {
      error = message;
      return false;
    };
    long n = 0;
    // Fetches, parses and range-checks in one step, with the result in n. It has set the message
    // itself when it returns false, so the branches just return.
    const auto number = [&](const char* name, long lo, long hi) {
      if (!value()) return fail(std::string(name) + " needs a number");
      const auto v = WholeNumber(text);
      if (!v || *v < lo || *v > hi)
        return fail(std::string(name) + " takes a whole number from " + std::to_string(lo) +
                    " to " + std::to_string(hi) + ", not \"" + text + "\"");
      n = *v;
      return true;
    };
    if (arg == "--help" || arg == "-h") {
      options.Help = true;
      return true;
    } else if (arg == "--dice") {
      if (!number("--dice", 3, 8)) return false;
      dice = static_cast<int>(n);
    } else if (arg == "--faces") {
      if (!number("--faces", 2, 40)) return false;
      faces = static_cast<int>(n);
    } else if (arg == "--cycle") {
      cycle = true;
    } else if (arg == "--maximize") {
      maximise = true;
    } else if (arg == "--at-least") {
      if (!value()) return fail("--at-least needs a share such as 60 or 21/36");
      atLeast = text;
      haveAtLeast = true;
    } else if (arg == "--matrix") {
      if (!value()) return fail("--matrix needs targets such as \"A>B>=24, A>C=20\"");
      matrix = text;
      haveMatrix = true;
    } else if (arg == "--max-value") {
      // 320 is 8 dice times 40 faces, the most values any accepted size can have. The tighter
      // limit for the sizes really given is checked after the loop, since --max-value may come
      // before them.
      if (!number("--max-value", 1, 320)) return false;
      maxValue = static_cast<int>(n);
    } else if (arg == "--all") {
      request.All = true;
    } else if (arg == "--limit") {
      if (!number("--limit", 1, 1000000000)) return false;
      request.Limit = static_cast<std::uint64_t>(n);
      haveLimit = true;
    } else if (arg == "--time-limit") {
      if (!value()) return fail("--time-limit needs seconds");
      double seconds = 0;
      const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), seconds);
      // Written as !(seconds > 0) so that "nan", which from_chars accepts, is refused too: every
      // comparison with it is false. The upper limit also turns away "inf".
      if (text.empty() || ec != std::errc() || end != text.data() + text.size() || !(seconds > 0) ||
          seconds > 1e7)
        return fail("--time-limit takes seconds above 0, not \"" + text + "\"");
      request.TimeLimit = seconds;
    } else if (arg == "--threads") {
      if (!number("--threads", 1, 256)) return false;
      request.Threads = static_cast<unsigned>(n);
    } else if (arg == "--method") {
      if (!value()) return fail("--method needs auto, branch or solver");
      if (text == "auto")
        request.Method = TDesignMethod::Auto;
      else if (text == "branch")
        request.Method = TDesignMethod::Branch;
      else if (text == "solver")
        request.Method = TDesignMethod::Solver;
      else
        return fail("--method takes auto, branch or solver, not \"" + text + "\"");
    } else if (arg == "--format") {
      if (!value()) return fail("--format needs text or json");
      if (text != "text" && text != "json")
        return fail("--format takes text or json, not \"" + text + "\"");
      options.Json = text == "json";
    } else {
      return fail("unknown option \"" + arg + "\" (see --help)");
    }
  }
  if (dice == 0 || faces == 0) {
    error = "--dice and --faces are needed (see --help)";
    return false;
  }
  // `cycle` and `maximise` are read only in these conflict checks. A cycle is what you get without
  // --matrix, and maximizing is what you get without --at-least, whether or not they were named.
  if (haveMatrix && (cycle || maximise || haveAtLeast)) {
    error = "--matrix is a target of its own: not with --cycle, --maximize or --at-least";
    return false;
  }
  if (maximise && haveAtLeast) {
    error = "--maximize and --at-least are two targets: give one";
    return false;
  }
  if (haveLimit && !request.All) {
    error = "--limit goes with --all";
    return false;
  }
  // For 3 dice of 6 faces, 18 passes and 19 is refused. A maxValue of 0, not given, passes too.
  if (maxValue > dice * faces) {
    error = "--max-value: " + std::to_string(dice) + " dice of " + std::to_string(faces) +
            " faces have at most " + std::to_string(dice * faces) + " values";
    return false;
  }
  TDesignTarget& target = request.Target;
  if (haveMatrix) {
    target = TDesignTarget::MakeMatrix(dice, faces);
    // The parser fills the target made just above, which already has its dice and faces, and
    // leaves its reason in `error` for the prefix.
    if (!ParseMatrixText(matrix, target, error)) {
      error = "--matrix: " + error;
      return false;
    }
  } else {
    target = TDesignTarget::MakeCycle(dice, faces, 0);
    if (haveAtLeast) {
      // The share is parsed only here because turning it into a count needs the number of pairs,
      // which depends on the faces.
      const auto share = ParseShare(atLeast, error);
      if (!share) {
        error = "--at-least: " + error;
        return false;
      }
      target.CycleLeast = LeastCount(share->Num, share->Den, target.Pairs());
    } else {
      target.Maximize = true;
    }
  }
  // Has to follow the branches above: both assign a whole new target, which would wipe a limit set
  // earlier.
  target.MaxValues = maxValue;
  return true;
}
