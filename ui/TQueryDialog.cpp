/*
 * Lets the user edit a TSetQuery and keeps the dialog open until the query passes its check.
 * SetQuery() loads the controls and stores the search parameters; Query() goes the other way,
 * building a query from the controls and checking it against those parameters. OkClick() runs
 * Query() just for its error text and accepts when there is none. The controls are the only store
 * of the options, so SetQuery() has to come first and Query() can be called again after the dialog
 * closes.
 */
#include "TQueryDialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The rules in the order of the box; the item data is the kind.
struct TRuleItem {
  const char* Caption;
  TBeatRuleKind Kind;
};
// The place in this table only sets the order on screen. SetQuery() and Query() go by the kind in
// the item data, so rows can be moved freely, but each kind a query may carry needs a row or
// findData() will not find it.
constexpr TRuleItem kRules[] = {
    {"Min prob to win (the field)", TBeatRuleKind::MinProb},
    {"More wins than losses", TBeatRuleKind::MoreWins},
    {"Over half of all pairs", TBeatRuleKind::OverHalf},
    {"At least a share of the pairs", TBeatRuleKind::AtLeast},
};

// The object name lets the control be found by name. The hint is placeholder text: it shows while
// the field is empty and is never read back as input.
QLineEdit* Edit(QWidget* parent, const char* name, const char* hint) {
  auto* edit = new QLineEdit(parent);
  edit->setObjectName(QString::fromLatin1(name));
  edit->setPlaceholderText(QString::fromUtf8(hint));
  return edit;
}

QCheckBox* Box(QWidget* parent, const char* name, const char* caption) {
  auto* box = new QCheckBox(QString::fromUtf8(caption), parent);
  box->setObjectName(QString::fromLatin1(name));
  return box;
}

}  // namespace

TQueryDialog::TQueryDialog(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("QueryDialog"));
  setWindowTitle(QStringLiteral("Options of every set once"));
  RuleBox = new QComboBox(this);
  RuleBox->setObjectName(QStringLiteral("RuleBox"));
  for (const TRuleItem& item : kRules)
    RuleBox->addItem(QString::fromUtf8(item.Caption), static_cast<int>(item.Kind));
  ShareEdit = Edit(this, "ShareEdit", "58.5 or 7/12");
  StrongestBox = Box(this, "StrongestBox", "Strongest sets only");
  StrongestBox->setToolTip(
      QStringLiteral("For each set size from 3, only the sets whose weakest link is the largest "
                     "any set of that size reaches"));
  RequiredEdit = Edit(this, "RequiredEdit", "1,1,5,5,5,5; 2,2,2,6,6,6");
  FaceSumEdit = Edit(this, "FaceSumEdit", "any");
  ProperBox = Box(this, "ProperBox", "Proper dice (faces add up to the average total)");
  DisjointBox = Box(this, "DisjointBox", "No value shows on two dice of a set");
  UseAllBox = Box(this, "UseAllBox", "The dice of a set show every value up to the max");
  ErrorLabel = new QLabel(this);
  ErrorLabel->setObjectName(QStringLiteral("ErrorLabel"));
  ErrorLabel->setWordWrap(true);
  // palette() gives a constant reference, so a copy is changed and set back.
  QPalette red = ErrorLabel->palette();
  red.setColor(QPalette::WindowText, Qt::darkRed);
  ErrorLabel->setPalette(red);

  auto* form = new QFormLayout;
  form->addRow(QStringLiteral("A die beats another by"), RuleBox);
  form->addRow(QStringLiteral("Share (at least)"), ShareEdit);
  form->addRow(QString(), StrongestBox);
  form->addRow(QStringLiteral("Every set contains"), RequiredEdit);
  form->addRow(QStringLiteral("Faces add up to"), FaceSumEdit);
  form->addRow(QString(), ProperBox);
  form->addRow(QString(), DisjointBox);
  form->addRow(QString(), UseAllBox);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  buttons->setObjectName(QStringLiteral("Buttons"));
  auto* layout = new QVBoxLayout(this);
  // The form layout was made without a parent; adding it here hands it to the dialog's layout,
  // which then owns it.
  layout->addLayout(form);
  layout->addWidget(ErrorLabel);
  layout->addWidget(buttons);

  // OK goes to OkClick() and not straight to accept(), so that a query with an error keeps the
  // dialog open.
  connect(buttons, &QDialogButtonBox::accepted, this, &TQueryDialog::OkClick);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  connect(RuleBox, &QComboBox::currentIndexChanged, this, &TQueryDialog::RuleChanged);
  // Proper dice fix the face sum themselves, so its field is greyed while the box is ticked. The
  // text stays in it and counts again once the box is cleared.
  connect(ProperBox, &QCheckBox::toggled, FaceSumEdit, &QWidget::setDisabled);
  // The items were added before the signal was connected, so the share field's first state has to
  // be set by hand.
  RuleChanged();
}

void TQueryDialog::RuleChanged() {
  ShareEdit->setEnabled(RuleBox->currentData().toInt() == static_cast<int>(TBeatRuleKind::AtLeast));
}

// Call before showing the dialog: Query() reads required dice and checks the options with the
// parameters stored here. Setting the rule and the proper box also updates which fields are
// enabled, through their signals.
void TQueryDialog::SetQuery(const TSetQuery& query, const TSearchParams& params) {
  Params = params;
  RuleBox->setCurrentIndex(RuleBox->findData(static_cast<int>(query.Rule.Kind)));
  ShareEdit->setText(query.Rule.Kind == TBeatRuleKind::AtLeast
                         ? QString::fromStdString(FractionText(query.Rule.Least))
                         : QString());
  StrongestBox->setChecked(query.Strongest);
  QStringList dice;
  for (const std::string& die : query.Required) dice << QString::fromStdString(die);
  RequiredEdit->setText(dice.join(QStringLiteral("; ")));
  // A face sum of 0 stands for "any" and shows as an empty field.
  FaceSumEdit->setText(query.FaceSum != 0 ? QString::number(query.FaceSum) : QString());
  ProperBox->setChecked(query.Proper);
  DisjointBox->setChecked(query.Disjoint);
  UseAllBox->setChecked(query.UseAll);
  ErrorLabel->clear();
}

// When `error` is not empty the result may be filled only in part, as a bad share or face sum
// returns at once; callers must look at `error` before using it.
TSetQuery TQueryDialog::Query(std::string& error) const {
  TSetQuery q;
  error.clear();
  q.Rule.Kind = static_cast<TBeatRuleKind>(RuleBox->currentData().toInt());
  if (q.Rule.Kind == TBeatRuleKind::AtLeast) {
    const auto share = ParseShare(ShareEdit->text().trimmed().toStdString(), error);
    if (!share) return q;
    q.Rule.Least = *share;
  }
  q.Strongest = StrongestBox->isChecked();
  // Empty pieces are skipped, so "1,1,5,5,5,5; ;" gives one die.
  for (const QString& die : RequiredEdit->text().split(QLatin1Char(';'), Qt::SkipEmptyParts))
    if (!die.trimmed().isEmpty()) {
      // Kept as the die text, so that the dialog shows it as the run reads it.
      std::string canonical, why;
      // A die that cannot be read is kept as typed and its reason in `why` is dropped; the verdict
      // on the list is left to Check() below.
      q.Required.push_back(ReadDie(die.trimmed().toStdString(), Params, canonical, why)
                               ? canonical
                               : die.trimmed().toStdString());
    }
  q.Proper = ProperBox->isChecked();
  const QString sum = FaceSumEdit->text().trimmed();
  // With proper dice ticked, text left in the greyed field is ignored and FaceSum keeps its
  // default.
  if (!q.Proper && !sum.isEmpty()) {
    bool ok = false;
    const int value = sum.toInt(&ok);
    if (!ok || value < 1) {
      error = "the face sum must be a whole number from 1 up, not \"" + sum.toStdString() + "\"";
      return q;
    }
    q.FaceSum = value;
  }
  q.Disjoint = DisjointBox->isChecked();
  q.UseAll = UseAllBox->isChecked();
  // Comes last because it overwrites `error`; the failures above have already returned.
  error = q.Check(Params);
  return q;
}

// The query built here is thrown away, only its error counts. A refused OK leaves the controls as
// they were, and the message stays until the next refusal or SetQuery().
void TQueryDialog::OkClick() {
  std::string error;
  Query(error);
  if (!error.empty()) {
    ErrorLabel->setText(QString::fromStdString(error));
    return;
  }
  accept();
}
