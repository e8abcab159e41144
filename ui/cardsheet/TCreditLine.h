// The credit line both windows show along their bottom edge: the program's
// name in blue, bold and underlined, with a hand cursor. A left click on it
// is reported; the window opens the program's help.
#pragma once

#include <QLabel>

class TCreditLine : public QLabel {
  Q_OBJECT

 public:
  static constexpr int kHeight = 20;

  explicit TCreditLine(QWidget* parent);

  static QString Text();

 signals:
  // The left button was pressed and released on the line.
  void clicked();

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  bool Pressed = false;
};
