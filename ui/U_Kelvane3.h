// The main window: the introduction page, the parameters, the Solve/Stop
// button, the status and solutions boxes. It hosts the search run and hands
// a clicked solution to the card sheet window.
#pragma once

#include <QWidget>
#include <cstdint>

#include "SetQuery.h"
#include "SetRecords.h"
#include "TDiceSearch.h"
#include "TSearchHost.h"

class QLabel;
class QCheckBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class TCheckPage;
class TCreditLine;
class TForm2;
class TQueryDialog;
class TScrollPage;
class TSolutionsView;
class TSpinEdit;

class TForm1 : public QWidget, public TSearchHost {
  Q_OBJECT

 public:
  explicit TForm1(QWidget* parent = nullptr);
  ~TForm1() override;

  // The window the solution click shows; it stays the caller's.
  void SetCardSheet(TForm2* sheet) { CardSheet = sheet; }

  // The shortest time between two yields that hand control to the event
  // loop; yields in between cost a clock read. Tests set 0.
  void SetYieldInterval(std::int64_t nanoseconds) { YieldIntervalNs = nanoseconds; }
  // Yields that did hand control to the event loop.
  std::int64_t ProcessedYields() const { return Processed; }

  TDiceSearch& Search() { return DiceSearch; }
  bool Activated() const { return WasActivated; }
  // The stop flag, which the search run keeps.
  int Tag() const { return DiceSearch.Tag(); }

  // The solution click; also where a test places the caret itself.
  void Memo2Click();

  // The options every-set-once runs are asked (a run with the box off
  // ignores them), as "Options..." sets them; the line under it shows them.
  const TSetQuery& Options() const { return QueryOptions; }
  void SetOptions(const TSetQuery& query);
  // The dialog "Options..." shows (made at the first use).
  TQueryDialog* OptionsDialog();
  // Writes the listed solutions to `path`; false with the reason when it
  // cannot ("Save solutions..." asks for the path first).
  bool SaveSolutions(const QString& path, TResultFormat format, QString& error);

 protected:
  // TSearchHost: what the run shows.
  void StatusChanged(const TRunState& run) override;
  void StartDieChanged(const std::string& text) override;
  void RunChanged(TRunChange change) override;
  void Yield() override;
  std::string DecimalSeparator() override;

  bool event(QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  // Handlers.
  void FormActivate();
  void FormCloseQuery();
  void SpinEditChange();
  void SolvebtnClick();
  void StaticText1Click();
  // "Options..." beside "List every set once": the dialog of what every set
  // once is asked; the line under the button shows the choice.
  void OptionsBtnClick();
  // "Save solutions..." of the solutions box: a file dialog, then SaveSolutions.
  void SaveSolutionsClick();
  // The line under the buttons: the chosen options, and that a run ignores
  // them while "List every set once" is off.
  void ShowOptions();

  // The window's font, `pixelSize` high: in the family the layout was made
  // for where the system has it, else in the default UI family.
  static QFont FormFont(int pixelSize);

  // Controls, named as the handlers know them.
  QTabWidget* PageControl1 = nullptr;
  TScrollPage* IntroSheet = nullptr;
  TScrollPage* SolveSheet = nullptr;
  QPlainTextEdit* Memo4 = nullptr;
  QPlainTextEdit* Memo1 = nullptr;
  QLabel* Label1 = nullptr;
  QLabel* Label2 = nullptr;
  QLabel* Label3 = nullptr;
  QLabel* Label4 = nullptr;
  QLabel* Label5 = nullptr;
  QLabel* Label6 = nullptr;
  TSpinEdit* SpinEdit1 = nullptr;
  TSpinEdit* SpinEdit2 = nullptr;
  TSpinEdit* SpinEdit3 = nullptr;
  TSpinEdit* SpinEdit4 = nullptr;
  QLineEdit* Edit1 = nullptr;
  QCheckBox* EverySetOnceBox = nullptr;  // "List every set once"
  QPushButton* OptionsBtn = nullptr;     // "Options..."
  QLabel* OptionsLabel = nullptr;        // the chosen options, under the buttons
  QPushButton* Solvebtn = nullptr;
  QPlainTextEdit* Memo3 = nullptr;
  TSolutionsView* Memo2 = nullptr;
  TCheckPage* CheckSheet = nullptr;  // the page "Check dice"
  TCreditLine* StaticText1 = nullptr;

  void BuildSolveSheet();
  void BuildIntroSheet();
  void BuildCreditLine();
  void PlaceWindow();
  void ProcessPendingEvents();
  void SetBusyCursor(bool busy);
  static std::int64_t MonotonicNs();
  // The five parameter fields as they read now.
  TFieldTexts FieldTexts() const;
  // Shows what the run wrote into the status box and the start-die edit.
  void FlushPending();

  TDiceSearch DiceSearch;
  TSetQuery QueryOptions;
  TQueryDialog* QueryDialog = nullptr;
  TForm2* CardSheet = nullptr;
  bool WasActivated = false;
  bool Placed = false;
  bool BusyCursor = false;
  std::int64_t YieldIntervalNs;
  std::int64_t Processed = 0;
  std::int64_t LastProcessedNs = 0;  // when a yield last handled events
  // The run's status lines as the box shows them, and the text of the
  // start-die edit as the run wrote it; FlushPending hands them to the widgets.
  std::uint64_t StatusShown = 0;  // the version of the lines in the box
  std::int64_t StatusDrawnNs = 0;
  std::string Edit1Pending;
  bool Edit1Dirty = false;
};
