// An image control: shows a picture that its owner draws into, and nothing
// until the first drawing. The picture has one pixel per device pixel, so
// on a high-density screen it is as sharp as the screen.
#pragma once

#include <QImage>
#include <QWidget>

class TPreviewImage : public QWidget {
  Q_OBJECT

 public:
  explicit TPreviewImage(QWidget* parent = nullptr);

  // The picture to draw into: the control's size times the screen's device
  // pixel ratio, with that ratio set, so a painter on it works in the
  // control's own (logical) coordinates. Made white on first use and when
  // size or ratio change. Call update() after drawing.
  QImage& Canvas();
  // The picture as it stands; null before the first drawing.
  const QImage& Picture() const { return picture_; }

 signals:
  // The control's size changed: the picture is of the old size until drawn anew.
  void resized();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  QImage picture_;
};
