// The card sheet window: shows one solution as a sheet of playing cards.
// The main window sets its inputs and shows it modally with exec().
#pragma once

#include <QDialog>

#include "TSolutions.h"

class TGraphList;

class TForm2 : public QDialog {
  Q_OBJECT

 public:
  explicit TForm2(QWidget* parent = nullptr);

  // Inputs, set before each show: the faces per die, the solution, and the
  // graph of the run whose node indices the solution holds.
  int Faces = 0;
  TAnswer Answer;
  const TGraphList* Graph = nullptr;
};
