// The check of a large set on a thread of its own. The page clears what it
// showed (its results belonged to other dice than the box now holds), says
// that it is checking, and polls; the result is shown as a click's would be.
// A new check, or the page going away, stops a running one and waits for it:
// the players' game stops at once, the pairs' count runs to its end.
#include <QLabel>
#include <QTimer>

#include "TCheckPage.h"

void TCheckPage::StartBackgroundCheck(const TDiceSet& set, TCheckOptions options) {
  ClearResult();
  std::size_t faces = 0;
  for (const TDie& die : set.Dice) faces += die.Faces.size();
  ShowMessage(QStringLiteral("Checking %1 dice of %2 faces in all...").arg(set.Count()).arg(faces),
              false);
  if (CheckTimer == nullptr) {
    CheckTimer = new QTimer(this);
    CheckTimer->setInterval(50);
    connect(CheckTimer, &QTimer::timeout, this, &TCheckPage::PollCheck);
  }
  CheckCancel = false;
  CheckFinished = false;
  options.Stopped = [this] { return CheckCancel.load(); };
  CheckWorker = std::thread([this, set, options = std::move(options)] {
    Pending = CheckDice(set, options);
    CheckFinished = true;
  });
  CheckTimer->start();
}

void TCheckPage::PollCheck() {
  if (!CheckFinished) return;
  CheckTimer->stop();
  CheckWorker.join();
  TCheckResult result = std::move(Pending);
  Pending = TCheckResult{};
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

void TCheckPage::EndBackgroundCheck() {
  if (!CheckWorker.joinable()) return;
  CheckCancel = true;
  CheckWorker.join();
  CheckTimer->stop();
  Pending = TCheckResult{};
}
