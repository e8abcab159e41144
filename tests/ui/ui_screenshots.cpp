// Takes pictures of the screen with the windows on it: the main window's
// pages before and after a search with the defaults, the card sheet of its
// solution (fronts, backs, both sides printed to a PDF file), the help, the
// check page and the design dialog (with its players and a refused
// tournament file, and the page of 67 dice for five players), and a larger
// search while it builds its pairs.
// Run under a virtual X server with a window manager by
// scripts/ui-screenshots.sh; writes PNG files (and the PDF) into the folder
// it is given, and prints the card sheet's outer size at each opening.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPixmap>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSpinBox>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <cstdio>

#include <QCheckBox>
#include <QComboBox>
#include <QPlainTextEdit>

#include "TCheckPage.h"
#include "TCreditLine.h"
#include "TDesignDialog.h"
#include "THelpWindow.h"
#include "TMainControls.h"
#include "TNumberSpin.h"
#include "TQueryDialog.h"
#include "TSpinEdit.h"
#include "U_Kelvane3.h"
#include "U_PrintCards.h"

namespace {

// The part of the screen that `window` covers, its frame included.
void Shot(const QString& dir, const char* name, const QWidget& window) {
  QTest::qWait(300);
  const QRect outer = window.frameGeometry();
  const QPixmap screen = QGuiApplication::primaryScreen()->grabWindow(
      0, outer.x(), outer.y(), outer.width(), outer.height());
  const QString path = QDir(dir).filePath(QString::fromLatin1(name) + QStringLiteral(".png"));
  if (!screen.save(path)) std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
}

void ReportSize(const char* when, const QWidget& window) {
  const QRect outer = window.frameGeometry();
  std::printf("%s: outer %d x %d at %d, %d\n", when, outer.width(), outer.height(), outer.x(),
              outer.y());
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  const QString dir = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(".");
  TForm1 form1;
  TForm2 form2(&form1);
  form1.SetCardSheet(&form2);
  form1.show();
  form1.activateWindow();
  if (!QTest::qWaitForWindowActive(&form1)) std::fprintf(stderr, "window not active\n");
  ReportSize("main window", form1);
  Shot(dir, "1-introduction", form1);
  Ui(form1).PageControl1->setCurrentWidget(Ui(form1).SolveSheet);
  Shot(dir, "2-solve-before", form1);
  QTest::mouseClick(Ui(form1).Solvebtn, Qt::LeftButton);
  Shot(dir, "3-solve-after", form1);
  // The same page larger and smaller than its default: the boxes take the
  // room, and a small window scrolls.
  const QSize defaultSize = form1.size();
  form1.resize(1450, 920);
  Shot(dir, "26-solve-after-large", form1);
  form1.resize(560, 415);
  Shot(dir, "27-solve-after-small", form1);
  form1.resize(defaultSize);
  Ui(form1).PageControl1->setCurrentWidget(Ui(form1).IntroSheet);
  Shot(dir, "4-introduction-after", form1);

  // The card sheet of the puzzle's solution: fronts as it opens, then backs,
  // then both sides printed; opened twice to see its size each time.
  Ui(form1).PageControl1->setCurrentWidget(Ui(form1).SolveSheet);
  const QString pdf = QDir(dir).filePath(QStringLiteral("7-printed.pdf"));
  form2.AskPrintDialog = [&](QPrinter& printer) {
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
    printer.setPageOrientation(QPageLayout::Landscape);
    return true;
  };
  QTimer::singleShot(600, &form2, [&] {
    Shot(dir, "5-card-sheet-fronts", form2);
    ReportSize("card sheet, first opening", form2);
    form2.PreviewbackBtn->click();
    Shot(dir, "6-card-sheet-backs", form2);
    form2.PrtBothBtn->click();
    QTest::mouseClick(form2.StaticText1, Qt::LeftButton);
    if (auto* help = form2.findChild<THelpWindow*>()) {
      Shot(dir, "8-help", *help);
      help->close();
    }
    form2.CloseBt->click();
  });
  form1.Memo2Click();  // with the caret on line 0: the first solution
  QTimer::singleShot(600, &form2, [&] {
    QTest::qWait(300);
    ReportSize("card sheet, second opening", form2);
    form2.CloseBt->click();
  });
  form1.Memo2Click();
  // A grid too small for the set: the line of what it leaves out.
  form2.SpinEdit6->setValue(2);
  QTimer::singleShot(600, &form2, [&] {
    Shot(dir, "28-card-sheet-showing", form2);
    form2.SpinEdit6->setValue(4);
    form2.CloseBt->click();
  });
  form1.Memo2Click();

  // The check page with a famous set, and the page of a solution checked.
  TCheckPage* check = Ui(form1).CheckSheet;
  Ui(form1).PageControl1->setCurrentWidget(check);
  check->FamousListClick(1);
  Shot(dir, "10-check-grime", form1);
  form1.resize(1450, 920);
  Shot(dir, "29-check-grime-large", form1);
  form1.resize(defaultSize);
  check->DiceEdit->setPlainText(QStringLiteral("A: 3,3,3,3,3,6\nB: 4,x,6\nC: 1,4,4,4,4,4"));
  check->CheckbtnClick();
  Shot(dir, "30-check-refused", form1);
  check->FamousListClick(0);
  Shot(dir, "11-check-efron", form1);
  check->CheckSolution(form1.Search().Solutions(), 0);
  Shot(dir, "12-check-solution", form1);
  // Twelve dice of different sizes, at a larger window size.
  const QSize size = form1.size();
  form1.resize(1000, 740);
  check->DiceEdit->setPlainText(QStringLiteral(
      "1,2,3,4,5,6\n2,3,4,5,6,7\n0,5,5,5,5,5\n3,3,3,3,8,8\n1,1,6,6,6,6\n4,4,4,4,4,9\n"
      "2,2,2,7,7,7\n1,5,9\n2,6,7\n3,4,8\n0,0,4,4,4,4\n3,3,3,3,3,3"));
  check->CheckbtnClick();
  Shot(dir, "13-check-twelve", form1);
  check->FamousListClick(1);
  check->ResultTabs->setCurrentIndex(1);
  Shot(dir, "14-check-answers", form1);
  check->ResultTabs->setCurrentIndex(2);
  Shot(dir, "15-check-sums", form1);
  // A design: the dialog while it runs (then stopped), and the page with the
  // strongest three dice of 13 faces, checked, under their proof status.
  check->ResultTabs->setCurrentIndex(0);
  check->ExecDesignDialog = [&](TDesignDialog& dialog) {
    dialog.show();
    dialog.DiceSpin->setValue(5);
    dialog.FacesSpin->setValue(24);
    // First a target it refuses, with its error in red.
    dialog.MatrixRadio->setChecked(true);
    dialog.MatrixEdit->setText(QStringLiteral("A>B>=400, B>C>=2/3, C>F>=60%"));
    QTest::mouseClick(dialog.Runbtn, Qt::LeftButton);
    Shot(dir, "25-design-refused", dialog);
    dialog.StrongestRadio->setChecked(true);
    QTest::mouseClick(dialog.Runbtn, Qt::LeftButton);
    QTest::qWait(1500);
    Shot(dir, "16-design-running", dialog);
    QTest::mouseClick(dialog.Stopbtn, Qt::LeftButton);
    if (!QTest::qWaitFor([&] { return !dialog.Running() && dialog.Runbtn->isEnabled(); }, 20000))
      std::fprintf(stderr, "the design did not end\n");
    dialog.Closebtn->click();
    return dialog.result();
  };
  check->DesignbtnClick();
  Shot(dir, "17-design-stopped", form1);
  // The strongest three dice of 13 faces: the dialog after its run, with its
  // final line over the filled page, at the default size and at 1450 x 920;
  // then the page alone.
  check->ExecDesignDialog = [&](TDesignDialog& dialog) {
    dialog.show();
    dialog.DiceSpin->setValue(3);
    dialog.FacesSpin->setValue(13);
    QTest::mouseClick(dialog.Runbtn, Qt::LeftButton);
    if (!QTest::qWaitFor([&] { return !dialog.Running() && dialog.Runbtn->isEnabled(); }, 20000))
      std::fprintf(stderr, "the design did not end\n");
    Shot(dir, "21-design-finished", dialog);
    form1.resize(size);
    Shot(dir, "22-design-finished-page", form1);
    form1.resize(1450, 920);
    Shot(dir, "23-design-finished-large", form1);
    form1.resize(1000, 740);
    dialog.Closebtn->click();
    return dialog.result();
  };
  check->DesignbtnClick();
  Shot(dir, "18-design-strongest", form1);
  form1.resize(size);
  // For M players: the dialog after the seven dice for three players, over
  // the page they fill; then the 67 dice for five players while the design
  // runs (stopped after the picture), and the page of the set it had, at
  // 1450 x 920.
  const auto players = [&](int m, int seconds, const char* dialogShot) {
    check->ExecDesignDialog = [&, m, seconds, dialogShot](TDesignDialog& dialog) {
      dialog.show();
      dialog.PlayersRadio->setChecked(true);
      dialog.PlayersSpin->setValue(m);
      dialog.TimeLimitSpin->setValue(60);
      QTest::mouseClick(dialog.Runbtn, Qt::LeftButton);
      if (seconds > 0) {
        QTest::qWait(seconds * 1000);
        Shot(dir, dialogShot, dialog);
        QTest::mouseClick(dialog.Stopbtn, Qt::LeftButton);
      }
      if (!QTest::qWaitFor([&] { return !dialog.Running() && dialog.Runbtn->isEnabled(); }, 120000))
        std::fprintf(stderr, "the design did not end\n");
      if (seconds == 0) Shot(dir, dialogShot, dialog);
      dialog.Closebtn->click();
      return dialog.result();
    };
    check->DesignbtnClick();
  };
  // A tournament file that is not one: refused with its line and reason.
  QTemporaryDir files;
  const QString bad = files.filePath(QStringLiteral("five-dice.txt"));
  QFile badFile(bad);
  if (badFile.open(QIODevice::WriteOnly)) badFile.write("1 2\n2 3\n3 4\n4 0 1\n0 1\n");
  badFile.close();
  check->ExecDesignDialog = [&](TDesignDialog& dialog) {
    dialog.show();
    dialog.AskFileName = [&] { return bad; };
    QTest::mouseClick(dialog.Browsebtn, Qt::LeftButton);
    QTest::mouseClick(dialog.Runbtn, Qt::LeftButton);
    Shot(dir, "35-design-file-refused", dialog);
    dialog.Closebtn->click();
    return dialog.result();
  };
  check->DesignbtnClick();
  players(3, 0, "31-design-players");
  Shot(dir, "32-check-players-seven", form1);
  players(5, 4, "33-design-players-running");
  if (!QTest::qWaitFor([&] { return !check->Checking(); }, 20000))
    std::fprintf(stderr, "the check did not end\n");
  check->ResultTabs->setCurrentWidget(check->PlayersBox);
  form1.resize(1450, 920);
  Shot(dir, "34-check-many-dice", form1);
  form1.resize(size);
  check->ResultTabs->setCurrentIndex(0);
  // The help the credit line opens: the user's guide.
  QTest::mouseClick(Ui(form1).StaticText1, Qt::LeftButton);
  if (auto* help = form1.findChild<THelpWindow*>()) {
    Shot(dir, "24-help-guide", *help);
    help->close();
  }
  Ui(form1).PageControl1->setCurrentWidget(Ui(form1).SolveSheet);

  // A larger search while it builds its pairs, with its progress shown;
  // stopped once the picture is taken.
  Ui(form1).SpinEdit1->setValue(7);
  Ui(form1).SpinEdit2->setValue(12);
  Ui(form1).SpinEdit4->setValue(3);
  QTimer poll;
  bool taken = false;
  QObject::connect(&poll, &QTimer::timeout, [&] {
    if (taken || !Ui(form1).Memo3->toPlainText().endsWith(QLatin1Char('%'))) return;
    taken = true;
    Shot(dir, "9-solve-building-pairs", form1);
    Ui(form1).Solvebtn->click();  // Stop
  });
  poll.start(20);
  QTest::mouseClick(Ui(form1).Solvebtn, Qt::LeftButton);
  if (!taken) std::fprintf(stderr, "no progress seen\n");

  // Every set once asked more: the options dialog, then the strongest sets
  // of at most four dice by more than half of the pairs.
  QTimer::singleShot(300, &form1, [&] {
    TQueryDialog* dialog = form1.OptionsDialog();
    dialog->RuleBox->setCurrentIndex(2);
    dialog->StrongestBox->setChecked(true);
    Shot(dir, "19-options-dialog", form1);
    dialog->OkClick();
  });
  QTest::mouseClick(Ui(form1).OptionsBtn, Qt::LeftButton);
  Ui(form1).EverySetOnceBox->setChecked(true);
  Ui(form1).SpinEdit1->setValue(6);
  Ui(form1).SpinEdit2->setValue(7);
  Ui(form1).SpinEdit4->setValue(4);
  QTest::mouseClick(Ui(form1).Solvebtn, Qt::LeftButton);
  Shot(dir, "20-solve-strongest", form1);
  return 0;
}
