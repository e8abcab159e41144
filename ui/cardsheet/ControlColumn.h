// A block of controls that keep their places towards each other whatever
// the window's size: a column of lines, each control at its designed left
// edge and top. The block takes its preferred size; put it into a grid cell
// aligned to the top left.
#pragma once

#include <QPoint>

#include <initializer_list>

class QVBoxLayout;
class QWidget;

// A control and its designed top left corner, in the coordinates the block's
// origin is given in.
struct TPlaced {
  QWidget* Widget;
  QPoint At;
};

// One line per entry of `lines`, the lines from top to bottom, the controls
// of a line from left to right. Each control takes its preferred size (its
// size hint grown to its minimum size); a control that is larger than its
// design leaves room pushes those after it along rather than overlap them.
QVBoxLayout* ControlColumn(QPoint origin,
                           std::initializer_list<std::initializer_list<TPlaced>> lines);
