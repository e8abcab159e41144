// Printing the card sheet: to a PDF printer through a stand-in for the
// print dialog, pages counted and read back.
#include "CardTypes.h"
#include "SheetTestKit.h"
#include "TNumberSpin.h"
#include "TPreviewImage.h"
#include "TRandom.h"
#include "UCardComponentV2.h"
#include "U_PrintCards.h"

#include <QFile>
#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

// Enough to tell a club from a spade on a card a fifth of its printed size.
constexpr int kDpi = 60;

// The cards of one 6 x 4 page, each as the nearest of `candidates`.
QStringList PageCards(const QImage& page, const QStringList& candidates) {
  QStringList names;
  for (int i = 0; i < 24; ++i) names << IdentifyCard(page, PageCardRect(i, kDpi), candidates);
  return names;
}

QStringList Repeat6(const QStringList& rows) {
  QStringList names;
  for (const QString& r : rows) names << QStringList(6, r);
  return names;
}

const QStringList kFronts = {"S1", "D1", "C5", "H5", "S5", "D5", "C4", "H4",
                             "S4", "D4", "C4", "H4", "S3", "D3", "C3", "H3",
                             "S7", "D7", "C2", "H2", "S2", "D6", "C6", "H6"};

}  // namespace

class CardSheetPrintTest : public QObject {
  Q_OBJECT

 private:
  std::unique_ptr<TSolutionFixture> solution_;
  std::unique_ptr<TForm2> form_;
  std::unique_ptr<QTemporaryDir> dir_;
  QString pdf_;
  bool accept_ = true;
  int asked_ = 0;

  // The backs of the dice as the deck holds them now.
  QStringList DeckBacks() const {
    QStringList rows;
    for (int r = 0; r < 4; ++r) rows << BackName(form_->Deck->Cards[6 * r]->DeckType());
    return rows;
  }

 private slots:
  void init() {
    dir_ = std::make_unique<QTemporaryDir>();
    pdf_ = dir_->filePath("sheet.pdf");
    accept_ = true;
    asked_ = 0;
    solution_ = std::make_unique<TSolutionFixture>(IntroDice());
    form_ = std::make_unique<TForm2>();
    form_->DeckCreated = [] { ProgramRandom().Seed(3); };
    // What a user does in the dialog: print to a file, landscape Letter at
    // 300 dpi without margins, so a page is 3300 x 2550 pixels.
    form_->AskPrintDialog = [this](QPrinter& printer) {
      ++asked_;
      printer.setOutputFormat(QPrinter::PdfFormat);
      printer.setOutputFileName(pdf_);
      printer.setResolution(300);
      printer.setPageSize(QPageSize(QPageSize::Letter));
      printer.setPageOrientation(QPageLayout::Landscape);
      printer.setFullPage(true);
      return accept_;
    };
    form_->Faces = 6;
    form_->Answer = solution_->Answer;
    form_->Graph = &solution_->Graph;
    form_->show();
  }
  void cleanup() {
    form_.reset();
    dir_.reset();
  }

  // Catches a job of other than two pages, backs first, either page not the
  // sheet of the deck, a print that changes the preview or draws new backs.
  void printBothGivesFrontsThenBacks() {
    const QImage preview = form_->Image1->Picture();
    const QStringList backs = DeckBacks();
    QTest::mouseClick(form_->PrtBothBtn, Qt::LeftButton);
    QCOMPARE(asked_, 1);
    QCOMPARE(PdfPageCount(pdf_), 2);
    const QList<QImage> pages = RenderPdf(pdf_, kDpi);
    QCOMPARE(pages.size(), 2);
    QCOMPARE(pages[0].size(), QSize(660, 510));  // landscape Letter
    QCOMPARE(PageCards(pages[0], FrontNames() + BackNames()), kFronts);
    QCOMPARE(PageCards(pages[1], FrontNames() + BackNames()), Repeat6(backs));
    QCOMPARE(form_->Image1->Picture(), preview);
    QCOMPARE(DeckBacks(), backs);
  }

  void printOneSide_data() {
    QTest::addColumn<bool>("backs");
    QTest::newRow("fronts") << false;
    QTest::newRow("backs") << true;
  }
  // Catches the single-side handler printing the wrong side for its sender
  // or more than a page; the backs are those assigned at opening, which no
  // preview has shown yet.
  void printOneSide() {
    QFETCH(bool, backs);
    const QStringList assigned = DeckBacks();
    QTest::mouseClick(backs ? form_->PrtBackBtn : form_->PrtFrontBtn, Qt::LeftButton);
    QCOMPARE(PdfPageCount(pdf_), 1);
    const QList<QImage> pages = RenderPdf(pdf_, kDpi);
    QCOMPARE(pages.size(), 1);
    QCOMPARE(PageCards(pages[0], FrontNames() + BackNames()), backs ? Repeat6(assigned) : kFronts);
  }

  // Catches printing that draws backs anew instead of those just previewed.
  void printBacksAfterPreview() {
    const QStringList atOpening = DeckBacks();
    QStringList previewed = atOpening;
    while (previewed == atOpening) {  // a new pairing, not the opening's by chance
      QTest::mouseClick(form_->PreviewbackBtn, Qt::LeftButton);
      previewed = DeckBacks();
    }
    QTest::mouseClick(form_->PrtBackBtn, Qt::LeftButton);
    const QList<QImage> pages = RenderPdf(pdf_, kDpi);
    QCOMPARE(pages.size(), 1);
    QCOMPARE(PageCards(pages[0], BackNames()), Repeat6(previewed));
  }

  // Catches a cancelled dialog that still prints or changes anything.
  void cancelPrintsNothing() {
    accept_ = false;
    const QImage preview = form_->Image1->Picture();
    const QStringList backs = DeckBacks();
    for (QPushButton* b : {form_->PrtBothBtn, form_->PrtFrontBtn, form_->PrtBackBtn}) {
      QTest::mouseClick(b, Qt::LeftButton);
    }
    QCOMPARE(asked_, 3);
    QVERIFY(!QFile::exists(pdf_));
    QCOMPARE(form_->Image1->Picture(), preview);
    QCOMPARE(DeckBacks(), backs);
  }

  // Catches printing a grid without columns, even when the handler is
  // reached with the buttons disabled.
  void noGridPrintsNothing() {
    form_->SpinEdit5->setValue(0);
    QVERIFY(!form_->PrtBothBtn->isEnabled());
    form_->PrtBothBtnClick();
    form_->PrtBtnClick(form_->PrtBackBtn);
    QCOMPARE(asked_, 0);
    QVERIFY(!QFile::exists(pdf_));
  }
};

QTEST_MAIN(CardSheetPrintTest)
#include "cardsheet_print_test.moc"
