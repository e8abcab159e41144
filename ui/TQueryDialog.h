// The "Options..." dialog of "List every set once": the rule for "beats"
// (with its share), the strongest sets only, required dice, the face sum or
// proper dice, and the two shared-value filters. OK is refused, with the
// reason shown, while the options cannot be run with the parameters.
#pragma once

#include <QDialog>

#include "DiceParams.h"
#include "SetQuery.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;

class TQueryDialog : public QDialog {
  Q_OBJECT

 public:
  explicit TQueryDialog(QWidget* parent);

  // Fills the controls; `params` are those the options are checked against.
  void SetQuery(const TSetQuery& query, const TSearchParams& params);
  // The options the controls hold; empty `error` when they can be run.
  TSetQuery Query(std::string& error) const;

  // OK: accepts when the options can be run, else shows why.
  void OkClick();

  QComboBox* RuleBox = nullptr;
  QLineEdit* ShareEdit = nullptr;  // the at-least rule's share: 58.5 or 7/12
  QCheckBox* StrongestBox = nullptr;
  QLineEdit* RequiredEdit = nullptr;  // dice separated by ';'
  QLineEdit* FaceSumEdit = nullptr;   // empty: any
  QCheckBox* ProperBox = nullptr;
  QCheckBox* DisjointBox = nullptr;
  QCheckBox* UseAllBox = nullptr;
  QLabel* ErrorLabel = nullptr;

 private:
  void RuleChanged();
  TSearchParams Params;
};
