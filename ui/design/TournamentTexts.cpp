/*
 * Turns a tournament, a progress snapshot and a finished run into one-line texts. The functions
 * keep no state; the progress and result lines are built left to right, and clauses with nothing
 * to say are left out.
 */
#include "TournamentTexts.h"

#include "DesignStatus.h"

namespace {

QString Faces(int count) {
  return QString("%1 %2").arg(count).arg(count == 1 ? "face" : "faces");
}

}  // namespace

QString TournamentTitle(const TTournament& tournament) {
  const QString name = QString::fromStdString(tournament.Name);
  if (!name.startsWith("paley:")) return name;
  // Skips the six characters of "paley:"; toInt yields 0 if the rest is not a number.
  const int p = name.mid(6).toInt();
  // The smallest matching player count wins, so "paley:67" becomes "P67 for 5 players"; a number
  // matching none of 3 to 7 is shown alone.
  for (int m = 3; m <= 7; ++m)
    if (PaleyPrimeForPlayers(m) == p) return QString("P%1 for %2 players").arg(p).arg(m);
  return QString("P%1").arg(p);
}

QString TournamentProgressText(const TTournamentProgress& p) {
  QString text = QString::fromStdString(SecondsText(p.Seconds)) + ": ";
  text += p.BestFaces > 0 ? "best " + Faces(p.BestFaces) : QString("no set yet");
  // A bound of 1 is trivial, since a die has at least one face.
  if (p.LowerBound > 1) text += QString("; fewer than %1 impossible").arg(p.LowerBound);
  if (p.Trying > 0) text += "; trying " + Faces(p.Trying);
  return text;
}

QString TournamentResultText(const TTournamentRequest& request, const TTournamentResult& r) {
  QString text;
  if (r.End == TTournamentEnd::Stopped)
    text = "stopped: ";
  else if (r.End == TTournamentEnd::TimedOut)
    text = "time limit reached: ";
  else if (r.End == TTournamentEnd::NoMemory)
    text = "out of memory: ";
  const int n = request.Tournament.Count();
  if (r.Set.Dice.empty()) {
    // Impossibility is stated for the requested face count, whereas a found set reports its own.
    if (r.Impossible)
      text += QString("no set of %1 dice has %2").arg(n).arg(Faces(request.Faces));
    else
      text += "no set found";
  } else {
    text += QString("%1 dice of %2").arg(n).arg(Faces(r.Faces));
  }
  if (r.LowerBound > 1) {
    text += QString("; no set has fewer than %1").arg(r.LowerBound);
    // The colon ties the verdict to the bound just stated; without a bound it becomes a clause of
    // its own.
    if (!r.Set.Dice.empty()) text += r.Optimal ? ": optimal" : ": not proved optimal";
  } else if (!r.Set.Dice.empty()) {
    text += r.Optimal ? "; optimal" : "; not proved optimal";
  }
  text += "; " + QString::fromStdString(SecondsText(r.Seconds));
  if (!r.Method.empty()) text += " (" + QString::fromStdString(r.Method) + ")";
  return text;
}
