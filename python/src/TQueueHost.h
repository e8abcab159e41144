// The host of a search run for Python: the run goes on a thread of its own
// and hands its chains out in blocks through a short queue, which the Python
// thread empties. When the queue is full the run waits inside the walk, so a
// reader that stops reading holds the run still and its memory flat; a stop
// asked from the Python thread is passed to the run at its next yield.
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <string>
#include <vector>

#include "TSearchHost.h"

class TDiceSearch;

// Chains found, back to back: for each, its length and then the node
// index and the winning face pairs of the link to the next die, per die.
// Faces holds the faces of the dice this host has not handed out before.
struct TChainBlock {
  std::vector<std::int32_t> Chains;
  std::vector<std::int32_t> NewDice;  // node index, face count, faces...
  std::int64_t Sets = 0;
};

class TQueueHost : public TSearchHost {
 public:
  // Sets a block holds before it goes out, and how long the first of them
  // may wait for the others: a slow search still streams.
  static constexpr std::int64_t kBlockSets = 2048;
  static constexpr auto kLongestWait = std::chrono::milliseconds(20);
  static constexpr std::size_t kQueuedBlocks = 4;

  void Attach(TDiceSearch& search) { Search = &search; }

  // The Python side: stop the run at its next yield, and stop waiting.
  void AskStop();
  bool StopAsked() const { return StopWanted.load(std::memory_order_relaxed); }
  // Waits up to `wait` for a block. True with `block` filled, or true with
  // `ended` set once the run has ended and every block was taken.
  bool TakeBlock(TChainBlock& block, bool& ended, std::chrono::milliseconds wait);
  // The run's thread, when Start has returned: the last block and the end.
  void RunEnded();

  std::vector<std::string> StatusLines() const;
  std::string StartDie() const;

  void StatusChanged(const TRunState& run) override;
  void SolutionAdded(const TSolutions& list, std::int64_t index) override;
  void StartDieChanged(const std::string& text) override;
  void Yield() override;

 private:
  // Hands the current block to the queue, waiting while the queue is full.
  void Push();

  TDiceSearch* Search = nullptr;
  std::atomic<bool> StopWanted{false};
  bool StopPassed = false;

  // Only the run's thread touches these.
  TChainBlock Current;
  std::chrono::steady_clock::time_point CurrentSince;
  std::vector<std::vector<int>> Faces;  // by node index, read when first met
  std::vector<std::uint8_t> Sent;       // by node index: its faces went out
  std::int64_t Yields = 0;

  mutable std::mutex Lock;
  std::condition_variable Changed;
  std::deque<TChainBlock> Queue;
  bool Ended = false;
  std::vector<std::string> Lines;
  std::string StartText;
};
