/*
 * Packs found chains into flat number blocks and passes them from the run's thread to a reader.
 * SolutionAdded fills Current without locking, Push moves it into Queue, and TakeBlock empties
 * that from the front. Lock guards the queue, the end flag and the status texts, and one condition
 * variable wakes both sides.
 */
#include "TQueueHost.h"

#include "DiceParams.h"
#include "TDiceSearch.h"
#include "TSolutions.h"
#include "UTGraphSearch.h"

void TQueueHost::AskStop() {
  StopWanted = true;
  // Push holds Lock from testing its condition until it sleeps, so taking it here ensures the
  // notification cannot fall between the two and be lost.
  const std::lock_guard<std::mutex> guard(Lock);
  Changed.notify_all();
}

bool TQueueHost::TakeBlock(TChainBlock& block, bool& ended, std::chrono::milliseconds wait) {
  std::unique_lock<std::mutex> held(Lock);
  if (!Changed.wait_for(held, wait, [&] { return !Queue.empty() || Ended; })) return false;
  ended = Queue.empty();
  if (!ended) {
    block = std::move(Queue.front());
    Queue.pop_front();
    Changed.notify_all();
  }
  return true;
}

void TQueueHost::RunEnded() {
  // The partial block goes out before Ended is set, or a reader could see the end and miss it.
  // Push takes Lock itself, so it must precede the guard.
  if (Current.Sets > 0) Push();
  const std::lock_guard<std::mutex> guard(Lock);
  Ended = true;
  Changed.notify_all();
}

std::vector<std::string> TQueueHost::StatusLines() const {
  const std::lock_guard<std::mutex> guard(Lock);
  return Lines;
}

std::string TQueueHost::StartDie() const {
  const std::lock_guard<std::mutex> guard(Lock);
  return StartText;
}

void TQueueHost::StatusChanged(const TRunState& run) {
  const std::lock_guard<std::mutex> guard(Lock);
  Lines = run.Lines();
}

void TQueueHost::StartDieChanged(const std::string& text) {
  const std::lock_guard<std::mutex> guard(Lock);
  StartText = text;
}

void TQueueHost::SolutionAdded(const TSolutions& list, std::int64_t index) {
  const TGraphList& graph = *list.Graph();
  if (Faces.size() < static_cast<std::size_t>(graph.Count())) {
    Faces.resize(static_cast<std::size_t>(graph.Count()));
    Sent.resize(Faces.size(), 0);
  }
  const std::int32_t n = list.DiceCount(index);
  if (Current.Sets == 0) CurrentSince = std::chrono::steady_clock::now();
  // A chain of n dice takes 1 + 2n numbers: for n = 3, the length and three pairs, 7 in all.
  Current.Chains.push_back(n);
  for (std::int32_t p = 1; p <= n; ++p) {
    const std::int32_t die = list.Die(index, p);
    std::vector<int>& faces = Faces[static_cast<std::size_t>(die)];
    if (faces.empty()) faces = DieFaces(graph.Strings(die));
    if (Sent[static_cast<std::size_t>(die)] == 0) {
      Sent[static_cast<std::size_t>(die)] = 1;
      Current.NewDice.push_back(die);
      Current.NewDice.push_back(static_cast<std::int32_t>(faces.size()));
      Current.NewDice.insert(Current.NewDice.end(), faces.begin(), faces.end());
    }
  }
  for (std::int32_t p = 1; p <= n; ++p) {
    const std::int32_t die = list.Die(index, p);
    // The last die is matched with the first, closing the chain: for n = 3, 1-2, 2-3, 3-1.
    const std::int32_t next = list.Die(index, p == n ? 1 : p + 1);
    if (Faces[static_cast<std::size_t>(next)].empty())
      Faces[static_cast<std::size_t>(next)] = DieFaces(graph.Strings(next));
    Current.Chains.push_back(die);
    Current.Chains.push_back(BeatCountOfFaces(Faces[static_cast<std::size_t>(die)],
                                              Faces[static_cast<std::size_t>(next)]));
  }
  if (++Current.Sets >= kBlockSets) Push();
}

void TQueueHost::Yield() {
  if (StopWanted.load(std::memory_order_relaxed) && !StopPassed && Search != nullptr) {
    // The stop runs inside this yield, on the run's own thread, as a click
    // on Stop would.
    StopPassed = true;
    Search->RequestStop(Search->CanStop() ? TStopBy::Button : TStopBy::Close);
  }
  // The clock is read only on every 64th yield, and only while a block is partly filled.
  if (++Yields % 64 != 0 || Current.Sets == 0) return;
  if (std::chrono::steady_clock::now() - CurrentSince >= kLongestWait) Push();
}

void TQueueHost::Push() {
  std::unique_lock<std::mutex> held(Lock);
  Changed.wait(held, [&] { return Queue.size() < kQueuedBlocks || StopWanted.load(); });
  // A stopped run's chains are not wanted any more.
  if (!StopWanted.load()) Queue.push_back(std::move(Current));
  // Moving empties the vectors but leaves Sets at its old count, so the whole block is reset.
  Current = TChainBlock{};
  Changed.notify_all();
}
