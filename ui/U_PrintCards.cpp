/*
 * Gives the dialog its identity and opening size.
 */
#include "U_PrintCards.h"

TForm2::TForm2(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("Form2"));
  setWindowTitle(QStringLiteral("Kelvane Problem - Cards representing a solution"));
  // Sets no limit: the window stays resizable.
  resize(798, 596);
}
