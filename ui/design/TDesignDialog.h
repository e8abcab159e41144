// The "Design..." dialog of the "Check dice" page: the number of dice and
// faces, the target (the strongest cycle, a cycle of at least p, or a
// matrix) and a limit on values; or a tournament, the Paley one that serves
// M players or one read from a file, for a set with the fewest faces that
// realizes it. Both run within an optional time limit. The design runs on threads of its own; a
// progress line shows the best found and the proven bound a few times a
// second, Stop ends it with the best so far. A run that ends with a set
// reports it (`Designed`) and the dialog stays open with its final line
// until it is closed; its fields keep their values for the next opening.
#pragma once

#include <QDialog>
#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

#include "TDesignRun.h"
#include "TournamentDesign.h"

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
  // Whether a tournament is chosen rather than a target of dice and faces.
  bool TournamentChosen() const;
  // The tournament request the controls give (the file read now), or false
  // with `error` set: a file's refusal names its line and the reason.
  bool ReadTournament(TTournamentRequest& request, QString& error) const;

  // The last finished run's request and result; meaningful once `Designed`
  // was emitted.
  const TDesignRequest& Request() const { return Asked; }
  const TDesignResult& Result() const { return Answer; }
  // The same for the last finished tournament run (`TournamentDesigned`).
  const TTournamentRequest& TournamentRequest() const { return TournamentAsked; }
  const TTournamentResult& TournamentResult() const { return TournamentAnswer; }
  // Whether the set found realizes the tournament, worked out on the run's
  // thread (1163 dice take most of a second): empty when it does, else why
  // not.
  const std::string& TournamentProblem() const { return TournamentWhy; }
  bool Running() const { return Worker.joinable(); }

  // Handlers.
  void RunbtnClick();
  void StopbtnClick();
  void BrowsebtnClick();
  void reject() override;  // Close, Escape and the close box stop a run first

  // Stands in for the file dialog of "Browse...": the chosen path, or empty
  // to cancel. Empty function: the real dialog is shown.
  std::function<QString()> AskFileName;

  QSpinBox* DiceSpin = nullptr;
  QSpinBox* FacesSpin = nullptr;
  QRadioButton* StrongestRadio = nullptr;
  QRadioButton* AtLeastRadio = nullptr;
  QLineEdit* AtLeastEdit = nullptr;
  QRadioButton* MatrixRadio = nullptr;
  QLineEdit* MatrixEdit = nullptr;
  QSpinBox* MaxValueSpin = nullptr;  // 0: any number of values
  QRadioButton* PlayersRadio = nullptr;
  QSpinBox* PlayersSpin = nullptr;  // M, 3 to 7
  QLabel* PlayersUnit = nullptr;    // the tournament M players get
  QRadioButton* FileRadio = nullptr;
  QLineEdit* FileEdit = nullptr;  // the tournament file's path
  QPushButton* Browsebtn = nullptr;
  QSpinBox* TimeLimitSpin = nullptr;  // seconds, 0: none
  QPushButton* Runbtn = nullptr;
  QPushButton* Stopbtn = nullptr;
  QPushButton* Closebtn = nullptr;
  QLabel* ErrorLabel = nullptr;     // why the fields cannot be run, in red
  QLabel* ProgressLabel = nullptr;  // the run's progress, then its final line

 signals:
  // A run ended with a set: Request() and Result() hold it.
  void Designed();
  // A tournament run ended with a set: TournamentRequest() and
  // TournamentResult() hold it.
  void TournamentDesigned();

 protected:
  // A new opening starts with the fields as they were left, without the
  // last opening's lines.
  void showEvent(QShowEvent* event) override;

 private:
  void Poll();
  void SetRunning(bool running);
  void UpdateChoice();
  void StartWorker();
  void ShowError(const QString& error);

  TDesignRequest Asked;
  TDesignResult Answer;
  TTournamentRequest TournamentAsked;
  TTournamentResult TournamentAnswer;
  std::string TournamentWhy;
  bool TournamentRun = false;  // the run going or last ended is a tournament's
  std::thread Worker;
  std::atomic<bool> Cancel{false};
  std::atomic<bool> Finished{false};
  std::mutex Lock;  // guards Latest
  TDesignProgress Latest;
  TTournamentProgress TournamentLatest;
  QTimer* PollTimer = nullptr;
};
