// An image control: shows a picture that its owner draws into, and nothing
// until the first drawing.
#pragma once

#include <QImage>
#include <QWidget>

class TPreviewImage : public QWidget {
  Q_OBJECT

 public:
  explicit TPreviewImage(QWidget* parent = nullptr);

  // The picture to draw into, as large as the control; made white on first
  // use. Call update() after drawing.
  QImage& Canvas();
  // The picture as it stands; null before the first drawing.
  const QImage& Picture() const { return picture_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QImage picture_;
};
