/*
 * Searches for a word in which every pair of dice has the margin it needs, by swapping letters
 * under a temperature that falls through each round. RandomWord or SetWord must come before Run,
 * because their recount builds the margins, the energy, the list of wrong pairs and the places
 * that the moves then update step by step. Run picks two places, and TrySwap applies the swap to
 * the margins through Bump, then keeps it or takes it back. Bump also maintains the list from
 * which AimedMove draws.
 */
#include "TTournamentAnneal.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <utility>

// Total stays 0 until a word is set, so Run called before that returns true at once.
TTournamentAnneal::TTournamentAnneal(const TTournament& t, int faces, bool blockForm)
    : N(t.Count()),
      F(faces),
      Need(faces % 2 == 1 ? 1 : 2),
      Block(blockForm),
      Want(static_cast<std::size_t>(N) * N, 0),
      Oriented(static_cast<std::size_t>(N) * N, 0) {
  for (int a = 0; a < N; ++a)
    for (int b = 0; b < N; ++b)
      if (a != b) Want[static_cast<std::size_t>(a) * N + b] = t.Beats(a, b) ? 1 : -1;
}

void TTournamentAnneal::RandomWord(TAnnealRandom& random) {
  std::vector<int> word(static_cast<std::size_t>(N) * F);
  for (int r = 0; r < F; ++r) {
    int* block = word.data() + static_cast<std::size_t>(r) * N;
    std::iota(block, block + N, 0);
    // Fisher-Yates shuffle; k itself may be drawn, which leaves the letter in place.
    for (int k = N - 1; k > 0; --k) std::swap(block[k], block[random.Below(k + 1)]);
  }
  SetWord(std::move(word));
}

void TTournamentAnneal::SetWord(std::vector<int> word) {
  Letters = std::move(word);
  Recount();
}

void TTournamentAnneal::Recount() {
  // Margin of x against z: each face of x beats the faces of z below it and
  // loses to the F - below others, so it adds 2 * below - F.
  std::vector<int> below(static_cast<std::size_t>(N), 0);
  std::vector<long long> margin(static_cast<std::size_t>(N) * N, 0);
  // Letters are read from the lowest value up. With F = 3 and the word 0 1 1 0 0 1, die 0 adds -3,
  // 1 and 1 against die 1: margin -1, that is 4 wins and 5 losses.
  for (const int x : Letters) {
    long long* row = margin.data() + static_cast<std::size_t>(x) * N;
    for (int z = 0; z < N; ++z) row[z] += 2 * below[static_cast<std::size_t>(z)] - F;
    ++below[static_cast<std::size_t>(x)];
  }
  Total = 0;
  Wrong.clear();
  WrongAt.assign(static_cast<std::size_t>(N) * N, -1);
  for (int a = 0; a < N; ++a)
    for (int b = 0; b < N; ++b) {
      const std::size_t ab = static_cast<std::size_t>(a) * N + b;
      // Margin and Want both change sign when a and b trade places, so the product is the same in
      // both halves, and positive means the right die leads.
      Oriented[ab] = a == b ? 0 : static_cast<int>(margin[ab] * Want[ab]);
      if (a < b) Total += Penalty(Oriented[ab]);
      if (a < b && Penalty(Oriented[ab]) > 0) MarkWrong(ab, true);
    }
  if (Block) {
    // Place holds positions in the whole word, not offsets in the block: with N = 7, letter 3 at
    // place 16 is stored as Place[14 + 3] = 16.
    Place.assign(static_cast<std::size_t>(N) * F, 0);
    for (std::size_t k = 0; k < Letters.size(); ++k)
      Place[k / static_cast<std::size_t>(N) * N + static_cast<std::size_t>(Letters[k])] =
          static_cast<int>(k);
  }
}

void TTournamentAnneal::MarkWrong(std::size_t ab, bool wrong) {
  int& at = WrongAt[ab];
  if (wrong == (at >= 0)) return;
  if (wrong) {
    at = static_cast<int>(Wrong.size());
    Wrong.push_back(static_cast<int>(ab));
    return;
  }
  // The last entry fills the gap, so removal takes constant time. Clearing `at` must come last:
  // when the pair is itself the last entry, the line above it writes its old index back.
  const int last = Wrong.back();
  Wrong[static_cast<std::size_t>(at)] = last;
  WrongAt[static_cast<std::size_t>(last)] = at;
  Wrong.pop_back();
  at = -1;
}

bool TTournamentAnneal::AimedMove(TAnnealRandom& random, int& i, int& j) const {
  if (Wrong.empty() || !Block) return false;
  const int ab = Wrong[static_cast<std::size_t>(random.Below(static_cast<int>(Wrong.size())))];
  const int a = ab / N, b = ab % N;
  const bool aWins = Want[static_cast<std::size_t>(ab)] > 0;
  const int winner = aWins ? a : b, loser = aWins ? b : a;
  // A block where the winner stands below the loser: swapping them there
  // raises the pair's margin by 2.
  for (int tries = 0; tries < 4; ++tries) {
    // In block form the winner of a wrong pair stands below the loser in at least half of the
    // blocks, so each try succeeds with a chance of one half or better. TrySwap may still reject
    // the swap for what it does to the dice between.
    const std::size_t r = static_cast<std::size_t>(random.Below(F)) * N;
    const int w = Place[r + static_cast<std::size_t>(winner)];
    const int l = Place[r + static_cast<std::size_t>(loser)];
    if (w < l) {
      i = w;
      j = l;
      return true;
    }
  }
  return false;
}

int TTournamentAnneal::WrongPairs() const {
  int wrong = 0;
  for (int a = 0; a < N; ++a)
    for (int b = a + 1; b < N; ++b)
      if (Oriented[static_cast<std::size_t>(a) * N + b] < Need) ++wrong;
  return wrong;
}

int TTournamentAnneal::Bump(int a, int b, int sign) {
  const std::size_t ab = static_cast<std::size_t>(a) * N + b;
  int& o = Oriented[ab];
  const int before = Penalty(o);
  // One face pair turning from loss to win adds a win and removes a loss, hence 2. With Need 1, an
  // oriented margin of -1 becomes 1, the penalty drops from 2 to 0, the pair leaves Wrong and -2
  // is returned.
  o += 2 * sign * Want[ab];
  Oriented[static_cast<std::size_t>(b) * N + a] = o;
  const int after = Penalty(o);
  if ((before > 0) != (after > 0))
    MarkWrong(a < b ? ab : static_cast<std::size_t>(b) * N + a, after > 0);
  return after - before;
}

bool TTournamentAnneal::TrySwap(int i, int j, double temperature, TAnnealRandom& random) {
  const int x = Letters[static_cast<std::size_t>(i)], y = Letters[static_cast<std::size_t>(j)];
  if (x == y) return false;
  // After the swap x stands above y and above every letter between them, y
  // below them all; a letter equal to x or y between them only moves the pair.
  int delta = Bump(x, y, 1);
  // The changes are applied before the decision because a pair may be bumped several times and the
  // penalty stops at 0: from -1, two bumps give -2 and then 0, which no single bump would show.
  for (int k = i + 1; k < j; ++k) {
    const int z = Letters[static_cast<std::size_t>(k)];
    if (z != x) delta += Bump(x, z, 1);
    if (z != y) delta += Bump(z, y, 1);
  }
  if (delta <= 0 || random.Unit() < std::exp(-delta / temperature)) {
    std::swap(Letters[static_cast<std::size_t>(i)], Letters[static_cast<std::size_t>(j)]);
    if (Block) {
      // A block-form swap stays inside one block, so the block of i is also that of j.
      const std::size_t r = static_cast<std::size_t>(i / N) * N;
      Place[r + static_cast<std::size_t>(x)] = j;
      Place[r + static_cast<std::size_t>(y)] = i;
    }
    Total += delta;
    return true;
  }
  // Opposite bumps restore every margin and the members of Wrong, though perhaps in another order.
  // Total needs no repair, as it changes only on acceptance.
  Bump(x, y, -1);
  for (int k = i + 1; k < j; ++k) {
    const int z = Letters[static_cast<std::size_t>(k)];
    if (z != x) Bump(x, z, -1);
    if (z != y) Bump(z, y, -1);
  }
  return false;
}

bool TTournamentAnneal::Run(TAnnealRandom& random, const TAnnealSchedule& schedule,
                            std::uint64_t moves, const std::atomic<bool>& stop) {
  const int length = N * F;
  const int reach = std::max(1, Block ? std::min(schedule.Reach, N - 1) : schedule.Reach);
  const std::uint64_t round = std::max<std::uint64_t>(schedule.MovesPerRound, 1);
  // Cooling is geometric, so Hot and Cold must be positive: from 1.2 to 0.3, the temperature
  // halfway through a round is 0.6.
  const double ratio = std::log(schedule.Cold / schedule.Hot);
  for (std::uint64_t move = 0; move < moves && Total > 0; ++move, ++Moves) {
    if ((move & 255) == 0 && stop.load(std::memory_order_relaxed)) return false;
    // Moves outlives the call, so a later Run resumes the round where the last one left it.
    const double phase = static_cast<double>(Moves % round) / static_cast<double>(round);
    const double temperature = schedule.Hot * std::exp(ratio * phase);
    // Short moves most of the time: the distance is the smaller of two draws.
    const int d = 1 + std::min(random.Below(reach), random.Below(reach));
    int i = 0, j = 0;
    // The body is empty because AimedMove has already set i and j; when it finds nothing, a random
    // move is made instead.
    if (schedule.Aimed > 0 && random.Unit() < schedule.Aimed && AimedMove(random, i, j)) {
    } else if (Block) {
      const int start = random.Below(F) * N;
      // The start leaves room for the whole distance: with N = 7 and d = 3 it is 0 to 3, so j ends
      // at 6 at most.
      const int at = random.Below(N - std::min(d, N - 1));
      i = start + at;
      j = std::min(start + N - 1, i + d);
    } else {
      i = random.Below(length - 1);
      j = std::min(length - 1, i + d);
    }
    if (i != j) TrySwap(i, j, temperature, random);
  }
  return Total == 0;
}
