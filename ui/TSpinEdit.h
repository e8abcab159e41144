// A parameter field: a spin box that lets any text be typed and, when the
// field is left, reads the text as the parameter rules do (out of range
// gives the nearer limit, no whole number gives the minimum).
#pragma once

#include "TSpinBase.h"

#include "DiceParams.h"

class TSpinEdit : public TSpinBase {
  Q_OBJECT

 public:
  TSpinEdit(const TFieldRange& range, QWidget* parent);

  QValidator::State validate(QString& input, int& pos) const override;
  void fixup(QString& input) const override;

 signals:
  // The input focus moved to another control of the window, after the
  // text was brought into range.
  void exited();

 protected:
  int valueFromText(const QString& text) const override;
  void focusOutEvent(QFocusEvent* event) override;

 private:
  TFieldRange Range;
};
