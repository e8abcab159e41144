// The controls of the main window, at their places.
#include <QApplication>
#include <QCheckBox>
#include <QFontDatabase>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "KelvaneTexts.h"
#include "TSolutionsView.h"
#include "TSpinEdit.h"
#include "U_Kelvane3.h"

#include "TCreditLine.h"
#include "TEverySetSearch.h"

namespace {

const QColor kCream(255, 255, 221);

QPlainTextEdit* TextBox(QWidget* parent, const char* name, QRect rect, bool wrap) {
  auto* box = new QPlainTextEdit(parent);
  box->setObjectName(QString::fromLatin1(name));
  box->setGeometry(rect);
  box->setReadOnly(true);
  box->setLineWrapMode(wrap ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
  box->setTabChangesFocus(true);  // the boxes are read, Tab moves on
  return box;
}

void SetBase(QWidget* box, const QColor& color) {
  QPalette pal = box->palette();
  pal.setColor(QPalette::Base, color);
  box->setPalette(pal);
}

// A label sizes itself to its caption, as the layout's labels do; the given
// size is the least it takes.
QLabel* Label(QWidget* parent, const char* name, const char* caption, QRect rect) {
  auto* label = new QLabel(QString::fromUtf8(caption), parent);
  label->setObjectName(QString::fromLatin1(name));
  label->setGeometry(rect);
  const QSize hint = label->sizeHint();
  label->resize(std::max(rect.width(), hint.width()), std::max(rect.height(), hint.height()));
  return label;
}

}  // namespace

QFont TForm1::FormFont(int pixelSize) {
  QFont font = QApplication::font();
  const QString family = QStringLiteral("MS Sans Serif");
  if (QFontDatabase::families().contains(family)) font.setFamily(family);
  font.setPixelSize(pixelSize);
  return font;
}

void TForm1::BuildIntroSheet() {
  IntroSheet = new QWidget(PageControl1);
  IntroSheet->setObjectName(QStringLiteral("IntroSheet"));
  Memo4 = TextBox(IntroSheet, "Memo4", QRect(32, 32, 465, 449), true);
  SetBase(Memo4, kCream);
  Memo4->setPlainText(IntroText());
  PageControl1->addTab(IntroSheet, QStringLiteral("Introduction"));
}

void TForm1::BuildSolveSheet() {
  SolveSheet = new QWidget(PageControl1);
  SolveSheet->setObjectName(QStringLiteral("SolveSheet"));
  QWidget* page = SolveSheet;

  Memo1 = TextBox(page, "Memo1", QRect(8, 32, 201, 417), true);
  SetBase(Memo1, kCream);
  Memo1->setPlainText(HelpText());

  Label1 = Label(page, "Label1", "Faces per die", QRect(224, 32, 64, 13));
  SpinEdit1 = new TSpinEdit(kFaceCountField, page);
  SpinEdit1->Place(QRect(224, 48, 41, 22));
  Label2 = Label(page, "Label2", "Max number on face", QRect(224, 88, 97, 13));
  SpinEdit2 = new TSpinEdit(kMaxFaceField, page);
  SpinEdit2->Place(QRect(224, 104, 41, 22));
  Label3 = Label(page, "Label3", "Min prob  to win (0-100)", QRect(224, 144, 111, 13));
  SpinEdit3 = new TSpinEdit(kMinProbField, page);
  SpinEdit3->Place(QRect(224, 160, 41, 22));
  Label5 = Label(page, "Label5", "Largest set  as solution", QRect(224, 200, 108, 13));
  SpinEdit4 = new TSpinEdit(kMaxSetSizeField, page);
  SpinEdit4->Place(QRect(224, 216, 41, 22));
  const char* spinNames[] = {"SpinEdit1", "SpinEdit2", "SpinEdit3", "SpinEdit4"};
  TSpinEdit* spins[] = {SpinEdit1, SpinEdit2, SpinEdit3, SpinEdit4};
  for (int i = 0; i < 4; ++i) {
    spins[i]->setObjectName(QString::fromLatin1(spinNames[i]));
    connect(spins[i], &TSpinEdit::exited, this, &TForm1::SpinEditChange);
  }

  Label4 = Label(page, "Label4", "Begin search from:", QRect(224, 272, 88, 13));
  Edit1 = new QLineEdit(QString::fromLatin1(kInitialStartDie), page);
  Edit1->setObjectName(QStringLiteral("Edit1"));
  Edit1->setGeometry(224, 288, 121, 21);

  // The second search mode; while it is on, Edit1 and the cut-off do not apply.
  EverySetOnceBox = new QCheckBox(QString::fromLatin1(kEverySetOnceCaption), page);
  EverySetOnceBox->setObjectName(QStringLiteral("EverySetOnceBox"));
  EverySetOnceBox->setFont(FormFont(11));
  EverySetOnceBox->setToolTip(QString::fromLatin1(kEverySetOnceHelp));
  EverySetOnceBox->setStatusTip(QString::fromLatin1(kEverySetOnceHelp));
  EverySetOnceBox->setWhatsThis(QString::fromLatin1(kEverySetOnceHelp));
  EverySetOnceBox->setGeometry(224, 320, 130, 17);
  EverySetOnceBox->adjustSize();
  OptionsBtn = new QPushButton(QStringLiteral("Options..."), page);
  OptionsBtn->setObjectName(QStringLiteral("OptionsBtn"));
  OptionsBtn->setGeometry(224, 342, 75, 22);
  OptionsBtn->setToolTip(
      QStringLiteral("The rule, strongest sets, required dice, face sum and "
                     "shared values of \"List every set once\""));
  connect(OptionsBtn, &QPushButton::clicked, this, &TForm1::OptionsBtnClick);
  // The chosen options, under the buttons where the column has room.
  OptionsLabel = new QLabel(page);
  OptionsLabel->setObjectName(QStringLiteral("OptionsLabel"));
  OptionsLabel->setFont(FormFont(10));
  OptionsLabel->setWordWrap(true);
  OptionsLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  OptionsLabel->setGeometry(224, 406, 132, 60);
  OptionsLabel->setText(QString::fromStdString(QueryOptions.Summary()));

  Solvebtn = new QPushButton(QString::fromLatin1(TDiceSearch::kSolveCaption), page);
  Solvebtn->setObjectName(QStringLiteral("Solvebtn"));
  Solvebtn->setGeometry(224, 376, 75, 25);
  connect(Solvebtn, &QPushButton::clicked, this, &TForm1::SolvebtnClick);

  // The status box lets the page show through, so that the page reads as
  // one surface; the boxes for reading are cream.
  Memo3 = TextBox(page, "Memo3", QRect(360, 24, 409, 89), true);
  SetBase(Memo3, Qt::transparent);

  Memo2 = new TSolutionsView(page);
  Memo2->setObjectName(QStringLiteral("Memo2"));
  Memo2->setGeometry(360, 120, 409, 305);
  Memo2->Bind(&DiceSearch.Solutions());
  connect(Memo2, &TSolutionsView::clicked, this, &TForm1::Memo2Click);
  connect(Memo2, &TSolutionsView::activated, this, &TForm1::Memo2Click);
  connect(Memo2, &TSolutionsView::saveRequested, this, &TForm1::SaveSolutionsClick);

  Label6 = Label(page, "Label6", "Click on a solution to view or print a playing card version ",
                 QRect(392, 432, 332, 16));
  Label6->setFont(FormFont(13));
  Label6->adjustSize();
  Label6->resize(std::max(332, Label6->width()), std::max(16, Label6->height()));

  PageControl1->addTab(SolveSheet, QStringLiteral("Solve it"));
}

void TForm1::BuildCreditLine() {
  StaticText1 = new TCreditLine(this);
  connect(StaticText1, &TCreditLine::clicked, this, &TForm1::StaticText1Click);
}
