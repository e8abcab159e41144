#include "TDesignWriter.h"

#include "DesignStatus.h"

#include <nlohmann/json.hpp>

#include <ostream>
#include <string_view>

namespace {

std::string Of(int wins, int pairs) {
  return std::to_string(wins) + "/" + std::to_string(pairs);
}

std::string DieText(const std::vector<int>& faces) {
  std::string text;
  for (const int v : faces) text += (text.empty() ? "" : ",") + std::to_string(v);
  return text;
}

}  // namespace

TDesignWriter::TDesignWriter(const TDesignRequest& request, bool json, std::ostream& out,
                             std::ostream& err)
    : Request(request),
      Target(request.Target),
      Json(json),
      Maximise(request.Target.Kind == TDesignKind::Cycle && request.Target.Maximize),
      Out(out),
      Err(err) {}

bool TDesignWriter::Refuse(const TDesignCheck& check) {
  Err << "kelvane-dice design: a design failed its exact check and is not shown: " << check.Problem
      << "\n";
  CheckFailed = true;
  return false;
}

void TDesignWriter::WriteSet(const TDesignCheck& check, const std::vector<std::vector<int>>& dice,
                             const std::string& designJson) {
  ++Written;
  if (Json) {
    // The check's object with one member more, spliced in as text: parsing
    // and writing the object again took most of a long listing's time.
    const std::string& object = check.Json;
    Out << std::string_view(object).substr(0, object.rfind('}')) << ",\"design\":" << designJson
        << "}\n";
    return;
  }
  if (Request.All) Out << (Written > 1 ? "\n" : "") << "set " << Written << ":\n";
  for (int d = 0; d < Target.Dice; ++d)
    Out << Target.DieName(d) << ": " << DieText(dice[static_cast<std::size_t>(d)]) << "\n";
  Out << "wins of the row die against the column die" << (check.FullCheck ? " (* beats)" : "")
      << ":\n"
      << check.Table;
}

// What a listed set's line knows when it is written: the target and, when
// maximising, the proved best; the status comes on a line of its own last.
std::string TDesignWriter::StreamedDesign(int best) const {
  nlohmann::json design;
  design["target"] = Target.Text();
  design["set"] = Written + 1;
  if (Maximise) {
    design["optimal"] = best >= 0;
    design["best"] = Of(best, Target.Pairs());
    design["bound"] = Of(best, Target.Pairs());
  }
  if (Target.Kind == TDesignKind::Cycle) design["limit"] = CycleLimit(Target.Dice);
  return design.dump();
}

std::string TDesignWriter::FinalDesign(const TDesignResult& result,
                                       const std::string& status) const {
  nlohmann::json design;
  design["target"] = Target.Text();
  const bool optimal = Maximise && result.Best >= 0 && result.Best == result.Bound;
  design["optimal"] = optimal;
  design["best"] = Maximise && result.Best >= 0 ? nlohmann::json(Of(result.Best, Target.Pairs()))
                                                : nlohmann::json();
  design["bound"] = Maximise && result.Bound >= 0 ? nlohmann::json(Of(result.Bound, Target.Pairs()))
                                                  : nlohmann::json();
  design["complete"] = result.Complete;
  design["seconds"] = result.Seconds;
  design["method"] = result.Method;
  design["threads"] = result.Threads;
  design["status"] = status;
  if (Request.All) design["sets"] = result.Listed;
  if (Target.Kind == TDesignKind::Cycle) design["limit"] = CycleLimit(Target.Dice);
  return design.dump();
}

bool TDesignWriter::Listed(const TWord& word, int best) {
  const std::vector<std::vector<int>> dice = WordDice(word, Target.Dice);
  const TDesignCheck check = CheckDesign(Target, dice, Maximise ? best : -1, Json);
  if (!check.Problem.empty()) return Refuse(check);
  WriteSet(check, dice, Json ? StreamedDesign(best) : std::string());
  return static_cast<bool>(Out);
}

int TDesignWriter::Finish(const TDesignResult& result) {
  if (CheckFailed) return 1;
  // The result's own sets: every one through the check before any is shown.
  std::vector<TDesignCheck> checks;
  std::vector<std::vector<std::vector<int>>> dice;
  for (const TWord& word : result.Words) {
    dice.push_back(WordDice(word, Target.Dice));
    checks.push_back(CheckDesign(Target, dice.back(), Maximise ? result.Best : -1));
    if (!checks.back().Problem.empty()) {
      Refuse(checks.back());
      return 1;
    }
  }
  const std::string status = DesignStatusText(Target, Request, result);
  const std::string design = FinalDesign(result, status);
  if (Json) {
    for (std::size_t k = 0; k < checks.size(); ++k) WriteSet(checks[k], dice[k], design);
    // A listing's sets came each with what was known then; its last line is
    // the run's whole account, as is the line of a run without a set.
    if (checks.empty() || Request.All)
      Out << nlohmann::json{{"design", nlohmann::json::parse(design)}}.dump() << "\n";
    return 0;
  }
  for (std::size_t k = 0; k < checks.size(); ++k) {
    if (k > 0 && !Request.All) Out << "\n";
    WriteSet(checks[k], dice[k], design);
  }
  if (Written > 0) Out << "\n";
  Out << status << "\n";
  if (Target.Kind == TDesignKind::Cycle && !result.Words.empty() && !Request.All)
    Out << LimitText(Target.Dice, WeakestLink(WordWins(result.Words[0], Target.Dice), Target.Dice),
                     Target.Pairs())
        << "\n";
  return 0;
}
