// A field for any whole number. Unlike QSpinBox it lets its text be empty
// or a lone sign, and reads such a text as 0.
#pragma once

#include "TSpinBase.h"

class TNumberSpin : public TSpinBase {
  Q_OBJECT

 public:
  explicit TNumberSpin(QWidget* parent = nullptr);

  // The text as a whole number; 0 when it is none (empty, "-", "+").
  int Number() const;

 protected:
  QValidator::State validate(QString& input, int& pos) const override;
  int valueFromText(const QString& text) const override;
};
