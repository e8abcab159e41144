#include "TScrollPage.h"

#include <QGridLayout>
#include <QSpacerItem>

TScrollPage::TScrollPage(QWidget* parent) : QScrollArea(parent) {
  setFrameShape(QFrame::NoFrame);
  setWidgetResizable(true);
  auto* content = new QWidget;
  ContentGrid = new QGridLayout(content);
  ContentGrid->setContentsMargins(0, 0, 0, 0);
  ContentGrid->setSpacing(0);
  setWidget(content);
  // See-through, so that the page shows the surface its window draws (a
  // tab page's pane) and not a slab of the window colour on it.
  content->setAutoFillBackground(false);
  viewport()->setAutoFillBackground(false);
}

void TScrollPage::SetMarginCell(int row, int column, QSize least) {
  Least = least;
  // The spacer's own size is its preferred one; it shrinks to the row's and
  // column's minimum before any control gives up a pixel.
  Margin = new QSpacerItem(least.width(), least.height(), QSizePolicy::Preferred,
                           QSizePolicy::Preferred);
  ContentGrid->addItem(Margin, row, column);
  ContentGrid->setColumnMinimumWidth(column, least.width());
  ContentGrid->setRowMinimumHeight(row, least.height());
}

void TScrollPage::SetDefaultSize(QSize size) {
  if (Margin == nullptr) return;
  // With the margin at its least, the grid's preferred size is the
  // controls' designed extent plus that least; the rest of `size` is margin.
  Margin->changeSize(Least.width(), Least.height(), QSizePolicy::Preferred, QSizePolicy::Preferred);
  ContentGrid->invalidate();
  const QSize designed = ContentGrid->sizeHint() - Least;
  const QSize margin = (size - designed).expandedTo(Least);
  Margin->changeSize(margin.width(), margin.height(), QSizePolicy::Preferred,
                     QSizePolicy::Preferred);
  ContentGrid->invalidate();
}

void TScrollPage::LayOutHidden(QSize size) {
  if (isVisible()) return;
  resize(size);
  // Without a frame the viewport is the page; the content is at least as
  // large as its controls need, as the scroll area makes it when shown.
  widget()->resize(size.expandedTo(widget()->minimumSizeHint()));
  ContentGrid->setGeometry(widget()->rect());
}
