#include "TCreditLine.h"

#include <QMouseEvent>

TCreditLine::TCreditLine(QWidget* parent) : QLabel(Text(), parent) {
  setObjectName(QStringLiteral("StaticText1"));
  setAlignment(Qt::AlignCenter);
  setFixedHeight(kHeight);
  QFont look = font();
  look.setPointSize(10);
  look.setBold(true);
  look.setUnderline(true);
  setFont(look);
  QPalette colours = palette();
  colours.setColor(QPalette::WindowText, Qt::blue);
  setPalette(colours);
  // On a window whose background is the button face the text would take
  // the button text's colour otherwise.
  setForegroundRole(QPalette::WindowText);
  setCursor(Qt::PointingHandCursor);
}

QString TCreditLine::Text() {
  return QStringLiteral("Kelvane - non-transitive dice: click here for the program's help");
}

void TCreditLine::mousePressEvent(QMouseEvent* event) {
  Pressed = event->button() == Qt::LeftButton;
  event->accept();
}

void TCreditLine::mouseReleaseEvent(QMouseEvent* event) {
  // A press elsewhere, another button or a release off the line is no click.
  const bool click =
      Pressed && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
  if (event->button() == Qt::LeftButton) Pressed = false;
  event->accept();
  if (click) emit clicked();
}
