#include "TSpinBase.h"

#include <QEvent>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionSpinBox>
#include <QWheelEvent>

#include <algorithm>

namespace {

// A line edit keeps this much room on either side of its text, and one
// pixel for the cursor after it.
constexpr int kEditMargin = 2;
constexpr int kCursorWidth = 1;

}  // namespace

TSpinBase::TSpinBase(QWidget* parent) : QSpinBox(parent) {
  // The wheel neither steps nor takes the focus of a field the pointer
  // merely passes over.
  setFocusPolicy(Qt::StrongFocus);
}

QString TSpinBase::WidestText() const {
  // Within a range the numbers with the most characters lie at its ends.
  const QString low = textFromValue(minimum()), high = textFromValue(maximum());
  const QFontMetrics metrics = lineEdit()->fontMetrics();
  return metrics.horizontalAdvance(low) >= metrics.horizontalAdvance(high) ? low : high;
}

int TSpinBase::NeededWidth() const {
  const int text = lineEdit()->fontMetrics().horizontalAdvance(prefix() + WidestText() + suffix()) +
                   2 * kEditMargin + kCursorWidth;
  QStyleOptionSpinBox option;
  initStyleOption(&option);
  // The edit field is what the style leaves of the layout's width beside its
  // frame and buttons; the field grows by what the text lacks.
  const int width = std::max(Layout.width(), 1);
  option.rect = QRect(0, 0, width, std::max(Layout.height(), height()));
  const QRect field =
      style()->subControlRect(QStyle::CC_SpinBox, &option, QStyle::SC_SpinBoxEditField, this);
  const QMargins frame = lineEdit()->textMargins();
  return width - field.width() + text + frame.left() + frame.right();
}

void TSpinBase::Place(const QRect& place) {
  Layout = place;
  ensurePolished();
  setGeometry(place.x(), place.y(), std::max(place.width(), NeededWidth()), place.height());
  updateGeometry();
}

QSize TSpinBase::sizeHint() const {
  if (Layout.isNull()) return QSpinBox::sizeHint();
  return {std::max(Layout.width(), NeededWidth()), Layout.height()};
}

QSize TSpinBase::minimumSizeHint() const {
  return Layout.isNull() ? QSpinBox::minimumSizeHint() : sizeHint();
}

void TSpinBase::wheelEvent(QWheelEvent* event) {
  if (!hasFocus()) {
    event->ignore();  // the window around the field may scroll instead
    return;
  }
  QSpinBox::wheelEvent(event);
}

void TSpinBase::changeEvent(QEvent* event) {
  QSpinBox::changeEvent(event);
  const QEvent::Type type = event->type();
  if (!Layout.isNull() && (type == QEvent::FontChange || type == QEvent::StyleChange))
    Place(Layout);
}
