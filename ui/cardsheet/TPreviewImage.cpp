#include "TPreviewImage.h"

#include <QPainter>

TPreviewImage::TPreviewImage(QWidget* parent) : QWidget(parent) {}

QImage& TPreviewImage::Canvas() {
  if (picture_.size() != size()) {
    picture_ = QImage(size(), QImage::Format_RGB32);
    picture_.fill(Qt::white);
  }
  return picture_;
}

void TPreviewImage::paintEvent(QPaintEvent*) {
  if (picture_.isNull()) return;
  QPainter painter(this);
  painter.drawImage(0, 0, picture_);
}
