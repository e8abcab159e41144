// The "Design..." dialog of the "Check dice" page: the number of dice and
// faces, the target (the strongest cycle, a cycle of at least p, or a
// matrix) and a limit on values. The design runs on threads of its own; a
// progress line shows the best found and the proven bound a few times a
// second, Stop ends it with the best so far. The dialog is accepted when the
// run has a set to show; a run without one leaves its status in the dialog.
#pragma once

#include <QDialog>
#include <atomic>
#include <memory>
#include <mutex>
#include <thread>

#include "TDesignRun.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTimer;

class TDesignDialog : public QDialog {
  Q_OBJECT

 public:
  explicit TDesignDialog(QWidget* parent = nullptr);
  ~TDesignDialog() override;  // stops a running design and waits for it

  // The request the controls give, or false with `error` set.
  bool ReadRequest(TDesignRequest& request, QString& error) const;

  // The finished run's request and result; meaningful once accepted.
  const TDesignRequest& Request() const { return Asked; }
  const TDesignResult& Result() const { return Answer; }
  bool Running() const { return Worker.joinable(); }

  // Handlers.
  void RunbtnClick();
  void StopbtnClick();
  void reject() override;  // Close, Escape and the close box stop a run first

  QSpinBox* DiceSpin = nullptr;
  QSpinBox* FacesSpin = nullptr;
  QRadioButton* StrongestRadio = nullptr;
  QRadioButton* AtLeastRadio = nullptr;
  QLineEdit* AtLeastEdit = nullptr;
  QRadioButton* MatrixRadio = nullptr;
  QLineEdit* MatrixEdit = nullptr;
  QSpinBox* MaxValueSpin = nullptr;  // 0: any number of values
  QPushButton* Runbtn = nullptr;
  QPushButton* Stopbtn = nullptr;
  QLabel* ProgressLabel = nullptr;

 private:
  void Poll();
  void SetRunning(bool running);

  TDesignRequest Asked;
  TDesignResult Answer;
  std::thread Worker;
  std::atomic<bool> Cancel{false};
  std::atomic<bool> Finished{false};
  std::mutex Lock;  // guards Latest
  TDesignProgress Latest;
  QTimer* PollTimer = nullptr;
};
