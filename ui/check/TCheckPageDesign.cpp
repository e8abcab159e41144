// The "Design..." button of the "Check dice" page: the dialog, and a design
// shown on the page only after it has passed the exact check.
#include <QLabel>
#include <QSpinBox>

#include "DesignCheck.h"
#include "DesignStatus.h"
#include "TCheckPage.h"
#include "TDesignDialog.h"

void TCheckPage::DesignbtnClick() {
  TDesignDialog dialog(this);
  // The page checks at most this many faces; the dialog asks for no more.
  dialog.FacesSpin->setMaximum(kMaxCheckFaces);
  const int code = ExecDesignDialog ? ExecDesignDialog(dialog) : dialog.exec();
  if (code == QDialog::Accepted) ShowDesign(dialog.Request(), dialog.Result());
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
  // Shown only when the page took the set (its own rule and sums may still refuse).
  if (Shown.Set == check.Set) {
    std::string status = DesignStatusText(target, request, result);
    if (target.Kind == TDesignKind::Cycle)
      status +=
          "; " + LimitText(target.Dice,
                           WeakestLink(WordWins(result.Words.front(), target.Dice), target.Dice),
                           target.Pairs());
    DesignStatusLabel->setText(
        QStringLiteral("Design (%1): %2")
            .arg(QString::fromStdString(target.Text()), QString::fromStdString(status)));
    DesignStatusLabel->show();
  }
}
