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
  return 0;
}
