// Takes pictures of the screen with the main window on it: each page before
// and after a search with the defaults. Run under a virtual X server by
// scripts/ui-screenshots.sh; writes PNG files into the folder it is given.
#include <QApplication>
#include <QDir>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <cstdio>

#include <QPlainTextEdit>
#include <QTabWidget>

#include "TCheckPage.h"
#include "TMainControls.h"
#include "U_Kelvane3.h"
#include "U_PrintCards.h"

namespace {

void Shot(const QString& dir, const char* name) {
  QTest::qWait(200);
  const QPixmap screen = QGuiApplication::primaryScreen()->grabWindow(0);
  const QString path = QDir(dir).filePath(QString::fromLatin1(name) + QStringLiteral(".png"));
  if (!screen.save(path)) std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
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
  Shot(dir, "1-introduction");
  Ui(form1).PageControl1->setCurrentWidget(Ui(form1).SolveSheet);
  Shot(dir, "2-solve-before");
  QTest::mouseClick(Ui(form1).Solvebtn, Qt::LeftButton);
  Shot(dir, "3-solve-after");
  Ui(form1).PageControl1->setCurrentWidget(Ui(form1).IntroSheet);
  Shot(dir, "4-introduction-after");

  // The card sheet of the puzzle's solution: fronts as it opens, then backs.
  Ui(form1).PageControl1->setCurrentWidget(Ui(form1).SolveSheet);
  QTimer::singleShot(300, &form2, [&] {
    Shot(dir, "5-card-sheet-fronts");
    form2.PreviewbackBtn->click();
    Shot(dir, "6-card-sheet-backs");
    form2.CloseBt->click();
  });
  form1.Memo2Click();  // with the caret on line 0: the first solution

  // The check page with a famous set, and the page of a solution checked.
  TCheckPage* check = Ui(form1).CheckSheet;
  Ui(form1).PageControl1->setCurrentWidget(check);
  check->FamousListClick(1);
  Shot(dir, "7-check-grime");
  check->FamousListClick(0);
  Shot(dir, "8-check-efron");
  check->CheckSolution(form1.Search().Solutions(), 0);
  Shot(dir, "9-check-solution");
  // Twelve dice of different sizes, at a larger window size.
  form1.resize(1000, 740);
  check->DiceEdit->setPlainText(QStringLiteral(
      "1,2,3,4,5,6\n2,3,4,5,6,7\n0,5,5,5,5,5\n3,3,3,3,8,8\n1,1,6,6,6,6\n4,4,4,4,4,9\n"
      "2,2,2,7,7,7\n1,5,9\n2,6,7\n3,4,8\n0,0,4,4,4,4\n3,3,3,3,3,3"));
  check->CheckbtnClick();
  Shot(dir, "10-check-twelve");
  check->FamousListClick(1);
  check->ResultTabs->setCurrentIndex(1);
  Shot(dir, "11-check-answers");
  check->ResultTabs->setCurrentIndex(2);
  Shot(dir, "12-check-sums");
  return 0;
}
