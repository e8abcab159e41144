// The main window before and around a search: its pages, texts and layout,
// the parameter fields, the credit line and the drawing of the status box.
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QSpinBox>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextBrowser>
#include <QUrl>
#include <QWheelEvent>

#include "KelvaneTexts.h"
#include "ReadingChecks.h"
#include "TCreditLine.h"
#include "THelpWindow.h"
#include "TSpinEdit.h"
#include "TWindowFixture.h"

class MainWindowTest : public QObject {
  Q_OBJECT

  std::unique_ptr<TWindow> W;

 private slots:
  void init() {
    W = std::make_unique<TWindow>();
    QVERIFY(W->Active());
  }
  void cleanup() { W.reset(); }

  // Catches a window that opens on the wrong page, loses lines or blanks of
  // its texts, or starts with other field values.
  void startUp() {
    TForm1& f = W->Form;
    QCOMPARE(f.windowTitle(),
             QStringLiteral("Kelvane - I can always win! (Non-Transitive Dice Demo)"));
    QCOMPARE(Ui(f).PageControl1->count(), 3);
    QCOMPARE(Ui(f).PageControl1->tabText(0), QStringLiteral("Introduction"));
    QCOMPARE(Ui(f).PageControl1->tabText(1), QStringLiteral("Solve it"));
    QCOMPARE(Ui(f).PageControl1->tabText(2), QStringLiteral("Check dice"));
    QCOMPARE(Ui(f).PageControl1->currentWidget(), Ui(f).IntroSheet);

    // Paragraphs are one block each, the puzzle's four results one block a
    // line, a blank block between paragraphs.
    const QTextDocument* intro = Ui(f).Memo4->document();
    QCOMPARE(intro->blockCount(), 18);
    QCOMPARE(intro->findBlockByNumber(0).text(),
             QStringLiteral("Here's a program which solves puzzles illustrating the "
                            "non-transitive nature of probability."));
    QCOMPARE(intro->findBlockByNumber(1).text(), QString());
    QVERIFY(intro->findBlockByNumber(2).text().startsWith(QStringLiteral(
        "Transitivity is an important property of the \"size\" relationship that allows us to "
        "solve many algebra and logic puzzles.   Transitivity")));
    QVERIFY(intro->findBlockByNumber(4).text().contains(QStringLiteral(
        "in the \"Rock, Scissors, paper\" game:    \"Rock defeats Scissors\" and   ")));
    QVERIFY(intro->findBlockByNumber(8).text().endsWith(
        QStringLiteral("on the top face,  we get the following results:")));
    QCOMPARE(intro->findBlockByNumber(10).text(),
             QStringLiteral("A will  beat B 2/3 of  the time"));
    QCOMPARE(intro->findBlockByNumber(11).text(),
             QStringLiteral("B will  beat C, 2/3 of the time,."));
    QCOMPARE(intro->findBlockByNumber(13).text(),
             QStringLiteral("D will  beat A 2/3 of the time!!!"));
    QCOMPARE(intro->findBlockByNumber(15).text(),
             QStringLiteral("Can you find the configuration of the other three dice?."));
    QCOMPARE(intro->lastBlock().text(),
             QStringLiteral("Once a set is found, you can define a game where player 2 (you) has a "
                            "definite advantage,  Just let player 1 select which die to roll and "
                            "you can always choose one which will, on average, beat it."));
    const QTextDocument* help = Ui(f).Memo1->document();
    QCOMPARE(help->blockCount(), 9);
    QCOMPARE(help->findBlockByNumber(0).text(),
             QStringLiteral("The default parameters will solve the puzzle as stated on the "
                            "Introduction page, but you can experiment to find other solutions."));
    QCOMPARE(help->findBlockByNumber(6).text(),
             QStringLiteral("\"Begin search from\" box can be used to specify a starting die "
                            "configuration in case a prior partial search was interrupted."));
    QCOMPARE(help->lastBlock().text(),
             QStringLiteral("Finally, since dice are difficult to physically produce, you can "
                            "click on any solution line to view and/or print a set of cards "
                            "representing a set of dice."));

    W->ShowSolvePage();
    QCOMPARE(Ui(f).SpinEdit1->text(), QStringLiteral("6"));
    QCOMPARE(Ui(f).SpinEdit2->text(), QStringLiteral("7"));
    QCOMPARE(Ui(f).SpinEdit3->text(), QStringLiteral("66"));
    QCOMPARE(Ui(f).SpinEdit4->text(), QStringLiteral("5"));
    QCOMPARE(Ui(f).Edit1->text(), QStringLiteral("1,1,5,5,5,5"));
    QCOMPARE(Ui(f).Solvebtn->text(), QStringLiteral("Solve"));
    QCOMPARE(W->Status(), QStringList{QString()});
    QCOMPARE(Ui(f).Memo2->LineCount(), 0);
    // The first activation read the fields.
    QCOMPARE(f.Search().Params().FaceCount, 6);
    QCOMPARE(f.Search().Params().StartDie, std::string("1,1,5,5,5,5"));
    QCOMPARE(f.Tag(), 0);
  }

  // Catches controls out of place, at the wrong size or range, and the
  // window's outer size or placement.
  void layout_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("rect");
    QTest::addColumn<bool>("atLeast");  // labels grow to their caption, fields to their numbers
    auto row = [](const char* n, int x, int y, int w, int h, bool atLeast = false) {
      QTest::newRow(n) << QString::fromLatin1(n) << QRect(x, y, w, h) << atLeast;
    };
    row("Memo4", 32, 32, 465, 449);
    row("Memo1", 8, 32, 201, 417);
    row("Label1", 224, 32, 64, 13, true);
    row("SpinEdit1", 224, 48, 41, 22, true);
    row("Label2", 224, 88, 97, 13, true);
    row("SpinEdit2", 224, 104, 41, 22, true);
    row("Label3", 224, 144, 111, 13, true);
    row("SpinEdit3", 224, 160, 41, 22, true);
    row("Label5", 224, 200, 108, 13, true);
    row("SpinEdit4", 224, 216, 41, 22, true);
    row("Label4", 224, 272, 88, 13, true);
    row("Edit1", 224, 288, 121, 21);
    row("Solvebtn", 224, 376, 75, 25);
    row("Memo3", 360, 24, 409, 89);
    row("Memo2", 360, 120, 409, 305);
    row("Label6", 392, 432, 332, 16, true);
  }
  void layout() {
    QFETCH(QString, name);
    QFETCH(QRect, rect);
    QFETCH(bool, atLeast);
    auto* widget = W->Form.findChild<QWidget*>(name);
    QVERIFY(widget != nullptr);
    QCOMPARE(widget->pos(), rect.topLeft());
    if (atLeast) {
      QVERIFY(widget->width() >= rect.width() && widget->height() >= rect.height());
      if (qobject_cast<QLabel*>(widget)) QVERIFY(widget->width() >= widget->sizeHint().width());
    } else {
      QCOMPARE(widget->size(), rect.size());
    }
  }

  // Catches a window of another outer size, off centre, or a credit line
  // not docked at the bottom.
  void window() {
    TForm1& f = W->Form;
    QCOMPARE(f.frameGeometry().size(), QSize(800, 582));
    const QRect area = f.screen()->availableGeometry();
    QVERIFY(std::abs(f.frameGeometry().center().x() - area.center().x()) <= 1);
    QVERIFY(std::abs(f.frameGeometry().center().y() - area.center().y()) <= 1);
    QCOMPARE(Ui(f).StaticText1->geometry(), QRect(0, f.height() - 20, f.width(), 20));
    QCOMPARE(Ui(f).PageControl1->geometry().bottom() + 1, f.height() - 20);
  }

  // Catches wrong colours, fonts, ranges and scroll bars.
  void looks() {
    TForm1& f = W->Form;
    const QColor cream(255, 255, 221);
    QCOMPARE(Ui(f).Memo4->palette().color(QPalette::Base), cream);
    QCOMPARE(Ui(f).Memo1->palette().color(QPalette::Base), cream);
    QCOMPARE(Ui(f).Memo4->lineWrapMode(), QPlainTextEdit::WidgetWidth);
    QCOMPARE(Ui(f).Memo1->lineWrapMode(), QPlainTextEdit::WidgetWidth);
    QCOMPARE(Ui(f).Memo2->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    QCOMPARE(Ui(f).Memo2->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    QCOMPARE(Ui(f).Label1->font().pixelSize(), 11);
    QCOMPARE(Ui(f).Label6->font().pixelSize(), 13);
    QCOMPARE(Ui(f).Label3->text(), QStringLiteral("Min prob  to win (0-100)"));
    QCOMPARE(Ui(f).Label5->text(), QStringLiteral("Largest set  as solution"));
    const TSpinEdit* spins[] = {Ui(f).SpinEdit1, Ui(f).SpinEdit2, Ui(f).SpinEdit3, Ui(f).SpinEdit4};
    const QPoint ranges[] = {{2, 10}, {2, 12}, {0, 100}, {3, 100}};
    for (int i = 0; i < 4; ++i) {
      QCOMPARE(spins[i]->minimum(), ranges[i].x());
      QCOMPARE(spins[i]->maximum(), ranges[i].y());
    }
    const QFont credit = Ui(f).StaticText1->font();
    QVERIFY(credit.bold() && credit.underline());
    QCOMPARE(credit.pointSize(), 10);
    QCOMPARE(Ui(f).StaticText1->palette().color(QPalette::WindowText), QColor(Qt::blue));
    QCOMPARE(Ui(f).StaticText1->cursor().shape(), Qt::PointingHandCursor);
    QVERIFY(Ui(f).StaticText1->alignment() & Qt::AlignHCenter);
    QVERIFY(Ui(f).StaticText1->text().contains(QStringLiteral("Kelvane")));
  }

  // Catches a credit line that opens nothing visible, opens on another
  // button than the left one, or shows another text than the user's guide.
  void creditLineOpensHelp() {
    TForm1& f = W->Form;
    QTest::mouseClick(Ui(f).StaticText1, Qt::RightButton);
    QTest::mouseClick(Ui(f).StaticText1, Qt::MiddleButton);
    QCOMPARE(f.findChild<THelpWindow*>(), nullptr);
    QTest::mouseClick(Ui(f).StaticText1, Qt::LeftButton);
    auto* help = f.findChild<THelpWindow*>();
    QVERIFY(help != nullptr);
    QVERIFY(QTest::qWaitForWindowExposed(help));
    // Not installed beside the test: the copy built into the program.
    QCOMPARE(help->Browser->source(), QUrl(QStringLiteral("qrc:/kelvane/docs/guide.md")));
    const QTextBlock first = help->Browser->document()->firstBlock();
    QCOMPARE(first.text(), QStringLiteral("Using Kelvane"));
    QCOMPARE(first.blockFormat().headingLevel(), 1);
    // Rendered, not shown as Markdown source.
    QVERIFY(!help->Browser->toPlainText().contains(QStringLiteral("## The Solve it page")));
    QVERIFY(help->Browser->toPlainText().contains(QStringLiteral("The Solve it page")));
    // A picture the guide shows is there too.
    const QString picture = QStringLiteral("screenshots/3-solve-after.png");
    QVERIFY(!help->Browser->loadResource(QTextDocument::ImageResource, QUrl(picture)).isNull());
    // A second click shows the same window again.
    help->close();
    QTest::mouseClick(Ui(f).StaticText1, Qt::LeftButton);
    QCOMPARE(f.findChildren<THelpWindow*>().size(), 1);
    QVERIFY(help->isVisible());
    help->close();
  }

  // Catches the help of an installed program read from anywhere but the
  // copy installed with it.
  void helpSourceWhenInstalled() {
    QTemporaryDir prefix;
    QVERIFY(QDir(prefix.path()).mkpath(QStringLiteral("bin")));
    QCOMPARE(THelpWindow::Source(prefix.filePath(QStringLiteral("bin"))),
             QUrl(QStringLiteral("qrc:/kelvane/docs/guide.md")));
    QVERIFY(QDir(prefix.path()).mkpath(QStringLiteral("share/doc/kelvane/docs")));
    QFile guide(prefix.filePath(QStringLiteral("share/doc/kelvane/docs/guide.md")));
    QVERIFY(guide.open(QIODevice::WriteOnly));
    guide.write("# Installed\n");
    guide.close();
    QCOMPARE(THelpWindow::Source(prefix.filePath(QStringLiteral("bin"))),
             QUrl::fromLocalFile(guide.fileName()));
  }

  // Catches texts that wrap into stubs, lose or reorder words, or leave
  // the introduction's puzzle below the fold.
  void textsReadWell() {
    TForm1& f = W->Form;
    const std::tuple<QPlainTextEdit*, QWidget*, const char* const*, int> boxes[] = {
        {Ui(f).Memo4, Ui(f).IntroSheet, kIntroLines, kIntroLineCount},
        {Ui(f).Memo1, Ui(f).SolveSheet, kHelpLines, kHelpLineCount}};
    for (const auto& [box, page, lines, count] : boxes) {
      Ui(f).PageControl1->setCurrentWidget(page);
      QVERIFY(QTest::qWaitForWindowExposed(box));
      const QStringList stubs = StubLines(box);
      QVERIFY2(stubs.isEmpty(), qPrintable(stubs.join(QLatin1Char('\n'))));
      QCOMPARE(Words(box->toPlainText()), Words(lines, count));
    }
    QCOMPARE(Ui(f).Memo4->verticalScrollBar()->maximum(), 0);  // the whole text in view
    QVERIFY(!Ui(f).Memo4->verticalScrollBar()->isVisible());
  }

  // Catches a field too narrow for a number of its range ("l00" for 100).
  void fieldsShowTheirNumbers() {
    TForm1& f = W->Form;
    W->ShowSolvePage();
    const int widest[] = {10, 12, 100, 100};
    const TSpinEdit* spins[] = {Ui(f).SpinEdit1, Ui(f).SpinEdit2, Ui(f).SpinEdit3, Ui(f).SpinEdit4};
    for (int i = 0; i < 4; ++i) {
      auto* spin = const_cast<TSpinEdit*>(spins[i]);
      const int initial = spin->value();
      QVERIFY2(ShowsInFull(spin, widest[i]), qPrintable(spin->objectName()));
      QVERIFY(ShowsInFull(spin, spin->minimum()));
      spin->setValue(initial);
      QCOMPARE(spin->WidestText(), QString::number(widest[i]));
    }
  }

  // Catches a wheel that steps a field the pointer only passes over.
  void wheelNeedsFocus() {
    TForm1& f = W->Form;
    W->ShowSolvePage();
    Ui(f).Solvebtn->setFocus();
    QTRY_VERIFY(Ui(f).Solvebtn->hasFocus());
    auto wheel = [&](TSpinEdit* spin) {
      const QPointF at(spin->width() / 2.0, spin->height() / 2.0);
      QWheelEvent event(at, spin->mapToGlobal(at), QPoint(), QPoint(0, 120), Qt::NoButton,
                        Qt::NoModifier, Qt::NoScrollPhase, false);
      QApplication::sendEvent(spin, &event);
    };
    wheel(Ui(f).SpinEdit4);
    QCOMPARE(Ui(f).SpinEdit4->value(), 5);
    QVERIFY(!Ui(f).SpinEdit4->hasFocus());
    QVERIFY(Ui(f).Solvebtn->hasFocus());
    Ui(f).SpinEdit4->setFocus();
    QTRY_VERIFY(Ui(f).SpinEdit4->hasFocus());
    wheel(Ui(f).SpinEdit4);
    QCOMPARE(Ui(f).SpinEdit4->value(), 6);  // with the focus it steps
  }

  // Catches a status box that stands out from its page as a slab of
  // another colour, and one that can be typed into.
  void statusBoxIsPartOfThePage() {
    TForm1& f = W->Form;
    W->ShowSolvePage();
    QVERIFY(QTest::qWaitForWindowExposed(Ui(f).Memo3));
    QVERIFY(Ui(f).Memo3->isReadOnly());
    // The tab widget draws the page's surface; the page itself is see-through.
    const QImage page = Ui(f).PageControl1->grab().toImage();
    const QRect box(Ui(f).Memo3->mapTo(Ui(f).PageControl1, QPoint()), Ui(f).Memo3->size());
    // Inside the box, away from its frame and its empty first line's
    // cursor, and beside it on the page.
    const QColor inside = page.pixelColor(box.right() - 20, box.bottom() - 10);
    const QColor beside = page.pixelColor(box.left() - 6, box.bottom() - 10);
    QCOMPARE(inside, beside);
  }

  // Catches fields that refuse free text, read it otherwise than the
  // parameter rules, or do not re-read the parameters when left.
  void fieldLeft_data() {
    QTest::addColumn<int>("field");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("reads");
    QTest::newRow("faces above the range") << 1 << "50"
                                           << "10";
    QTest::newRow("faces with letters") << 1 << "abc"
                                        << "2";
    QTest::newRow("faces, a number with letters") << 1 << "4x"
                                                  << "2";
    QTest::newRow("faces in range") << 1 << "4"
                                    << "4";
    QTest::newRow("max face emptied") << 2 << ""
                                      << "2";
    QTest::newRow("max face above") << 2 << "13"
                                    << "12";
    QTest::newRow("percent below") << 3 << "-5"
                                   << "0";
    QTest::newRow("percent top") << 3 << "100"
                                 << "100";
    QTest::newRow("largest set below") << 4 << "1"
                                       << "3";
    QTest::newRow("largest set, blanks around") << 4 << " 7 "
                                                << "7";
  }
  void fieldLeft() {
    QFETCH(int, field);
    QFETCH(QString, typed);
    QFETCH(QString, reads);
    TForm1& f = W->Form;
    W->ShowSolvePage();
    TSpinEdit* spins[] = {Ui(f).SpinEdit1, Ui(f).SpinEdit2, Ui(f).SpinEdit3, Ui(f).SpinEdit4};
    TSpinEdit* spin = spins[field - 1];
    spin->setFocus();
    QTRY_VERIFY(spin->hasFocus());
    spin->selectAll();
    QTest::keyClick(spin, Qt::Key_Delete);
    QTest::keyClicks(spin, typed);
    QCOMPARE(spin->text(), typed);  // typed as it is, letters too
    Ui(f).Edit1->setFocus();
    QTRY_VERIFY(Ui(f).Edit1->hasFocus());
    QCOMPARE(spin->text(), reads);
    const TSearchParams& p = f.Search().Params();
    const int read[] = {p.FaceCount, p.MaxFace, static_cast<int>(p.MinProb * 100 + 0.5),
                        p.MaxSetSize};
    QCOMPARE(read[field - 1], reads.toInt());
  }

  // Catches a start die that is not checked when a field is left.
  void startDieCheckedWhenFieldLeft() {
    TForm1& f = W->Form;
    W->ShowSolvePage();
    Ui(f).Edit1->setText(QStringLiteral("1,2,3"));
    Ui(f).SpinEdit1->setFocus();
    QTRY_VERIFY(Ui(f).SpinEdit1->hasFocus());
    Ui(f).SpinEdit1->selectAll();
    QTest::keyClicks(Ui(f).SpinEdit1, QStringLiteral("4"));
    Ui(f).Solvebtn->setFocus();
    QTRY_VERIFY(Ui(f).Solvebtn->hasFocus());
    QCOMPARE(Ui(f).Edit1->text(), QStringLiteral("1,1,1,1"));
    QCOMPARE(f.Search().Params().FaceCount, 4);
    QCOMPARE(f.Search().Params().StartDie, std::string("1,1,5,5,5,5"));  // kept
  }

  // Catches a status box that is not drawn at once when a phase begins,
  // before the event loop runs again (phase 1 never yields).
  void statusDrawnAtOnce() {
    W = std::make_unique<TWindow>(false);  // yields at their usual interval
    QVERIFY(W->Active());
    W->ShowSolvePage();
    QTest::qWait(20);
    QStringList painted;
    struct TPaintSpy : QObject {
      QStringList* Painted;
      QPlainTextEdit* Box;
      bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Paint) *Painted << Box->toPlainText();
        return false;
      }
    } spy;
    spy.Painted = &painted;
    spy.Box = Ui(W->Form).Memo3;
    Ui(W->Form).Memo3->viewport()->installEventFilter(&spy);
    W->ClickSolve();
    Ui(W->Form).Memo3->viewport()->removeEventFilter(&spy);
    QVERIFY(painted.contains(QStringLiteral("Building Nodes")));
    QVERIFY(painted.contains(kNodesBuilt + QLatin1Char('\n') + kFindBeats));
    QVERIFY(painted.contains(kNodesBuilt + QLatin1Char('\n') + kPairsBuilt + QLatin1Char('\n') +
                             QStringLiteral("Searching for solutions")));
  }

  // Catches yields that run the event loop every time: with the usual
  // interval, a whole run hands control over only a few times.
  void yieldsAreThrottled() {
    W = std::make_unique<TWindow>(false);
    QVERIFY(W->Active());
    W->ShowSolvePage();
    const std::int64_t before = W->Form.ProcessedYields();
    QElapsedTimer t;
    t.start();
    W->ClickSolve();
    const std::int64_t elapsedMs = t.elapsed();
    const std::int64_t processed = W->Form.ProcessedYields() - before;
    QCOMPARE(W->Form.Search().Solutions().Count(), 1);
    // The run yields thousands of times (once per die of phase 2 alone); an
    // interval of 5 ms read on a clock of coarse ticks leaves at least 2 ms
    // between two yields that handle events.
    QVERIFY2(processed <= elapsedMs / 2 + 2, qPrintable(QString::number(processed)));
  }
};

QTEST_MAIN(MainWindowTest)
#include "main_window_test.moc"
