// The check of a large set in the background, as the page shows it. The
// page clears what it showed (its results belonged to other dice than the
// box now holds), says that it is checking, and shows the result as a
// click's would be, with a design's status line that waited for it.
#include <QLabel>

#include "TBackgroundCheck.h"
#include "TCheckPage.h"

bool TCheckPage::Checking() const {
  return Background->Running();
}

void TCheckPage::StartBackgroundCheck(const TDiceSet& set, TCheckOptions options) {
  ClearResult();
  std::size_t faces = 0;
  for (const TDie& die : set.Dice) faces += die.Faces.size();
  ShowMessage(QStringLiteral("Checking %1 dice of %2 faces in all...").arg(set.Count()).arg(faces),
              false);
  Background->Start(set, std::move(options));
}

void TCheckPage::BackgroundCheckEnd() {
  TCheckResult result = Background->Take();
  if (!result.Problem.empty()) {
    Refuse(QString::fromStdString(result.Problem), -1);
    return;
  }
  Shown = std::move(result);
  ShowResult();
  if (!StatusText.isEmpty() && Shown.Set == StatusSet) {
    DesignStatusLabel->setText(StatusText);
    DesignStatusLabel->show();
  }
  StatusText.clear();
  StatusSet = TDiceSet{};
}
