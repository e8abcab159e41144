// The main window: the introduction page, the parameters, the Solve/Stop
// button, the status and solutions boxes. It hosts the search run and hands
// a clicked solution to the card sheet window.
#pragma once

#include <QStringList>
#include <QWidget>
#include <cstdint>

#include "TDiceSearch.h"
#include "TSearchHost.h"

class QLabel;
class QCheckBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class TCheckPage;
class TForm2;
class TSolutionsView;
class TSpinEdit;

class TForm1 : public QWidget, public TSearchHost {
  Q_OBJECT

 public:
  explicit TForm1(QWidget* parent = nullptr);
  ~TForm1() override;

  // The window the solution click shows; it stays the caller's.
  void SetCardSheet(TForm2* sheet) { CardSheet = sheet; }
  TForm2* Form2() const { return CardSheet; }

  // The shortest time between two yields that hand control to the event
  // loop; yields in between cost a clock read. Tests set 0.
  void SetYieldInterval(std::int64_t nanoseconds) { YieldIntervalNs = nanoseconds; }
  // Yields that did hand control to the event loop.
  std::int64_t ProcessedYields() const { return Processed; }

  TDiceSearch& Search() { return DiceSearch; }
  bool Activated() const { return WasActivated; }

  // Handlers.
  void FormActivate();
  void FormCloseQuery();
  void SpinEditChange();
  void SolvebtnClick();
  void Memo2Click();
  void StaticText1Click();

  // TSearchHost.
  std::string SpinEditText(int index) override;
  std::string Edit1Text() override;
  void SetEdit1Text(const std::string& text) override;
  void StatusClear() override;
  void StatusAppend(const std::string& line) override;
  void StatusReplace(int index, const std::string& line) override;
  std::string StatusLine(int index) override;
  int StatusCount() override;
  void StatusRepaint() override;
  void SolutionsClear() override;
  void SolutionAdded(const TSolutions& list, std::int64_t index) override;
  std::string SolveCaption() override;
  void SetSolveCaption(const std::string& caption) override;
  void SetBusyCursor(bool busy) override;
  void Yield() override;
  int Tag() override { return TagValue; }
  void SetTag(int tag) override { TagValue = tag; }
  void ShowMessage(const std::string& text) override;
  std::string DecimalSeparator() override;

  // The window's font, `pixelSize` high: in the family the layout was made
  // for where the system has it, else in the default UI family.
  static QFont FormFont(int pixelSize);

  // Controls, named as the handlers know them.
  QTabWidget* PageControl1 = nullptr;
  QWidget* IntroSheet = nullptr;
  QWidget* SolveSheet = nullptr;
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
  QPushButton* Solvebtn = nullptr;
  QPlainTextEdit* Memo3 = nullptr;
  TSolutionsView* Memo2 = nullptr;
  TCheckPage* CheckSheet = nullptr;  // the page "Check dice"
  QLabel* StaticText1 = nullptr;

 protected:
  bool event(QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void BuildSolveSheet();
  void BuildIntroSheet();
  void BuildCreditLine();
  void PlaceWindow();
  void ProcessPendingEvents();
  static std::int64_t MonotonicNs();
  // Shows what the run wrote into the status box and the start-die edit.
  void FlushPending();

  TDiceSearch DiceSearch;
  TForm2* CardSheet = nullptr;
  int TagValue = 0;
  bool WasActivated = false;
  bool Placed = false;
  bool BusyCursor = false;
  std::int64_t YieldIntervalNs;
  std::int64_t Processed = 0;
  std::int64_t LastProcessedNs = 0;  // when a yield last handled events
  // The lines of the status box and the text of the start-die edit as the
  // run wrote them; FlushPending hands them to the widgets.
  QStringList StatusLines;
  bool StatusDirty = false;
  bool StatusReshaped = false;  // more changed than the last line
  std::int64_t StatusDrawnNs = 0;
  std::string Edit1Pending;
  bool Edit1Dirty = false;
};
