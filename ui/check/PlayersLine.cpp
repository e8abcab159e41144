#include "PlayersLine.h"

#include <QStringList>
#include <algorithm>
#include <cmath>

namespace {

QString Names(const TCheckResult& r, const std::vector<int>& dice) {
  QString text;
  for (std::size_t i = 0; i < dice.size(); ++i) {
    if (i > 0) text += i + 1 == dice.size() ? " and " : ", ";
    text += QString::fromStdString(r.Set.Dice[static_cast<std::size_t>(dice[i])].Name);
  }
  return text;
}

// C(n, k), exact while it stays below 2^53, in digit groups; past that to
// three places.
QString ChoicesText(int n, int k) {
  double c = 1;
  for (int i = 1; i <= k; ++i) c = c * (n - k + i) / i;
  if (c >= 9007199254740992.0) return QString::number(c, 'g', 3);
  // Commas between groups of three, as the check's own lines write counts.
  QString digits = QString::number(static_cast<qlonglong>(std::round(c)));
  for (qsizetype i = digits.size() - 3; i > 0; i -= 3) digits.insert(i, QLatin1Char(','));
  return digits;
}

}  // namespace

QString LeftOutLines(const TCheckResult& r, const char* part) {
  const QString head = QString::fromLatin1(part) + ": ";
  QStringList lines;
  for (const std::string& line : r.LeftOut) {
    const QString text = QString::fromStdString(line);
    if (text.startsWith(head)) lines << text.mid(head.size());
  }
  return lines.join('\n');
}

QString PlayersLine(const TCheckResult& r) {
  // A set that serves m players serves fewer, and one that fails m fails
  // more: the largest m that holds and the smallest that fails say it all.
  const TPlayersCheck* served = nullptr;
  const TPlayersCheck* failed = nullptr;
  for (const TPlayersCheck& p : r.Players) {
    if (p.Stopped) continue;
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
    parts << QString("%1 %2 players: nothing beats %3%4")
                 .arg(parts.isEmpty() ? "For" : "for")
                 .arg(failed->M)
                 .arg(k == 1 ? "" : "each of ")
                 .arg(Names(r, failed->Counterexample));
  }
  if (parts.isEmpty()) return {};
  if (failed == nullptr) {
    const QString leftOut = PlayersLeftOut(r);
    if (!leftOut.isEmpty()) parts << leftOut;
  }
  return parts.join("; ") + ".";
}

QString PlayersLeftOut(const TCheckResult& r) {
  // The check stops at the first number whose choices it would not count
  // at once; the line says how many there would be.
  if (LeftOutLines(r, "players").isEmpty()) return {};
  int checked = 1;
  for (const TPlayersCheck& p : r.Players) checked = std::max(checked, p.M);
  const int n = r.Count(), m = checked + 1;
  if (m > n - 1) return {};
  return QString("%1%2 players not checked here (%3 choices of %4 %5 for %1)")
      .arg(m)
      .arg(m < n - 1 ? QString(" to %1").arg(n - 1) : QString())
      .arg(ChoicesText(n, m - 1))
      .arg(m - 1)
      .arg(m == 2 ? "die" : "dice");
}
