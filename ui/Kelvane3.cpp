// Kelvane3: the main window and the card sheet window, until the main
// window is closed.
#include <QApplication>

#include "KelvaneIcon.h"
#include "U_Kelvane3.h"
#include "U_PrintCards.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(QString::fromLatin1(kApplicationName));
  QApplication::setDesktopFileName(QString::fromLatin1(kDesktopFileName));
  QApplication::setWindowIcon(KelvaneIcon());
  TForm1 form1;
  TForm2 form2(&form1);  // hidden until a solution is clicked
  form1.SetCardSheet(&form2);
  form1.show();
  return QApplication::exec();
}
