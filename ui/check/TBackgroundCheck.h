// One check of a set on a thread of its own, for sets too large for a click
// to wait on: started, polled by a timer on the GUI thread, its result
// handed over once with `Finished`. Stopping waits for the thread: the
// players' game stops at once, the pairs' count runs to its end.
#pragma once

#include <QObject>
#include <atomic>
#include <thread>

#include "CheckDice.h"

class QTimer;

class TBackgroundCheck : public QObject {
  Q_OBJECT

 public:
  explicit TBackgroundCheck(QObject* parent = nullptr);
  ~TBackgroundCheck() override;  // stops a running check and waits for it

  // Checks the set; a check still running is stopped first.
  void Start(const TDiceSet& set, TCheckOptions options);
  // Stops a running check and waits for it; its result is dropped.
  void Stop();
  bool Running() const { return Worker.joinable(); }
  // The result, once `Finished` came; empty after that.
  TCheckResult Take();

 signals:
  void Finished();

 private:
  void Poll();

  std::thread Worker;
  std::atomic<bool> Cancel{false};
  std::atomic<bool> Done{false};
  TCheckResult Pending;  // the worker's; read only once Done
  QTimer* Timer = nullptr;
};
