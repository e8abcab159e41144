// DesignTournament: the driver. A level is one face count, searched by
// independent annealing chains (and, for small tournaments, the exact
// method) until one of them answers, the time runs out or Cancel comes.
#include "SystemCpus.h"
#include "TBlockAnneal.h"
#include "TTournamentAnneal.h"
#include "TournamentBlockChain.h"
#include "TournamentCover.h"
#include "TournamentDesign.h"
#include "TournamentSolver.h"
#include "TournamentWords.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace {

using TClock = std::chrono::steady_clock;

// The exact method runs beside the chains on words of at most this many
// letters; past it, its clauses take long to build and answer Cancel late.
constexpr int kExactLetters = 160;

// The odd count nearest x.
int OddNear(double x) {
  return 2 * static_cast<int>(std::floor(x / 2)) + 1;
}

// The measured schedule: swaps of neighbouring values only (each changes one
// margin by 2), cooled from 0.6 to 0.1 in rounds of 600 moves a letter, at
// least half a million (P331 at 147 faces from a random word: found in 13.5 s
// with rounds of 28 million moves, 36 short at best in 25 s with half a million).
TAnnealSchedule Schedule(int letters) {
  TAnnealSchedule s;
  s.Hot = 0.6;
  s.Cold = 0.1;
  s.MovesPerRound = std::max<std::uint64_t>(500000, 600ull * static_cast<std::uint64_t>(letters));
  s.Reach = 1;
  return s;
}

class TSearch {
 public:
  explicit TSearch(const TTournamentRequest& request)
      : Request(request), T(request.Tournament), N(T.Count()), Start(TClock::now()) {
    Threads = request.Threads > 0 ? request.Threads : UsableCpuCount();
    // Each chain holds three tables of n * n entries.
    const std::uint64_t chain = static_cast<std::uint64_t>(N) * N * 9 + (1u << 20);
    if (request.MemoryLimit > 0)
      Threads = static_cast<unsigned>(
          std::clamp<std::uint64_t>(request.MemoryLimit / 2 / chain, 1, Threads));
    if (request.TimeLimit > 0)
      Deadline = Start + std::chrono::duration_cast<TClock::duration>(
                             std::chrono::duration<double>(request.TimeLimit));
  }

  TTournamentResult Run();

 private:
  enum class TLevel { Found, None, Unknown };
  // One face count: annealing chains (warm ones from `warm`, a word of one
  // face more, or in block form from `warmOrders`, when given) and the exact
  // method beside them for a small tournament. Found fills `word`.
  TLevel Level(int faces, const std::vector<int>* warm,
               const std::vector<std::vector<int>>* warmOrders, TClock::time_point until,
               std::vector<int>& word, std::string& how);
  // The best set's orders cut to `faces` (odd, below their count): the last
  // order of an even count dropped (the construction's margins are at least
  // 2), then the last ones to faces + 2 and a pair by DropTwoOrders. Empty
  // when the best set is not in block form.
  std::vector<std::vector<int>> WarmOrders(int faces) const;
  // A chain from random orders for each count (odd, block form), each
  // cooled once over `seconds`; a chain stops early only when one of a
  // lower count has answered. The lowest count found, with its `word`, or 0.
  int Ladder(const std::vector<int>& counts, double seconds, std::vector<int>& word);
  bool Stopping() const { return Request.Cancel && Request.Cancel->load(); }
  bool TimeUp() const { return Request.TimeLimit > 0 && TClock::now() >= Deadline; }
  double Seconds() const { return std::chrono::duration<double>(TClock::now() - Start).count(); }
  void Report(int trying) const {
    if (!Request.Progress) return;
    TTournamentProgress p;
    p.BestFaces = BestFaces;
    p.LowerBound = Lower;
    p.Trying = trying;
    p.Seconds = Seconds();
    Request.Progress(p);
  }

  const TTournamentRequest& Request;
  const TTournament& T;
  const int N;
  const TClock::time_point Start;
  TClock::time_point Deadline = TClock::time_point::max();
  unsigned Threads = 1;
  int BestFaces = 0, Lower = 1;
  std::vector<std::vector<int>> BestOrders;  // the best set's orders when in block form
  std::uint64_t Seeds = 0;
};

std::vector<std::vector<int>> TSearch::WarmOrders(int faces) const {
  std::vector<std::vector<int>> orders = BestOrders;
  if (static_cast<int>(orders.size()) <= faces) return {};
  if ((orders.size() - static_cast<std::size_t>(faces)) % 2 == 1) orders.pop_back();
  // Only the last pair is chosen (a choice costs a scan of every pair of
  // orders, seconds at P1163's 401); the ones before go from the end.
  if (static_cast<int>(orders.size()) > faces + 2)
    orders.resize(static_cast<std::size_t>(faces) + 2);
  if (static_cast<int>(orders.size()) > faces) orders = DropTwoOrders(orders, T);
  return orders;
}

TSearch::TLevel TSearch::Level(int faces, const std::vector<int>* warm,
                               const std::vector<std::vector<int>>* warmOrders,
                               TClock::time_point until, std::vector<int>& word, std::string& how) {
  std::atomic<bool> stop{false};
  std::mutex lock;
  std::condition_variable answered;  // woken by the worker that answers
  bool found = false;
  TFacesProof proof;
  const bool exact = N <= Request.ExactUpTo && N * faces <= kExactLetters;
  std::vector<std::thread> workers;
  const unsigned chains = exact && Threads > 1 ? Threads - 1 : Threads;
  const bool block = PreferBlockForm(N, faces, Request.BlockFromDice);
  const double seconds = until == TClock::time_point::max()
                             ? Request.LevelPatience
                             : std::chrono::duration<double>(until - TClock::now()).count();
  for (unsigned c = 0; c < chains; ++c) {
    const std::uint64_t seed = Request.Seed * 1000003u + ++Seeds;
    if (block) {
      // Every chain from the warm orders when there are some: past a few
      // hundred dice a random start is far off (P1163 at 185: 135,000
      // orders short after a minute).
      const bool fromWarm = warmOrders && !warmOrders->empty() && (N >= 300 || c % 2 == 0);
      workers.emplace_back([&, fromWarm, seed] {
        std::vector<std::vector<int>> orders;
        if (!RunBlockChain(T, faces, fromWarm ? warmOrders : nullptr, seed, seconds, until, stop,
                           orders))
          return;
        const std::lock_guard<std::mutex> guard(lock);
        if (!found) {
          found = true;
          word = OrdersWord(orders);
          how = "block annealing";
        }
        stop = true;
        answered.notify_all();
      });
      continue;
    }
    workers.emplace_back([&, c, seed] {
      TAnnealRandom random(seed);
      TTournamentAnneal anneal(T, faces, false);
      // Half the chains start from the set one face up, the others afresh.
      if (warm && c % 2 == 0)
        anneal.SetWord(*warm);
      else
        anneal.RandomWord(random);
      const TAnnealSchedule schedule = Schedule(N * faces);
      while (!stop.load()) {
        if (!anneal.Run(random, schedule, 1u << 20, stop)) continue;
        const std::lock_guard<std::mutex> guard(lock);
        if (!found) {
          found = true;
          word = anneal.Word();
          how = "annealing";
        }
        stop = true;
        answered.notify_all();
      }
    });
  }
  if (exact)
    workers.emplace_back([&] {
      const double left = std::chrono::duration<double>(until - TClock::now()).count();
      TFacesProof p =
          SolveTournamentFaces(T, faces, until == TClock::time_point::max() ? 0 : left, &stop, 1);
      const std::lock_guard<std::mutex> guard(lock);
      if (p.Answer == TFacesAnswer::Unknown || found) return;
      proof = std::move(p);
      if (proof.Answer == TFacesAnswer::Found) {
        found = true;
        how = "exact method";
      }
      stop = true;
      answered.notify_all();
    });
  auto lastReport = TClock::now();
  while (!stop.load()) {
    {
      std::unique_lock<std::mutex> wait(lock);
      answered.wait_for(wait, std::chrono::milliseconds(10), [&] { return stop.load(); });
    }
    if (Stopping() || TClock::now() >= until) stop = true;
    if (TClock::now() - lastReport >= std::chrono::milliseconds(250)) {
      lastReport = TClock::now();
      Report(faces);
    }
  }
  for (auto& w : workers) w.join();
  if (found && how == "exact method") {
    // The solver's set, as a word of the dice at each value.
    std::vector<std::pair<int, int>> values;
    for (int a = 0; a < N; ++a)
      for (const int v : proof.Set.Dice[static_cast<std::size_t>(a)].Faces)
        values.push_back({v, a});
    std::sort(values.begin(), values.end());
    word.clear();
    for (const auto& [v, a] : values) word.push_back(a);
    how = proof.Method.empty() ? how : proof.Method;
  }
  if (found) return TLevel::Found;
  if (proof.Answer == TFacesAnswer::None) {
    how = proof.Method;
    return TLevel::None;
  }
  return TLevel::Unknown;
}

int TSearch::Ladder(const std::vector<int>& counts, double seconds, std::vector<int>& word) {
  const std::size_t n = counts.size();
  std::vector<std::atomic<bool>> stop(n);
  std::vector<std::vector<std::vector<int>>> orders(n);
  std::vector<std::atomic<bool>> done(n);
  std::atomic<int> lowest{0};  // the lowest count found so far
  const TClock::time_point until =
      std::min(Deadline, TClock::now() + std::chrono::duration_cast<TClock::duration>(
                                             std::chrono::duration<double>(seconds)));
  std::vector<std::thread> workers;
  for (std::size_t c = 0; c < n; ++c) {
    stop[c] = false;
    done[c] = false;
    const std::uint64_t seed = Request.Seed * 1000003u + ++Seeds;
    workers.emplace_back([&, c, seed] {
      if (RunBlockChain(T, counts[c], nullptr, seed, seconds, until, stop[c], orders[c])) {
        int seen = lowest.load();
        while ((seen == 0 || counts[c] < seen) && !lowest.compare_exchange_weak(seen, counts[c])) {
        }
        // Chains of this count or more have nothing left to give.
        for (std::size_t k = 0; k < counts.size(); ++k)
          if (counts[k] >= counts[c]) stop[k] = true;
      }
      done[c] = true;
    });
  }
  auto lastReport = TClock::now();
  for (;;) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    int running = 0;  // the lowest count still cooling
    for (std::size_t c = 0; c < n; ++c)
      if (!done[c].load()) running = running == 0 ? counts[c] : std::min(running, counts[c]);
    if (running == 0) break;
    if (Stopping())
      for (auto& s : stop) s = true;
    if (TClock::now() - lastReport >= std::chrono::milliseconds(250)) {
      lastReport = TClock::now();
      Report(running);
    }
  }
  for (auto& w : workers) w.join();
  const int found = lowest.load();
  for (std::size_t c = 0; c < n; ++c)
    if (found > 0 && counts[c] == found) {
      word = OrdersWord(orders[c]);
      break;
    }
  return found;
}

TTournamentResult TSearch::Run() {
  TTournamentResult result;
  result.Threads = Threads;
  Lower = std::max(1, TournamentFacesLowerBound(T));
  std::string lowerHow = "counting";
  const auto finish = [&](TTournamentEnd end) {
    result.End = end;
    result.LowerBound = Lower;
    result.Optimal = !result.Set.Dice.empty() && result.Faces == Lower;
    result.Seconds = Seconds();
    result.Method += "; lower bound " + std::to_string(Lower) + " by " + lowerHow;
    return result;
  };
  // The construction: an upper bound at once, and any larger count by padding.
  const std::vector<std::vector<int>> cover =
      TransitiveCoverOrders(T, Request.Seed, Request.Cancel);
  const int coverFaces = static_cast<int>(cover.size());
  if (cover.empty()) {
    result.Method = "transitive groups";
    result.Status = "stopped before the first set";
    return finish(TTournamentEnd::Stopped);
  }
  std::vector<int> best;
  std::string method = "transitive groups";
  const auto keep = [&](std::vector<int> word, int faces, const std::string& how) {
    TDiceSet set = WordSet(word, N);
    std::string why;
    if (!RealizesTournament(set, T, why)) return false;  // never returned unverified
    BestOrders.clear();
    if (how == "block annealing" || how == "transitive groups")
      for (std::size_t k = 0; k < static_cast<std::size_t>(faces); ++k)
        BestOrders.emplace_back(word.begin() + static_cast<std::ptrdiff_t>(k) * N,
                                word.begin() + static_cast<std::ptrdiff_t>(k + 1) * N);
    best = std::move(word);
    BestFaces = faces;
    result.Set = std::move(set);
    result.Faces = faces;
    method = how;
    return true;
  };
  const int target = Request.Faces;
  if (target > 0) {
    if (target < Lower) {
      result.Impossible = true;
      result.Method = "counting";
      result.Status = "impossible: no set of " + std::to_string(target) + " faces (at least " +
                      std::to_string(Lower) + " by counting)";
      return finish(TTournamentEnd::Done);
    }
    if (target >= coverFaces && keep(OrdersWord(PadOrders(cover, target)), target, method)) {
      result.Method = "transitive groups";
      result.Status = "a set of " + std::to_string(target) + " faces";
      return finish(TTournamentEnd::Done);
    }
    std::vector<int> word;
    std::string how;
    const TLevel level = Level(target, nullptr, nullptr, Deadline, word, how);
    if (level == TLevel::Found && keep(word, target, how)) {
      result.Method = how;
      result.Status = "a set of " + std::to_string(target) + " faces";
      return finish(TTournamentEnd::Done);
    }
    if (level == TLevel::None) {
      result.Impossible = true;
      Lower = std::max(Lower, target + 1);
      lowerHow = how;
      result.Method = how;
      result.Status = "impossible: no set of " + std::to_string(target) + " faces (" + how + ")";
      return finish(TTournamentEnd::Done);
    }
    result.Method = "annealing";
    result.Status = "no set of " + std::to_string(target) + " faces found, none proved impossible";
    return finish(Stopping() ? TTournamentEnd::Stopped : TTournamentEnd::TimedOut);
  }
  keep(OrdersWord(cover), coverFaces, method);
  std::string steps = "transitive groups " + std::to_string(coverFaces);
  // In block form, the construction less one order is a set at once (every
  // margin of at least 2 stays positive), of an odd count.
  if (PreferBlockForm(N, coverFaces - 1, Request.BlockFromDice)) {
    std::vector<int> less = OrdersWord(cover);
    less.resize(less.size() - static_cast<std::size_t>(N));
    keep(std::move(less), coverFaces - 1, method);
    steps = "transitive groups " + std::to_string(coverFaces - 1);
  }
  std::string lastHow;
  std::size_t runStart = 0;
  // Tournaments of many dice: ladders of chains from random orders, a count
  // each, one slow cooling over the ladder's time. The construction's orders
  // make a poor start (P1163: 401 faces, then 2 faces fewer in 3 to 8 s a
  // level, and 393 not found in 4 minutes on 4 threads), and so do the
  // warm levels of two orders fewer past a jump (P1163: 193 faces, then
  // nothing below it in 27 minutes). The first ladder spreads its counts
  // from about a sixth of the dice down (P1163: 187, 181, 177, 171 on four
  // threads); each one after it starts two below the best and steps by two.
  if (N >= Request.LadderFromDice && PreferBlockForm(N, coverFaces - 1, Request.BlockFromDice)) {
    for (bool first = true; !Stopping() && !TimeUp(); first = false) {
      std::vector<int> counts;
      for (unsigned c = 0; c < Threads; ++c) {
        int f = first ? OddNear(N / (6.2 + 0.2 * c)) : BestFaces - 2 - 2 * static_cast<int>(c);
        // Counts a chain each: the next odd one below when two ratios round
        // alike (P331: 53, 51, 49, 47).
        if (!counts.empty()) f = std::min(f, counts.back() - 2);
        if (f < BestFaces && f >= Lower) counts.push_back(f);
      }
      if (counts.empty()) break;
      const double left = std::chrono::duration<double>(Deadline - TClock::now()).count();
      // Without a time limit a ladder cools over the level's patience times
      // a fiftieth of the dice (P1163, 60 s: 1,380 s, about the cooling that
      // reached 179 faces in one chain); a cooling of a minute from random
      // orders ends far off at that size.
      const double seconds = Request.TimeLimit > 0 ? (first ? 0.45 : 0.97) * left
                                                   : Request.LevelPatience * std::max(1, N / 50);
      std::vector<int> word;
      const int found = Ladder(counts, seconds, word);
      // Nothing from random orders: the warm levels below take the rest.
      if (found == 0 || !keep(std::move(word), found, "block annealing")) break;
      if (lastHow == "block annealing") {
        steps = steps.substr(0, runStart) + " to " + std::to_string(found);
      } else {
        steps += ", block annealing " + std::to_string(found);
        runStart = steps.size();
        lastHow = "block annealing";
      }
    }
  }
  TTournamentEnd end = TTournamentEnd::Done;
  // Counts of one parity are monotone (a face at each end of every die, the
  // top ones in one order and the bottom ones in the reverse, changes no
  // margin), so None at F is None at F - 2, F - 4, ... too. Odd counts are
  // tried first, downward from the best; then the even ones below the best.
  int noneOdd = 0, noneEven = 0;
  const auto proved = [&](int f) { return f <= (f % 2 == 1 ? noneOdd : noneEven); };
  const auto after = [](double seconds) {
    return TClock::now() +
           std::chrono::duration_cast<TClock::duration>(std::chrono::duration<double>(seconds));
  };
  for (int parity : {1, 0}) {
    // A count found fast doubles the step to the next one tried (in counts
    // of this parity); a bold step that fails, in a few times the last
    // level's time, falls back to the next count below the best.
    int step = 1;
    double lastSeconds = 1;
    while (!Stopping() && !TimeUp()) {
      int faces = BestFaces - 1 - ((BestFaces - 1) % 2 != parity ? 1 : 0) - 2 * (step - 1);
      const bool bold = step > 1;
      if (faces < Lower || proved(faces)) {
        if (!bold) break;
        step = 1;
        continue;
      }
      Report(faces);
      const double share = parity == 1 ? 0.7 : 1.0;
      const double budget =
          Request.TimeLimit > 0
              ? share * std::chrono::duration<double>(Deadline - TClock::now()).count()
              : Request.LevelPatience;
      const double allowed = bold ? std::min(budget, std::max(1.0, 4 * lastSeconds)) : budget;
      std::vector<int> word, warm;
      std::vector<std::vector<int>> warmOrders;
      if (PreferBlockForm(N, faces, Request.BlockFromDice)) {
        warmOrders = WarmOrders(faces);
      } else {
        warm = best;
        for (int f = BestFaces; f > faces; --f) {
          TAnnealRandom random(Request.Seed + static_cast<std::uint64_t>(f));
          warm = DropOneFace(warm, T, f, random);
        }
      }
      std::string how;
      const double began = Seconds();
      const TLevel level = Level(faces, warm.empty() ? nullptr : &warm, &warmOrders,
                                 std::min(after(allowed), Deadline), word, how);
      const double took = Seconds() - began;
      if (level == TLevel::Found && keep(word, faces, how)) {
        // "annealing 21 to 7": one entry for a run of counts one method found.
        if (how == lastHow)
          steps = steps.substr(0, runStart) + " to " + std::to_string(faces);
        else
          steps += ", " + how + " " + std::to_string(faces);
        if (how != lastHow) runStart = steps.size();
        lastHow = how;
        step = took < 0.05 * budget ? step * 2 : 1;
        lastSeconds = took;
        continue;
      }
      if (level == TLevel::None) {
        (parity == 1 ? noneOdd : noneEven) = faces;
        lowerHow = how;
      }
      if (bold && !Stopping() && !TimeUp()) {
        step = 1;
        continue;
      }
      break;
    }
    if (Stopping()) end = TTournamentEnd::Stopped;
    if (TimeUp()) end = TTournamentEnd::TimedOut;
    if (end != TTournamentEnd::Done) break;
  }
  const int cheap = Lower;
  while (Lower < BestFaces && proved(Lower)) ++Lower;
  if (Lower == cheap) lowerHow = "counting";
  result.Method = steps;
  const std::string faces = std::to_string(result.Faces);
  if (result.Faces == Lower)
    result.Status = "optimal: " + faces + " faces, no set has fewer (" + lowerHow + ")";
  else
    result.Status =
        "a set of " + faces + " faces; " + std::to_string(Lower) + " to " +
        std::to_string(result.Faces - 1) + " open" +
        (end == TTournamentEnd::Stopped ? " (stopped)"
         : end == TTournamentEnd::TimedOut
             ? " (time limit reached)"
             : " (nothing found in " + std::to_string(static_cast<int>(Request.LevelPatience)) +
                   " s at " + std::to_string(result.Faces - 1) + ")");
  return finish(end);
}

}  // namespace

TTournamentResult DesignTournament(const TTournamentRequest& request) {
  TSearch search(request);
  return search.Run();
}
