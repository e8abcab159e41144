// The solutions of a run: one record per closed chain, in the order found.
// The records hold node indices only; the two lines of each solution are made
// from them and the run's graph when asked for, so that millions of
// solutions cost a few words each.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class TGraphList;

// One solution: Dice[1..DiceCount] are node indices in chain order, the
// start die first; Dice[0] is 0 and unused.
struct TAnswer {
  std::vector<std::int32_t> Dice;
  std::int32_t DiceCount = 0;
};

class TSolutions {
 public:
  // The graph and probability divisor of the run the lines are made from.
  void Bind(const TGraphList* graph, int faceCountSq, std::string decimalSeparator);
  void Clear();

  // Appends chain[1..length] as a new record.
  void Add(const std::int32_t* chain, std::int32_t length);

  std::int64_t Count() const { return static_cast<std::int64_t>(Starts.size()); }
  std::int32_t DiceCount(std::int64_t k) const;
  std::int32_t Die(std::int64_t k, std::int32_t position) const;  // position 1..DiceCount
  TAnswer Answer(std::int64_t k) const;

  // "Solution set of N found: "
  std::string HeaderLine(std::int64_t k) const;
  // The dice with their link texts, back to the first die.
  std::string ChainLine(std::int64_t k) const;
  // Appends both lines of solution k, each ended by a newline: what a
  // listing writes. Made by the same code as HeaderLine and ChainLine.
  void AppendLines(std::int64_t k, std::string& out) const;
  // Text line L of the solutions box: the header for even L, else the chain.
  std::string Line(std::int64_t line) const {
    return (line % 2 == 0) ? HeaderLine(line / 2) : ChainLine(line / 2);
  }
  std::int64_t LineCount() const { return 2 * Count(); }

  const TGraphList* Graph() const { return GraphRef; }
  std::size_t MemoryBytes() const;

 private:
  std::vector<std::int32_t> Pool;    // the dice of every record, back to back
  std::vector<std::int64_t> Starts;  // where each record begins in Pool
  void AppendHeader(std::int64_t k, std::string& out) const;
  void AppendChain(std::int64_t k, std::string& out) const;
  // The link text of a die pair, from the table of link texts by winning count.
  void AppendLink(std::int32_t from, std::int32_t to, std::string& out) const;
  void Prepare() const;

  const TGraphList* GraphRef = nullptr;
  int FaceCountSq = 1;
  std::string Separator = ".";
  // Made at the first line asked for, again when the graph has changed size:
  // every die's faces (as WinProb reads them) and the link text of every
  // winning count up to FaceCountSq.
  mutable std::int32_t PreparedCount = -1;
  mutable std::vector<std::int32_t> FaceStart;
  mutable std::vector<int> FacePool;
  mutable std::vector<std::string> Links;
};
