// A page that follows its window: its controls sit on a grid of the page's
// content, whose stretching rows and columns take the room beyond the
// page's default size, while the page scrolls where it is smaller than its
// controls need. At the default size every control has its designed place.
#pragma once

#include <QScrollArea>
#include <QSize>

class QGridLayout;
class QSpacerItem;

class TScrollPage : public QScrollArea {
  Q_OBJECT

 public:
  explicit TScrollPage(QWidget* parent = nullptr);

  // The widget the page's controls belong to, and the grid they sit on
  // (no spacing, no margins: rows and columns are the designed distances).
  QWidget* Content() const { return widget(); }
  QGridLayout* Grid() const { return ContentGrid; }

  // The margin after the controls: cell (row, column) of the grid, the last
  // row and column, at least `least` wide and high. Call once, when the
  // controls are on the grid.
  void SetMarginCell(int row, int column, QSize least);
  // The size at which the controls have their designed places: up to it
  // the margin takes the room the controls do not need; only beyond it do
  // the stretching rows and columns grow.
  void SetDefaultSize(QSize size);
  // Lays a page that is not shown out at `size` as it will be shown: a hidden
  // page (a tab page behind another) gets no resize events, and its controls
  // would stand where they were made until it is first shown. Does nothing
  // to a page that is shown.
  void LayOutHidden(QSize size);

 private:
  QGridLayout* ContentGrid = nullptr;
  QSpacerItem* Margin = nullptr;
  QSize Least;
};
