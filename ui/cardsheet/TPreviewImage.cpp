/*
 * Keeps a picture that the owner draws through Canvas() and paintEvent puts on the screen. A
 * resize only emits resized(); the old picture stays until Canvas() is next called.
 */
#include "TPreviewImage.h"

#include <QPainter>

TPreviewImage::TPreviewImage(QWidget* parent) : QWidget(parent) {}

QImage& TPreviewImage::Canvas() {
  const qreal ratio = devicePixelRatioF();
  const QSize pixels = (QSizeF(size()) * ratio).toSize();
  // A 100 x 50 control at ratio 1.5 needs 150 x 75 pixels.
  if (picture_.size() != pixels || picture_.devicePixelRatio() != ratio) {
    picture_ = QImage(pixels, QImage::Format_RGB32);
    picture_.setDevicePixelRatio(ratio);
    picture_.fill(Qt::white);
  }
  return picture_;
}

void TPreviewImage::paintEvent(QPaintEvent*) {
  if (picture_.isNull()) return;
  QPainter painter(this);
  // Drawn at its logical size: pixel for pixel on the device.
  painter.drawImage(QPointF(0, 0), picture_);
}

void TPreviewImage::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  emit resized();
}
