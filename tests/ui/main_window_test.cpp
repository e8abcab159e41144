// The main window before and around a search: its pages, texts and layout,
// the parameter fields, the credit line and the drawing of the status box.
#include <QDesktopServices>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QSpinBox>
#include <QTabWidget>
#include <QTextBlock>
#include <QUrl>

#include "KelvaneCredit.h"
#include "TSpinEdit.h"
#include "TWindowFixture.h"

class TUrlCatcher : public QObject {
  Q_OBJECT

 public:
  QList<QUrl> Opened;

 public slots:
  void Open(const QUrl& url) { Opened << url; }
};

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
    QCOMPARE(Ui(f).PageControl1->count(), 2);
    QCOMPARE(Ui(f).PageControl1->tabText(0), QStringLiteral("Introduction"));
    QCOMPARE(Ui(f).PageControl1->tabText(1), QStringLiteral("Solve it"));
    QCOMPARE(Ui(f).PageControl1->currentWidget(), Ui(f).IntroSheet);

    const QTextDocument* intro = Ui(f).Memo4->document();
    QCOMPARE(intro->blockCount(), 34);
    QCOMPARE(intro->findBlockByNumber(2).text(),
             QStringLiteral("Transitivity is an important property of the \"size\" relationship "
                            "that allows us to solve "));
    QCOMPARE(intro->findBlockByNumber(9).text(),
             QStringLiteral("Scissors, paper\" game:    \"Rock defeats Scissors\" and   \"Scissors "
                            "defeats Paper\" but \"Rock  "));
    QCOMPARE(intro->findBlockByNumber(22).text(),
             QStringLiteral("B will  beat C, 2/3 of the time,."));
    QCOMPARE(intro->findBlockByNumber(33).text(), QStringLiteral(" "));
    const QTextDocument* help = Ui(f).Memo1->document();
    QCOMPARE(help->blockCount(), 28);
    QCOMPARE(help->findBlockByNumber(0).text(),
             QStringLiteral("The default parameters will solve the "));
    QCOMPARE(help->findBlockByNumber(18).text(),
             QStringLiteral("\"Begin search from\" box can be used to"));
    QCOMPARE(help->findBlockByNumber(27).text(), QString());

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
    QTest::addColumn<bool>("atLeast");  // labels grow to their caption
    auto row = [](const char* n, int x, int y, int w, int h, bool atLeast = false) {
      QTest::newRow(n) << QString::fromLatin1(n) << QRect(x, y, w, h) << atLeast;
    };
    row("Memo4", 32, 32, 465, 449);
    row("Memo1", 8, 32, 201, 417);
    row("Label1", 224, 32, 64, 13, true);
    row("SpinEdit1", 224, 48, 41, 22);
    row("Label2", 224, 88, 97, 13, true);
    row("SpinEdit2", 224, 104, 41, 22);
    row("Label3", 224, 144, 111, 13, true);
    row("SpinEdit3", 224, 160, 41, 22);
    row("Label5", 224, 200, 108, 13, true);
    row("SpinEdit4", 224, 216, 41, 22);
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
      QVERIFY(widget->width() >= widget->sizeHint().width());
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
    QCOMPARE(Ui(f).Memo3->palette().color(QPalette::Base), f.palette().color(QPalette::Button));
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
    QCOMPARE(credit.pixelSize(), 13);
    QCOMPARE(Ui(f).StaticText1->palette().color(QPalette::WindowText), QColor(Qt::blue));
    QCOMPARE(Ui(f).StaticText1->cursor().shape(), Qt::PointingHandCursor);
    QVERIFY(Ui(f).StaticText1->alignment() & Qt::AlignHCenter);
    QVERIFY(Ui(f).StaticText1->text().contains(QStringLiteral("Kelvane")));
  }

  // Catches a credit line that opens nothing or another address.
  void creditLine() {
    TUrlCatcher catcher;
    QDesktopServices::setUrlHandler(QStringLiteral("file"), &catcher, "Open");
    QTest::mouseClick(Ui(W->Form).StaticText1, Qt::LeftButton);
    QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
    QCOMPARE(catcher.Opened, QList<QUrl>{KelvaneDocumentationUrl()});
    QVERIFY(QFileInfo::exists(KelvaneDocumentationUrl().toLocalFile()));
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
