// The main window at sizes other than its default: larger, its boxes take
// the room; smaller, its pages scroll and every control stays in reach.
// Also the status box's place in the Tab order and the line of options.
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

#include "TEverySetSearch.h"
#include "TWindowFixture.h"

namespace {

// Resizes a window to an outer size, its frame included, and lets its
// layouts follow.
void ResizeOuter(QWidget& window, QSize outer) {
  window.resize(outer - (window.frameGeometry().size() - window.size()));
  QTest::qWait(50);
}

QScrollArea* PageOf(QWidget* control) {
  for (QWidget* w = control; w != nullptr; w = w->parentWidget())
    if (auto* area = qobject_cast<QScrollArea*>(w)) return area;
  return nullptr;
}

// The rectangle of `control` in its page's viewport.
QRect InViewport(QWidget* control) {
  QScrollArea* page = PageOf(control);
  return {control->mapTo(page->viewport(), QPoint()), control->size()};
}

}  // namespace

class WindowSizeTest : public QObject {
  Q_OBJECT

  std::unique_ptr<TWindow> W;

 private slots:
  void init() {
    W = std::make_unique<TWindow>();
    QVERIFY(W->Active());
  }
  void cleanup() { W.reset(); }

  // Catches boxes that keep their size in a larger window and leave the
  // room empty, and fields that drift from their places.
  void largerWindowGivesTheBoxesTheRoom() {
    const TMainControls& ui = Ui(W->Form);
    W->ShowSolvePage();
    QTest::qWait(20);
    QWidget* grown[] = {ui.Memo1, ui.Memo2, ui.Memo3};
    QSize before[3];
    for (int i = 0; i < 3; ++i) before[i] = grown[i]->size();
    const QSize introBefore = ui.Memo4->size();
    const int rightMargin = ui.SolveSheet->width() - ui.Memo2->geometry().right();
    ResizeOuter(W->Form, QSize(1450, 920));
    QCOMPARE(W->Form.frameGeometry().size(), QSize(1450, 920));

    // The solutions take most of the room, the status box and the help some.
    QVERIFY(ui.Memo2->width() > before[1].width() + 400);
    QVERIFY(ui.Memo2->height() > before[1].height() + 250);
    QVERIFY(ui.Memo3->width() > before[2].width());
    QVERIFY(ui.Memo3->height() >= before[2].height());
    QVERIFY(ui.Memo1->height() > before[0].height() + 250);
    QVERIFY(ui.Memo1->width() >= before[0].width());
    // No empty band: the margins beside and below the solutions stay as
    // they were, and the page needs no scroll bar.
    QCOMPARE(ui.SolveSheet->width() - ui.Memo2->geometry().right(), rightMargin);
    QCOMPARE(ui.Label6->y(), ui.Memo2->geometry().bottom() + 8);
    QVERIFY(!PageOf(ui.Memo2)->verticalScrollBar()->isVisible());
    QVERIFY(!PageOf(ui.Memo2)->horizontalScrollBar()->isVisible());
    // The fields' column keeps its places beside the help text, and the
    // boxes theirs beside the column.
    QCOMPARE(ui.Memo1->pos(), QPoint(8, 32));
    const int column = ui.Memo1->geometry().right() + 1 + 15;
    QCOMPARE(ui.Solvebtn->geometry(), QRect(column, 376, 75, 25));
    QCOMPARE(ui.Edit1->pos(), QPoint(column, 288));
    QCOMPARE(ui.Memo3->pos(), QPoint(column + 136, 24));
    QCOMPARE(ui.Memo2->pos(), QPoint(column + 136, ui.Memo3->geometry().bottom() + 8));

    ui.PageControl1->setCurrentWidget(ui.IntroSheet);
    QTest::qWait(20);
    QVERIFY(ui.Memo4->width() > introBefore.width() + 500);
    QVERIFY(ui.Memo4->height() > introBefore.height() + 300);
    QCOMPARE(ui.Memo4->pos(), QPoint(32, 32));

    // Back at the default size every control is where it was.
    ResizeOuter(W->Form, QSize(800, 582));
    W->ShowSolvePage();
    QTest::qWait(20);
    for (int i = 0; i < 3; ++i) QCOMPARE(grown[i]->size(), before[i]);
    QCOMPARE(ui.Memo2->geometry(), QRect(360, 120, 409, 305));
  }

  // Catches a page that is clipped in a small window: Solve, the status box
  // and the solutions must be reached by scrolling, and Solve must work.
  void smallerWindowScrolls() {
    const TMainControls& ui = Ui(W->Form);
    ResizeOuter(W->Form, QSize(560, 415));
    W->ShowSolvePage();
    QTest::qWait(20);
    QScrollArea* page = PageOf(ui.Solvebtn);
    QVERIFY(page != nullptr);
    QVERIFY(page->verticalScrollBar()->isVisible());
    QVERIFY(page->horizontalScrollBar()->isVisible());
    // The controls keep their designed sizes rather than being squeezed.
    QCOMPARE(ui.Memo2->size(), QSize(409, 305));
    QCOMPARE(ui.Memo1->size(), QSize(201, 417));
    for (QWidget* control : {static_cast<QWidget*>(ui.Memo3), static_cast<QWidget*>(ui.Memo2),
                             static_cast<QWidget*>(ui.Solvebtn)}) {
      // A text box's own point to be kept in view is its cursor: the whole
      // box is asked for.
      if (control == ui.Solvebtn) {
        page->ensureWidgetVisible(control, 0, 0);
      } else {
        const QPoint centre = control->mapTo(page->widget(), control->rect().center());
        page->ensureVisible(centre.x(), centre.y(), control->width() / 2 + 1,
                            control->height() / 2 + 1);
      }
      QTest::qWait(10);
      QVERIFY2(page->viewport()->rect().contains(InViewport(control)),
               qPrintable(control->objectName()));
    }
    QCOMPARE(page->viewport()->childAt(InViewport(ui.Solvebtn).center()), ui.Solvebtn);
    W->ClickSolve();
    QCOMPARE(W->Status(), (QStringList{kCutOff1, kCutOff2}));  // the whole run
    QCOMPARE(ui.Memo2->LineCount(), 2);

    // The introduction scrolls too, down to the end of its text.
    ui.PageControl1->setCurrentWidget(ui.IntroSheet);
    QTest::qWait(20);
    QScrollArea* intro = PageOf(ui.Memo4);
    QVERIFY(intro->verticalScrollBar()->isVisible());
    intro->ensureWidgetVisible(ui.Memo4, 0, 0);
    intro->verticalScrollBar()->setValue(intro->verticalScrollBar()->maximum());
    QVERIFY(InViewport(ui.Memo4).bottom() < intro->viewport()->height());
  }

  // Catches a status box that takes the keyboard focus on Tab (it is read,
  // not worked in) and one that a click cannot select text in.
  void tabPassesTheStatusBox() {
    const TMainControls& ui = Ui(W->Form);
    W->ShowSolvePage();
    ui.Solvebtn->setFocus();
    QTRY_VERIFY(ui.Solvebtn->hasFocus());
    QSet<QWidget*> reached;
    for (int i = 0; i < 30; ++i) {
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
      reached.insert(QApplication::focusWidget());
    }
    QVERIFY(reached.contains(ui.Memo2));  // the solutions are worked in by keys
    QVERIFY(reached.contains(ui.Edit1));
    QVERIFY(!reached.contains(ui.Memo3));
    QTest::mouseClick(ui.Memo3->viewport(), Qt::LeftButton, {}, QPoint(20, 8));
    QVERIFY(ui.Memo3->hasFocus());
  }

  // Catches an options line that does not say a run ignores the options
  // while "List every set once" is off, or keeps saying it once it is on.
  void optionsLineSaysWhenIgnored() {
    const TMainControls& ui = Ui(W->Form);
    const QString ignored = QStringLiteral(" (ignored: List every set once is off)");
    const QString summary = QString::fromStdString(W->Form.Options().Summary());
    QCOMPARE(ui.OptionsLabel->text(), summary + ignored);
    ui.EverySetOnceBox->setChecked(true);
    QCOMPARE(ui.OptionsLabel->text(), summary);
    ui.EverySetOnceBox->setChecked(false);
    QCOMPARE(ui.OptionsLabel->text(), summary + ignored);
    // The line holds the longer text within its place.
    W->ShowSolvePage();
    QVERIFY(ui.OptionsLabel->heightForWidth(ui.OptionsLabel->width()) <= ui.OptionsLabel->height());
  }
};

QTEST_MAIN(WindowSizeTest)
#include "window_size_test.moc"
