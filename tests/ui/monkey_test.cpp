// Random use of both windows for a bounded time: clicks on controls and on
// any point, keys into the focused control, field texts of every kind,
// Solve and Stop, solution clicks that open the card sheet inside a running
// search, and everything the card sheet offers, printing through the dialog
// stand-in. The seed is printed; KELVANE_MONKEY_SEED repeats its choices
// (where in a run they land follows the clock, as runs are stopped after a
// time) and KELVANE_MONKEY_SECONDS sets the length.
#include <QApplication>
#include <QCheckBox>
#include <QDesktopServices>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFileInfo>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QPushButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QUrl>

#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "TCheckPage.h"
#include "TMainControls.h"
#include "TNumberSpin.h"
#include "TSolutionsView.h"
#include "TSpinEdit.h"
#include "U_Kelvane3.h"
#include "U_PrintCards.h"

namespace {

constexpr int kDefaultSeconds = 20;
constexpr unsigned kDefaultSeed = 20240611;
// A run of more dice than this, or longer than this, is stopped: the
// monkey is after the windows, not after long searches.
constexpr double kMaxRunDice = 1000;
constexpr qint64 kMaxRunMs = 800;

int EnvInt(const char* name, int fallback) {
  bool ok = false;
  const int v = qEnvironmentVariableIntValue(name, &ok);
  return ok ? v : fallback;
}

// Dice a run builds: multisets of FaceCount values from 1..MaxFace.
double DiceCount(int faces, int maxFace) {
  double n = 1;
  for (int k = 1; k <= faces; ++k) n = n * (maxFace - 1 + k) / k;
  return n;
}

}  // namespace

// The main window, watching which clicks of Solve start a run. The button
// sends released before clicked, and the window's own handler of clicked
// (the run) comes before the one added here, so that one sees the state
// the run left, before any other event is handled.
class TMonkeyForm : public TForm1 {
 public:
  // Runs started, per Solve click on the stack, and runs open now.
  std::vector<int> Clicks;
  int OpenRuns = 0;
  int Runs = 0;
  bool Nested = false;
  std::function<void()> AfterRun;

  TMonkeyForm() {
    QPushButton* solve = Ui(*this).Solvebtn;
    connect(solve, &QPushButton::released, this, [this] { Clicks.push_back(0); });
    connect(solve, &QPushButton::clicked, this, [this] {
      if (Clicks.empty()) return;
      const int started = Clicks.back();
      Clicks.pop_back();
      OpenRuns -= started;
      if (started > 0 && AfterRun) AfterRun();
    });
  }

  void RunChanged(TRunChange change) override {
    if (change == TRunChange::Started) {
      ++Runs;
      if (++OpenRuns > 1) Nested = true;
      if (!Clicks.empty()) ++Clicks.back();
    }
    TForm1::RunChanged(change);
  }
};

// Takes the place of the system's web browser.
class UrlSink : public QObject {
  Q_OBJECT

 public:
  int Opened = 0;

 public slots:
  void open(const QUrl&) { ++Opened; }
};

class MonkeyTest : public QObject {
  Q_OBJECT

  std::unique_ptr<TMonkeyForm> Form;
  TForm2* Sheet = nullptr;
  std::mt19937 Random;
  QTemporaryDir PdfDir;
  UrlSink Urls;
  QStringList Faults;
  QElapsedTimer RunClock;
  int RunSeen = 0;  // the run RunClock times
  int Depth = 0;    // actions on the stack
  int Actions = 0, SheetsOpened = 0, Printed = 0, Cancelled = 0;
  bool PrintAnswer = false;
  QString PdfPath;

  int Pick(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(Random); }
  bool Chance(double p) { return std::bernoulli_distribution(p)(Random); }

  QWidget* ModalWindow() const { return QApplication::activeModalWidget(); }
  bool SheetOpen() const { return Sheet->isVisible(); }

  // A click through the window system, so that a window the modal card
  // sheet blocks does not get it, as with a real mouse.
  void ClickAt(QWidget* widget, QPoint at) {
    QWidget* top = widget->window();
    if (!widget->isVisible() || top->windowHandle() == nullptr) return;
    QTest::mouseClick(top->windowHandle(), Qt::LeftButton, {}, widget->mapTo(top, at));
  }
  void Click(QWidget* widget) { ClickAt(widget, widget->rect().center()); }

  // Every action runs as a posted call of its own, so that one that runs a
  // search or shows the card sheet has the next actions run inside it.
  void Post(const std::function<void()>& act) {
    QTimer::singleShot(0, Form.get(), [this, act] {
      ++Actions;
      ++Depth;
      act();
      --Depth;
    });
  }

  void CheckAfterRun() {
    TForm1& f = *Form;
    if (f.Search().Running()) Faults << QStringLiteral("running after its click returned");
    if (Ui(f).Solvebtn->text() != QStringLiteral("Solve"))
      Faults << QStringLiteral("caption %1 after a run").arg(Ui(f).Solvebtn->text());
    if (f.Tag() != 0) Faults << QStringLiteral("Tag %1 after a run").arg(f.Tag());
    if (Ui(f).Memo2->LineCount() != 2 * f.Search().Solutions().Count())
      Faults << QStringLiteral("%1 lines for %2 solutions")
                    .arg(Ui(f).Memo2->LineCount())
                    .arg(f.Search().Solutions().Count());
  }

  QString FieldText(bool extreme, int lo, int hi) {
    if (!extreme) return QString::number(Pick(lo, hi));
    static const char* const texts[] = {"",    " ", "abc", "99999999999999999999", "-7",  "0",
                                        "1e3", "+", "-",   "2147483648",           " 5 ", "x9"};
    return QString::fromLatin1(texts[Pick(0, std::size(texts) - 1)]);
  }

  // A field's text replaced by typing, so that its validator has its say.
  static void Type(QSpinBox* spin, const QString& text) {
    auto* edit = spin->findChild<QLineEdit*>();
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Backspace);
    if (!text.isEmpty()) QTest::keyClicks(edit, text);
  }

  // A parameter field given a text and left, as a user tabs out of it.
  void EditField(QSpinBox* spin, const QString& text) {
    spin->setFocus(Qt::TabFocusReason);
    Type(spin, text);
    Ui(*Form).Solvebtn->setFocus(Qt::TabFocusReason);
  }

  void SafeFields() {
    int faces = 0, maxFace = 0;
    do {
      faces = Pick(2, 6);
      maxFace = Pick(2, 7);
    } while (DiceCount(faces, maxFace) > 500);
    EditField(Ui(*Form).SpinEdit1, QString::number(faces));
    EditField(Ui(*Form).SpinEdit2, QString::number(maxFace));
    EditField(Ui(*Form).SpinEdit3, QString::number(Pick(45, 90)));
    EditField(Ui(*Form).SpinEdit4, QString::number(Pick(3, 6)));
  }

  void MainAction() {
    TForm1& f = *Form;
    if (Chance(0.8)) Ui(f).PageControl1->setCurrentWidget(Ui(f).SolveSheet);
    switch (Pick(0, 10)) {
      case 0:
        Post([this] {
          ClickAt(Form.get(), {Pick(0, Form->width() - 1), Pick(0, Form->height() - 1)});
        });
        break;
      case 1:
      case 2: {
        const int line = static_cast<int>(Pick(0, static_cast<int>(Ui(f).Memo2->LineCount())));
        Post([this, line] {
          TSolutionsView* view = Ui(*Form).Memo2;
          QScrollBar* bar = view->verticalScrollBar();
          if (line < bar->value() || line >= bar->value() + bar->pageStep()) bar->setValue(line);
          const int h = view->LineHeight();
          ClickAt(view->viewport(), {Pick(1, 300), 2 + (line - bar->value()) * h + h / 2});
        });
        break;
      }
      case 3:
        Post([this] {
          if (Chance(0.7)) SafeFields();
          Click(Ui(*Form).Solvebtn);
        });
        break;
      case 4:
        Post([this] { Click(Ui(*Form).EverySetOnceBox); });
        break;
      case 5:
      case 6: {
        TSpinEdit* spins[] = {Ui(f).SpinEdit1, Ui(f).SpinEdit2, Ui(f).SpinEdit3, Ui(f).SpinEdit4};
        TSpinEdit* spin = spins[Pick(0, 3)];
        const QString text = FieldText(Chance(0.15), spin->minimum(), spin->maximum());
        Post([this, spin, text] { EditField(spin, text); });
        break;
      }
      case 7: {
        static const char* const starts[] = {"1,1,5,5,5,5", "",     "1,2",          "abc",
                                             "7,7,7,7,7,7", "1,,2", "99999999999,1"};
        const QString text = QString::fromLatin1(starts[Pick(0, std::size(starts) - 1)]);
        Post([this, text] { Ui(*Form).Edit1->setText(text); });
        break;
      }
      case 8: {
        QWidget* controls[] = {Ui(f).SpinEdit1, Ui(f).SpinEdit2,   Ui(f).SpinEdit3, Ui(f).SpinEdit4,
                               Ui(f).Edit1,     Ui(f).Memo1,       Ui(f).Memo2,     Ui(f).Memo3,
                               Ui(f).Memo4,     Ui(f).PageControl1};
        QWidget* target = controls[Pick(0, std::size(controls) - 1)];
        Post([this, target] { Click(target); });
        break;
      }
      default:
        Post([this] { PressKey(Form.get()); });
        break;
    }
  }

  void PressKey(QWidget* window) {
    static const Qt::Key keys[] = {Qt::Key_A,      Qt::Key_Z,      Qt::Key_0,        Qt::Key_3,
                                   Qt::Key_9,      Qt::Key_Minus,  Qt::Key_Comma,    Qt::Key_Tab,
                                   Qt::Key_Return, Qt::Key_Escape, Qt::Key_Up,       Qt::Key_Down,
                                   Qt::Key_Left,   Qt::Key_Right,  Qt::Key_Backspace};
    if (window->windowHandle() == nullptr) return;
    QTest::keyClick(window->windowHandle(), keys[Pick(0, std::size(keys) - 1)]);
  }

  void SheetAction() {
    TForm2& s = *Sheet;
    switch (Pick(0, 9)) {
      case 0:
        Post([this] { Click(Sheet->PreviewFrontBtn); });
        break;
      case 1:
        Post([this] { Click(Sheet->PreviewbackBtn); });
        break;
      case 2:
      case 3: {
        TNumberSpin* spin = Chance(0.5) ? s.SpinEdit5 : s.SpinEdit6;
        static const char* const extremes[] = {"0", "-1", "-2147483648", "2147483647",
                                               "",  "-",  "99999999999", "1000"};
        const QString text = Chance(0.7)
                                 ? QString::number(Pick(1, 8))
                                 : QString::fromLatin1(extremes[Pick(0, std::size(extremes) - 1)]);
        Post([spin, text] { Type(spin, text); });
        break;
      }
      case 4:
      case 5: {
        QPushButton* buttons[] = {s.PrtFrontBtn, s.PrtBackBtn, s.PrtBothBtn};
        QPushButton* button = buttons[Pick(0, 2)];
        const bool print = Chance(0.5);
        Post([this, button, print] { PrintWith(button, print); });
        break;
      }
      case 6:
        Post([this] {
          ClickAt(Sheet, {Pick(0, Sheet->width() - 1), Pick(0, Sheet->height() - 1)});
        });
        break;
      case 7:
        Post([this] { PressKey(Sheet); });
        break;
      case 8:
        if (Chance(0.3)) Post([this] { Click(Sheet->CloseBt); });
        break;
      default:
        if (Chance(0.2)) Post([this] { Sheet->close(); });  // the close box
        break;
    }
  }

  void PrintWith(QPushButton* button, bool print) {
    if (!SheetOpen()) return;
    PrintAnswer = print;
    PdfPath = PdfDir.filePath(QStringLiteral("sheet-%1.pdf").arg(Actions));
    const int asked = Printed + Cancelled;
    const bool enabled = button->isEnabled();
    Click(button);
    // An enabled button asks the dialog once, a disabled one never.
    if (Printed + Cancelled != asked + (enabled ? 1 : 0))
      Faults << QStringLiteral("%1 asked %2 times")
                    .arg(button->text())
                    .arg(Printed + Cancelled - asked);
    if (enabled && print && QFileInfo(PdfPath).size() <= 0)
      Faults << QStringLiteral("%1 wrote no file").arg(button->text());
  }

  // Stops what runs too long and winds down at the end; true when idle.
  bool Watch(bool ending) {
    TMonkeyForm& f = *Form;
    if (QWidget* modal = ModalWindow(); modal != nullptr && modal != Sheet) {
      modal->close();  // a message box of the graph
      return false;
    }
    if (!f.Search().Running()) {
      if (ending && SheetOpen() && ModalWindow() == Sheet) Post([this] { Click(Sheet->CloseBt); });
      return !SheetOpen() && Depth == 0;
    }
    if (RunSeen != f.Runs) {
      RunSeen = f.Runs;
      RunClock.start();
    }
    const TSearchParams& p = f.Search().RunParams();
    const bool tooLong =
        DiceCount(p.FaceCount, p.MaxFace) > kMaxRunDice || RunClock.elapsed() > kMaxRunMs;
    if (!(ending || tooLong) || Ui(f).Solvebtn->text() != QStringLiteral("Stop")) return false;
    if (SheetOpen())
      Post([this] { Click(Sheet->CloseBt); });
    else if (ModalWindow() == nullptr)
      Post([this] { Click(Ui(*Form).Solvebtn); });
    return false;
  }

 private slots:
  void initTestCase() {
    QDesktopServices::setUrlHandler(QStringLiteral("file"), &Urls, "open");
    QDesktopServices::setUrlHandler(QStringLiteral("http"), &Urls, "open");
    QDesktopServices::setUrlHandler(QStringLiteral("https"), &Urls, "open");
    QVERIFY(PdfDir.isValid());
  }
  void cleanupTestCase() {
    for (const char* scheme : {"file", "http", "https"})
      QDesktopServices::unsetUrlHandler(QString::fromLatin1(scheme));
  }

  // Catches crashes, hangs, a second run inside the first, a run that ends
  // with the caption, the stop flag or the solutions box out of step, and
  // print buttons that print nothing, under random use of both windows;
  // at the end a closed window ends the program during a search.
  void monkey() {
    const unsigned seed = static_cast<unsigned>(EnvInt("KELVANE_MONKEY_SEED", kDefaultSeed));
    const int seconds = EnvInt("KELVANE_MONKEY_SECONDS", kDefaultSeconds);
    qInfo("monkey seed %u for %d s (KELVANE_MONKEY_SEED, KELVANE_MONKEY_SECONDS)", seed, seconds);
    Random.seed(seed);

    Form = std::make_unique<TMonkeyForm>();
    Sheet = new TForm2(Form.get());
    Form->SetCardSheet(Sheet);
    Form->SetYieldInterval(1'000'000);
    Form->AfterRun = [this] { CheckAfterRun(); };
    // A click may reach "Save picture..." on the check page: no file dialog.
    Ui(*Form).CheckSheet->AskSaveName = [] { return QString(); };
    Sheet->AskPrintDialog = [this](QPrinter& printer) {
      if (!PrintAnswer) {
        ++Cancelled;
        return false;
      }
      ++Printed;
      printer.setOutputFormat(QPrinter::PdfFormat);
      printer.setOutputFileName(PdfPath);
      printer.setResolution(72);  // small pages keep the drawing quick
      return true;
    };
    // A grid that leaves cards off the page asks once more: the answer is
    // the print the dialog was told to make.
    Sheet->ConfirmPartialPrint = [](const QString&) { return true; };
    QObject::connect(Sheet, &QDialog::finished, [this] { ++SheetsOpened; });
    Form->show();
    Form->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(Form.get()));

    QElapsedTimer clock;
    clock.start();
    QEventLoop done;
    QTimer tick;
    tick.setInterval(2);
    QObject::connect(&tick, &QTimer::timeout, [&] {
      const bool ending = clock.elapsed() > 1000 * qint64(seconds);
      const bool idle = Watch(ending);
      if (ending) {
        if (idle) done.quit();
        return;
      }
      if (Depth > 12) return;  // let deep nests unwind
      if (SheetOpen() && ModalWindow() == Sheet)
        SheetAction();
      else if (ModalWindow() == nullptr)
        MainAction();
    });
    QTimer::singleShot(1000 * (seconds + 60), &done, [&] {
      Faults << QStringLiteral("did not wind down within a minute");
      done.quit();
    });
    tick.start();
    done.exec();
    tick.stop();
    qInfo("%d actions, %d runs, %d card sheets, %d printed, %d cancelled, %d links, %lld s",
          Actions, Form->Runs, SheetsOpened, Printed, Cancelled, Urls.Opened,
          clock.elapsed() / 1000);

    QVERIFY2(Faults.isEmpty(), qPrintable(Faults.mid(0, 5).join(QLatin1String("; "))));
    QVERIFY(!Form->Nested);
    QVERIFY(Form->Runs > 0);
    QVERIFY(!Form->Search().Running());
    QVERIFY(!SheetOpen());
    // The monkey may have left a solution click's 2; the next run resets it.
    QCOMPARE(Ui(*Form).Solvebtn->text(), QStringLiteral("Solve"));
    QCOMPARE(Ui(*Form).Memo2->LineCount(), 2 * Form->Search().Solutions().Count());

    // A whole run from here still works.
    if (Ui(*Form).EverySetOnceBox->isChecked())
      QTest::mouseClick(Ui(*Form).EverySetOnceBox, Qt::LeftButton);
    Ui(*Form).PageControl1->setCurrentWidget(Ui(*Form).SolveSheet);
    EditField(Ui(*Form).SpinEdit1, QStringLiteral("4"));
    EditField(Ui(*Form).SpinEdit2, QStringLiteral("6"));
    EditField(Ui(*Form).SpinEdit3, QStringLiteral("55"));
    EditField(Ui(*Form).SpinEdit4, QStringLiteral("4"));
    Ui(*Form).Edit1->setText(QStringLiteral("1,1,1,1"));
    QTest::mouseClick(Ui(*Form).Solvebtn, Qt::LeftButton);
    QCOMPARE(Ui(*Form).Solvebtn->text(), QStringLiteral("Solve"));
    QCOMPARE(Form->Tag(), 0);
    const QString fields = QStringList{Ui(*Form).SpinEdit1->text(), Ui(*Form).SpinEdit2->text(),
                                       Ui(*Form).SpinEdit3->text(), Ui(*Form).SpinEdit4->text(),
                                       Ui(*Form).Edit1->text(),     Ui(*Form).Memo3->toPlainText()}
                               .join(QLatin1Char('|'));
    QVERIFY2(Form->Search().Solutions().Count() > 0, qPrintable(fields));
    QCOMPARE(Ui(*Form).Memo2->LineCount(), 2 * Form->Search().Solutions().Count());

    // Closing the window during a search ends the program. The defaults end
    // within the window's first yield interval, before any event is handled:
    // a search of 5005 dice lasts long enough to be closed during it.
    EditField(Ui(*Form).SpinEdit1, QStringLiteral("6"));
    EditField(Ui(*Form).SpinEdit2, QStringLiteral("10"));
    EditField(Ui(*Form).SpinEdit3, QStringLiteral("66"));
    EditField(Ui(*Form).SpinEdit4, QStringLiteral("5"));
    Ui(*Form).Edit1->setText(QStringLiteral("1,1,5,5,5,5"));
    bool closed = false;
    QTimer closer;
    closer.setInterval(0);
    QObject::connect(&closer, &QTimer::timeout, [&] {
      if (!closed && Form->Search().Running()) {
        closed = true;
        Form->close();
      }
    });
    closer.start();
    QTimer::singleShot(0, [&] { QTest::mouseClick(Ui(*Form).Solvebtn, Qt::LeftButton); });
    QTimer::singleShot(30000, [] { QCoreApplication::exit(1); });
    QCOMPARE(QApplication::exec(), 0);
    QVERIFY(closed);
    QVERIFY(!Form->isVisible());
    QVERIFY(!Form->Search().Running());
    QCOMPARE(Form->Tag(), 0);
    QVERIFY(!Form->Nested);
    Form.reset();
  }
};

QTEST_MAIN(MonkeyTest)
#include "monkey_test.moc"
