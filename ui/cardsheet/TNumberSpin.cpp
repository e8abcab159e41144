#include "TNumberSpin.h"

#include <QLineEdit>

#include <limits>

namespace {

bool IsNoNumber(const QString& text) {
  const QString t = text.trimmed();
  return t.isEmpty() || t == QLatin1String("-") || t == QLatin1String("+");
}

}  // namespace

TNumberSpin::TNumberSpin(QWidget* parent) : TSpinBase(parent) {
  setRange(std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
  setSingleStep(1);
}

int TNumberSpin::Number() const {
  bool ok = false;
  const int n = lineEdit()->text().trimmed().toInt(&ok);
  return ok ? n : 0;
}

QValidator::State TNumberSpin::validate(QString& input, int& pos) const {
  // Acceptable rather than intermediate, so the field keeps such a text and
  // reports the change, instead of falling back to its previous number.
  if (IsNoNumber(input)) return QValidator::Acceptable;
  return TSpinBase::validate(input, pos);
}

int TNumberSpin::valueFromText(const QString& text) const {
  if (IsNoNumber(text)) return 0;
  return TSpinBase::valueFromText(text);
}
