/*
 * Runs CheckDice on a worker thread and watches its Done flag from a timer, so that joining the
 * thread and emitting Finished happen on the timer's thread.
 */
#include "TBackgroundCheck.h"

#include <QTimer>

TBackgroundCheck::TBackgroundCheck(QObject* parent) : QObject(parent) {
  Timer = new QTimer(this);
  Timer->setInterval(50);
  connect(Timer, &QTimer::timeout, this, &TBackgroundCheck::Poll);
}

TBackgroundCheck::~TBackgroundCheck() {
  Stop();
}

void TBackgroundCheck::Start(const TDiceSet& set, TCheckOptions options) {
  Stop();
  Cancel = false;
  Done = false;
  options.Stopped = [this] { return Cancel.load(); };
  Worker = std::thread([this, set, options = std::move(options)] {
    // Pending is complete before Done is set, so a poll that sees Done can join and leave it for
    // Take without a lock.
    Pending = CheckDice(set, options);
    Done = true;
  });
  Timer->start();
}

void TBackgroundCheck::Stop() {
  if (!Worker.joinable()) return;
  Cancel = true;
  Worker.join();
  Timer->stop();
  Pending = TCheckResult{};
}

TCheckResult TBackgroundCheck::Take() {
  TCheckResult result = std::move(Pending);
  Pending = TCheckResult{};
  return result;
}

void TBackgroundCheck::Poll() {
  if (!Done) return;
  Timer->stop();
  Worker.join();
  emit Finished();
}
