#include "TSetListing.h"

TSetListing::TSetListing(std::size_t tasks, std::uint64_t limit, std::size_t hold,
                         TSearchShared& shared)
    : Shared(shared),
      Limit(limit),
      Hold(hold),
      Pending(tasks),
      Finished(tasks, 0),
      Enough(tasks, 0) {}

void TSetListing::Release(TWord word) {
  if (Limit > 0 && Out >= Limit) return;
  Outbox.push_back(std::move(word));
  ++Out;
  ++Held;
  if (Limit > 0 && Out == Limit) {
    Shared.Stop = true;
    Room.notify_all();
  }
}

bool TSetListing::Add(std::int64_t task, TWord word) {
  const auto t = static_cast<std::size_t>(task);
  std::unique_lock guard(Lock);
  // Ahead of the head a worker waits while the buffer is full; at the head
  // it waits only for the caller to take what is released.
  Room.wait(guard,
            [&] { return Shared.Stop.load() || (t == Head ? Outbox.size() < Hold : Held < Hold); });
  if (Limit > 0 && Out >= Limit) return false;
  if (t == Head) {
    Release(std::move(word));
    return Limit == 0 || Out < Limit;
  }
  if (Shared.Stop.load()) return false;
  Pending[t].push_back(std::move(word));
  ++Held;
  if (Limit == 0) return true;
  // The sets up to this task meet the limit: the tasks after it are not
  // needed, and neither are more of its own.
  std::uint64_t sum = Out;
  for (std::size_t k = Head; k <= t && sum < Limit; ++k) sum += Pending[k].size();
  if (sum < Limit) return true;
  Enough[t] = 1;
  if (task < Shared.Cutoff.load()) Shared.Cutoff = task;
  return false;
}

void TSetListing::Advance() {
  while (Head < Finished.size() && Finished[Head]) {
    ++Head;
    if (Head == Finished.size()) break;
    std::vector<TWord> waiting;
    waiting.swap(Pending[Head]);
    Held -= waiting.size();
    for (TWord& word : waiting) Release(std::move(word));
  }
}

void TSetListing::Finish(std::int64_t task, bool stopped) {
  const auto t = static_cast<std::size_t>(task);
  std::lock_guard guard(Lock);
  if (stopped && !Enough[t]) return;
  Finished[t] = 1;
  // The head's sets were released as they came; those of the tasks after it
  // go out as each becomes the head.
  if (t == Head) Advance();
  Room.notify_all();
}

void TSetListing::Wake() {
  std::lock_guard guard(Lock);
  Room.notify_all();
}

std::vector<TWord> TSetListing::Take() {
  std::vector<TWord> taken;
  {
    std::lock_guard guard(Lock);
    taken.swap(Outbox);
    Held -= taken.size();
  }
  Room.notify_all();
  return taken;
}

std::uint64_t TSetListing::Released() const {
  std::lock_guard guard(Lock);
  return Out;
}

bool TSetListing::LimitReached() const {
  std::lock_guard guard(Lock);
  return Limit > 0 && Out >= Limit;
}

bool TSetListing::Complete() const {
  std::lock_guard guard(Lock);
  return Head == Finished.size() || (Limit > 0 && Out >= Limit);
}
