// The card sheet window: its layout, its preview and its lifecycle.
#include "../ReadingChecks.h"
#include "CardPictures.h"
#include "CardSheet.h"
#include "SheetTestKit.h"
#include "SheetTexts.h"
#include "TCreditLine.h"
#include "THelpWindow.h"
#include "TNumberSpin.h"
#include "TPreviewImage.h"
#include "TRandom.h"
#include "UCardComponentV2.h"
#include "U_PrintCards.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTest>
#include <QTextBrowser>
#include <QWheelEvent>

#include <limits>
#include <memory>

using namespace KelvaneSheet;

namespace {

// Card i of the preview's 6 x 4 grid.
QRect PreviewCell(int i) {
  return CardRect(i, 6, 78, 106, 50, 12, 73, 101);
}

QStringList PreviewNames(const TForm2& form, int n, const QStringList& candidates) {
  QStringList names;
  for (int i = 0; i < n; ++i)
    names << IdentifyCard(form.Image1->Picture(), PreviewCell(i), candidates);
  return names;
}

// The back of each row of a 6 x 4 preview; empty when a row is not one back.
QStringList RowBacks(const TForm2& form) {
  const QStringList names = PreviewNames(form, 24, BackNames());
  QStringList rows;
  for (int r = 0; r < 4; ++r) {
    const QStringList row = names.mid(6 * r, 6);
    if (row.count(row[0]) != 6) return {};
    rows << row[0];
  }
  return rows;
}

// Card i of the preview on another grid.
QRect LayoutCell(int i, int across, int down) {
  const TSheetLayout l = *SheetLayout(569, 449, across, down);
  return CardRect(i, across, l.CardW, l.CardH, static_cast<int>(l.MarginX),
                  static_cast<int>(l.MarginY), l.CardW - l.Gap, l.CardH - l.Gap);
}

void SetText(TNumberSpin* spin, const QString& text) {
  auto* edit = spin->findChild<QLineEdit*>();
  edit->selectAll();
  QTest::keyClick(edit, Qt::Key_Backspace);
  if (!text.isEmpty()) QTest::keyClicks(edit, text);
}

QImage MessageImage(const QString& text) {
  QImage image(569, 449, QImage::Format_RGB32);
  QPainter p(&image);
  DrawSheetMessage(p, 569, 449, text);
  return image;
}

}  // namespace

class CardSheetWindowTest : public QObject {
  Q_OBJECT

 private:
  std::unique_ptr<TSolutionFixture> solution_;
  std::unique_ptr<TForm2> form_;
  std::uint32_t seed_ = 1;

  void Open(const std::vector<std::string>& dice = IntroDice(), int faces = 6) {
    solution_ = std::make_unique<TSolutionFixture>(dice);
    form_->Faces = faces;
    form_->Answer = solution_->Answer;
    form_->Graph = &solution_->Graph;
    form_->show();
  }

 private slots:
  void init() {
    form_ = std::make_unique<TForm2>();
    form_->DeckCreated = [this] { ProgramRandom().Seed(seed_); };
  }
  void cleanup() { form_.reset(); }

  // Catches a control out of place, a wrong caption or a changed instruction text.
  void layout() {
    QCOMPARE(form_->windowTitle(), QString("Kelvane Problem - Cards representing a solution"));
    QVERIFY(form_->Image1->Picture().isNull());  // blank before the first drawing
    Open();
    QCOMPARE(form_->frameGeometry().size(), QSize(798, 596));
    QCOMPARE(form_->frameGeometry().center(), form_->screen()->availableGeometry().center());
    const QList<std::pair<QWidget*, QRect>> places{
        {form_->Memo3, {8, 8, 185, 225}},
        {form_->Image1, {208, 8, 569, 449}},

        {form_->PreviewFrontBtn, {24, 336, 137, 25}},
        {form_->PreviewbackBtn, {24, 368, 137, 25}},
        {form_->PrtFrontBtn, {24, 408, 137, 25}},
        {form_->PrtBackBtn, {24, 440, 137, 25}},
        {form_->PrtBothBtn, {24, 472, 137, 25}},
        {form_->CloseBt, {24, 504, 137, 25}},
    };
    for (const auto& [widget, rect] : places) QCOMPARE(widget->geometry(), rect);
    // The fields keep their place and grow to the right to show their numbers.
    for (const auto& [spin, rect] : {std::pair{form_->SpinEdit5, QRect(96, 267, 41, 22)},
                                     std::pair{form_->SpinEdit6, QRect(96, 296, 41, 22)}}) {
      QCOMPARE(spin->pos(), rect.topLeft());
      QCOMPARE(spin->height(), rect.height());
      QVERIFY(spin->width() >= rect.width());
      QVERIFY(spin->geometry().right() < form_->Image1->x());
    }
    // Every control is found by its name.
    for (const char* name :
         {"Memo3", "Image1", "Label8", "SpinEdit5", "Label9", "SpinEdit6", "PreviewFrontBtn",
          "PreviewbackBtn", "PrtFrontBtn", "PrtBackBtn", "PrtBothBtn", "CloseBt", "StaticText1"}) {
      QWidget* found = form_->findChild<QWidget*>(QString::fromLatin1(name));
      QVERIFY2(found != nullptr, name);
    }
    QCOMPARE(form_->findChild<QWidget*>("SpinEdit5"), form_->SpinEdit5);
    QCOMPARE(form_->findChild<QWidget*>("CloseBt"), form_->CloseBt);
    QCOMPARE(form_->objectName(), QString("Form2"));
    QCOMPARE(form_->StaticText1->geometry(),
             QRect(0, form_->height() - 20, form_->width(), 20));  // docked to the bottom
    const QList<std::pair<QPushButton*, QString>> captions{
        {form_->PreviewFrontBtn, "Preview fronts"}, {form_->PreviewbackBtn, "Preview backs"},
        {form_->PrtFrontBtn, "Print fronts..."},    {form_->PrtBackBtn, "Print backs..."},
        {form_->PrtBothBtn, "Print Both..."},       {form_->CloseBt, "Close"}};
    for (const auto& [button, caption] : captions) QCOMPARE(button->text(), caption);
    // Labels keep their place and grow to their caption, never cutting it.
    for (const auto& [label, rect, caption] :
         {std::tuple{form_->Label8, QRect(24, 272, 32, 13), "Across"},
          std::tuple{form_->Label9, QRect(24, 301, 28, 13), "Down"}}) {
      QCOMPARE(label->text(), QString(caption));
      QCOMPARE(label->pos(), rect.topLeft());
      QVERIFY(label->width() >=
              std::max(rect.width(), label->fontMetrics().horizontalAdvance(caption)));
      QVERIFY(label->height() >= rect.height());
    }
    QCOMPARE(form_->SpinEdit5->Number(), 6);
    QCOMPARE(form_->SpinEdit6->Number(), 4);
    // Two paragraphs, each one block, with the blank line between them.
    const QStringList blocks = form_->Memo3->toPlainText().split('\n');
    QCOMPARE(blocks.size(), 3);
    QCOMPARE(blocks[0], QString("You can print a deck of cards representing a set of dice, one "
                                "card for each side of each die and each die represented by a "
                                "unique card back."));
    QCOMPARE(blocks[1], QString());
    QCOMPARE(blocks[2], QString("Set your printer to print in Landscape mode. :Fronts and backs "
                                "may be printed separately with the paper reinserted between "
                                "clicks to print the other side.  Or use the \"Print Both\" "
                                "button if your printer suports duplex printing."));
    QCOMPARE(form_->Memo3->palette().color(QPalette::Base), QColor(255, 255, 221));
    QVERIFY(form_->StaticText1->font().bold() && form_->StaticText1->font().underline());
  }

  // Catches fronts not one per face in the die's order with suits by slot,
  // and backs not one per die, the same along a row and distinct across rows.
  void introductionSheet() {
    Open();
    QCOMPARE(form_->CardCount(), 24);
    const QStringList fronts = PreviewNames(*form_, 24, FrontNames());
    QCOMPARE(fronts.mid(0, 6), (QStringList{"S1", "D1", "C5", "H5", "S5", "D5"}));
    QCOMPARE(fronts.mid(6, 6), (QStringList{"C4", "H4", "S4", "D4", "C4", "H4"}));
    QCOMPARE(fronts.mid(18, 6), (QStringList{"C2", "H2", "S2", "D6", "C6", "H6"}));
    QTest::mouseClick(form_->PreviewbackBtn, Qt::LeftButton);
    const QStringList rows = RowBacks(*form_);
    QCOMPARE(rows.size(), 4);
    QCOMPARE(QSet<QString>(rows.begin(), rows.end()).size(), 4);
    for (const QString& back : rows) QVERIFY2(SheetBackNames().contains(back), qPrintable(back));
    for (int r = 0; r < 4; ++r) QCOMPARE(BackName(form_->Deck->Cards[6 * r]->DeckType()), rows[r]);
  }

  // Catches "Preview backs" that only shows the backs of the opening, and a
  // change of "Across" that redraws the backs instead of the fronts.
  void previewBacksDrawsAnew() {
    Open();
    QSet<QString> pairings;
    for (int k = 0; k < 6; ++k) {
      QTest::mouseClick(form_->PreviewbackBtn, Qt::LeftButton);
      const QStringList rows = RowBacks(*form_);
      QCOMPARE(rows.size(), 4);
      pairings << rows.join(' ');
    }
    QVERIFY(pairings.size() > 1);
    SetText(form_->SpinEdit5, "4");
    QCOMPARE(form_->SpinEdit5->Number(), 4);
    const QRect first = LayoutCell(0, 4, 4);
    QCOMPARE(IdentifyCard(form_->Image1->Picture(), first, FrontNames() + BackNames()),
             QString("S1"));
  }

  // Catches a deck kept over a close, backs not drawn at opening, and a grid
  // forgotten between showings.
  void reopenDrawsNewBacksKeepsGrid() {
    Open();
    QTest::mouseClick(form_->PreviewbackBtn, Qt::LeftButton);
    const QStringList before = RowBacks(*form_);
    QTest::mouseClick(form_->CloseBt, Qt::LeftButton);
    QVERIFY(!form_->isVisible());
    QVERIFY(!form_->Deck && !form_->FaceList);
    SetText(form_->SpinEdit6, "3");  // while hidden: nothing to draw
    seed_ = 2;
    Open();
    QVERIFY(form_->Deck && form_->FaceList);
    QCOMPARE(form_->SpinEdit6->Number(), 3);
    QTest::mouseClick(form_->PreviewbackBtn, Qt::LeftButton);
    // Seed 2 draws other backs than seed 1 (the assignment at opening takes the first draws).
    QStringList after;
    for (int r = 0; r < 4; ++r) after << BackName(form_->Deck->Cards[6 * r]->DeckType());
    QVERIFY(after != before);
    const QRect first = LayoutCell(0, 6, 3);
    QCOMPARE(IdentifyCard(form_->Image1->Picture(), first, BackNames()), after[0]);
  }

  // Catches a field that refuses an empty text or a lone sign, or reads it
  // as anything but 0, and a grid below 1 that draws cards or may be printed.
  void fieldsHoldAnyWholeNumber() {
    Open();
    for (const QString& text : {QString(), QString("-"), QString("+")}) {
      SetText(form_->SpinEdit5, text);
      QCOMPARE(form_->SpinEdit5->text(), text);
      QCOMPARE(form_->SpinEdit5->Number(), 0);
      QCOMPARE(form_->Image1->Picture(), MessageImage(GridMessage()));
      QVERIFY(!form_->PrtBothBtn->isEnabled());
    }
    SetText(form_->SpinEdit5, "-12");
    QCOMPARE(form_->SpinEdit5->Number(), -12);
    QCOMPARE(form_->Image1->Picture(), MessageImage(GridMessage()));
    SetText(form_->SpinEdit5, "2000000000");
    QCOMPARE(form_->SpinEdit5->Number(), 2000000000);
    QVERIFY(form_->PrtBothBtn->isEnabled());
    SetText(form_->SpinEdit5, "6");
    QTest::keyClick(form_->SpinEdit5, Qt::Key_Up);
    QCOMPARE(form_->SpinEdit5->Number(), 7);
  }

  void refused_data() {
    QTest::addColumn<int>("dice");
    QTest::addColumn<int>("dieFaces");
    QTest::addColumn<int>("faces");
    QTest::addColumn<QString>("says");
    QTest::newRow("8 dice") << 8 << 6 << 6 << "8 dice need 8 different card backs";
    QTest::newRow("60 cards") << 6 << 10 << 10 << "need 60 cards";
    QTest::newRow("faces changed") << 4 << 6 << 5 << "has 6 faces, not 5";
  }
  // Catches a set beyond the deck or the backs that crashes, hangs, writes
  // cards the deck lacks, or leaves the print buttons usable.
  void refused() {
    QFETCH(int, dice);
    QFETCH(int, dieFaces);
    QFETCH(int, faces);
    QFETCH(QString, says);
    std::vector<std::string> texts;
    for (int d = 0; d < dice; ++d) {
      QStringList items;
      for (int j = 0; j < dieFaces; ++j) items << QString::number(j < d ? 2 : 1);
      texts.push_back(items.join(',').toStdString());
    }
    Open(texts, faces);
    QVERIFY(form_->SheetProblem().contains(says));
    QCOMPARE(form_->Image1->Picture(), MessageImage(form_->SheetProblem()));
    for (QPushButton* b : {form_->PrtFrontBtn, form_->PrtBackBtn, form_->PrtBothBtn}) {
      QVERIFY(!b->isEnabled());
    }
    QTest::mouseClick(form_->PreviewbackBtn, Qt::LeftButton);
    QCOMPARE(form_->Image1->Picture(), MessageImage(form_->SheetProblem()));
    QCOMPARE(form_->Deck->Cards[0]->DeckType(), Standard1);  // the deck as made
    QCOMPARE(int(form_->Deck->Cards[51]->Value()), 13);
  }

  // Catches a credit line that opens the help on any button, or opens
  // nothing visible, and a help window the modal sheet blocks.
  void creditLineOpensHelp() {
    Open();
    QCOMPARE(form_->StaticText1->text(), TCreditLine::Text());
    for (Qt::MouseButton button : {Qt::RightButton, Qt::MiddleButton})
      QTest::mouseClick(form_->StaticText1, button);
    QCOMPARE(form_->findChild<THelpWindow*>(), nullptr);
    QTest::mouseClick(form_->StaticText1, Qt::LeftButton);
    auto* help = form_->findChild<THelpWindow*>();
    QVERIFY(help != nullptr);
    QVERIFY(QTest::qWaitForWindowExposed(help));
    QCOMPARE(help->Browser->document()->firstBlock().text(), QString("Using Kelvane"));
    QCOMPARE(help->Browser->document()->firstBlock().blockFormat().headingLevel(), 1);
    // Drawn in blue on the sheet's button-face background too.
    const QImage line = form_->StaticText1->grab().toImage();
    int blue = 0;
    for (int y = 0; y < line.height(); ++y)
      for (int x = 0; x < line.width(); ++x) blue += line.pixel(x, y) == qRgb(0, 0, 255);
    QVERIFY(blue > 100);
    // A child of the sheet's window: input reaches it while the sheet is modal.
    QCOMPARE(help->parentWidget(), form_.get());
    help->close();
  }

  // Catches instructions that take typing or tabs, keep an edit, or take
  // the focus when the sheet opens.
  void instructionsAreForReading() {
    Open();
    QVERIFY(QTest::qWaitForWindowActive(form_.get()));
    QCOMPARE(QApplication::focusWidget(), form_->PreviewFrontBtn);
    const QString text = form_->Memo3->toPlainText();
    QVERIFY(form_->Memo3->isReadOnly());
    form_->Memo3->setFocus();
    QTRY_VERIFY(form_->Memo3->hasFocus());
    QTest::keyClicks(form_->Memo3, "typed");
    QTest::keyClick(form_->Memo3, Qt::Key_Tab);
    QCOMPARE(form_->Memo3->toPlainText(), text);
    QVERIFY(!form_->Memo3->hasFocus());  // Tab moved on
    QTest::mouseClick(form_->CloseBt, Qt::LeftButton);
    Open();
    QVERIFY(QTest::qWaitForWindowActive(form_.get()));
    QCOMPARE(QApplication::focusWidget(), form_->PreviewFrontBtn);
    QCOMPARE(form_->Memo3->toPlainText(), text);
  }

  // Catches a sheet of another size or off centre at its first or a later
  // opening.
  void sizeAtEveryOpening() {
    for (int opening = 0; opening < 2; ++opening) {
      Open();
      QVERIFY(QTest::qWaitForWindowActive(form_.get()));
      QCOMPARE(form_->frameGeometry().size(), QSize(798, 596));
      QCOMPARE(form_->frameGeometry().center(), form_->screen()->availableGeometry().center());
      form_->resize(500, 400);  // a user's change does not carry over
      QTest::mouseClick(form_->CloseBt, Qt::LeftButton);
    }
  }

  // Catches instructions that wrap into stubs or lose words, fields too
  // narrow for their numbers, and a wheel that steps a field without focus.
  void readsAndScrollsWell() {
    Open();
    QVERIFY(QTest::qWaitForWindowExposed(form_.get()));
    const QStringList stubs = StubLines(form_->Memo3);
    QVERIFY2(stubs.isEmpty(), qPrintable(stubs.join('\n')));
    QCOMPARE(Words(form_->Memo3->toPlainText()), Words(kInstructionLines, kInstructionLineCount));
    QVERIFY(!form_->Memo3->verticalScrollBar()->isVisible());  // the text fits
    for (TNumberSpin* spin : {form_->SpinEdit5, form_->SpinEdit6}) {
      for (int value : {std::numeric_limits<int>::min(), std::numeric_limits<int>::max(), 100})
        QVERIFY2(ShowsInFull(spin, value), qPrintable(QString::number(value)));
    }
    form_->SpinEdit5->setValue(6);
    form_->SpinEdit6->setValue(4);
    QVERIFY(!form_->SpinEdit6->hasFocus());
    const QPointF at(10, 10);
    QWheelEvent wheel(at, form_->SpinEdit6->mapToGlobal(at), QPoint(), QPoint(0, 120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(form_->SpinEdit6, &wheel);
    QCOMPARE(form_->SpinEdit6->Number(), 4);
  }
};

QTEST_MAIN(CardSheetWindowTest)
#include "cardsheet_window_test.moc"
