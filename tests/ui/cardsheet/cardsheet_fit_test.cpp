// A card sheet whose grid does not show every card: what the sheet says,
// the click that mends the grid, the printed page, and the window at sizes
// other than its default.
#include "CardSheet.h"
#include "CardTypes.h"
#include "SheetFit.h"
#include "SheetTestKit.h"
#include "TNumberSpin.h"
#include "TPreviewImage.h"
#include "TRandom.h"
#include "TScrollPage.h"
#include "UCardComponentV2.h"
#include "U_PrintCards.h"

#include <QLabel>
#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>

#include <limits>
#include <memory>

using namespace KelvaneSheet;

namespace {

const QSize kPreview(569, 449);

// The introduction's dice and a fifth: 30 cards.
std::vector<std::string> FiveDice() {
  std::vector<std::string> dice = IntroDice();
  dice.push_back("2,3,4,5,6,7");
  return dice;
}

const std::vector<std::string> kThreeFaces = {"1,2,3", "2,3,4", "3,4,5"};

// Card i of a sheet of `area` on the grid, shrunk to `dpi` out of 300.
QRect GridCell(int i, QSize area, TGrid grid, int dpi = 300) {
  const TSheetLayout l = *SheetLayout(area.width(), area.height(), grid.Across, grid.Down);
  const QRect full = CardRect(i, grid.Across, l.CardW, l.CardH, static_cast<int>(l.MarginX),
                              static_cast<int>(l.MarginY), l.CardW - l.Gap, l.CardH - l.Gap);
  if (dpi == 300) return full;
  const auto at = [dpi](int v) { return v * dpi / 300; };
  return QRect(at(full.x()) + 1, at(full.y()) + 1, at(full.width()) - 2, at(full.height()) - 2);
}

void ResizeOuter(QWidget& window, QSize outer) {
  window.resize(outer - (window.frameGeometry().size() - window.size()));
  QTest::qWait(50);
}

}  // namespace

class CardSheetFitTest : public QObject {
  Q_OBJECT

 private:
  std::unique_ptr<TSolutionFixture> solution_;
  std::unique_ptr<TForm2> form_;

  void Open(const std::vector<std::string>& dice, int faces, TGrid grid = {6, 4}) {
    solution_ = std::make_unique<TSolutionFixture>(dice);
    form_ = std::make_unique<TForm2>();
    form_->DeckCreated = [] { ProgramRandom().Seed(5); };
    form_->SpinEdit5->setValue(grid.Across);
    form_->SpinEdit6->setValue(grid.Down);
    form_->Faces = faces;
    form_->Answer = solution_->Answer;
    form_->Graph = &solution_->Graph;
    form_->show();
    QVERIFY(QTest::qWaitForWindowExposed(form_.get()));
  }

 private slots:
  void cleanup() { form_.reset(); }

  void fit_data() {
    QTest::addColumn<QSize>("area");
    QTest::addColumn<int>("across");
    QTest::addColumn<int>("down");
    QTest::addColumn<int>("dice");
    QTest::addColumn<int>("faces");
    QTest::addColumn<int>("shown");
    QTest::addColumn<bool>("splits");
    QTest::addColumn<bool>("uneven");
    QTest::addColumn<QString>("change");
    QTest::addColumn<QSize>("fix");  // across x down
    // The fifth row starts 12 + 4 x 106 = 436 down the 449 of the preview.
    QTest::newRow("5 dice at 6x4")
        << kPreview << 6 << 4 << 5 << 6 << 24 << false << false << "make Down 5" << QSize(6, 5);
    QTest::newRow("3x2 of 24") << kPreview << 3 << 2 << 4 << 6 << 6 << false << false
                               << "make Down 8" << QSize(6, 4);
    QTest::newRow("4 faces at 6x4")
        << kPreview << 6 << 4 << 3 << 4 << 12 << true << false << "make Across 4" << QSize(4, 3);
    // The width decides: cards 121 high from 164 down, two rows in full.
    QTest::newRow("6x1 of 24") << kPreview << 6 << 1 << 4 << 6 << 12 << false << false
                               << "make Down 4" << QSize(6, 4);
    QTest::newRow("no columns") << kPreview << 0 << 4 << 4 << 6 << 0 << false << false
                                << "make Across 6" << QSize(6, 4);
    // Cards too small to draw; a count that must not overflow.
    QTest::newRow("largest across") << kPreview << std::numeric_limits<int>::max() << 4 << 4 << 6
                                    << 0 << false << false << "make Across 6" << QSize(6, 4);
    QTest::newRow("one die a row")
        << kPreview << 6 << 4 << 4 << 6 << 24 << false << false << "" << QSize(6, 4);
    QTest::newRow("two dice a row")
        << kPreview << 12 << 2 << 4 << 6 << 24 << false << false << "" << QSize(6, 4);
    QTest::newRow("3 faces at 6x4")
        << kPreview << 6 << 4 << 3 << 3 << 9 << false << true << "make Across 3" << QSize(3, 3);
    QTest::newRow("printed page") << QSize(3300, 2550) << 6 << 4 << 5 << 6 << 24 << false << false
                                  << "make Down 5" << QSize(6, 5);
  }
  // Catches a count of cards that includes those cut off at the edge, or
  // misses those wholly shown below the block; a change that does not show
  // every card; a die split over two rows left unsaid.
  void fit() {
    QFETCH(QSize, area);
    QFETCH(int, across);
    QFETCH(int, down);
    QFETCH(int, dice);
    QFETCH(int, faces);
    QFETCH(int, shown);
    QFETCH(bool, splits);
    QFETCH(bool, uneven);
    QFETCH(QString, change);
    QFETCH(QSize, fix);
    const TSheetFit f = FitSheet(area, {across, down}, dice, faces);
    QCOMPARE(f.Total, dice * faces);
    QCOMPARE(f.Shown, shown);
    QCOMPARE(f.SplitsDie, splits);
    QCOMPARE(f.UnevenRows, uneven);
    QCOMPARE(QString::fromStdString(f.Change), change);
    QCOMPARE(QSize(f.Fix.Across, f.Fix.Down), fix);
    QCOMPARE(ShownCards(area, f.Fix, f.Total), f.Total);
    if (!change.isEmpty()) QCOMPARE(ShownCards(area, f.Changed, f.Total), f.Total);
  }

  // Catches a grid of a die a row taken where it runs past the area: two
  // dice of 26 faces are too wide for 26 across, and the fewest places that
  // show all 52 cards are 52.
  void fixWhereADieARowDoesNotFit() {
    QVERIFY(ShownCards(kPreview, {26, 2}, 52) < 52);
    const TGrid fix = GridForAll(kPreview, 2, 26);
    QCOMPARE(fix.Across * fix.Down, 52);
    QCOMPARE(ShownCards(kPreview, fix, 52), 52);
    QCOMPARE(FitSheet(kPreview, {26, 2}, 2, 26).SplitsDie, false);
  }

  // Catches a sheet that drops its fifth die silently, a button that does
  // not show every card, and a line that stays once every card shows.
  void fifthDieShownOnOneClick() {
    Open(FiveDice(), 6);
    QVERIFY(form_->ShownLabel->isVisible());
    QCOMPARE(form_->ShownLabel->text(),
             QStringLiteral("Showing 24 of 30 cards: make Down 5 to see all"));
    QCOMPARE(form_->ShowAllBtn->text(), QStringLiteral("Show all"));
    QTest::mouseClick(form_->ShowAllBtn, Qt::LeftButton);
    QCOMPARE(form_->SpinEdit5->Number(), 6);
    QCOMPARE(form_->SpinEdit6->Number(), 5);
    QVERIFY(!form_->ShownLabel->isVisible());
    QVERIFY(!form_->ShowAllBtn->isVisible());
    // The fifth die's cards are in the preview: 2 to 7, suits by slot.
    const QStringList fifth = {"S2", "D3", "C4", "H5", "S6", "D7"};
    for (int j = 0; j < 6; ++j) {
      QCOMPARE(
          IdentifyCard(form_->Image1->Picture(), GridCell(24 + j, kPreview, {6, 5}), FrontNames()),
          fifth[j]);
    }
  }

  // Catches a line that does not follow the fields, and the other cases of
  // the issue: 6 of 24 at 3 x 2, rows of two dice and of one with 3 faces.
  void lineFollowsTheGrid() {
    Open(IntroDice(), 6, {3, 2});
    QCOMPARE(form_->ShownLabel->text(),
             QStringLiteral("Showing 6 of 24 cards: make Down 8 to see all"));
    form_->SpinEdit6->setValue(8);
    QCOMPARE(form_->ShownLabel->text(),
             QStringLiteral("A die runs over two rows: make Across 6 for one die a row"));
    form_->SpinEdit5->setValue(0);
    QVERIFY(form_->ShownLabel->isVisible());
    QCOMPARE(form_->ShownLabel->text(),
             QStringLiteral("Showing 0 of 24 cards: make Across 3 to see all"));
    QTest::mouseClick(form_->ShowAllBtn, Qt::LeftButton);
    QCOMPARE(form_->SpinEdit5->Number(), 6);  // the click sets a die a row
    QCOMPARE(form_->SpinEdit6->Number(), 4);
    QVERIFY(!form_->ShownLabel->isVisible());

    Open(kThreeFaces, 3);
    QCOMPARE(form_->ShownLabel->text(),
             QStringLiteral("The last row holds fewer dice: make Across 3 for one die a row"));
    QCOMPARE(form_->ShowAllBtn->text(), QStringLiteral("One die a row"));
    QTest::mouseClick(form_->ShowAllBtn, Qt::LeftButton);
    QCOMPARE(form_->SpinEdit5->Number(), 3);
    QCOMPARE(form_->SpinEdit6->Number(), 3);
    QVERIFY(!form_->ShownLabel->isVisible());
  }

  // Catches a refused solution that gets a line about its grid.
  void refusedSheetSaysNothingOfItsGrid() {
    Open({"1,1,5,5,5,5", "4,4,4,4,4,4", "3,3,3,3,7,7", "2,2,2,6,6,6", "1,2,3,4,5,6", "2,3,4,5,6,7",
          "3,4,5,6,7,8", "4,5,6,7,8,9"},
         6);
    QVERIFY(!form_->SheetProblem().isEmpty());
    QVERIFY(!form_->ShownLabel->isVisible());
    QVERIFY(!form_->ShowAllBtn->isVisible());
  }

  // Catches a printed page that drops cards without a word, a print that
  // goes on when the user declines, and a question asked when all fit.
  void printingAsksBeforeLeavingCardsOut() {
    Open(FiveDice(), 6);
    QTemporaryDir dir;
    const QString pdf = dir.filePath("sheet.pdf");
    form_->AskPrintDialog = [&](QPrinter& printer) {
      printer.setOutputFormat(QPrinter::PdfFormat);
      printer.setOutputFileName(pdf);
      printer.setResolution(300);
      printer.setPageSize(QPageSize(QPageSize::Letter));
      printer.setPageOrientation(QPageLayout::Landscape);
      printer.setFullPage(true);
      return true;
    };
    QStringList asked;
    bool answer = false;
    form_->ConfirmPartialPrint = [&](const QString& text) {
      asked << text;
      return answer;
    };
    QTest::mouseClick(form_->PrtFrontBtn, Qt::LeftButton);
    QCOMPARE(asked.size(), 1);
    QVERIFY2(asked[0].startsWith(QStringLiteral(
                 "The page holds 24 of the 30 cards on a grid of 6 x 4: make Down 5 to print")),
             qPrintable(asked[0]));
    QVERIFY(!QFile::exists(pdf));  // declined: nothing printed
    answer = true;
    QTest::mouseClick(form_->PrtFrontBtn, Qt::LeftButton);
    QCOMPARE(asked.size(), 2);
    QCOMPARE(PdfPageCount(pdf), 1);
    QVERIFY(QFile::remove(pdf));

    QTest::mouseClick(form_->ShowAllBtn, Qt::LeftButton);
    QTest::mouseClick(form_->PrtBothBtn, Qt::LeftButton);
    QCOMPARE(asked.size(), 2);  // every card fits: no question
    QCOMPARE(PdfPageCount(pdf), 2);
    const QList<QImage> pages = RenderPdf(pdf, 60);
    QCOMPARE(pages.size(), 2);
    QCOMPARE(IdentifyCard(pages[0], GridCell(29, QSize(3300, 2550), {6, 5}, 60), FrontNames()),
             QStringLiteral("D7"));
  }

  // Catches a preview that keeps its size in a larger window (or is not
  // drawn anew at its size), and controls beside it that move.
  void largerWindowGivesThePreviewTheRoom() {
    Open(IntroDice(), 6);
    const QRect closeAt = form_->CloseBt->geometry();
    const int rightMargin = form_->Sheet->width() - form_->Image1->geometry().right();
    form_->PreviewbackBtn->click();
    ResizeOuter(*form_, QSize(1450, 920));
    QVERIFY(form_->Image1->width() > 569 + 500);
    QVERIFY(form_->Image1->height() > 449 + 250);
    QCOMPARE(form_->Image1->pos(), QPoint(208, 8));
    QCOMPARE(form_->Sheet->width() - form_->Image1->geometry().right(), rightMargin);
    QCOMPARE(form_->CloseBt->geometry(), closeAt);
    // Drawn anew at the new size, on the side shown last.
    const QImage& picture = form_->Image1->Picture();
    QCOMPARE(picture.size(), form_->Image1->size() * form_->Image1->devicePixelRatio());
    const TGrid grid{6, 4};
    QCOMPARE(IdentifyCard(picture, GridCell(0, form_->Image1->size(), grid), BackNames()),
             BackName(form_->Deck->Cards[0]->DeckType()));
    QVERIFY(!form_->ShownLabel->isVisible());
  }

  // Catches a window that clips its controls when small: Close is reached
  // by scrolling and closes.
  void smallerWindowScrolls() {
    Open(IntroDice(), 6);
    ResizeOuter(*form_, QSize(560, 415));
    QScrollArea* page = form_->Sheet;
    QVERIFY(page->verticalScrollBar()->isVisible());
    QVERIFY(page->horizontalScrollBar()->isVisible());
    QCOMPARE(form_->Image1->size(), kPreview);  // not squeezed
    page->ensureWidgetVisible(form_->CloseBt, 0, 0);
    const QRect close(form_->CloseBt->mapTo(page->viewport(), QPoint()), form_->CloseBt->size());
    QVERIFY(page->viewport()->rect().contains(close));
    QTest::mouseClick(form_->CloseBt, Qt::LeftButton);
    QVERIFY(!form_->isVisible());
  }
};

QTEST_MAIN(CardSheetFitTest)
#include "cardsheet_fit_test.moc"
