/*
 * Turns a finished check result into plain text and into a DOT graph, reading the result without
 * changing it. The report function joins the section writers, and those sections share the name
 * lookup, the padding and the chain helpers. One test on the number of dice picks between full
 * tables with pair counts and compact rows, and the graph and the list of left-out items use the
 * same test, so the outputs switch form together. Dice are indices throughout and become names
 * when the text is written.
 */
#include "CheckText.h"

#include <algorithm>
#include <sstream>

namespace {

const std::string& Name(const TCheckResult& r, int d) {
  return r.Set.Dice[d].Name;
}

// The size test comes first because the subtraction is unsigned and would wrap for a longer
// string; such a string is returned uncut.
std::string Padded(const std::string& s, std::size_t width) {
  return s.size() >= width ? s : s + std::string(width - s.size(), ' ');
}

std::string RightAligned(const std::string& s, std::size_t width) {
  return s.size() >= width ? s : std::string(width - s.size(), ' ') + s;
}

// Repeats the first die at the end to show that the chain closes: A, B, C gives "A > B > C > A".
// The list must not be empty, since front() is taken.
std::string ChainText(const TCheckResult& r, const std::vector<int>& dice) {
  std::string text;
  for (const int d : dice) text += Name(r, d) + " > ";
  return text + Name(r, dice.front());
}

// Puts "and" before the last name and commas before the others: "A", "A and B", "A, B and C".
std::string DiceList(const TCheckResult& r, const std::vector<int>& dice) {
  std::string text;
  for (std::size_t i = 0; i < dice.size(); ++i) {
    if (i > 0) text += i + 1 == dice.size() ? " and " : ", ";
    text += Name(r, dice[i]);
  }
  return text;
}

// Puts a backslash before quotes and backslashes, so that a name cannot end the quoted DOT string
// it is written into.
std::string Escaped(const std::string& s) {
  std::string out;
  for (const char c : s) {
    if (c == '"' || c == '\\') out += '\\';
    out += c;
  }
  return out;
}

}  // namespace

std::string RuleDescription(const TBeatRule& rule, std::string_view separator) {
  switch (rule.Kind) {
    case TBeatRuleKind::MoreWins:
      return "more wins than losses; ties count for neither";
    case TBeatRuleKind::OverHalf:
      return "wins more than half of all pairs";
    case TBeatRuleKind::AtLeast:
      return "wins at least " + FractionText(rule.Least) + " (" +
             WithSeparator(DecimalText(rule.Least.Num, rule.Least.Den, 4), separator) +
             ") of all pairs";
    case TBeatRuleKind::MinProb:
      return "the search's percent rule";
  }
  // Reached only by a value outside the cases above, since each of them returns.
  return {};
}

// Works in two passes: the first builds every cell and finds the widest cell or name, the second
// writes the lines with that one width. The width is not known until all cells exist, so nothing
// can be written earlier.
std::string PairTableText(const TCheckResult& r, const TPairTable& table, bool fractions,
                          std::string_view separator) {
  const int n = table.N;
  std::vector<std::vector<std::string>> cells(static_cast<std::size_t>(n));
  std::size_t width = 1;
  for (int a = 0; a < n; ++a) {
    width = std::max(width, Name(r, a).size());
    for (int b = 0; b < n; ++b) {
      const TPairCounts& c = table.At(a, b);
      // The mark or a blank stands directly before the number, so a cell takes the same room
      // whether or not the row die beats the column die.
      std::string cell =
          a == b ? "-"
                 : (table.BeatsAt(a, b) ? "*" : " ") +
                       (fractions ? WinShareText(c, separator) : WinDecimalText(c, separator));
      width = std::max(width, cell.size());
      cells[a].push_back(std::move(cell));
    }
  }
  // The name column is measured on its own because it is left-aligned and need not be as wide as
  // the number columns. With the names A and Bob, head is 3 and the column takes 5 places, in the
  // heading and in the rows.
  std::size_t head = 0;
  for (int a = 0; a < n; ++a) head = std::max(head, Name(r, a).size());
  std::string text = std::string(head + 2, ' ');
  // Right-aligned columns, so that the decimals line up.
  for (int b = 0; b < n; ++b) text += "  " + RightAligned(Name(r, b), width);
  while (!text.empty() && text.back() == ' ') text.pop_back();
  text += "\n";
  for (int a = 0; a < n; ++a) {
    std::string line = Padded(Name(r, a), head + 2);
    for (int b = 0; b < n; ++b) line += "  " + RightAligned(cells[a][b], width);
    while (!line.empty() && line.back() == ' ') line.pop_back();
    text += line + "\n";
  }
  return text;
}

// Each pair is written twice, once from either side, so the wins of one line are the losses of the
// other.
std::string PairListText(const TCheckResult& r, std::string_view separator) {
  std::string text;
  const int n = r.Count();
  for (int a = 0; a < n; ++a) {
    for (int b = 0; b < n; ++b) {
      if (a == b) continue;
      const TPairCounts& c = r.Pairs.At(a, b);
      text += Name(r, a) + " against " + Name(r, b) + ": " + std::to_string(c.Wins) + " wins, " +
              std::to_string(c.Ties) + " ties, " + std::to_string(c.Losses) + " losses of " +
              std::to_string(c.Total()) + ", " + WinShareText(c, separator) +
              (r.Pairs.BeatsAt(a, b) ? ", beats\n" : "\n");
    }
  }
  return text;
}

std::string CyclesText(const TCheckResult& r, std::string_view separator) {
  std::ostringstream out;
  if (!r.CyclesCounted) {
    // The order of the tests matters: whether a cycle runs through every die is looked at only
    // after it is known that cycles exist and that this question was settled.
    const char* shape = !r.CycleExists           ? "there is no cycle"
                        : !r.EveryDieCycleKnown  ? "there are cycles; whether one runs through "
                                                   "every die is not known"
                        : r.CycleThroughEveryDie ? "a cycle runs through every die"
                                                 : "there are cycles, none through every die";
    return "left out: " + std::to_string(r.Count()) + " dice (cycles are counted for up to " +
           std::to_string(kMaxCycleDice) + "); " + shape + "\n";
  }
  if (r.CycleTotal == 0) return "none\n";
  out << GroupedNumber(r.CycleTotal) << (r.CycleTotal == 1 ? " cycle" : " cycles") << " (";
  bool first = true;
  // The test compares before it decrements, so the body sees the lengths from size - 1 down to 2.
  // With 5 entries it runs for 4, 3 and 2; with an empty vector it does not run at all.
  for (std::size_t length = r.CycleCounts.size(); length-- > 2;) {
    if (r.CycleCounts[length] == 0) continue;
    out << (first ? "" : ", ") << GroupedNumber(r.CycleCounts[length]) << " of " << length
        << " dice";
    first = false;
  }
  out << "); "
      << (r.CycleThroughEveryDie ? "a cycle runs through every die"
                                 : "no cycle runs through every die")
      << "\n";
  for (const TCycle& cycle : r.Cycles) {
    const int from = cycle.Dice[cycle.WeakestLink];
    // The remainder closes the ring: in a cycle of 3 dice, a weakest link at index 2 leads to (2 +
    // 1) % 3 = 0, the first die.
    const int to = cycle.Dice[(cycle.WeakestLink + 1) % cycle.Dice.size()];
    out << "  " << ChainText(r, cycle.Dice) << "   weakest " << Name(r, from) << " > "
        << Name(r, to) << " " << WinShareText(cycle.Weakest, separator) << "\n";
  }
  if (!r.AllCyclesListed)
    out << "  (the first " << GroupedNumber(r.Cycles.size()) << " of "
        << GroupedNumber(r.CycleTotal) << " are listed)\n";
  return out.str();
}

// The share is read with the answering die as the row, so it is the chance of the die to take, not
// of the opponent's. Several answers read "take B ...; also C ..., D ...".
std::string AnswersText(const TCheckResult& r, std::string_view separator) {
  std::string text;
  for (const TAnswerRow& row : r.Answers) {
    text += "  " + Name(r, row.Die) + ": ";
    if (row.BeatenBy.empty()) {
      text += "nothing beats it\n";
      continue;
    }
    for (std::size_t i = 0; i < row.BeatenBy.size(); ++i) {
      const int y = row.BeatenBy[i];
      text += (i == 0   ? "take "
               : i == 1 ? "; also "
                        : ", ") +
              Name(r, y) + " " + WinShareText(r.Pairs.At(y, row.Die), separator);
    }
    text += "\n";
  }
  return text;
}

std::string SumsText(const TCheckResult& r, std::string_view separator) {
  std::string text;
  for (const TSumReport& sum : r.Sums) {
    const std::string k = std::to_string(sum.Table.K);
    text += "Sums of " + k + " throws each (row against column; * beats):\n" +
            PairTableText(r, sum.Table, false, separator);
    text += "Links of one die each with sums of " + k + ":\n";
    if (sum.Links.empty()) text += "  (no links)\n";
    for (const TLinkChange& link : sum.Links) {
      // The counts come from the sums table with A as the row, although the link itself was found
      // with one die each.
      const TPairCounts& c = sum.Table.At(link.A, link.B);
      text += "  " + Name(r, link.A) + " > " + Name(r, link.B) + " " + LinkFateName(link.Fate);
      // For a reversed link the counts are swapped, so that the share printed belongs to B, the
      // die that now wins.
      if (link.Fate == TLinkFate::Reverses)
        text += ": " + Name(r, link.B) + " wins " + WinShareText(c.Swapped(), separator);
      else
        text += ": " + Name(r, link.A) + " wins " + WinShareText(c, separator);
      text += "\n";
    }
  }
  return text;
}

std::string PlayersText(const TCheckResult& r) {
  std::string text;
  for (const TPlayersCheck& p : r.Players) {
    // One player answers all the others, so with 3 players the opponents hold 2 dice; the wording
    // below changes when they hold just one.
    const int chosen = p.M - 1;
    text += "  " + std::to_string(p.M) + " players: ";
    if (p.Stopped)
      text += "stopped before it was known\n";
    else if (p.Ok)
      text += "yes, whatever " + std::to_string(chosen) + (chosen == 1 ? " die" : " dice") +
              " the opponents take, one die beats " + (chosen == 1 ? "it" : "them all") + "\n";
    else
      text += "no, nothing beats " + std::string(chosen == 1 ? "" : "each of ") +
              DiceList(r, p.Counterexample) + "\n";
    // Fixed is the number of leading dice held in place during the search: 1 names die 0, a larger
    // value names dice 0 and 1.
    if (p.Fixed > 0)
      text += "    (" + p.Symmetry + " keeps the beats relation: only the " +
              GroupedNumber(p.Choices) + " choices with " +
              (p.Fixed == 1 ? "die " + Name(r, 0) : "dice " + Name(r, 0) + " and " + Name(r, 1)) +
              " were tried)\n";
  }
  return text;
}

// The one place where the size limit is tested. The JSON, the report, the graph and the left-out
// lines all ask here, so a set of exactly kMaxPairListDice dice still gets the full form
// everywhere.
bool ListsEveryPair(const TCheckResult& r) {
  return r.Count() <= kMaxPairListDice;
}

std::string BeatsRowsText(const TCheckResult& r) {
  std::string text;
  for (int a = 0; a < r.Count(); ++a) {
    std::string row;
    int beaten = 0;
    for (int b = 0; b < r.Count(); ++b) {
      if (a == b || !r.Pairs.BeatsAt(a, b)) continue;
      // The counter picks the separator and counts in one step: the first name follows a blank,
      // later ones a comma. A die that beats nothing ends as "beats 0" without a colon.
      row += (beaten++ == 0 ? " " : ", ") + Name(r, b);
    }
    text +=
        "  " + Name(r, a) + " beats " + std::to_string(beaten) + (beaten ? ":" : "") + row + "\n";
  }
  return text;
}

// The note about unlisted pairs belongs to the written output, not to the check, so it is added
// here ahead of the check's own lines.
std::vector<std::string> WrittenLeftOut(const TCheckResult& r) {
  std::vector<std::string> lines;
  if (!ListsEveryPair(r))
    lines.push_back("pairs: " + std::to_string(r.Count()) +
                    " dice, each pair's counts written out for up to " +
                    std::to_string(kMaxPairListDice));
  lines.insert(lines.end(), r.LeftOut.begin(), r.LeftOut.end());
  return lines;
}

std::string LeftOutText(const TCheckResult& r) {
  std::string text;
  for (const std::string& line : WrittenLeftOut(r)) text += "  " + line + "\n";
  return text;
}

namespace {

// The link with the smallest win probability, the first such in table order.
std::string WeakestLinkText(const TCheckResult& r, std::string_view separator) {
  // A negative index means that no link has been found yet. It is tested before the comparison,
  // which keeps At from being called with -1, and the strict "less than" keeps the first of equal
  // links.
  int from = -1, to = -1;
  for (int a = 0; a < r.Count(); ++a)
    for (int b = 0; b < r.Count(); ++b)
      if (a != b && r.Pairs.BeatsAt(a, b) &&
          (from < 0 || CompareWinShare(r.Pairs.At(a, b), r.Pairs.At(from, to)) < 0)) {
        from = a;
        to = b;
      }
  if (from < 0) return "none: no die beats another\n";
  const TPairCounts& c = r.Pairs.At(from, to);
  return Name(r, from) + " > " + Name(r, to) + " " + WinShareText(c, separator) + " (" +
         std::to_string(c.Wins) + " wins, " + std::to_string(c.Ties) + " ties, " +
         std::to_string(c.Losses) + " losses of " + std::to_string(c.Total()) + ")\n";
}

// Each die's best answer and how many more there are.
std::string BestAnswersText(const TCheckResult& r, std::string_view separator) {
  std::string text;
  for (const TAnswerRow& row : r.Answers) {
    text += "  " + Name(r, row.Die) + ": ";
    if (row.BeatenBy.empty()) {
      text += "nothing beats it\n";
      continue;
    }
    // Takes the first entry as the best answer, so this relies on BeatenBy being ordered with the
    // strongest die in front.
    const int y = row.BeatenBy.front();
    text += "take " + Name(r, y) + " " + WinShareText(r.Pairs.At(y, row.Die), separator);
    if (row.BeatenBy.size() > 1)
      text += " (" + GroupedNumber(row.BeatenBy.size() - 1) + " more beat it)";
    text += "\n";
  }
  return text;
}

}  // namespace

// A problem replaces the whole report, so the sections below may count on a check that ran. Sums,
// players and left-out items get a heading only when they have content, while the cycles section
// is always written.
std::string CheckReportText(const TCheckResult& r, std::string_view separator) {
  if (!r.Problem.empty()) return r.Problem + "\n";
  std::string text = "Dice:\n";
  for (const TDie& die : r.Set.Dice) text += "  " + DieLine(die) + "\n";
  text += "Rule: " + r.Rule.Name() + " (" + RuleDescription(r.Rule, separator) + ")\n\n";
  const bool every = ListsEveryPair(r);
  if (every) {
    text += "One die each (row against column: its win probability; * beats):\n" +
            PairTableText(r, r.Pairs, true, separator) + "\n";
    text += "Every pair:\n" + PairListText(r, separator) + "\n";
  } else {
    text += "One die each, every pair counted exactly (each die and the dice it beats):\n" +
            BeatsRowsText(r) + "\n";
    text += "Weakest link: " + WeakestLinkText(r, separator) + "\n";
  }
  text += "Cycles: " + CyclesText(r, separator) + "\n";
  if (every)
    text += "If your opponent takes X, take Y:\n" + AnswersText(r, separator);
  else
    text += "If your opponent takes X, take Y (the best answer):\n" + BestAnswersText(r, separator);
  if (!r.Sums.empty()) text += "\n" + SumsText(r, separator);
  if (!r.Players.empty()) text += "\nSeveral players:\n" + PlayersText(r);
  if (const std::string leftOut = LeftOutText(r); !leftOut.empty())
    text += "\nLeft out:\n" + leftOut;
  return text;
}

// Nodes are called d0, d1 and so on, with the die's name only in the label, so names with blanks
// or signs, or two equal names, cannot disturb the graph's structure.
std::string CheckDotText(const TCheckResult& r) {
  std::ostringstream out;
  out << "digraph beats {\n  layout=circo;\n  node [shape=circle];\n";
  // Past kMaxPairListDice dice the picture is for the shape of the relation:
  // no faces in tooltips, no labels on the edges.
  const bool labels = ListsEveryPair(r);
  for (int d = 0; d < r.Count(); ++d) {
    out << "  d" << d << " [label=\"" << Escaped(Name(r, d)) << "\"";
    if (labels) out << ", tooltip=\"" << FacesText(r.Set.Dice[d].Faces) << "\"";
    out << "];\n";
  }
  // May be null, which is why it is tested before an edge is coloured.
  const TCycle* longest = LongestCycle(r);
  for (int a = 0; a < r.Count(); ++a) {
    for (int b = 0; b < r.Count(); ++b) {
      if (a == b || !r.Pairs.BeatsAt(a, b)) continue;
      if (!labels) {
        out << "  d" << a << " -> d" << b << ";\n";
        continue;
      }
      const TPairCounts& c = r.Pairs.At(a, b);
      // Sets the line width as well: 100 + 500 * p hundredths, so 0.5 gives 350, a width of 3.5,
      // and the range runs from 1 to 6.
      const double p = static_cast<double>(c.Wins) / static_cast<double>(c.Total());
      out << "  d" << a << " -> d" << b << " [label=\"" << WinFractionText(c)
          << "\", penwidth=" << DecimalText(static_cast<std::uint64_t>(100 + 500 * p), 100, 2);
      if (longest != nullptr && CycleHasLink(*longest, a, b)) out << ", color=\"#c0392b\"";
      out << "];\n";
    }
  }
  out << "}\n";
  return out.str();
}
