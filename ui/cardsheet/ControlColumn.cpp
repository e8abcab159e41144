#include "ControlColumn.h"

#include <QBoxLayout>
#include <QWidget>

#include <algorithm>

namespace {

// The size a box layout gives a control it aligns.
QSize Preferred(const QWidget* w) {
  return w->sizeHint().expandedTo(w->minimumSize()).boundedTo(w->maximumSize());
}

}  // namespace

QVBoxLayout* ControlColumn(QPoint origin,
                           std::initializer_list<std::initializer_list<TPlaced>> lines) {
  auto* column = new QVBoxLayout;
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  int bottom = origin.y();  // of the lines so far
  for (const auto& line : lines) {
    int top = bottom;
    if (line.size() > 0) {
      top = std::min_element(line.begin(), line.end(), [](const TPlaced& a, const TPlaced& b) {
              return a.At.y() < b.At.y();
            })->At.y();
    }
    column->addSpacing(std::max(0, top - bottom));
    top = std::max(top, bottom);
    auto* row = new QHBoxLayout;
    row->setSpacing(0);
    int right = origin.x();
    int lineBottom = top;
    for (const TPlaced& placed : line) {
      row->addSpacing(std::max(0, placed.At.x() - right));
      // A control lower than its line's top sits below a fixed space.
      auto* cell = new QVBoxLayout;
      cell->setSpacing(0);
      const int drop = std::max(0, placed.At.y() - top);
      if (drop > 0) cell->addSpacing(drop);
      cell->addWidget(placed.Widget, 0, Qt::AlignLeft | Qt::AlignTop);
      row->addLayout(cell);
      const QSize size = Preferred(placed.Widget);
      right = std::max(right, placed.At.x()) + size.width();
      lineBottom = std::max(lineBottom, top + drop + size.height());
    }
    row->addStretch(1);  // a line narrower than the block keeps its controls at the left
    column->addLayout(row);
    bottom = lineBottom;
  }
  return column;
}
