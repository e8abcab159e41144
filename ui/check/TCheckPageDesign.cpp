// The "Design..." button of the "Check dice" page: the dialog, and a design
// shown on the page only after it has passed the exact check.
#include <QLabel>
#include <QSpinBox>

#include "DesignCheck.h"
#include "DesignTexts.h"
#include "TCheckPage.h"
#include "TDesignDialog.h"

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
  // Shown only when the page took the set (its own rule and sums may still refuse).
  if (Shown.Set == check.Set) {
    DesignStatusLabel->setText(
        QStringLiteral("Design (%1): %2")
            .arg(QString::fromStdString(target.Text()), DesignResultText(request, result)));
    DesignStatusLabel->show();
  }
}
