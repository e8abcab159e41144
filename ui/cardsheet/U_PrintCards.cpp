#include "U_PrintCards.h"

#include "CardSheet.h"
#include "ControlColumn.h"
#include "SheetDice.h"
#include "SheetFit.h"
#include "SheetTexts.h"
#include "TCreditLine.h"
#include "TDeck.h"
#include "THelpWindow.h"
#include "TNumberSpin.h"
#include "TPreviewImage.h"
#include "TRandom.h"
#include "TScrollPage.h"
#include "UTGraphSearch.h"

#include <QBoxLayout>
#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>

#include <algorithm>

namespace {

constexpr QSize kOuterSize(798, 596);

QPushButton* Button(QWidget* parent, const char* name, const char* caption) {
  auto* button = new QPushButton(QString::fromLatin1(caption), parent);
  button->setObjectName(QString::fromLatin1(name));
  button->setFixedSize(137, 25);
  button->setAutoDefault(false);  // Enter in a field must not start a print
  return button;
}

// A label takes its caption's size, as the layout's sizes were measured with
// the original font; a wider substitute font must not cut the caption.
QLabel* Label(QWidget* parent, const char* name, const char* caption, QSize least) {
  auto* label = new QLabel(QString::fromLatin1(caption), parent);
  label->setObjectName(QString::fromLatin1(name));
  label->setMinimumSize(least);
  return label;
}

TNumberSpin* Spin(QWidget* parent, const char* name, int value, QRect geometry) {
  auto* spin = new TNumberSpin(parent);
  spin->setObjectName(QString::fromLatin1(name));
  spin->Place(geometry);
  spin->setValue(value);
  return spin;
}

// The line under the preview: its height beside the button it holds.
constexpr int kNoteTop = 6;
constexpr int kNoteHeight = kNoteTop + 25 + 2;
// The left column ends with "Close" at 504 + 25.
constexpr int kColumnBottom = 529;

}  // namespace

TForm2::TForm2(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("Form2"));
  setWindowTitle(QStringLiteral("Kelvane Problem - Cards representing a solution"));
  setFont(QFont(QStringLiteral("MS Sans Serif"), 8));
  setBackgroundRole(QPalette::Button);
  resize(kOuterSize);

  Sheet = new TScrollPage(this);
  Sheet->setObjectName(QStringLiteral("SheetPage"));
  QWidget* page = Sheet->Content();

  // The instructions are for reading: typing does not change them, and Tab
  // moves on to the next control.
  Memo3 = new QPlainTextEdit(page);
  Memo3->setObjectName(QStringLiteral("Memo3"));
  Memo3->setFixedSize(185, 225);
  Memo3->setLineWrapMode(QPlainTextEdit::WidgetWidth);
  Memo3->setReadOnly(true);
  Memo3->setTabChangesFocus(true);
  Memo3->setFocusPolicy(Qt::ClickFocus);
  Memo3->setPlainText(InstructionText());
  QPalette cream = Memo3->palette();
  cream.setColor(QPalette::Base, QColor(255, 255, 221));
  Memo3->setPalette(cream);

  Image1 = new TPreviewImage(page);
  Image1->setObjectName(QStringLiteral("Image1"));
  Image1->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);

  Label8 = Label(page, "Label8", "Across", QSize(32, 13));
  SpinEdit5 = Spin(page, "SpinEdit5", 6, QRect(96, 267, 41, 22));
  Label9 = Label(page, "Label9", "Down", QSize(28, 13));
  SpinEdit6 = Spin(page, "SpinEdit6", 4, QRect(96, 296, 41, 22));

  PreviewFrontBtn = Button(page, "PreviewFrontBtn", "Preview fronts");
  PreviewbackBtn = Button(page, "PreviewbackBtn", "Preview backs");
  PrtFrontBtn = Button(page, "PrtFrontBtn", "Print fronts...");
  PrtBackBtn = Button(page, "PrtBackBtn", "Print backs...");
  PrtBothBtn = Button(page, "PrtBothBtn", "Print Both...");
  CloseBt = Button(page, "CloseBt", "Close");

  // What the grid leaves out, and the click that sets a grid that shows
  // every card; both hidden while there is nothing to say.
  ShownLabel = new QLabel(page);
  ShownLabel->setObjectName(QStringLiteral("ShownLabel"));
  ShowAllBtn = new QPushButton(page);
  ShowAllBtn->setObjectName(QStringLiteral("ShowAllBtn"));
  ShowAllBtn->setAutoDefault(false);
  ShownLabel->hide();
  ShowAllBtn->hide();

  // The preview at 208, 8 (569 x 449) takes all the room the window gains;
  // the column of instructions, fields and buttons keeps its places.
  QGridLayout* grid = Sheet->Grid();
  grid->setColumnMinimumWidth(0, 208);
  grid->setColumnMinimumWidth(1, 569);
  grid->setColumnStretch(1, 1);
  grid->setRowMinimumHeight(0, 8);
  grid->setRowMinimumHeight(1, 449);
  grid->setRowStretch(1, 1);
  grid->setRowMinimumHeight(2, kNoteHeight);
  grid->addWidget(Image1, 1, 1);
  auto* note = new QHBoxLayout;
  note->setContentsMargins(0, kNoteTop, 0, 0);
  note->setSpacing(8);
  note->addWidget(ShownLabel);
  note->addWidget(ShowAllBtn);
  note->addStretch(1);
  grid->addLayout(note, 2, 1, Qt::AlignTop);
  grid->addLayout(ControlColumn({0, 0}, {{{Memo3, {8, 8}}},
                                         {{Label8, {24, 272}}, {SpinEdit5, {96, 267}}},
                                         {{Label9, {24, 301}}, {SpinEdit6, {96, 296}}},
                                         {{PreviewFrontBtn, {24, 336}}},
                                         {{PreviewbackBtn, {24, 368}}},
                                         {{PrtFrontBtn, {24, 408}}},
                                         {{PrtBackBtn, {24, 440}}},
                                         {{PrtBothBtn, {24, 472}}},
                                         {{CloseBt, {24, 504}}}}),
                  0, 0, 4, 1, Qt::AlignLeft | Qt::AlignTop);
  Sheet->SetMarginCell(3, 2, QSize(8, std::max(8, kColumnBottom - (8 + 449 + kNoteHeight))));

  StaticText1 = new TCreditLine(this);
  connect(StaticText1, &TCreditLine::clicked, this, &TForm2::StaticText1Click);
  auto* window = new QVBoxLayout(this);
  window->setContentsMargins(0, 0, 0, 0);
  window->setSpacing(0);
  window->addWidget(Sheet, 1);
  window->addWidget(StaticText1);

  connect(PreviewFrontBtn, &QPushButton::clicked, this, &TForm2::PreviewFrontBtnClick);
  connect(PreviewbackBtn, &QPushButton::clicked, this, &TForm2::PreviewbackBtnClick);
  connect(SpinEdit5, &QSpinBox::textChanged, this, [this] { SpinEditChange(SpinEdit5); });
  connect(SpinEdit6, &QSpinBox::textChanged, this, [this] { SpinEditChange(SpinEdit6); });
  connect(PrtFrontBtn, &QPushButton::clicked, this, [this] { PrtBtnClick(PrtFrontBtn); });
  connect(PrtBackBtn, &QPushButton::clicked, this, [this] { PrtBtnClick(PrtBackBtn); });
  connect(PrtBothBtn, &QPushButton::clicked, this, &TForm2::PrtBothBtnClick);
  connect(CloseBt, &QPushButton::clicked, this, &TForm2::CloseBtClick);
  connect(ShowAllBtn, &QPushButton::clicked, this, &TForm2::ShowAllBtnClick);
  // A larger or smaller preview shows the same side again at its new size.
  connect(Image1, &TPreviewImage::resized, this, [this] {
    if (Deck) DrawPreview(ShownSide);
  });
}

// The deck goes before the window's children, while its cards' parent lives.
TForm2::~TForm2() = default;

int TForm2::CardCount() const {
  return Answer.DiceCount * Faces;
}

std::vector<std::string> TForm2::DieTexts() const {
  std::vector<std::string> texts;
  for (int d = 1; d <= Answer.DiceCount; ++d) {
    texts.push_back(Graph->Strings(Answer.Dice[static_cast<std::size_t>(d)]));
  }
  return texts;
}

QString TForm2::FindProblem() const {
  const bool known =
      Answer.DiceCount <= 0 ||
      (Graph != nullptr && static_cast<long long>(Answer.Dice.size()) > Answer.DiceCount &&
       std::all_of(Answer.Dice.begin() + 1, Answer.Dice.begin() + Answer.DiceCount + 1,
                   [this](std::int32_t node) { return node >= 0 && node < Graph->Count(); }));
  if (!known)
    return QStringLiteral("No card sheet can be made: the dice of this solution are unknown.");
  return QString::fromStdString(KelvaneSheet::SheetProblem(DieTexts(), Faces));
}

void TForm2::FormActivate() {
  if (Deck) return;
  // On the page beside the instructions, which cover the deck's one visible card.
  Deck = std::make_unique<TDeck>(Sheet->Content(), QPoint(10, 10));
  Memo3->raise();
  if (DeckCreated) DeckCreated();
  FaceList = std::make_unique<std::vector<std::string>>();
  Problem = FindProblem();
  UpdatePrintButtons();
  AssignBacks();
  DrawPreview(KelvaneSheet::TSide::Fronts);
}

void TForm2::FormDeactivate() {
  FaceList.reset();
  Deck.reset();
}

void TForm2::AssignBacks() {
  // A refused solution leaves the deck as it was made: its dice may need
  // cards or backs the deck does not have.
  if (!Deck || !FaceList || !Problem.isEmpty()) return;
  KelvaneSheet::AssignBacks(*Deck, DieTexts(), Faces, ProgramRandom(), *FaceList);
}

void TForm2::DrawCardSheet(QPainter& canvas, QSize area, KelvaneSheet::TSide side,
                           TCardDrawing drawing) {
  if (!Deck || !Problem.isEmpty()) {
    KelvaneSheet::DrawSheetMessage(canvas, area.width(), area.height(), Problem);
    return;
  }
  KelvaneSheet::DrawCardSheet(canvas, area, {SpinEdit5->Number(), SpinEdit6->Number()}, side,
                              CardCount(), *Deck, drawing);
}

void TForm2::DrawPreview(KelvaneSheet::TSide side) {
  QImage& picture = Image1->Canvas();
  {
    // The sheet is laid out on the control's logical 569 x 449 whatever the
    // screen's density; the painter scales to the picture's device pixels.
    // There a stretched 71 x 96 bitmap would show its pixels as blocks, so
    // past 1:1 the cards are drawn from their vector drawing.
    QPainter painter(&picture);
    const TCardDrawing drawing =
        picture.devicePixelRatio() > 1 ? TCardDrawing::Vector : TCardDrawing::Bitmap;
    DrawCardSheet(painter, Image1->size(), side, drawing);
  }
  ShownSide = side;
  Image1->update();
  ShowFit();
}

KelvaneSheet::TSheetFit TForm2::Fit(QSize area) const {
  return KelvaneSheet::FitSheet(area, {SpinEdit5->Number(), SpinEdit6->Number()}, Answer.DiceCount,
                                Faces);
}

void TForm2::ShowFit() {
  // A refused solution says why in the preview; there is no grid to mend.
  const KelvaneSheet::TSheetFit fit = Fit(Image1->size());
  const bool leftOut = fit.Shown < fit.Total;
  const bool say =
      Problem.isEmpty() && (leftOut || fit.SplitsDie || fit.UnevenRows) && fit.Fix.Across >= 1;
  if (say) {
    const QString change = QString::fromStdString(fit.Change);
    if (leftOut) {
      ShownLabel->setText(QStringLiteral("Showing %1 of %2 cards: %3 to see all")
                              .arg(fit.Shown)
                              .arg(fit.Total)
                              .arg(change));
      ShowAllBtn->setText(QStringLiteral("Show all"));
    } else {
      const QString rows = fit.SplitsDie ? QStringLiteral("A die runs over two rows")
                                         : QStringLiteral("The last row holds fewer dice");
      ShownLabel->setText(QStringLiteral("%1: %2 for one die a row").arg(rows, change));
      ShowAllBtn->setText(QStringLiteral("One die a row"));
    }
    ShowAllBtn->setToolTip(
        QStringLiteral("Across %1, Down %2").arg(fit.Fix.Across).arg(fit.Fix.Down));
  }
  ShownLabel->setVisible(say);
  ShowAllBtn->setVisible(say);
}

void TForm2::ShowAllBtnClick() {
  const KelvaneSheet::TSheetFit fit = Fit(Image1->size());
  if (fit.Fix.Across < 1) return;
  // Each field redraws the fronts as it changes.
  SpinEdit5->setValue(fit.Fix.Across);
  SpinEdit6->setValue(fit.Fix.Down);
}

void TForm2::UpdatePrintButtons() {
  const bool printable = Problem.isEmpty() && SpinEdit5->Number() >= 1 && SpinEdit6->Number() >= 1;
  PrtFrontBtn->setEnabled(printable);
  PrtBackBtn->setEnabled(printable);
  PrtBothBtn->setEnabled(printable);
}

void TForm2::PreviewFrontBtnClick() {
  if (Deck) DrawPreview(KelvaneSheet::TSide::Fronts);
}

void TForm2::PreviewbackBtnClick() {
  if (!Deck) return;
  AssignBacks();
  DrawPreview(KelvaneSheet::TSide::Backs);
}

void TForm2::SpinEditChange(QObject*) {
  UpdatePrintButtons();
  // While the window is hidden there is no deck; the picture stays as it was.
  if (Deck) DrawPreview(KelvaneSheet::TSide::Fronts);
}

bool TForm2::RunPrintDialog() {
  if (!Printer) Printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
  if (AskPrintDialog) return AskPrintDialog(*Printer);
  if (PrintDialog1 == nullptr) {
    PrintDialog1 = new QPrintDialog(Printer.get(), this);
    PrintDialog1->setObjectName(QStringLiteral("PrintDialog1"));
  }
  return PrintDialog1->exec() == QDialog::Accepted;
}

void TForm2::Print(const std::vector<KelvaneSheet::TSide>& sides) {
  // Also guarded here, not only by the disabled buttons: a refused sheet or a
  // grid without columns prints nothing, and no dialog asks for it.
  if (!Deck || !Problem.isEmpty() || SpinEdit5->Number() < 1 || SpinEdit6->Number() < 1) return;
  if (!RunPrintDialog()) return;
  // The page has a shape of its own: it may hold fewer of the cards than
  // the preview does, and printing them says so first.
  const KelvaneSheet::TSheetFit fit = Fit(QSize(Printer->width(), Printer->height()));
  if (fit.Shown < fit.Total) {
    QString text = QStringLiteral("The page holds %1 of the %2 cards on a grid of %3 x %4")
                       .arg(fit.Shown)
                       .arg(fit.Total)
                       .arg(SpinEdit5->Number())
                       .arg(SpinEdit6->Number());
    if (!fit.Change.empty())
      text += QStringLiteral(": %1 to print them all").arg(QString::fromStdString(fit.Change));
    text += QStringLiteral(".\nPrint %1 cards?").arg(fit.Shown);
    if (!AskPrintPartial(text)) return;
  }
  KelvaneSheet::PrintCardSheetPages(*Printer, sides,
                                    [this](QPainter& page, KelvaneSheet::TSide side, QSize area) {
                                      DrawCardSheet(page, area, side, TCardDrawing::Vector);
                                    });
}

bool TForm2::AskPrintPartial(const QString& text) {
  if (ConfirmPartialPrint) return ConfirmPartialPrint(text);
  QMessageBox box(QMessageBox::Question, QStringLiteral("Print"), text, QMessageBox::Cancel, this);
  box.addButton(QStringLiteral("Print"), QMessageBox::AcceptRole);
  box.setDefaultButton(QMessageBox::Cancel);
  return box.exec() != QMessageBox::Cancel;
}

void TForm2::PrtBtnClick(QObject* Sender) {
  Print({Sender == PrtBackBtn ? KelvaneSheet::TSide::Backs : KelvaneSheet::TSide::Fronts});
}

void TForm2::PrtBothBtnClick() {
  Print({KelvaneSheet::TSide::Fronts, KelvaneSheet::TSide::Backs});
}

void TForm2::CloseBtClick() {
  close();
}

void TForm2::StaticText1Click() {
  THelpWindow::Open(this);
}

QMargins TForm2::FrameMargins() const {
  // Until the window manager has framed the window there is no frame; while
  // it does, the two rectangles may disagree for a moment.
  const QRect f = frameGeometry(), g = geometry();
  const QMargins frame(g.left() - f.left(), g.top() - f.top(), f.right() - g.right(),
                       f.bottom() - g.bottom());
  const bool sane = frame.left() >= 0 && frame.top() >= 0 && frame.right() >= 0 &&
                    frame.bottom() >= 0 && f.contains(g);
  return sane ? frame : QMargins();
}

QRect TForm2::OuterPlace() const {
  QRect outer(QPoint(), kOuterSize);
  if (const QScreen* screen = this->screen())
    outer.moveCenter(screen->availableGeometry().center());
  return outer;
}

void TForm2::PlaceWindow() {
  // The size given is the outer one, frame included; the window is centred.
  const QSize inner = kOuterSize.shrunkBy(FrameMargins());
  resize(inner);
  move(OuterPlace().topLeft());  // a window's position is that of its frame
  // At this size the controls have their designed places.
  Sheet->SetDefaultSize(inner - QSize(0, TCreditLine::kHeight));
}

void TForm2::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  if (event->spontaneous()) return;  // a restore from the task bar is no new showing
  PlaceWindow();
  Placed = false;  // again once the frame is known for certain (event())
  PreviewFrontBtn->setFocus(Qt::OtherFocusReason);
  FormActivate();
}

bool TForm2::event(QEvent* event) {
  const bool handled = QDialog::event(event);
  const QEvent::Type type = event->type();
  if (!Placed && isVisible() &&
      (type == QEvent::WindowActivate || type == QEvent::Move || type == QEvent::Resize)) {
    // A window is framed by the window manager after it is shown, at times
    // after it is active: it is put right once the frame is there. Where it
    // gets no frame, it already is right.
    const bool framed = !FrameMargins().isNull();
    if (framed) Placed = true;
    if (framed || type == QEvent::WindowActivate) {
      if (frameGeometry() != OuterPlace()) PlaceWindow();
    }
  }
  return handled;
}

void TForm2::hideEvent(QHideEvent* event) {
  if (!event->spontaneous()) FormDeactivate();
  QDialog::hideEvent(event);
}
