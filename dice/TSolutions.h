// The solutions of a run: one record per closed chain, in the order found.
// The records hold node indices only; the two lines of each solution are made
// from them and the run's graph when asked for, so that millions of
// solutions cost a few words each.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "SystemMemory.h"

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
  // Link texts as the exact share of pairs won, "(7/12)>", in place of "(P:0.58)>".
  void SetExactLinks(bool exact) {
    Exact = exact;
    PreparedCount = -1;
  }
  bool ExactLinks() const { return Exact; }

  // Appends chain[1..length] as a new record. False, and nothing appended,
  // when the records would have to grow past the memory left (checked each
  // time their arrays grow, which is when they need more).
  bool Add(const std::int32_t* chain, std::int32_t length);

  // Keep only the newest record (a host that writes each solution out as it
  // comes needs no other): memory stays flat over any number of solutions.
  // Count() is then at most 1; Added() counts them all.
  void KeepOnlyNewest(bool only) { OnlyNewest = only; }
  std::int64_t Added() const { return AddedCount; }
  // The memory the records may take in all: 0 (the default) is the least
  // room the process's memory limits leave, read when the arrays grow.
  void SetMemoryLimit(std::uint64_t bytes) { LimitBytes = bytes; }
  // A record was refused since the last Clear, and by which limit.
  bool Full() const { return IsFull; }
  const TMemoryLimit& RefusedBy() const { return Refusal; }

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
  // Reads a die's faces from its text into the pool.
  void ReadFaces(std::int32_t die) const;
  void Prepare() const;

  const TGraphList* GraphRef = nullptr;
  int FaceCountSq = 1;
  std::string Separator = ".";
  bool Exact = false;
  bool OnlyNewest = false;
  std::int64_t AddedCount = 0;
  std::uint64_t LimitBytes = 0;
  TMemoryLimit Refusal;
  bool IsFull = false;
  // Begun at the first line asked for, again when the graph has changed
  // size, and filled in as lines need them: the dice's faces (as WinProb
  // reads them; FaceAt -1 until read) and the link text of each winning
  // count up to FaceCountSq (empty until made).
  mutable std::int32_t PreparedCount = -1;
  mutable std::vector<std::int64_t> FaceAt;
  mutable std::vector<std::int32_t> FaceLen;
  mutable std::vector<int> FacePool;
  mutable std::vector<std::string> Links;
};
