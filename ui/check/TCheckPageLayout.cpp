// The controls of the "Check dice" page, laid out by layouts inside a scroll
// area: a larger window gives its room to the dice box, the table and the
// picture; a window smaller than the content's minimum scrolls instead of
// squeezing or clipping the controls.
#include <QComboBox>
#include <QFontDatabase>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QShortcut>
#include <QSpinBox>
#include <QSplitter>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QVBoxLayout>

#include "FamousSets.h"
#include "TBeatsPicture.h"
#include "TCheckPage.h"
#include "TPairModel.h"

namespace {

template <typename T>
T* Named(T* widget, const char* name) {
  widget->setObjectName(QString::fromLatin1(name));
  return widget;
}

// The scroll area's content. Its word-wrapping labels make its layout one of
// height for width, and a scroll area gives such content the height it
// prefers at the width: the page would scroll at its default size. This
// content asks for its least height instead, so it scrolls only below that.
class TScrolledContent : public QWidget {
 public:
  int heightForWidth(int width) const override {
    const int least = layout()->minimumHeightForWidth(width);
    return least >= 0 ? least : layout()->minimumSize().height();
  }
};

QPlainTextEdit* ReportBox(const char* name) {
  auto* box = Named(new QPlainTextEdit, name);
  box->setReadOnly(true);
  box->setLineWrapMode(QPlainTextEdit::NoWrap);
  box->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
  return box;
}

}  // namespace

void TCheckPage::BuildControls() {
  // Left: the dice and the choices.
  auto* left = new QVBoxLayout;
  left->addWidget(new QLabel(QStringLiteral("Dice, one per line (\"Red: 4,4,4,4,4,9\"):")));
  DiceEdit = Named(new QPlainTextEdit, "DiceEdit");
  DiceEdit->setLineWrapMode(QPlainTextEdit::NoWrap);
  DiceEdit->setPlaceholderText(QStringLiteral("Red: 4,4,4,4,4,9\nBlue: 2,2,2,7,7,7\n..."));
  DiceEdit->setMinimumHeight(DiceEdit->fontMetrics().lineSpacing() * 4);
  // Over a refused line it tells why (DiceTipAt).
  DiceEdit->viewport()->installEventFilter(this);
  left->addWidget(DiceEdit, 2);

  left->addWidget(new QLabel(QStringLiteral("Famous sets (one click fills in and checks):")));
  FamousList = Named(new QListWidget, "FamousList");
  for (const TFamousSet& set : FamousSets()) FamousList->addItem(QString::fromStdString(set.Title));
  FamousList->setMaximumHeight(FamousList->sizeHintForRow(0) * FamousList->count() + 6);
  left->addWidget(FamousList);

  auto* choices = new QGridLayout;
  choices->addWidget(new QLabel(QStringLiteral("A die beats another when it")), 0, 0, 1, 2);
  RuleBox = Named(new QComboBox, "RuleBox");
  RuleBox->addItems({QStringLiteral("has more wins than losses"),
                     QStringLiteral("wins more than half"), QStringLiteral("wins at least")});
  choices->addWidget(RuleBox, 1, 0);
  ShareEdit = Named(new QLineEdit(QStringLiteral("7/12")), "ShareEdit");
  ShareEdit->setToolTip(QStringLiteral("A percent such as 58.5 or a fraction such as 7/12"));
  ShareEdit->setMaximumWidth(70);
  choices->addWidget(ShareEdit, 1, 1);
  choices->addWidget(new QLabel(QStringLiteral("Sums of 2 up to k throws, k =")), 2, 0);
  SumsSpin = Named(new QSpinBox, "SumsSpin");
  SumsSpin->setRange(1, 5);
  SumsSpin->setValue(3);
  SumsSpin->setToolTip(QStringLiteral("1: one die each only"));
  choices->addWidget(SumsSpin, 2, 1);
  left->addLayout(choices);

  Checkbtn = Named(new QPushButton(QStringLiteral("Check")), "Checkbtn");
  Checkbtn->setDefault(true);
  left->addWidget(Checkbtn);
  Designbtn = Named(new QPushButton(QStringLiteral("Design...")), "Designbtn");
  Designbtn->setToolTip(QStringLiteral("Find the strongest dice, or dice that meet a target"));
  left->addWidget(Designbtn);
  MessageLabel = Named(new QLabel, "MessageLabel");
  MessageLabel->setWordWrap(true);
  MessageLabel->setMinimumHeight(MessageLabel->fontMetrics().lineSpacing() * 3);
  MessageLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  left->addWidget(MessageLabel);

  // Right: the table beside the picture above, the reports below.
  PairTable = Named(new QTableWidget, "PairTable");
  PairTable->setToolTip(QStringLiteral("Each row against each column: the row's win probability"));
  PairTable->setEditTriggers(QAbstractItemView::NoEditTriggers);
  // The cells share the table's room (no empty grey beside a small set) but
  // never get narrower than their text: past that the table scrolls.
  PairTable->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
  PairTable->verticalHeader()->setSectionResizeMode(QHeaderView::Stretch);
  PairTable->setMinimumSize(200, 150);
  // Many dice: cells of one size, made as they come into view.
  PairModel = new TPairModel(this);
  PairView = Named(new QTableView, "PairView");
  PairView->setModel(PairModel);
  PairView->setToolTip(PairTable->toolTip());
  PairView->setEditTriggers(QAbstractItemView::NoEditTriggers);
  PairView->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  PairView->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  PairView->setMinimumSize(200, 150);
  PairStack = Named(new QStackedWidget, "PairStack");
  PairStack->addWidget(PairTable);
  PairStack->addWidget(PairView);
  Picture = new TBeatsPicture;
  PictureNote = Named(new QLabel, "PictureNote");
  PictureNote->setWordWrap(true);
  PictureNote->setAlignment(Qt::AlignCenter);
  PictureNote->setMargin(12);
  PictureStack = Named(new QStackedWidget, "PictureStack");
  PictureStack->addWidget(Picture);
  PictureStack->addWidget(PictureNote);
  auto* top = Named(new QSplitter(Qt::Horizontal), "TableSplitter");
  top->addWidget(PairStack);
  top->addWidget(PictureStack);
  top->setStretchFactor(0, 1);
  top->setStretchFactor(1, 1);
  // Dragged to its end, a side stops at its minimum instead of vanishing.
  top->setChildrenCollapsible(false);

  ResultTabs = Named(new QTabWidget, "ResultTabs");
  CyclesBox = ReportBox("CyclesBox");
  ResultTabs->addTab(CyclesBox, QStringLiteral("Cycles"));
  AnswersTable = Named(new QTableWidget(0, 4), "AnswersTable");
  AnswersTable->setHorizontalHeaderLabels({QStringLiteral("If your opponent takes"),
                                           QStringLiteral("take"), QStringLiteral("wins"),
                                           QStringLiteral("also beat it")});
  AnswersTable->verticalHeader()->hide();
  AnswersTable->horizontalHeader()->setStretchLastSection(true);
  AnswersTable->setEditTriggers(QAbstractItemView::NoEditTriggers);
  // Room for the four rows of a set of four dice, so that a common set's
  // answers show whole; more rows scroll. (Room for a horizontal scroll bar
  // too would make the page scroll at its default size under a design's
  // status line.)
  AnswersTable->setMinimumHeight(AnswersTable->horizontalHeader()->sizeHint().height() +
                                 4 * AnswersTable->verticalHeader()->defaultSectionSize() +
                                 2 * AnswersTable->frameWidth() + 2);
  ResultTabs->addTab(AnswersTable, QStringLiteral("Answers"));
  SumsBox = ReportBox("SumsBox");
  ResultTabs->addTab(SumsBox, QStringLiteral("Sums"));
  PlayersBox = ReportBox("PlayersBox");
  ResultTabs->addTab(PlayersBox, QStringLiteral("Players"));

  auto* split = Named(new QSplitter(Qt::Vertical), "ResultSplitter");
  split->addWidget(top);
  split->addWidget(ResultTabs);
  split->setStretchFactor(0, 3);
  split->setStretchFactor(1, 2);
  split->setChildrenCollapsible(false);

  auto* buttons = new QHBoxLayout;
  SavePictureBtn = Named(new QPushButton(QStringLiteral("Save picture...")), "SavePictureBtn");
  SavePictureBtn->setEnabled(false);
  CardsBtn = Named(new QPushButton(QStringLiteral("Print as cards...")), "CardsBtn");
  CardsReason = Named(new QLabel, "CardsReason");
  CardsReason->setWordWrap(true);
  buttons->addWidget(SavePictureBtn);
  buttons->addWidget(CardsBtn);
  buttons->addWidget(CardsReason, 1);

  DesignStatusLabel = Named(new QLabel, "DesignStatusLabel");
  DesignStatusLabel->setWordWrap(true);
  DesignStatusLabel->hide();
  PlayersLabel = Named(new QLabel, "PlayersLabel");
  PlayersLabel->setWordWrap(true);
  PlayersLabel->hide();
  auto* right = new QVBoxLayout;
  right->addWidget(DesignStatusLabel);
  right->addWidget(PlayersLabel);
  right->addWidget(split, 1);
  right->addLayout(buttons);

  auto* content = Named(new TScrolledContent, "CheckContent");
  auto* page = new QHBoxLayout(content);
  page->setContentsMargins(6, 6, 6, 6);
  auto* leftBox = Named(new QWidget, "CheckChoices");
  leftBox->setLayout(left);
  // A quarter of a wide window, never less than the default's 230 pixels.
  leftBox->setMinimumWidth(230);
  leftBox->setMaximumWidth(360);
  left->setContentsMargins(0, 0, 0, 0);
  page->addWidget(leftBox, 1);
  page->addLayout(right, 3);

  auto* scroll = Named(new QScrollArea, "CheckScroll");
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setWidgetResizable(true);
  scroll->setWidget(content);
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  outer->addWidget(scroll);

  connect(Checkbtn, &QPushButton::clicked, this, &TCheckPage::CheckbtnClick);
  connect(Designbtn, &QPushButton::clicked, this, &TCheckPage::DesignbtnClick);
  // Return makes a new line in the dice box; Ctrl+Return checks from anywhere on the page.
  Checkbtn->setToolTip(QStringLiteral("Check the dice (Ctrl+Return)"));
  auto* shortcut = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Return), this);
  shortcut->setContext(Qt::WidgetWithChildrenShortcut);
  connect(shortcut, &QShortcut::activated, this, &TCheckPage::CheckbtnClick);
  connect(FamousList, &QListWidget::itemClicked, this,
          [this](QListWidgetItem* item) { FamousListClick(FamousList->row(item)); });
  connect(DiceEdit, &QPlainTextEdit::textChanged, this, &TCheckPage::DiceTextChange);
  connect(RuleBox, &QComboBox::currentIndexChanged, this, &TCheckPage::RuleBoxChange);
  connect(SavePictureBtn, &QPushButton::clicked, this, &TCheckPage::SavePictureBtnClick);
  connect(CardsBtn, &QPushButton::clicked, this, &TCheckPage::CardsBtnClick);
  RuleBoxChange();
}
