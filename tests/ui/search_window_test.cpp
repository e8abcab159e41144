// Searches run from the main window: the run with the defaults, stopping it
// from inside its yields, the solution click and closing the window.
#include <QCheckBox>
#include <QClipboard>
#include <QLineEdit>
#include <QLocale>
#include <QMouseEvent>
#include <QRegularExpression>
#include <QSet>
#include <QSpinBox>
#include <QTabWidget>

#include "TSpinEdit.h"
#include "TWindowFixture.h"
#include "UTGraphSearch.h"

class SearchWindowTest : public QObject {
  Q_OBJECT

  std::unique_ptr<TWindow> W;

  void SetFields(int faces, int maxFace, int percent, int maxSet, const char* start) {
    TForm1& f = W->Form;
    Ui(f).SpinEdit1->setValue(faces);
    Ui(f).SpinEdit2->setValue(maxFace);
    Ui(f).SpinEdit3->setValue(percent);
    Ui(f).SpinEdit4->setValue(maxSet);
    Ui(f).Edit1->setText(QString::fromLatin1(start));
  }
  bool InPhase3() const { return W->Status().last().startsWith(QStringLiteral("Checking from")); }
  // How far phase 2 is, at the end of its line.
  inline static const QRegularExpression kProgress{QStringLiteral(", (\\d|[1-9]\\d|100) %$")};

 private slots:
  void init() {
    W = std::make_unique<TWindow>();
    QVERIFY(W->Active());
    W->ShowSolvePage();
  }
  void cleanup() { W.reset(); }

  // Catches a run whose status lines, solution lines, caption, cursor or
  // start-die edit differ from what the window should show, during the run
  // and after it.
  void solveWithDefaults() {
    TForm1& f = W->Form;
    // The phase-2 progress shows only when the phase takes long, as it may on
    // a loaded machine: this run's lines are the phase's own.
    f.Search().ProgressIntervalMs = 3600 * 1000;
    QSet<QString> phase2, phase3;
    QSet<QString> starts;
    bool busyAndStop = true, editFollows = true;
    DuringYields([&] { W->ClickSolve(); },
                 [&] {
                   if (!f.Search().Running()) return;
                   const QStringList s = W->Status();
                   busyAndStop = busyAndStop && Ui(f).Solvebtn->text() == QStringLiteral("Stop") &&
                                 QApplication::overrideCursor() != nullptr &&
                                 QApplication::overrideCursor()->shape() == Qt::WaitCursor;
                   // Phase 2 that outlasts the progress interval (a loaded
                   // machine) ends its line with how far it is.
                   if (s.size() == 2) phase2 << s.join(QLatin1Char('|')).remove(kProgress);
                   if (s.size() == 3) {
                     phase3 << s.mid(0, 2).join(QLatin1Char('|'));
                     starts << s[2];
                     editFollows = editFollows && s[2].mid(14) == Ui(f).Edit1->text();
                   }
                 });
    QVERIFY(busyAndStop);
    QVERIFY(editFollows);  // the start-die edit shows the die being walked
    QCOMPARE(phase2, QSet<QString>{kNodesBuilt + QLatin1Char('|') + kFindBeats});
    QCOMPARE(phase3, QSet<QString>{kNodesBuilt + QLatin1Char('|') + kPairsBuilt});
    QVERIFY(starts.contains(QStringLiteral("Checking from 1,1,5,5,5,5")));
    QCOMPARE(starts.size(), 267);  // every start die up to the last that begins with 1
    QCOMPARE(W->Status(), (QStringList{kCutOff1, kCutOff2}));
    QCOMPARE(Ui(f).Memo2->LineCount(), 2);
    QCOMPARE(Ui(f).Memo2->LineText(0), QStringLiteral("Solution set of 4 found: "));
    QCOMPARE(Ui(f).Memo2->LineText(1), kPuzzleChain);
    QCOMPARE(Ui(f).Solvebtn->text(), QStringLiteral("Solve"));
    QCOMPARE(Ui(f).Edit1->text(), QStringLiteral("2,2,2,2,2,2"));
    QCOMPARE(f.Tag(), 0);
    QVERIFY(QApplication::overrideCursor() == nullptr);
    // The chain line is wider than the box: it is scrolled to, not wrapped.
    QVERIFY(Ui(f).Memo2->horizontalScrollBar()->maximum() > 0);
    QVERIFY(Ui(f).Memo2->horizontalScrollBar()->maximum() + Ui(f).Memo2->viewport()->width() >=
            Ui(f).Memo2->fontMetrics().horizontalAdvance(kPuzzleChain));
  }

  // Catches a check box that is missing, on at start, or not handed to the
  // run: with it on, the window lists every distinct set once, from any start.
  void everySetOnceBox() {
    TForm1& f = W->Form;
    QCheckBox* box = Ui(f).EverySetOnceBox;
    QVERIFY(box != nullptr);
    QCOMPARE(box->text(), QStringLiteral("List every set once"));
    QVERIFY(!box->isChecked());
    QVERIFY(!box->toolTip().isEmpty());
    QVERIFY(box->geometry().top() >= Ui(f).Edit1->geometry().bottom());  // below the start die
    QVERIFY(box->geometry().bottom() <= Ui(f).Solvebtn->geometry().top());

    QTest::mouseClick(box, Qt::LeftButton);
    QVERIFY(box->isChecked());
    Ui(f).SpinEdit3->setValue(52);
    Ui(f).SpinEdit4->setValue(3);
    Ui(f).Edit1->setText(QStringLiteral("2,2,2,2,2,2"));  // does not apply in this mode
    W->Form.SetYieldInterval(5);
    W->ClickSolve();
    QCOMPARE(Ui(f).Memo2->LineCount(), 2 * 9780);
    QVERIFY(W->Status().last().endsWith(QStringLiteral("Sets found: 3 dice 9780")));
    QCOMPARE(Ui(f).Solvebtn->text(), QStringLiteral("Solve"));

    // Off again: the walk of the introduction's puzzle, as before.
    QTest::mouseClick(box, Qt::LeftButton);
    Ui(f).SpinEdit3->setValue(66);
    Ui(f).SpinEdit4->setValue(5);
    Ui(f).Edit1->setText(QStringLiteral("1,1,5,5,5,5"));
    W->ClickSolve();
    QCOMPARE(Ui(f).Memo2->LineCount(), 2);
    QCOMPARE(Ui(f).Memo2->LineText(1), kPuzzleChain);
  }

  // Catches link texts that ignore the user's decimal separator.
  void linkTextsFollowTheLocale() {
    const QLocale before;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    W->ClickSolve();
    QLocale::setDefault(before);
    QCOMPARE(Ui(W->Form).Memo2->LineText(1),
             QString(kPuzzleChain).replace(QStringLiteral("0.67"), QStringLiteral("0,67")));
  }

  // Catches a Stop button that does not stop, writes other status lines
  // than the run's table, leaves the flag or caption set, or lets a second
  // click start a run while the stopped one unwinds.
  void stopByButton_data() {
    QTest::addColumn<int>("phase");
    QTest::newRow("phase 2") << 2;
    QTest::newRow("phase 3") << 3;
  }
  void stopByButton() {
    QFETCH(int, phase);
    TForm1& f = W->Form;
    bool stopped = false, clickedAgain = false;
    QString walked;
    int startsSeen = 0;
    QString last;
    DuringYields([&] { W->ClickSolve(); },
                 [&] {
                   if (!f.Search().Running()) return;
                   if (stopped) {
                     if (!clickedAgain) {
                       clickedAgain = true;
                       W->ClickSolve();  // caption reads "Solve" again
                     }
                     return;
                   }
                   const QStringList s = W->Status();
                   // Phase 3: at the first start die, whose chain (the
                   // defaults' solution) the walk follows, yielding inside it.
                   const bool now =
                       phase == 2 ? s.size() == 2 && QString(s[1]).remove(kProgress) == kFindBeats
                                  : InPhase3() && s.last() != last && ++startsSeen == 1;
                   last = s.last();
                   if (!now) return;
                   walked = Ui(f).Edit1->text();
                   stopped = true;
                   W->ClickSolve();
                 });
    QVERIFY(stopped);
    QStringList want;
    if (phase == 2) {
      want = {kNodesBuilt, kFindBeats, kStopped, kStopped};
    } else {
      want = {kNodesBuilt, kPairsBuilt, QStringLiteral("Checking from ") + walked, kStopped};
      QVERIFY(clickedAgain);  // the unwinding walk yields once more
      QCOMPARE(Ui(f).Edit1->text(), walked);
    }
    QCOMPARE(W->Status(), want);
    QCOMPARE(f.Tag(), 0);
    QCOMPARE(Ui(f).Solvebtn->text(), QStringLiteral("Solve"));
    QVERIFY(!f.Search().Running());
    QVERIFY(QApplication::overrideCursor() == nullptr);
    if (phase == 2) QCOMPARE(Ui(f).Memo2->LineCount(), 0);

    // A new run begins at the die the stopped one was walking.
    W->ClickSolve();
    QCOMPARE(W->Status(), (QStringList{kCutOff1, kCutOff2}));
  }

  // Catches a click into the solutions box that does not stop the search,
  // adds a status line, or shows the card sheet other than modally with the
  // clicked solution and the normal cursor.
  void clickDuringSearch() {
    TForm1& f = W->Form;
    std::optional<TSheetSeen> seen;
    QString walked;
    bool clicked = false;
    seen = WatchSheet(*W, [&] {
      DuringYields([&] { W->ClickSolve(); },
                   [&] {
                     if (clicked || !InPhase3() || Ui(f).Memo2->LineCount() < 2) return;
                     clicked = true;
                     walked = W->Status().last();
                     W->ClickLine(1);
                   });
    });
    QVERIFY(clicked);
    QVERIFY(seen.has_value());
    QVERIFY(seen->Modal);
    QVERIFY(seen->ArrowCursor);
    QCOMPARE(seen->Faces, 6);
    QCOMPARE(seen->Answer.DiceCount, 4);
    QCOMPARE(seen->Answer.Dice, f.Search().Solutions().Answer(0).Dice);
    QCOMPARE(seen->Graph, &f.Search().Graph());
    QCOMPARE(W->Status(), (QStringList{kNodesBuilt, kPairsBuilt, walked}));
    QVERIFY(walked != QStringLiteral("Checking from 2,2,2,2,2,2"));
    QCOMPARE(f.Tag(), 0);
    QCOMPARE(Ui(f).Solvebtn->text(), QStringLiteral("Solve"));
  }

  // Catches clicked lines mapped to the wrong solution, a line without a
  // solution that opens something, a list lost when the focus comes back,
  // and a face count taken from a field changed after the search.
  void clickLines() {
    TForm1& f = W->Form;
    SetFields(3, 6, 55, 4, "1,1,1");
    W->ClickSolve();
    const TSolutions& list = f.Search().Solutions();
    QCOMPARE(list.Count(), 17);
    QCOMPARE(Ui(f).Memo2->LineText(1),
             QStringLiteral("1,4,4(P:0.67)>3,3,3(P:0.67)>2,2,5(P:0.56)>1,4,4"));

    // The field changed and left after the search: the dice keep 3 faces.
    Ui(f).SpinEdit1->setFocus();
    QTRY_VERIFY(Ui(f).SpinEdit1->hasFocus());
    Ui(f).SpinEdit1->selectAll();
    QTest::keyClicks(Ui(f).SpinEdit1, QStringLiteral("5"));
    Ui(f).Edit1->setFocus();
    QTRY_COMPARE(f.Search().Params().FaceCount, 5);

    const std::pair<int, int> cases[] = {{0, 0}, {1, 0}, {2, 1}, {3, 1}, {33, 16}, {34, -1}};
    for (auto [line, entry] : cases) {
      const std::optional<TSheetSeen> seen = WatchSheet(*W, [&] { W->ClickLine(line); });
      QCOMPARE(f.Tag(), 2);
      if (entry < 0) {
        QVERIFY2(!seen, qPrintable(QString::number(line)));
        continue;
      }
      QVERIFY2(seen.has_value(), qPrintable(QString::number(line)));
      QCOMPARE(seen->Answer.Dice, list.Answer(entry).Dice);
      QCOMPARE(seen->Faces, 3);
      // Back in the main window: the list must still be there.
      QVERIFY(QTest::qWaitForWindowActive(&f));
      QCOMPARE(list.Count(), 17);
    }
    // Below the last line of a scrolled box is the empty line as well.
    Ui(f).Memo2->verticalScrollBar()->setValue(Ui(f).Memo2->verticalScrollBar()->maximum());
    const std::optional<TSheetSeen> below = WatchSheet(*W, [&] {
      QTest::mouseClick(Ui(f).Memo2->viewport(), Qt::LeftButton, {},
                        QPoint(30, Ui(f).Memo2->viewport()->height() - 2));
    });
    QVERIFY(!below);
    QCOMPARE(Ui(f).Memo2->CaretLine(), 34);
  }

  // Catches solution records that pass the memory left unnoticed, or a full
  // list that loses what it found: the run stops with a status line saying
  // the list is full, the solutions found stay listed and open their card
  // sheet, and the start-die edit holds the die to go on from.
  void fullSolutionList() {
    // Yields at the window's own interval: the test looks at the run's end
    // only, and handling events at each of the run's 4 million yields, with
    // its solution lines drawn each time, takes about 20 s.
    W = std::make_unique<TWindow>(false);
    QVERIFY(W->Active());
    W->ShowSolvePage();
    TForm1& f = W->Form;
    SetFields(6, 7, 55, 100, "1,1,5,5,5,5");
    f.Search().SolutionsMemoryLimit = 4096;
    W->ClickSolve();
    const TSolutions& list = f.Search().Solutions();
    QVERIFY(list.Count() > 10);
    QVERIFY2(W->Status().last().startsWith(
                 QStringLiteral("Search stopped: the list of solutions is full: %1 solutions use ")
                     .arg(list.Count())),
             qPrintable(W->Status().join('\n')));
    QCOMPARE(Ui(f).Memo2->LineCount(), 2 * list.Count());
    QCOMPARE(Ui(f).Solvebtn->text(), QStringLiteral("Solve"));
    const QString resume =
        QString::fromStdString(f.Search().Graph().Strings(list.Die(list.Count() - 1, 1)));
    QCOMPARE(Ui(f).Edit1->text(), resume);
    const std::int64_t last = list.Count() - 1;
    const std::optional<TSheetSeen> seen = WatchSheet(*W, [&] { W->ClickLine(2 * last + 1); });
    QVERIFY(seen.has_value());
    QCOMPARE(seen->Answer.Dice, list.Answer(last).Dice);
    QVERIFY(QTest::qWaitForWindowActive(&f));

    // Solve again goes on from that die, with room for the list.
    f.Search().SolutionsMemoryLimit = 1 << 20;
    W->ClickSolve();
    QVERIFY(W->Status().last().startsWith(QStringLiteral("Search stopped: the list of solutions")));
    QCOMPARE(QString::fromStdString(f.Search().Graph().Strings(list.Die(0, 1))), resume);
    QVERIFY(list.Count() > 1000);
  }

  // Catches a phase 2 that shows nothing of how far it is, and progress
  // left in the status box once the phase is over.
  void phaseTwoProgress() {
    TForm1& f = W->Form;
    f.Search().Threads = 1;  // groups of 256 of the 924 dice, a yield after each
    f.Search().ProgressIntervalMs = 0;
    QStringList seen;
    DuringYields(
        [&] { W->ClickSolve(); },
        [&] {
          const QStringList lines = W->Status();
          if (lines.size() == 2 && lines[1].endsWith(QLatin1Char('%')) && !seen.contains(lines[1]))
            seen << lines[1];
        });
    QVERIFY2(seen.contains(kFindBeats + QStringLiteral(", 55 %")), qPrintable(seen.join('|')));
    QCOMPARE(seen.last(), kFindBeats + QStringLiteral(", 100 %"));
    QCOMPARE(W->Status(), (QStringList{kCutOff1, kCutOff2}));
    // Stopped in phase 2: the phase's own line, then the stop line.
    int yields = 0;
    DuringYields([&] { W->ClickSolve(); },
                 [&] {
                   if (++yields == 3 && Ui(f).Solvebtn->text() == QStringLiteral("Stop"))
                     W->ClickSolve();
                 });
    QCOMPARE(W->Status(), (QStringList{kNodesBuilt, kFindBeats, kStopped, kStopped}));
  }

  // Catches solutions that the keyboard cannot open, Enter opening another
  // line's solution than the caret's, and a double click that opens
  // nothing or another solution.
  void enterAndDoubleClickOpen() {
    TForm1& f = W->Form;
    SetFields(3, 6, 55, 4, "1,1,1");
    W->ClickSolve();
    const TSolutions& list = f.Search().Solutions();
    QCOMPARE(list.Count(), 17);
    Ui(f).Memo2->setFocus();
    QTest::keyClick(Ui(f).Memo2, Qt::Key_Home);
    const std::pair<int, Qt::Key> keys[] = {{5, Qt::Key_Return}, {6, Qt::Key_Enter}};
    for (auto [downs, key] : keys) {
      for (int i = 0; i < downs; ++i) QTest::keyClick(Ui(f).Memo2, Qt::Key_Down);
      const int entry = static_cast<int>(Ui(f).Memo2->CaretLine() / 2);
      const std::optional<TSheetSeen> seen =
          WatchSheet(*W, [&, key = key] { QTest::keyClick(Ui(f).Memo2, key); });
      QVERIFY(seen.has_value());
      QCOMPARE(seen->Answer.Dice, list.Answer(entry).Dice);
      QVERIFY(QTest::qWaitForWindowActive(&f));
    }
    QCOMPARE(Ui(f).Memo2->CaretLine(), 11);
    // Enter on the empty line after the last solution opens nothing.
    QTest::keyClick(Ui(f).Memo2, Qt::Key_End);
    QVERIFY(!WatchSheet(*W, [&] { QTest::keyClick(Ui(f).Memo2, Qt::Key_Return); }));

    // A double click, sent alone as the window system sends it after the
    // first click of a pair, opens the solution of its line.
    const int h = Ui(f).Memo2->LineHeight();
    Ui(f).Memo2->verticalScrollBar()->setValue(0);
    const std::optional<TSheetSeen> doubled = WatchSheet(*W, [&] {
      const QPointF at(30, 2 + 4 * h + h / 2);
      QMouseEvent dbl(QEvent::MouseButtonDblClick, at, Ui(f).Memo2->viewport()->mapToGlobal(at),
                      Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
      QApplication::sendEvent(Ui(f).Memo2->viewport(), &dbl);
    });
    QVERIFY(doubled.has_value());
    QCOMPARE(doubled->Answer.Dice, list.Answer(2).Dice);
  }

  // Catches a click into the empty box that opens something, or a flag
  // left at 2 that spoils the next run.
  void clickEmptyBox() {
    TForm1& f = W->Form;
    const std::optional<TSheetSeen> seen = WatchSheet(*W, [&] { W->ClickLine(0); });
    QVERIFY(!seen);
    QCOMPARE(f.Tag(), 2);
    W->ClickSolve();
    QCOMPARE(Ui(f).Memo2->LineText(1), kPuzzleChain);
    QCOMPARE(f.Tag(), 0);
  }

  // Catches selected lines that are not copied, or copied in part.
  void copyLines() {
    TForm1& f = W->Form;
    SetFields(3, 6, 55, 4, "1,1,1");
    W->ClickSolve();
    Ui(f).Memo2->setFocus();
    QTest::keyClick(Ui(f).Memo2, Qt::Key_Home);
    QTest::keyClick(Ui(f).Memo2, Qt::Key_Down);
    QTest::keyClick(Ui(f).Memo2, Qt::Key_Down, Qt::ShiftModifier);
    QTest::keyClick(Ui(f).Memo2, Qt::Key_Down, Qt::ShiftModifier);
    QTest::keyClick(Ui(f).Memo2, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QApplication::clipboard()->text(), Ui(f).Memo2->LineText(1) + QLatin1Char('\n') +
                                                    Ui(f).Memo2->LineText(2) + QLatin1Char('\n') +
                                                    Ui(f).Memo2->LineText(3));
    QTest::keyClick(Ui(f).Memo2, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(Ui(f).Memo2, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QApplication::clipboard()->text().split(QLatin1Char('\n')).size(), 34);
  }

  // Catches a close during a search that is refused, prompts, or leaves
  // the event loop running.
  void closeDuringSearch() {
    TForm1& f = W->Form;
    bool closed = false;
    QTimer closer;
    closer.setInterval(0);
    connect(&closer, &QTimer::timeout, [&] {
      if (!closed && f.Search().Running() && InPhase3()) {
        closed = true;
        f.close();
      }
    });
    closer.start();
    QTimer::singleShot(0, [&] { W->ClickSolve(); });
    QTimer::singleShot(30000, [] { QCoreApplication::exit(1); });  // the loop must end long before
    const int code = QApplication::exec();
    QCOMPARE(code, 0);
    QVERIFY(closed);
    QVERIFY(!f.isVisible());
    QVERIFY(!f.Search().Running());
    QVERIFY(InPhase3());  // ended by the close, not by the cut-off; no line added
    QCOMPARE(f.Tag(), 0);
  }
};

QTEST_MAIN(SearchWindowTest)
#include "search_window_test.moc"
