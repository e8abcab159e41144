#include "U_PrintCards.h"

#include "CardSheet.h"
#include "SheetDice.h"
#include "SheetTexts.h"
#include "TCreditLine.h"
#include "TDeck.h"
#include "THelpWindow.h"
#include "TNumberSpin.h"
#include "TPreviewImage.h"
#include "TRandom.h"
#include "UTGraphSearch.h"

#include <QEvent>
#include <QLabel>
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

QPushButton* Button(QWidget* parent, const char* name, const char* caption, int top) {
  auto* button = new QPushButton(QString::fromLatin1(caption), parent);
  button->setObjectName(QString::fromLatin1(name));
  button->setGeometry(24, top, 137, 25);
  button->setAutoDefault(false);  // Enter in a field must not start a print
  return button;
}

// A label sizes itself to its caption, as the layout's sizes were measured
// with the original font; a wider substitute font must not cut the caption.
QLabel* Label(QWidget* parent, const char* name, const char* caption, QRect geometry) {
  auto* label = new QLabel(QString::fromLatin1(caption), parent);
  label->setObjectName(QString::fromLatin1(name));
  label->setGeometry(QRect(geometry.topLeft(), geometry.size().expandedTo(label->sizeHint())));
  return label;
}

TNumberSpin* Spin(QWidget* parent, const char* name, int value, QRect geometry) {
  auto* spin = new TNumberSpin(parent);
  spin->setObjectName(QString::fromLatin1(name));
  spin->Place(geometry);
  spin->setValue(value);
  return spin;
}

}  // namespace

TForm2::TForm2(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("Form2"));
  setWindowTitle(QStringLiteral("Kelvane Problem - Cards representing a solution"));
  setFont(QFont(QStringLiteral("MS Sans Serif"), 8));
  setBackgroundRole(QPalette::Button);
  resize(kOuterSize);

  // The instructions are for reading: typing does not change them, and Tab
  // moves on to the next control.
  Memo3 = new QPlainTextEdit(this);
  Memo3->setObjectName(QStringLiteral("Memo3"));
  Memo3->setGeometry(8, 8, 185, 225);
  Memo3->setLineWrapMode(QPlainTextEdit::WidgetWidth);
  Memo3->setReadOnly(true);
  Memo3->setTabChangesFocus(true);
  Memo3->setFocusPolicy(Qt::ClickFocus);
  Memo3->setPlainText(InstructionText());
  QPalette cream = Memo3->palette();
  cream.setColor(QPalette::Base, QColor(255, 255, 221));
  Memo3->setPalette(cream);

  Image1 = new TPreviewImage(this);
  Image1->setObjectName(QStringLiteral("Image1"));
  Image1->setGeometry(208, 8, 569, 449);

  Label8 = Label(this, "Label8", "Across", QRect(24, 272, 32, 13));
  SpinEdit5 = Spin(this, "SpinEdit5", 6, QRect(96, 267, 41, 22));
  Label9 = Label(this, "Label9", "Down", QRect(24, 301, 28, 13));
  SpinEdit6 = Spin(this, "SpinEdit6", 4, QRect(96, 296, 41, 22));

  PreviewFrontBtn = Button(this, "PreviewFrontBtn", "Preview fronts", 336);
  PreviewbackBtn = Button(this, "PreviewbackBtn", "Preview backs", 368);
  PrtFrontBtn = Button(this, "PrtFrontBtn", "Print fronts...", 408);
  PrtBackBtn = Button(this, "PrtBackBtn", "Print backs...", 440);
  PrtBothBtn = Button(this, "PrtBothBtn", "Print Both...", 472);
  CloseBt = Button(this, "CloseBt", "Close", 504);

  StaticText1 = new TCreditLine(this);
  StaticText1->setGeometry(0, height() - TCreditLine::kHeight, width(), TCreditLine::kHeight);
  connect(StaticText1, &TCreditLine::clicked, this, &TForm2::StaticText1Click);

  connect(PreviewFrontBtn, &QPushButton::clicked, this, &TForm2::PreviewFrontBtnClick);
  connect(PreviewbackBtn, &QPushButton::clicked, this, &TForm2::PreviewbackBtnClick);
  connect(SpinEdit5, &QSpinBox::textChanged, this, [this] { SpinEditChange(SpinEdit5); });
  connect(SpinEdit6, &QSpinBox::textChanged, this, [this] { SpinEditChange(SpinEdit6); });
  connect(PrtFrontBtn, &QPushButton::clicked, this, [this] { PrtBtnClick(PrtFrontBtn); });
  connect(PrtBackBtn, &QPushButton::clicked, this, [this] { PrtBtnClick(PrtBackBtn); });
  connect(PrtBothBtn, &QPushButton::clicked, this, &TForm2::PrtBothBtnClick);
  connect(CloseBt, &QPushButton::clicked, this, &TForm2::CloseBtClick);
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
  Deck = std::make_unique<TDeck>(this, QPoint(10, 10));
  Memo3->raise();  // covers the deck's one visible card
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
  Image1->update();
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
  KelvaneSheet::PrintCardSheetPages(*Printer, sides,
                                    [this](QPainter& page, KelvaneSheet::TSide side, QSize area) {
                                      DrawCardSheet(page, area, side, TCardDrawing::Vector);
                                    });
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
  resize(kOuterSize.shrunkBy(FrameMargins()));
  move(OuterPlace().topLeft());  // a window's position is that of its frame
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

void TForm2::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  StaticText1->setGeometry(0, height() - TCreditLine::kHeight, width(), TCreditLine::kHeight);
}
