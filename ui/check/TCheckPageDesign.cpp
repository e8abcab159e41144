// The "Design..." button of the "Check dice" page: the dialog, and a design
// shown on the page only after it has passed the exact check.
#include <QLabel>
#include <QSpinBox>

#include "DesignCheck.h"
#include "DesignTexts.h"
#include "TCheckPage.h"
#include "TDesignDialog.h"
#include "TournamentTexts.h"

void TCheckPage::DesignbtnClick() {
  // One dialog for the page, made on first use: it keeps its fields from one
  // opening to the next while the program runs.
  auto* dialog = findChild<TDesignDialog*>(QString(), Qt::FindDirectChildrenOnly);
  if (dialog == nullptr) {
    dialog = new TDesignDialog(this);
    dialog->FacesSpin->setMaximum(kMaxPageDesignFaces);
    // Each run's set fills the page at once; the dialog stays open over it.
    connect(dialog, &TDesignDialog::Designed, this,
            [this, dialog] { ShowDesign(dialog->Request(), dialog->Result()); });
    connect(dialog, &TDesignDialog::TournamentDesigned, this, [this, dialog] {
      ShowTournament(dialog->TournamentRequest(), dialog->TournamentResult(),
                     &dialog->TournamentProblem());
    });
  }
  if (ExecDesignDialog)
    ExecDesignDialog(*dialog);
  else
    dialog->exec();
}

void TCheckPage::ShowDesign(const TDesignRequest& request, const TDesignResult& result) {
  if (result.Words.empty()) return;
  const TDesignTarget& target = request.Target;
  const bool maximise = target.Kind == TDesignKind::Cycle && target.Maximize;
  const TDesignCheck check =
      CheckDesign(target, WordDice(result.Words.front(), target.Dice), maximise ? result.Best : -1);
  if (!check.Problem.empty()) {
    ShowMessage(QStringLiteral("Design not shown: it failed its exact check: ") +
                    QString::fromStdString(check.Problem),
                true);
    return;
  }
  CheckSet(check.Set);
  ShowDesignStatus(check.Set, QStringLiteral("Design (%1): %2")
                                  .arg(QString::fromStdString(target.Text()),
                                       DesignResultText(request, result)));
}

void TCheckPage::ShowTournament(const TTournamentRequest& request, const TTournamentResult& result,
                                const std::string* problem) {
  if (result.Set.Dice.empty()) return;
  std::string why;
  if (problem != nullptr)
    why = *problem;
  else
    RealizesTournament(result.Set, request.Tournament, why);
  if (!why.empty()) {
    ShowMessage(QStringLiteral("Design not shown: it failed its exact check: ") +
                    QString::fromStdString(why),
                true);
    return;
  }
  // The players a Paley tournament serves, if the page can count them.
  PlayersSet = result.Set;
  PlayersFor = 0;
  const int n = result.Set.Count();
  for (int m = 3; m <= 7; ++m) {
    double choices = 1;
    for (int i = 1; i <= m - 1; ++i) choices = choices * (n - (m - 1) + i) / i;
    if (request.Tournament.Name == "paley:" + std::to_string(PaleyPrimeForPlayers(m)) &&
        choices <= kMaxPagePlayersChoices)
      PlayersFor = m;
  }
  CheckSet(result.Set);
  ShowDesignStatus(result.Set, QStringLiteral("Design (%1): %2")
                                   .arg(TournamentTitle(request.Tournament),
                                        TournamentResultText(request, result)));
}

void TCheckPage::ShowDesignStatus(const TDiceSet& set, const QString& text) {
  // Shown only when the page took the set (its own rule and sums may still
  // refuse it); a set still being checked gets it when its check ends.
  if (Checking()) {
    StatusSet = set;
    StatusText = text;
    return;
  }
  if (Shown.Set == set) {
    DesignStatusLabel->setText(text);
    DesignStatusLabel->show();
  }
}
