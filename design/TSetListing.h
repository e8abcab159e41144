// The sets of a listing run in word order, whatever order its threads finish
// their tasks in: the tasks are prefixes in word order, a task's sets wait in
// a reorder buffer until every task before it has run through, and then go
// out, exactly up to the limit. Workers that run ahead of the first open task
// wait while the buffer is full, so what is held stays bounded; the first
// open task never waits for the buffer, so the listing always moves on.
#pragma once

#include "DesignWord.h"
#include "TWordSearch.h"

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <vector>

class TSetListing {
 public:
  // `limit`: sets to release in all, 0 every one. `hold`: sets held at most
  // (buffered and released but not yet taken) before workers ahead wait.
  TSetListing(std::size_t tasks, std::uint64_t limit, std::size_t hold, TSearchShared& shared);

  // A worker's set of `task`, in the task's own word order. False when the
  // task needs no more sets (the limit is met by it and the tasks before).
  bool Add(std::int64_t task, TWord word);
  // A worker's task is over; `stopped`: its search did not run through.
  void Finish(std::int64_t task, bool stopped);
  // Wakes waiting workers (after a stop).
  void Wake();
  // The caller's thread: the released sets not yet taken, in order.
  std::vector<TWord> Take();

  std::uint64_t Released() const;
  bool LimitReached() const;
  // Every task up to the limit, or every task, ran through.
  bool Complete() const;

 private:
  void Release(TWord word);  // under the lock
  void Advance();            // under the lock: past the finished tasks at the head

  mutable std::mutex Lock;
  std::condition_variable Room;
  TSearchShared& Shared;
  std::uint64_t Limit;
  std::size_t Hold;
  std::vector<std::vector<TWord>> Pending;  // per task, until it reaches the head
  std::vector<char> Finished, Enough;
  std::size_t Head = 0;  // the first task not finished
  std::size_t Held = 0;  // pending and released sets not yet taken
  std::uint64_t Out = 0;
  std::vector<TWord> Outbox;
};
