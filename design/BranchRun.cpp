#include "BranchRun.h"

#include "CycleLimit.h"
#include "TWordAnneal.h"
#include "TWordSearch.h"

#include <algorithm>
#include <chrono>
#include <climits>
#include <memory>
#include <mutex>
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
};

void BuildModel(const TDesignRequest& request, TModelParts& parts) {
  const TDesignTarget& t = request.Target;
  TSearchModel& m = parts.Model;
  m.N = t.Dice;
  m.F = t.Faces;
  m.MaxRuns = t.MaxValues;
  m.UseMemo = request.Memo;
  if (t.Kind == TDesignKind::Cycle) {
    m.BaseNeed.assign(static_cast<std::size_t>(t.Dice * t.Dice), 0);
    for (int d = 0; d < t.Dice; ++d) m.Links.emplace_back(d, (d + 1) % t.Dice);
    m.FirstLetterZero = request.Symmetry;
    if (request.LimitBound) m.LimitFloors = LimitFloors(t.Dice, t.Faces);
  } else {
    m.BaseNeed = PairNeeds(t, 0);
  }
  std::array<std::uint8_t, 8> out{};
  for (int x = 0; x < t.Dice; ++x)
    for (int y = 0; y < t.Dice; ++y)
      if (m.BaseNeed[x * t.Dice + y] > 0) out[x] |= static_cast<std::uint8_t>(1u << y);
  for (const auto& [x, y] : m.Links) out[x] |= static_cast<std::uint8_t>(1u << y);
  if (request.SumBound) {
    parts.Sum = std::make_unique<TSumBound>(t.Dice, t.Faces, out, kSumTableEntries);
    if (parts.Sum->Usable()) m.Sum = parts.Sum.get();
  }
  // Keep the tables of refuted states to about 1 GB in all.
  const unsigned threads = std::max(1u, request.Threads);
  m.MemoBitsPerThread = threads <= 4 ? 22 : threads <= 16 ? 20 : 18;
}

// The sets found by one task, and what the listing needs to know of them.
struct TTaskSets {
  std::vector<TWord> Words;
  std::vector<int> Links;  // maximising: each word's weakest link
};

class TBranchRun {
 public:
  explicit TBranchRun(const TDesignRequest& request) : Request(request), Start(TClock::now()) {
    BuildModel(request, Parts);
    const TDesignTarget& t = request.Target;
    Maximise = t.Kind == TDesignKind::Cycle && t.Maximize;
    // Maximising, no set is final before the end; otherwise the first ones are.
    Needed = Maximise ? 0 : request.All ? request.Limit : 1;
    Shared.LinkNeed = t.Kind == TDesignKind::Cycle ? (Maximise ? 0 : t.CycleLeast) : 0;
    Threads = request.Threads ? request.Threads : std::max(1u, std::thread::hardware_concurrency());
    if (Maximise) {
      TSearchModel plain = Parts.Model;
      plain.UseMemo = false;
      Ceiling = TWordSearch(plain, Shared).LinkCeiling({});
    }
  }

  TDesignResult Run();

 private:
  bool OnLeaf(const TWord& word, std::int64_t task);
  void Improve(const TWord& word, int link);
  TWord Turned(const TWord& word) const;
  void Worker(TWordSearch& search);
  void Watch();
  int OpenCeiling() const;
  void MakeTasks();

  const TDesignRequest& Request;
  TClock::time_point Start;
  TModelParts Parts;
  TSearchShared Shared;
  bool Maximise = false;
  // Maximising: the largest weakest link the bounds allow before any search;
  // a set that reaches it is optimal at once (unless every set is wanted).
  int Ceiling = INT_MAX;
  bool AtCeiling = false;
  std::uint64_t Needed = 1;  // sets to list in word order, 0 every one
  unsigned Threads = 1;

  std::vector<TWord> Tasks;
  std::vector<int> Ceilings;  // per task: the largest weakest link its bounds allow
  std::unique_ptr<std::atomic<bool>[]> Done;
  std::atomic<std::int64_t> NextTask{0};
  std::atomic<unsigned> Working{0};

  std::mutex Lock;  // guards what follows
  std::vector<TTaskSets> Sets;
  std::uint64_t Stored = 0;
  int Best = -1;
  TWord BestWord;
  TWord Annealed;  // not maximising: a set the annealer found
  bool TooMany = false;
  TDesignEnd End = TDesignEnd::Done;
};

TWord TBranchRun::Turned(const TWord& found) const {
  // A cycle's names turn round: the die with the lowest face is D1.
  TWord word = found;
  const int n = Request.Target.Dice;
  if (!Parts.Model.Links.empty())
    for (std::uint8_t& letter : word)
      letter = static_cast<std::uint8_t>((letter + n - found[0]) % n);
  return word;
}

void TBranchRun::Improve(const TWord& found, int link) {
  const TWord word = Turned(found);
  std::lock_guard guard(Lock);
  if (link <= Best) return;
  Best = link;
  BestWord = word;
  Shared.LinkNeed.store(Request.All ? link : link + 1, std::memory_order_relaxed);
  if (Request.KnownBest) {
    int known = Request.KnownBest->load();
    while (known < link && !Request.KnownBest->compare_exchange_weak(known, link)) {
    }
  }
  if (!Request.All && link >= Ceiling) {
    AtCeiling = true;
    Shared.Stop = true;
  }
}

bool TBranchRun::OnLeaf(const TWord& word, std::int64_t task) {
  const int n = Request.Target.Dice;
  const std::vector<int> wins = WordWins(word, n);
  if (Maximise) {
    const int link = WeakestLink(wins, n);
    Improve(word, link);
    if (!Request.All) return true;
    std::vector<int> need(static_cast<std::size_t>(n * n), 0);
    for (int d = 0; d < n; ++d) need[d * n + (d + 1) % n] = link;
    if (!IsCanonical(word, wins, need, n)) return true;
    std::lock_guard guard(Lock);
    if (link < Best) return true;
    Sets[static_cast<std::size_t>(task)].Words.push_back(word);
    Sets[static_cast<std::size_t>(task)].Links.push_back(link);
    if (++Stored > Request.MaxStored) {
      TooMany = true;
      Shared.Stop = true;
    }
    return true;
  }
  std::vector<int> need = Parts.Model.BaseNeed;
  for (const auto& [x, y] : Parts.Model.Links)
    need[x * n + y] = std::max(need[x * n + y], Shared.LinkNeed.load());
  if (Request.All && !IsCanonical(word, wins, need, n)) return true;
  std::lock_guard guard(Lock);
  TTaskSets& mine = Sets[static_cast<std::size_t>(task)];
  mine.Words.push_back(word);
  if (++Stored > Request.MaxStored && Needed == 0) {
    TooMany = true;
    Shared.Stop = true;
  }
  if (Needed == 0) return true;
  // Later tasks are not needed once the tasks up to here hold enough sets.
  std::uint64_t sum = 0;
  for (std::int64_t k = 0; k < static_cast<std::int64_t>(Sets.size()); ++k) {
    sum += Sets[static_cast<std::size_t>(k)].Words.size();
    if (sum >= Needed) {
      if (k < Shared.Cutoff) Shared.Cutoff = k;
      break;
    }
  }
  return mine.Words.size() < Needed;
}

void TBranchRun::Worker(TWordSearch& search) {
  while (!Shared.Stop.load()) {
    const std::int64_t task = NextTask.fetch_add(1);
    if (task >= static_cast<std::int64_t>(Tasks.size()) || task > Shared.Cutoff.load()) break;
    const TWordSearch::TLeaf leaf = [this, task](const TWord& word) { return OnLeaf(word, task); };
    search.Run(Tasks[static_cast<std::size_t>(task)], leaf, task);
    bool enough = false;
    if (search.WasStopped() && Needed > 0) {
      std::lock_guard guard(Lock);
      enough = Sets[static_cast<std::size_t>(task)].Words.size() >= Needed;
    }
    if (!search.WasStopped() || enough) Done[static_cast<std::size_t>(task)] = true;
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
  TWordSearch splitter(plain, Shared);
  // Deep enough for every thread to get many tasks, so that a few long ones
  // do not leave the others idle at the end.
  const int length = Parts.Model.Length();
  for (int depth = 1;; ++depth) {
    Tasks = splitter.Prefixes(depth);
    if (Tasks.size() >= kTasksPerThread * Threads || depth >= length / 2 || Tasks.empty()) break;
  }
  Ceilings.resize(Tasks.size());
  if (Maximise) {
    for (std::size_t k = 0; k < Tasks.size(); ++k) Ceilings[k] = splitter.LinkCeiling(Tasks[k]);
    // The highest ceilings first: a stopped run's bound, the highest ceiling
    // not yet refuted, then falls as the run goes on. (The sets are sorted
    // at the end, so the order of the tasks shows nowhere.)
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
  Sets.resize(Tasks.size());
}

void TBranchRun::Watch() {
  auto lastProgress = TClock::now() - std::chrono::seconds(1);
  while (Working.load() > 0) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
    if (Request.Cancel && Request.Cancel->load() && !Shared.Stop) {
      End = TDesignEnd::Stopped;
      Shared.Stop = true;
    }
    if (Request.TimeLimit > 0 && SecondsSince(Start) >= Request.TimeLimit && !Shared.Stop) {
      End = TDesignEnd::TimedOut;
      Shared.Stop = true;
    }
    if (Request.Progress && TClock::now() - lastProgress >= std::chrono::milliseconds(200)) {
      lastProgress = TClock::now();
      TDesignProgress p;
      {
        std::lock_guard guard(Lock);
        p.Best = Best;
        p.Found = Stored;
      }
      if (Maximise) p.Bound = std::max(p.Best, OpenCeiling());
      p.Nodes = Shared.Nodes.load();
      p.Seconds = SecondsSince(Start);
      Request.Progress(p);
    }
  }
}

TDesignResult TBranchRun::Run() {
  TDesignResult result;
  result.Method = "branch-and-bound";
  const TDesignTarget& t = Request.Target;
  // A good first set makes the bound bite from the start; beside the search,
  // the annealer goes on looking where the search cannot reach yet.
  const bool anneal = Request.Anneal && !Request.All && t.MaxValues == 0;
  std::vector<int> needs = Parts.Model.BaseNeed;
  if (!Maximise)
    for (const auto& [x, y] : Parts.Model.Links) needs[x * t.Dice + y] = t.CycleLeast;
  const auto onAnnealed = [this, &t](const TWord& word, int link) {
    if (Maximise) {
      if (t.MaxValues == 0 || WordRuns(word) <= t.MaxValues) Improve(word, link);
      return;
    }
    std::lock_guard guard(Lock);
    if (Annealed.empty()) Annealed = Turned(word);
    Shared.Stop = true;
  };
  std::atomic<bool> annealStop{false};
  if (Request.Anneal && (Maximise || anneal)) {
    TWordAnneal first(t.Dice, t.Faces, needs, Parts.Model.Links, 12345);
    first.Run(Maximise, 1, 1, annealStop, onAnnealed);
  }
  std::thread annealer;
  if (anneal && Threads >= 2) {
    --Threads;
    const int from = std::max(1, Best + 1);
    annealer = std::thread([&, from] {
      TWordAnneal more(t.Dice, t.Faces, needs, Parts.Model.Links, 67890);
      more.Run(Maximise, from, UINT64_MAX, annealStop, onAnnealed);
    });
  }
  MakeTasks();
  std::vector<std::unique_ptr<TWordSearch>> searches;
  for (unsigned k = 0; k < Threads; ++k)
    searches.push_back(std::make_unique<TWordSearch>(Parts.Model, Shared));
  Working = Threads;
  std::vector<std::thread> threads;
  for (unsigned k = 0; k < Threads; ++k)
    threads.emplace_back([this, &searches, k] {
      Worker(*searches[k]);
      --Working;
    });
  Watch();
  for (std::thread& thread : threads) thread.join();
  annealStop = true;
  if (annealer.joinable()) annealer.join();

  if (TooMany) End = TDesignEnd::TooMany;
  result.End = End;
  result.Nodes = Shared.Nodes.load();
  std::int64_t last = static_cast<std::int64_t>(Tasks.size()) - 1;
  if (Needed > 0) last = std::min(last, Shared.Cutoff.load());
  bool allDone = true;
  for (std::int64_t k = 0; k <= last; ++k) allDone = allDone && Done[static_cast<std::size_t>(k)];
  result.Complete = (allDone || AtCeiling) && End == TDesignEnd::Done;
  if (Maximise) {
    result.Best = Best;
    result.Bound = result.Complete ? Best : std::max(Best, OpenCeiling());
    if (Tasks.empty() && result.Complete) result.Bound = Best;
    if (!Request.All) {
      if (Best >= 0) result.Words.push_back(BestWord);
    } else {
      for (const TTaskSets& sets : Sets)
        for (std::size_t k = 0; k < sets.Words.size(); ++k)
          if (sets.Links[k] == Best) result.Words.push_back(sets.Words[k]);
      std::sort(result.Words.begin(), result.Words.end());
      if (Request.Limit > 0 && result.Words.size() >= Request.Limit) {
        result.LimitReached = true;
        result.Words.resize(Request.Limit);
      }
    }
  } else {
    for (std::int64_t k = 0; k <= last; ++k)
      for (const TWord& word : Sets[static_cast<std::size_t>(k)].Words)
        if (Needed == 0 || result.Words.size() < Needed) result.Words.push_back(word);
    if (Request.All && Request.Limit > 0 && result.Words.size() >= Request.Limit)
      result.LimitReached = true;
    if (result.Words.empty() && !Annealed.empty()) {
      result.Words.push_back(Annealed);
      result.End = TDesignEnd::Done;
    }
    // One set asked for and one found: that is the whole answer.
    if (!Request.All && !result.Words.empty()) result.Complete = true;
  }
  result.Seconds = SecondsSince(Start);
  return result;
}

}  // namespace

TDesignResult RunBranch(const TDesignRequest& request) {
  return TBranchRun(request).Run();
}
