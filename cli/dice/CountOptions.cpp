/*
 * Turns the count command's arguments into a TCountOptions, or into one error message. A single
 * pass splits each argument into a name and an optional value, checks the value against its range
 * and stores it at once. Rules that span several options wait until the pass is over, so the order
 * of the arguments doesn't matter to them. On failure the options may already hold what was read
 * before the bad argument, so a caller must not use them after false.
 */
#include "CountOptions.h"

#include <charconv>

namespace {

// The whole text has to be the number: "12x" stops short of the end, an empty text gives an error
// code, and a value too large for T is reported as out of range. In each case `value` keeps what
// it had, because the result is stored only after the last test.
template <typename T>
bool ReadNumber(const std::string& text, T least, T most, T& value) {
  T v{};
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  if (ec != std::errc() || end != text.data() + text.size() || v < least || v > most) return false;
  value = v;
  return true;
}

}  // namespace

bool ParseCountOptions(const TDiceCommandArgs& args, TCountOptions& options, std::string& error) {
  bool faces = false, maxFace = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    std::string name = args[i], value;
    bool hasValue = false;
    // Only the first '=' splits, so a value may contain further ones: "--beats=a=b" gives the name
    // "--beats" and the value "a=b". An argument that doesn't start with "--" is left whole.
    if (const auto eq = name.find('='); name.rfind("--", 0) == 0 && eq != std::string::npos) {
      value = name.substr(eq + 1);
      name = name.substr(0, eq);
      hasValue = true;
    }
    // Ends the reading before the checks below the loop, so help works without --faces. A wrong
    // option that stands before it is still reported.
    if (name == "--help" || name == "-h") {
      options.Help = true;
      return true;
    }
    // A flag written with a value, such as "--proper=1", doesn't match here and falls through to
    // the unknown-option error.
    if ((name == "--progress" || name == "--distinct" || name == "--proper") && !hasValue) {
      (name == "--progress"   ? options.Progress
       : name == "--distinct" ? options.Request.Distinct
                              : options.Request.Proper) = true;
      continue;
    }
    // The name is tested before a value is fetched, so an unknown last argument is called unknown
    // rather than said to lack a value. A new option with a value has to be listed here and get
    // its own branch below, since the last branch takes whatever is left as --threads.
    const bool known = name == "--faces" || name == "--max-face" || name == "--beats" ||
                       name == "--set" || name == "--format" || name == "--threads" ||
                       name == "--face-sum" || name == "--method";
    if (!known) {
      error = "unknown option \"" + args[i] + "\"";
      return false;
    }
    if (!hasValue) {
      if (i + 1 >= args.size()) {
        error = name + " needs a value";
        return false;
      }
      // The next argument is taken whatever it looks like: in "--faces --set 3" the value of
      // --faces is "--set", which the number check then rejects.
      value = args[++i];
    }
    if (name == "--faces") {
      // The distinct count goes further; PlanCount holds the plain one to its own limit.
      if (!ReadNumber(value, 1, kMaxDistinctFaces, options.Request.Faces)) {
        error = "--faces must be a whole number from 1 to " + std::to_string(kMaxCountFaces) +
                " (" + std::to_string(kMaxDistinctFaces) + " with --distinct), not \"" + value +
                "\"";
        return false;
      }
      faces = true;
    } else if (name == "--max-face") {
      if (!ReadNumber<std::uint64_t>(value, 1, 1000000000000000000ULL, options.Request.MaxFace)) {
        error = "--max-face must be a whole number from 1 to 10^18, not \"" + value + "\"";
        return false;
      }
      maxFace = true;
    } else if (name == "--beats") {
      std::string why;
      const auto rule = ParseBeatRule(value, why);
      if (!rule) {
        error = "--beats: " + why;
        return false;
      }
      options.Request.Rule = *rule;
    } else if (name == "--face-sum") {
      if (!ReadNumber<std::uint64_t>(value, 1, 1000000000000000000ULL, options.Request.FaceSum)) {
        error = "--face-sum must be a whole number from 1 to 10^18, not \"" + value + "\"";
        return false;
      }
    } else if (name == "--method") {
      if (value != "table" && value != "graph") {
        error = "--method must be table or graph, not \"" + value + "\"";
        return false;
      }
      options.Method = value == "table" ? TCountMethod::Table : TCountMethod::Graph;
    } else if (name == "--set") {
      if (value.size() != 1 || value[0] < '3' || value[0] > '6') {
        error = "--set must be 3 to 6 (3 to 5 with --distinct), not \"" + value + "\"";
        return false;
      }
      options.Request.SetSize = value[0] - '0';
    } else if (name == "--format") {
      if (value != "text" && value != "json") {
        error = "--format must be text or json, not \"" + value + "\"";
        return false;
      }
      // The names let through above leave only --threads here. The unsigned literals make T match
      // the type of Threads.
      options.Json = value == "json";
    } else if (!ReadNumber(value, 1u, 1024u, options.Threads)) {
      error = "--threads must be a whole number from 1 to 1024, not \"" + value + "\"";
      return false;
    }
  }
  const TCountRequest& r = options.Request;
  if (r.Distinct && maxFace) {
    error = "--distinct puts the numbers 1 to " + std::to_string(r.SetSize) +
            " x faces on the dice: --max-face does not go with it";
    return false;
  }
  // FaceSum 0 stands for not given, as the reader accepts nothing below 1.
  if (r.Distinct && (r.Proper || r.FaceSum != 0)) {
    error = std::string("--distinct puts every number on one face: ") +
            (r.Proper ? "--proper" : "--face-sum") + " does not go with it";
    return false;
  }
  if (r.Distinct && options.Method) {
    error = "--distinct has a way of its own: --method does not go with it";
    return false;
  }
  // With --distinct the largest number follows from the request, such as 1 to 18 for 3 dice of 6
  // faces, so only --faces is required then.
  if (!faces || (!maxFace && !r.Distinct)) {
    error = faces ? "--max-face is missing" : "--faces is missing";
    return false;
  }
  return true;
}
