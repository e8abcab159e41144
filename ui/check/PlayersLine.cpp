#include "PlayersLine.h"

#include <QLocale>
#include <cmath>

double Choices(int n, int k) {
  if (k < 0 || k > n) return 0;
  double c = 1;
  for (int i = 1; i <= k; ++i) c = c * (n - k + i) / i;
  return std::round(c);
}

TPagePlayers PagePlayers(int dice) {
  TPagePlayers players;
  if (dice <= kPlayersEveryOneUpTo) return players;
  const double words = (dice + 63) / 64;
  for (int m = 2; m < dice; ++m) {
    const double choices = Choices(dice, m - 1);
    if (choices * words > kPagePlayersWork) {
      players.FirstLeftOut = m;
      players.LeftOutChoices = choices;
      break;
    }
    players.Asked.push_back(m);
  }
  return players;
}

namespace {

QString Names(const TCheckResult& r, const std::vector<int>& dice) {
  QString text;
  for (std::size_t i = 0; i < dice.size(); ++i) {
    if (i > 0) text += i + 1 == dice.size() ? " and " : ", ";
    text += QString::fromStdString(r.Set.Dice[static_cast<std::size_t>(dice[i])].Name);
  }
  return text;
}

QString Count(double value) {
  if (value < 1e15) return QLocale::c().toString(static_cast<qlonglong>(value));
  return QString::number(value, 'g', 3);
}

}  // namespace

QString PlayersLine(const TCheckResult& r, const TPagePlayers& asked) {
  const TPlayersCheck* served = nullptr;
  const TPlayersCheck* failed = nullptr;
  for (const TPlayersCheck& p : r.Players) {
    if (p.Ok && (served == nullptr || p.M > served->M)) served = &p;
    if (!p.Ok && (failed == nullptr || p.M < failed->M)) failed = &p;
  }
  QStringList parts;
  if (served != nullptr) {
    const int k = served->M - 1;
    parts << QString("For %1 players: every %2 %3 beaten by another die")
                 .arg(served->M)
                 .arg(k)
                 .arg(k == 1 ? "die is" : "dice are");
  }
  if (failed != nullptr) {
    const int k = failed->M - 1;
    parts << QString("for %1 players: nothing beats %2%3")
                 .arg(failed->M)
                 .arg(k == 1 ? "" : "each of ")
                 .arg(Names(r, failed->Counterexample));
  }
  if (parts.isEmpty()) return {};
  if (failed == nullptr && asked.FirstLeftOut > 0)
    parts << QString("%1 players and more not checked here (%2 choices of %3 dice)")
                 .arg(asked.FirstLeftOut)
                 .arg(Count(asked.LeftOutChoices))
                 .arg(asked.FirstLeftOut - 1);
  QString line = parts.join("; ") + ".";
  line[0] = line[0].toUpper();
  return line;
}
