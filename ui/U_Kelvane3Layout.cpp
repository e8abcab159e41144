// The controls of the main window, at their places.
#include <QApplication>
#include <QCheckBox>
#include <QFontDatabase>
#include <QGridLayout>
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

#include "ControlColumn.h"
#include "TCreditLine.h"
#include "TEverySetSearch.h"
#include "TScrollPage.h"

namespace {

const QColor kCream(255, 255, 221);

// The text boxes take whatever room their grid cells have.
QPlainTextEdit* TextBox(QWidget* parent, const char* name, bool wrap) {
  auto* box = new QPlainTextEdit(parent);
  box->setObjectName(QString::fromLatin1(name));
  box->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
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

// A label takes its caption's size, and at least the size of its design.
QLabel* Label(QWidget* parent, const char* name, const char* caption, QSize least) {
  auto* label = new QLabel(QString::fromUtf8(caption), parent);
  label->setObjectName(QString::fromLatin1(name));
  label->setMinimumSize(least);
  return label;
}

// Rows and columns of a page's grid: designed lengths, and how much of the
// room beyond the default size each takes.
void Columns(QGridLayout* grid, std::initializer_list<std::pair<int, int>> widthsAndStretches) {
  int i = 0;
  for (const auto& [width, stretch] : widthsAndStretches) {
    grid->setColumnMinimumWidth(i, width);
    grid->setColumnStretch(i++, stretch);
  }
}

void Rows(QGridLayout* grid, std::initializer_list<std::pair<int, int>> heightsAndStretches) {
  int i = 0;
  for (const auto& [height, stretch] : heightsAndStretches) {
    grid->setRowMinimumHeight(i, height);
    grid->setRowStretch(i++, stretch);
  }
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
  IntroSheet = new TScrollPage(PageControl1);
  IntroSheet->setObjectName(QStringLiteral("IntroSheet"));
  Memo4 = TextBox(IntroSheet->Content(), "Memo4", true);
  SetBase(Memo4, kCream);
  Memo4->setPlainText(IntroText());
  // The box at 32, 32, 465 x 449 takes all the room the page gains.
  QGridLayout* grid = IntroSheet->Grid();
  Columns(grid, {{32, 0}, {465, 1}});
  Rows(grid, {{32, 0}, {449, 1}});
  grid->addWidget(Memo4, 1, 1);
  IntroSheet->SetMarginCell(2, 2, QSize(8, 8));
  PageControl1->addTab(IntroSheet, QStringLiteral("Introduction"));
}

void TForm1::BuildSolveSheet() {
  SolveSheet = new TScrollPage(PageControl1);
  SolveSheet->setObjectName(QStringLiteral("SolveSheet"));
  QWidget* page = SolveSheet->Content();

  Memo1 = TextBox(page, "Memo1", true);
  SetBase(Memo1, kCream);
  Memo1->setPlainText(HelpText());

  Label1 = Label(page, "Label1", "Faces per die", QSize(64, 13));
  SpinEdit1 = new TSpinEdit(kFaceCountField, page);
  SpinEdit1->Place(QRect(224, 48, 41, 22));
  Label2 = Label(page, "Label2", "Max number on face", QSize(97, 13));
  SpinEdit2 = new TSpinEdit(kMaxFaceField, page);
  SpinEdit2->Place(QRect(224, 104, 41, 22));
  Label3 = Label(page, "Label3", "Min prob  to win (0-100)", QSize(111, 13));
  SpinEdit3 = new TSpinEdit(kMinProbField, page);
  SpinEdit3->Place(QRect(224, 160, 41, 22));
  Label5 = Label(page, "Label5", "Largest set  as solution", QSize(108, 13));
  SpinEdit4 = new TSpinEdit(kMaxSetSizeField, page);
  SpinEdit4->Place(QRect(224, 216, 41, 22));
  const char* spinNames[] = {"SpinEdit1", "SpinEdit2", "SpinEdit3", "SpinEdit4"};
  TSpinEdit* spins[] = {SpinEdit1, SpinEdit2, SpinEdit3, SpinEdit4};
  for (int i = 0; i < 4; ++i) {
    spins[i]->setObjectName(QString::fromLatin1(spinNames[i]));
    connect(spins[i], &TSpinEdit::exited, this, &TForm1::SpinEditChange);
  }

  Label4 = Label(page, "Label4", "Begin search from:", QSize(88, 13));
  Edit1 = new QLineEdit(QString::fromLatin1(kInitialStartDie), page);
  Edit1->setObjectName(QStringLiteral("Edit1"));
  Edit1->setFixedSize(121, 21);

  // The second search mode; while it is on, Edit1 and the cut-off do not apply.
  EverySetOnceBox = new QCheckBox(QString::fromLatin1(kEverySetOnceCaption), page);
  EverySetOnceBox->setObjectName(QStringLiteral("EverySetOnceBox"));
  EverySetOnceBox->setFont(FormFont(11));
  EverySetOnceBox->setToolTip(QString::fromLatin1(kEverySetOnceHelp));
  EverySetOnceBox->setStatusTip(QString::fromLatin1(kEverySetOnceHelp));
  EverySetOnceBox->setWhatsThis(QString::fromLatin1(kEverySetOnceHelp));
  connect(EverySetOnceBox, &QCheckBox::toggled, this, &TForm1::ShowOptions);
  OptionsBtn = new QPushButton(QStringLiteral("Options..."), page);
  OptionsBtn->setObjectName(QStringLiteral("OptionsBtn"));
  OptionsBtn->setFixedSize(75, 22);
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
  OptionsLabel->setFixedSize(132, 60);

  Solvebtn = new QPushButton(QString::fromLatin1(TDiceSearch::kSolveCaption), page);
  Solvebtn->setObjectName(QStringLiteral("Solvebtn"));
  Solvebtn->setFixedSize(75, 25);
  connect(Solvebtn, &QPushButton::clicked, this, &TForm1::SolvebtnClick);

  // The status box lets the page show through, so that the page reads as
  // one surface; the boxes for reading are cream. It is read, not worked
  // in: a click selects its text to copy, Tab passes it by.
  Memo3 = TextBox(page, "Memo3", true);
  SetBase(Memo3, Qt::transparent);
  Memo3->setFocusPolicy(Qt::ClickFocus);

  Memo2 = new TSolutionsView(page);
  Memo2->setObjectName(QStringLiteral("Memo2"));
  Memo2->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
  Memo2->Bind(&DiceSearch.Solutions());
  connect(Memo2, &TSolutionsView::clicked, this, &TForm1::Memo2Click);
  connect(Memo2, &TSolutionsView::activated, this, &TForm1::Memo2Click);
  connect(Memo2, &TSolutionsView::saveRequested, this, &TForm1::SaveSolutionsClick);

  Label6 = Label(page, "Label6", "Click on a solution to view or print a playing card version ",
                 QSize(332, 16));
  Label6->setFont(FormFont(13));

  // The grid's lines are the edges of the design: the help text at 8, 32
  // (201 x 417), the fields' column from 224, the status box at 360, 24
  // (409 x 89), the solutions at 360, 120 (409 x 305) and their caption at
  // 392, 432. Beyond the default size the solutions take most of the room,
  // the status box and the help text some.
  QGridLayout* grid = SolveSheet->Grid();
  Columns(grid, {{8, 0}, {201, 1}, {15, 0}, {136, 0}, {409, 3}});
  Rows(grid, {{24, 0}, {8, 0}, {81, 1}, {7, 0}, {305, 4}, {7, 0}, {16, 0}, {1, 0}});
  grid->addWidget(Memo1, 2, 1, 6, 1);
  grid->addWidget(Memo3, 1, 4, 2, 1);
  grid->addWidget(Memo2, 4, 4);
  grid->addLayout(ControlColumn({360, 432}, {{{Label6, {392, 432}}}}), 6, 4,
                  Qt::AlignLeft | Qt::AlignTop);
  QVBoxLayout* fields = ControlColumn({224, 0}, {{{Label1, {224, 32}}},
                                                 {{SpinEdit1, {224, 48}}},
                                                 {{Label2, {224, 88}}},
                                                 {{SpinEdit2, {224, 104}}},
                                                 {{Label3, {224, 144}}},
                                                 {{SpinEdit3, {224, 160}}},
                                                 {{Label5, {224, 200}}},
                                                 {{SpinEdit4, {224, 216}}},
                                                 {{Label4, {224, 272}}},
                                                 {{Edit1, {224, 288}}},
                                                 {{EverySetOnceBox, {224, 320}}},
                                                 {{OptionsBtn, {224, 342}}},
                                                 {{Solvebtn, {224, 376}}},
                                                 {{OptionsLabel, {224, 406}}}});
  grid->addLayout(fields, 0, 3, 9, 1, Qt::AlignLeft | Qt::AlignTop);
  // Below the help text the margin holds what is left of the fields' column.
  const int fieldsBottom = fields->sizeHint().height();
  SolveSheet->SetMarginCell(8, 5, QSize(8, std::max(8, fieldsBottom - 449)));
  ShowOptions();

  PageControl1->addTab(SolveSheet, QStringLiteral("Solve it"));
}

void TForm1::BuildCreditLine() {
  StaticText1 = new TCreditLine(this);
  connect(StaticText1, &TCreditLine::clicked, this, &TForm1::StaticText1Click);
}
