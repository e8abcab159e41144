// The main window as the program opens it, with its card sheet window, for
// tests on the offscreen platform; helpers that act inside the search's
// yields and watch the modal card sheet.
#pragma once

#include <QAbstractScrollArea>
#include <QApplication>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>
#include <optional>

#include "TMainControls.h"
#include "TSolutionsView.h"
#include "U_Kelvane3.h"
#include "U_PrintCards.h"

struct TWindow {
  TForm1 Form;
  TForm2* Sheet;

  // Yields handle events every time unless told otherwise, so that a test
  // reaches every one of them.
  explicit TWindow(bool everyYield = true) : Sheet(new TForm2(&Form)) {
    Form.SetCardSheet(Sheet);
    if (everyYield) Form.SetYieldInterval(0);
    Form.show();
    Form.activateWindow();
  }
  bool Active() { return QTest::qWaitForWindowActive(&Form) && Form.Activated(); }

  QStringList Status() const { return Ui(Form).Memo3->toPlainText().split(QLatin1Char('\n')); }
  void ShowSolvePage() { Ui(Form).PageControl1->setCurrentWidget(Ui(Form).SolveSheet); }
  void ClickSolve() { QTest::mouseClick(Ui(Form).Solvebtn, Qt::LeftButton); }

  // Scrolls line `line` of the solutions box into view and clicks on it.
  void ClickLine(std::int64_t line) {
    TSolutionsView* view = Ui(Form).Memo2;
    QScrollBar* bar = view->verticalScrollBar();
    if (line < bar->value() || line >= bar->value() + bar->pageStep())
      bar->setValue(static_cast<int>(std::min<std::int64_t>(line, bar->maximum())));
    const int h = view->LineHeight();
    const int y = 2 + static_cast<int>(line - bar->value()) * h + h / 2;
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, QPoint(30, y));
  }
};

// What the card sheet window held when it was shown.
struct TSheetSeen {
  int Faces = 0;
  TAnswer Answer;
  const TGraphList* Graph = nullptr;
  bool Modal = false;
  bool ArrowCursor = false;  // no busy cursor over the application
};

// Runs `act` and, if the card sheet window opens meanwhile, notes its
// inputs and closes it.
inline std::optional<TSheetSeen> WatchSheet(TWindow& w, const std::function<void()>& act) {
  std::optional<TSheetSeen> seen;
  QTimer watch;
  watch.setInterval(0);
  QObject::connect(&watch, &QTimer::timeout, [&] {
    if (!w.Sheet->isVisible() || seen) return;
    seen = TSheetSeen{w.Sheet->Faces, w.Sheet->Answer, w.Sheet->Graph,
                      QApplication::activeModalWidget() == w.Sheet,
                      QApplication::overrideCursor() == nullptr};
    w.Sheet->reject();
  });
  watch.start();
  act();
  watch.stop();
  return seen;
}

// Runs `step` at every pass of the event loop while `act` runs; with every
// yield handling events, that is inside every yield of a search.
inline void DuringYields(const std::function<void()>& act, const std::function<void()>& step) {
  QTimer timer;
  timer.setInterval(0);
  QObject::connect(&timer, &QTimer::timeout, step);
  timer.start();
  act();
  timer.stop();
}

inline const QString kCutOff1 = QStringLiteral("All sets containing a '1' have been found");
inline const QString kCutOff2 = QStringLiteral(
    "Remaining sets can be found faster by reducing the max number on a die and finding sets "
    "containing a '1'");
inline const QString kNodesBuilt = QStringLiteral("Building nodes,924 Nodes built");
inline const QString kFindBeats = QStringLiteral("For each die, find those which it beats ");
inline const QString kPairsBuilt =
    QStringLiteral("For each die, find those which it beats , 155142 pairs built");
inline const QString kStopped = QStringLiteral("Search stopped by user");
inline const QString kPuzzleChain = QStringLiteral(
    "1,1,5,5,5,5(P:0.67)>4,4,4,4,4,4(P:0.67)>3,3,3,3,7,7(P:0.67)>2,2,2,6,6,6(P:0.67)>1,1,5,5,5,5");
