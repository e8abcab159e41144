#include "BranchRun.h"

#include "CycleLimit.h"
#include "DesignMemoryPlan.h"
#include "TLevelSearch.h"
#include "TSetListing.h"
#include "TWordAnneal.h"
#include "TWordSearch.h"

#include <algorithm>
#include <chrono>
#include <climits>
#include <memory>
#include <mutex>
#include <new>
#include <thread>

namespace {

using TClock = std::chrono::steady_clock;

constexpr std::size_t kSumTableEntries = std::size_t{1} << 25;
constexpr std::size_t kTasksPerThread = 64;

double SecondsSince(TClock::time_point start) {
  return std::chrono::duration<double>(TClock::now() - start).count();
}

struct TModelParts {
  TSearchModel Model;
  std::unique_ptr<TSumBound> Sum;
  TLevelBounds Levels;
  bool Tied = false;  // the target needs ties: the search over words with ties
};

TMemoryPlan BuildModel(const TDesignRequest& request, TModelParts& parts) {
  const TDesignTarget& t = request.Target;
  TSearchModel& m = parts.Model;
  m.N = t.Dice;
  m.F = t.Faces;
  m.MaxRuns = t.MaxValues;
  m.UseMemo = request.Memo;
  parts.Tied = t.NeedsTies();
  const std::size_t nn = static_cast<std::size_t>(t.Dice * t.Dice);
  if (t.Kind == TDesignKind::Cycle) {
    m.BaseNeed.assign(nn, 0);
    for (int d = 0; d < t.Dice; ++d) m.Links.emplace_back(d, (d + 1) % t.Dice);
    m.FirstLetterZero = request.Symmetry;
    if (request.LimitBound) m.LimitFloors = LimitFloors(t.Dice, t.Faces);
    parts.Levels = {std::vector<int>(nn, 0), std::vector<int>(nn, t.Pairs()),
                    std::vector<std::uint8_t>(nn, 0)};
  } else {
    m.BaseNeed = PairNeeds(t, 0);
    parts.Levels = {t.Least, t.Most, t.MoreWins};
    if (parts.Levels.MoreWins.size() != nn) parts.Levels.MoreWins.assign(nn, 0);
  }
  const unsigned threads = DesignThreads(request);
  // Keep the tables of refuted states to about 1 GB in all.
  const int memoBits = !parts.Tied && m.UseMemo ? (threads <= 4 ? 22 : threads <= 16 ? 20 : 18) : 0;
  std::uint64_t entries = 1;
  for (int d = 0; d < t.Dice && entries <= kSumTableEntries; ++d)
    entries *= static_cast<std::uint64_t>(t.Faces + 1);
  const bool sum = request.SumBound && !parts.Tied && entries <= kSumTableEntries;
  const TMemoryPlan plan = PlanMemory(request, threads, memoBits, sum ? entries : 0);
  m.UseMemo = plan.MemoBits > 0;
  m.MemoBitsPerThread = std::max(plan.MemoBits, kMemoBitsFloor);
  if (plan.Fits && plan.Sum) {
    std::array<std::uint8_t, 8> out{};
    for (int x = 0; x < t.Dice; ++x)
      for (int y = 0; y < t.Dice; ++y)
        if (m.BaseNeed[x * t.Dice + y] > 0) out[x] |= static_cast<std::uint8_t>(1u << y);
    for (const auto& [x, y] : m.Links) out[x] |= static_cast<std::uint8_t>(1u << y);
    parts.Sum = std::make_unique<TSumBound>(t.Dice, t.Faces, out, kSumTableEntries);
    if (parts.Sum->Usable()) m.Sum = parts.Sum.get();
  }
  return plan;
}

class TBranchRun {
 public:
  explicit TBranchRun(const TDesignRequest& request) : Request(request), Start(TClock::now()) {
    Plan = BuildModel(request, Parts);
    const TDesignTarget& t = request.Target;
    Maximise = t.Kind == TDesignKind::Cycle && t.Maximize;
    Shared.LinkNeed = t.Kind == TDesignKind::Cycle ? (Maximise ? 0 : t.CycleLeast) : 0;
    Threads = Plan.Threads;
    if (Maximise) {
      // Words without ties bound sets with them too (breaking a tie lowers
      // no win count), but only without the limit on values, which ties
      // can meet with fewer.
      TSearchModel plain = Parts.Model;
      plain.UseMemo = false;
      if (Parts.Tied) plain.MaxRuns = 0;
      Ceiling = TWordSearch(plain, Shared).LinkCeiling({});
    }
  }

  TDesignResult Run();

 private:
  std::unique_ptr<TTaskSearch> MakeSearch() {
    if (Parts.Tied) return std::make_unique<TLevelSearch>(Parts.Model, Parts.Levels, Shared);
    return std::make_unique<TWordTaskSearch>(Parts.Model, Shared);
  }
  bool OnLeaf(const TWord& word, std::int64_t task);
  bool Canonical(const TWord& word, const std::vector<int>& wins) const;
  void Improve(const TWord& word, int link);
  TWord Turned(const TWord& word) const;
  void Worker(TTaskSearch& search);
  void Guarded(const std::function<void()>& work);
  void Watch(TDesignResult& result);
  bool Deliver(TDesignResult& result);
  int OpenCeiling() const;
  void MakeTasks();

  const TDesignRequest& Request;
  TClock::time_point Start;
  TModelParts Parts;
  TMemoryPlan Plan;
  TSearchShared Shared;
  bool Maximise = false;
  // Maximising: the largest weakest link the bounds allow before any search;
  // a set that reaches it is optimal at once.
  int Ceiling = INT_MAX;
  bool AtCeiling = false;
  unsigned Threads = 1;

  std::vector<TWord> Tasks;
  std::vector<int> Ceilings;  // per task: the largest weakest link its bounds allow
  std::unique_ptr<std::atomic<bool>[]> Done;
  std::atomic<std::int64_t> NextTask{0};
  std::atomic<unsigned> Working{0};
  std::unique_ptr<TSetListing> Listing;  // not maximising: the sets in word order

  std::mutex Lock;  // guards what follows, but End
  int Best = -1;
  TWord BestWord;
  TWord Annealed;                     // not maximising: a set the annealer found
  TDesignEnd End = TDesignEnd::Done;  // the calling thread's alone
  std::atomic<bool> OutOfMemory{false};
};

TWord TBranchRun::Turned(const TWord& found) const {
  // A cycle's names turn round: the die with the lowest face is D1.
  TWord word = found;
  const int n = Request.Target.Dice;
  if (!Parts.Model.Links.empty())
    for (std::uint8_t& symbol : word)
      symbol = static_cast<std::uint8_t>(((LetterOf(symbol) + n - LetterOf(found[0])) % n) |
                                         (symbol & kTiedMark));
  return NormalWord(std::move(word));
}

void TBranchRun::Improve(const TWord& found, int link) {
  const TWord word = Turned(found);
  std::lock_guard guard(Lock);
  if (link <= Best) return;
  Best = link;
  BestWord = word;
  Shared.LinkNeed.store(link + 1, std::memory_order_relaxed);
  if (Request.KnownBest) {
    int known = Request.KnownBest->load();
    while (known < link && !Request.KnownBest->compare_exchange_weak(known, link)) {
    }
  }
  if (link >= Ceiling) {
    AtCeiling = true;
    Shared.Stop = true;
  }
}

bool TBranchRun::Canonical(const TWord& word, const std::vector<int>& wins) const {
  const int n = Request.Target.Dice;
  const int linkNeed = Shared.LinkNeed.load();
  if (!Parts.Tied) {
    std::vector<int> need = Parts.Model.BaseNeed;
    for (const auto& [x, y] : Parts.Model.Links)
      need[x * n + y] = std::max(need[x * n + y], linkNeed);
    return IsCanonical(word, wins, need, n);
  }
  // With ties a renaming must meet the whole target: its least, its most and
  // its more wins than losses.
  const TLevelBounds& b = Parts.Levels;
  const bool cycle = !Parts.Model.Links.empty();
  const TPairFits fits = [&](int x, int y, int oldX, int oldY) {
    const int w = wins[oldX * n + oldY];
    int least = b.Least[x * n + y];
    if (cycle && y == (x + 1) % n) least = std::max({least, linkNeed, 1});
    return w >= least && w <= b.Most[x * n + y] &&
           (!b.MoreWins[x * n + y] || w > wins[oldY * n + oldX]);
  };
  return IsCanonicalBy(word, n, fits);
}

bool TBranchRun::OnLeaf(const TWord& word, std::int64_t task) {
  const int n = Request.Target.Dice;
  const std::vector<int> wins = WordWins(word, n);
  if (Maximise) {
    Improve(word, WeakestLink(wins, n));
    return true;
  }
  if (Request.All && !Canonical(word, wins)) return true;
  return Listing->Add(task, word);
}

void TBranchRun::Guarded(const std::function<void()>& work) {
  // Memory running out in a thread stops the run with what it has.
  try {
    work();
  } catch (const std::bad_alloc&) {
    std::lock_guard guard(Lock);
    OutOfMemory = true;
    Shared.Stop = true;
  }
  if (Listing) Listing->Wake();
}

void TBranchRun::Worker(TTaskSearch& search) {
  while (!Shared.Stop.load()) {
    const std::int64_t task = NextTask.fetch_add(1);
    if (task >= static_cast<std::int64_t>(Tasks.size()) || task > Shared.Cutoff.load()) break;
    const TTaskSearch::TLeaf leaf = [this, task](const TWord& word) { return OnLeaf(word, task); };
    search.Run(Tasks[static_cast<std::size_t>(task)], leaf, task);
    if (Listing) Listing->Finish(task, search.WasStopped());
    if (!search.WasStopped()) Done[static_cast<std::size_t>(task)] = true;
  }
}

int TBranchRun::OpenCeiling() const {
  int ceiling = -1;
  for (std::size_t k = 0; k < Tasks.size(); ++k)
    if (!Done[k]) ceiling = std::max(ceiling, Ceilings[k]);
  return std::min(ceiling, Ceiling);
}

void TBranchRun::MakeTasks() {
  TSearchModel plain = Parts.Model;
  plain.UseMemo = false;
  std::unique_ptr<TTaskSearch> splitter =
      Parts.Tied ? std::unique_ptr<TTaskSearch>(
                       std::make_unique<TLevelSearch>(plain, Parts.Levels, Shared))
                 : std::make_unique<TWordTaskSearch>(plain, Shared);
  // Deep enough for every thread to get many tasks, so that a few long ones
  // do not leave the others idle at the end.
  const int length = Parts.Model.Length();
  for (int depth = 1;; ++depth) {
    Tasks = splitter->Prefixes(depth);
    if (Tasks.size() >= kTasksPerThread * Threads || depth >= length / 2 || Tasks.empty()) break;
  }
  Ceilings.resize(Tasks.size());
  if (Maximise) {
    for (std::size_t k = 0; k < Tasks.size(); ++k) Ceilings[k] = splitter->LinkCeiling(Tasks[k]);
    // The highest ceilings first: a stopped run's bound, the highest ceiling
    // not yet refuted, then falls as the run goes on. Maximising lists no
    // sets, so the order of the tasks shows nowhere.
    std::vector<std::size_t> order(Tasks.size());
    for (std::size_t k = 0; k < order.size(); ++k) order[k] = k;
    std::stable_sort(order.begin(), order.end(),
                     [this](std::size_t a, std::size_t b) { return Ceilings[a] > Ceilings[b]; });
    std::vector<TWord> tasks;
    std::vector<int> ceilings;
    for (const std::size_t k : order) {
      tasks.push_back(std::move(Tasks[k]));
      ceilings.push_back(Ceilings[k]);
    }
    Tasks.swap(tasks);
    Ceilings.swap(ceilings);
  }
  Done = std::make_unique<std::atomic<bool>[]>(Tasks.size());
  if (!Maximise) {
    // One set asked for: the first in word order; with All, up to the limit.
    const std::uint64_t limit = Request.All ? Request.Limit : 1;
    Listing = std::make_unique<TSetListing>(Tasks.size(), limit, kHeldSets, Shared);
  }
}

// Hands the released sets on, on the calling thread: to OnSet, or into the
// result (within MaxStored and the memory). False stops the run.
bool TBranchRun::Deliver(TDesignResult& result) {
  if (!Listing) return true;
  for (TWord& word : Listing->Take()) {
    if (Request.OnSet && Request.All) {
      if (!Request.OnSet(word, -1)) return false;
      ++result.Listed;
      continue;
    }
    if (result.Words.size() == result.Words.capacity()) {
      // The array doubles: its old and new blocks are both held for a moment.
      // Each word is its vector and its heap block of letters.
      const std::uint64_t growth = (std::max<std::size_t>(16, 2 * result.Words.capacity())) *
                                   (sizeof(TWord) + 16 + word.size());
      const TMemoryLimit limit =
          Request.MemoryLimit != 0
              ? TMemoryLimit{Request.MemoryLimit > Plan.Bytes ? Request.MemoryLimit - Plan.Bytes
                                                              : 0,
                             TMemoryLimitKind::Machine}
              : MemoryLimitFor(growth);
      if (growth > limit.Bytes) {
        std::lock_guard guard(Lock);
        OutOfMemory = true;
        result.Memory = limit;
        return false;
      }
      result.Words.reserve(std::max<std::size_t>(16, 2 * result.Words.capacity()));
    }
    result.Words.push_back(std::move(word));
    ++result.Listed;
    if (Request.All && Request.Limit == 0 && result.Listed > Request.MaxStored && !Request.OnSet) {
      std::lock_guard guard(Lock);
      End = TDesignEnd::TooMany;
      return false;
    }
  }
  return true;
}

void TBranchRun::Watch(TDesignResult& result) {
  auto lastProgress = TClock::now() - std::chrono::seconds(1);
  const auto stop = [this](TDesignEnd end) {
    if (Shared.Stop) return;
    End = end;
    Shared.Stop = true;
    if (Listing) Listing->Wake();
  };
  while (Working.load() > 0) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
    if (!Deliver(result) && !Shared.Stop) {
      Shared.Stop = true;
      if (End == TDesignEnd::Done && !OutOfMemory) End = TDesignEnd::Stopped;
      if (Listing) Listing->Wake();
    }
    if (Request.Cancel && Request.Cancel->load()) stop(TDesignEnd::Stopped);
    if (Request.TimeLimit > 0 && SecondsSince(Start) >= Request.TimeLimit)
      stop(TDesignEnd::TimedOut);
    if (Request.Progress && TClock::now() - lastProgress >= std::chrono::milliseconds(200)) {
      lastProgress = TClock::now();
      TDesignProgress p;
      {
        std::lock_guard guard(Lock);
        p.Best = Best;
      }
      p.Found = Listing ? Listing->Released() : 0;
      if (Maximise) p.Bound = std::max(p.Best, OpenCeiling());
      p.Nodes = Shared.Nodes.load();
      p.Seconds = SecondsSince(Start);
      Request.Progress(p);
    }
  }
  if (!Deliver(result) && End == TDesignEnd::Done && !OutOfMemory) End = TDesignEnd::Stopped;
}

TDesignResult TBranchRun::Run() {
  TDesignResult result;
  result.Method = Parts.Tied ? "branch-and-bound over words with ties" : "branch-and-bound";
  result.Threads = Threads;
  if (!Plan.Fits) {
    result.End = TDesignEnd::NoMemory;
    result.MemoryNeeded = Plan.Bytes;
    result.Memory = Plan.Limit;
    return result;
  }
  const TDesignTarget& t = Request.Target;
  // A good first set makes the bound bite from the start; beside the search,
  // the annealer goes on looking where the search cannot reach yet. It knows
  // least wins alone, so it looks only where those are the whole target.
  const bool anneal = Request.Anneal && !Request.All && !Parts.Tied;
  std::vector<int> needs = Parts.Model.BaseNeed;
  if (!Maximise)
    for (const auto& [x, y] : Parts.Model.Links) needs[x * t.Dice + y] = t.CycleLeast;
  const auto onAnnealed = [this, &t](const TWord& word, int link) {
    if (Maximise) {
      // A link of a cycle is won at least once.
      if (link >= 1 && (t.MaxValues == 0 || WordRuns(word) <= t.MaxValues)) Improve(word, link);
      return;
    }
    std::lock_guard guard(Lock);
    if (Annealed.empty()) Annealed = Turned(word);
    Shared.Stop = true;
    if (Listing) Listing->Wake();
  };
  std::atomic<bool> annealStop{false};
  if (Request.Anneal && (Maximise || anneal)) {
    Guarded([&] {
      TWordAnneal first(t.Dice, t.Faces, needs, Parts.Model.Links, 12345);
      first.Run(Maximise, 1, 1, annealStop, onAnnealed);
    });
  }
  MakeTasks();
  std::thread annealer;
  if (anneal && Threads >= 2) {
    --Threads;
    const int from = std::max(1, Best + 1);
    annealer = std::thread([&, from] {
      Guarded([&] {
        TWordAnneal more(t.Dice, t.Faces, needs, Parts.Model.Links, 67890);
        more.Run(Maximise, from, UINT64_MAX, annealStop, onAnnealed);
      });
    });
  }
  std::vector<std::unique_ptr<TTaskSearch>> searches;
  std::vector<std::thread> threads;
  Guarded([&] {
    for (unsigned k = 0; k < Threads; ++k) searches.push_back(MakeSearch());
  });
  Working = static_cast<unsigned>(searches.size());
  for (unsigned k = 0; k < searches.size(); ++k) {
    try {
      threads.emplace_back([this, &searches, k] {
        Guarded([&] { Worker(*searches[k]); });
        --Working;
      });
    } catch (const std::system_error&) {
      // The system gives no more threads: the ones running do the work.
      Working -= static_cast<unsigned>(searches.size()) - k;
      break;
    }
  }
  Watch(result);
  for (std::thread& thread : threads) thread.join();
  annealStop = true;
  if (annealer.joinable()) annealer.join();
  if (Listing) Deliver(result);

  if (OutOfMemory) {
    End = TDesignEnd::NoMemory;
    if (result.Memory.Bytes == kNoMemoryLimit) result.Memory = MemoryLimitFor(kUnweighedBytes);
  }
  result.End = End;
  result.Nodes = Shared.Nodes.load();
  if (Maximise) {
    bool allDone = true;
    for (std::size_t k = 0; k < Tasks.size(); ++k) allDone = allDone && Done[k];
    result.Complete = (allDone || AtCeiling) && End == TDesignEnd::Done;
    result.Best = Best;
    result.Bound = result.Complete ? Best : std::max(Best, OpenCeiling());
    if (Best >= 0) result.Words.push_back(BestWord);
  } else {
    result.Complete = Listing->Complete() && End == TDesignEnd::Done;
    result.LimitReached = Request.All && Listing->LimitReached();
    if (result.Words.empty() && result.Listed == 0 && !Annealed.empty()) {
      result.Words.push_back(Annealed);
      result.Listed = 1;
      result.End = TDesignEnd::Done;
    }
    // One set asked for and one found: that is the whole answer.
    if (!Request.All && !result.Words.empty()) result.Complete = true;
  }
  result.Seconds = SecondsSince(Start);
  return result;
}

// The strongest sets, every one: first the best weakest link, found and
// proved by whichever method proves it first, then every set that reaches
// it, listed in word order as any target of least wins is.
TDesignResult RunStrongestSets(const TDesignRequest& request) {
  const auto start = TClock::now();
  TDesignRequest first = request;
  first.All = false;
  first.Limit = 0;
  first.OnSet = nullptr;
  TDesignResult best = RunDesign(first);
  if (!best.Complete || best.Best < 0 || best.End != TDesignEnd::Done) {
    best.Seconds = SecondsSince(start);
    return best;
  }
  TDesignRequest every = request;
  every.Target.Maximize = false;
  every.Target.CycleLeast = best.Best;
  every.Method = TDesignMethod::Branch;
  if (request.TimeLimit > 0)
    every.TimeLimit = std::max(0.001, request.TimeLimit - SecondsSince(start));
  if (request.OnSet)
    every.OnSet = [&request, &best](const TWord& word, int) {
      return request.OnSet(word, best.Best);
    };
  if (request.Progress)
    every.Progress = [&request, &best](const TDesignProgress& p) {
      TDesignProgress q = p;
      q.Best = q.Bound = best.Best;
      request.Progress(q);
    };
  TDesignResult sets = TBranchRun(every).Run();
  sets.Best = sets.Bound = best.Best;
  sets.Method = best.Method + ", then branch-and-bound for every set";
  sets.Seconds = SecondsSince(start);
  return sets;
}

}  // namespace

TDesignResult RunBranch(const TDesignRequest& request) {
  const TDesignTarget& t = request.Target;
  if (request.All && t.Kind == TDesignKind::Cycle && t.Maximize) return RunStrongestSets(request);
  return TBranchRun(request).Run();
}
