#include "TSpinEdit.h"

#include <QFocusEvent>

TSpinEdit::TSpinEdit(const TFieldRange& range, QWidget* parent) : TSpinBase(parent), Range(range) {
  setRange(range.Min, range.Max);
  setValue(range.Initial);
}

QValidator::State TSpinEdit::validate(QString& input, int& /*pos*/) const {
  // Anything may be typed; only an in-range whole number is taken as it is,
  // everything else goes through fixup when the field is left.
  bool ok = false;
  const int v = input.toInt(&ok);
  if (ok && v >= Range.Min && v <= Range.Max && input == QString::number(v))
    return QValidator::Acceptable;
  return QValidator::Intermediate;
}

void TSpinEdit::fixup(QString& input) const {
  input = QString::number(SpinValue(input.toStdString(), Range));
}

int TSpinEdit::valueFromText(const QString& text) const {
  return SpinValue(text.toStdString(), Range);
}

void TSpinEdit::focusOutEvent(QFocusEvent* event) {
  TSpinBase::focusOutEvent(event);
  // Switching to another window or opening a menu does not leave the field.
  const Qt::FocusReason reason = event->reason();
  if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) emit exited();
}
