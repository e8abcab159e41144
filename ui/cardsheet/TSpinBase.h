// What the windows' number fields share: the mouse wheel steps a field only
// while it has the focus (scrolling past one changes nothing), and a field
// placed at its layout's rectangle grows to the right until it shows the
// widest number of its range in full. A placed field asks a layout for that
// size too.
#pragma once

#include <QRect>
#include <QSpinBox>

class TSpinBase : public QSpinBox {
  Q_OBJECT

 public:
  explicit TSpinBase(QWidget* parent = nullptr);

  // Puts the field at `place`, widened where that is too narrow for the
  // widest number of the range in the field's own font and style.
  void Place(const QRect& place);
  // The number of the range that takes the most room, and the width the
  // field needs to show it.
  QString WidestText() const;
  int NeededWidth() const;

  // Once placed: the rectangle's size, widened as Place widens it.
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 protected:
  void wheelEvent(QWheelEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  QRect Layout;  // the rectangle the layout gives; empty until placed
};
