// The card sheet window and the card control on a screen of two device
// pixels per pixel (QT_SCALE_FACTOR=2, set by the test's registration).
#include "CardPictures.h"
#include "CardSheet.h"
#include "SheetTestKit.h"
#include "TDeck.h"
#include "TPreviewImage.h"
#include "TRandom.h"
#include "UCardComponentV2.h"
#include "U_PrintCards.h"

#include <QPainter>
#include <QPushButton>
#include <QTest>

#include <algorithm>
#include <cstdlib>
#include <memory>

using namespace KelvaneSheet;

namespace {

// Card i of the preview's 6 x 4 grid, in the control's logical pixels.
QRect PreviewCell(int i) {
  return CardRect(i, 6, 78, 106, 50, 12, 73, 101);
}

QRect Doubled(const QRect& r) {
  return QRect(2 * r.topLeft(), 2 * r.size());
}

// Neighbouring rows (or columns) of `part` that differ. A 71 x 96 bitmap
// stretched without smoothing changes at most 95 times down and 70 times
// across, however large it is drawn.
int Changes(const QImage& part, bool rows) {
  const QImage rgb = part.convertToFormat(QImage::Format_RGB32);
  const int n = rows ? rgb.height() : rgb.width();
  int changes = 0;
  for (int k = 1; k < n; ++k) {
    const QImage a =
        rows ? rgb.copy(0, k - 1, rgb.width(), 1) : rgb.copy(k - 1, 0, 1, rgb.height());
    const QImage b = rows ? rgb.copy(0, k, rgb.width(), 1) : rgb.copy(k, 0, 1, rgb.height());
    if (a != b) ++changes;
  }
  return changes;
}

// The smallest rectangle holding every pixel of `image` that is not white.
QRect Inked(const QImage& image) {
  const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
  QRect box;
  for (int y = 0; y < rgb.height(); ++y)
    for (int x = 0; x < rgb.width(); ++x)
      if ((rgb.pixel(x, y) & 0xFFFFFFu) != 0xFFFFFFu) box |= QRect(x, y, 1, 1);
  return box;
}

}  // namespace

class CardSheetHiDpiTest : public QObject {
  Q_OBJECT

  std::unique_ptr<TSolutionFixture> solution_;
  std::unique_ptr<TForm2> form_;

 private slots:
  void init() {
    form_ = std::make_unique<TForm2>();
    form_->DeckCreated = [] { ProgramRandom().Seed(7); };
    solution_ = std::make_unique<TSolutionFixture>(IntroDice());
    form_->Faces = 6;
    form_->Answer = solution_->Answer;
    form_->Graph = &solution_->Graph;
    form_->show();
  }
  void cleanup() { form_.reset(); }

  // Catches a preview that keeps a logical-size picture (blurred when the
  // screen enlarges it) or loses its ratio (drawn twice as large).
  void previewHasDevicePixels() {
    QCOMPARE(form_->Image1->devicePixelRatioF(), 2.0);
    const QImage& picture = form_->Image1->Picture();
    QCOMPARE(picture.size(), QSize(1138, 898));
    QCOMPARE(picture.devicePixelRatio(), 2.0);
    QCOMPARE(form_->Image1->size(), QSize(569, 449));  // the layout's own size
  }

  // Catches a layout made on the device size (other cells and margins) or
  // cards not where the 569 x 449 grid puts them: every card fills its
  // logical rectangle, doubled, and nothing is drawn outside.
  void geometryStaysLogical() {
    const QImage& picture = form_->Image1->Picture();
    QList<QRect> cards;
    for (int i = 0; i < 24; ++i) cards << Doubled(PreviewCell(i));
    QVERIFY(WhiteOutside(picture, cards));
    for (const QRect& card : cards) {
      const QRect inked = Inked(picture.copy(card.adjusted(-4, -4, 4, 4)));
      // Within a device pixel of the card's edges on every side.
      QVERIFY2(std::abs(inked.left() - 4) <= 1 && std::abs(inked.top() - 4) <= 1 &&
                   std::abs(inked.right() - (card.width() + 3)) <= 1 &&
                   std::abs(inked.bottom() - (card.height() + 3)) <= 1,
               qPrintable(QStringLiteral("card %1,%2: inked %3,%4 %5x%6")
                              .arg(card.x())
                              .arg(card.y())
                              .arg(inked.x())
                              .arg(inked.y())
                              .arg(inked.width())
                              .arg(inked.height())));
    }
  }

  // Catches the 71 x 96 bitmaps stretched onto the device pixels: every
  // card must be its drawing at the device's resolution (to a rounding), and the backs'
  // patterns must change from one device row (column) to the next more
  // often than a stretched bitmap can, which has at most 95 changes down and
  // 70 across a card (its edges step in blocks of two pixels). The same
  // measure on a stretched sheet proves it tells the two apart.
  void cardsAreSharp() {
    for (bool backs : {false, true}) {
      QTest::mouseClick(backs ? form_->PreviewbackBtn : form_->PreviewFrontBtn, Qt::LeftButton);
      const QImage& picture = form_->Image1->Picture();
      for (int i = 0; i < 24; ++i) {
        const QImage card = picture.copy(Doubled(PreviewCell(i)));
        QImage drawn(card.size(), QImage::Format_RGB32);
        drawn.setDevicePixelRatio(2);
        drawn.fill(Qt::white);
        {
          QPainter p(&drawn);
          DrawCardPicture(p, form_->Deck->Cards[static_cast<std::size_t>(i)]->PictureName(),
                          QRectF(0, 0, 73, 101));
        }
        const QImage got = card.convertToFormat(QImage::Format_RGB32);
        int worst = 0;  // rounding of the antialiasing at another offset: 1
        for (int y = 0; y < got.height(); ++y)
          for (int x = 0; x < got.width(); ++x) {
            const QRgb a = got.pixel(x, y), b = drawn.pixel(x, y);
            const int d = std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                                    std::abs(qBlue(a) - qBlue(b))});
            worst = std::max(worst, d);
          }
        QVERIFY2(worst <= 2, qPrintable(QStringLiteral("card %1 off by %2").arg(i).arg(worst)));
        if (backs) {
          QVERIFY2(Changes(card, true) > 95, qPrintable(QString::number(Changes(card, true))));
          QVERIFY2(Changes(card, false) > 70, qPrintable(QString::number(Changes(card, false))));
        }
      }
    }
    QImage blocky(1138, 898, QImage::Format_RGB32);
    blocky.setDevicePixelRatio(2);
    {
      QPainter p(&blocky);
      DrawCardSheet(p, QSize(569, 449), {6, 4}, TSide::Backs, 24, *form_->Deck,
                    TCardDrawing::Bitmap);
    }
    for (int i = 0; i < 24; i += 6) {
      const QImage card = blocky.copy(Doubled(PreviewCell(i)));
      QVERIFY(Changes(card, true) <= 95);
      QVERIFY(Changes(card, false) <= 70);
    }
  }

  // Catches a card control that paints its bitmap enlarged on the dense
  // screen, or at another size than 71 x 96 pixels.
  void cardControlDrawsAtDeviceResolution() {
    QWidget owner;
    TCard card(&owner);
    card.SetValue(12);
    owner.resize(100, 120);
    owner.show();
    QVERIFY(QTest::qWaitForWindowExposed(&owner));
    const QImage shown = card.grab().toImage();
    QCOMPARE(shown.size(), QSize(142, 192));
    QCOMPARE(card.size(), QSize(71, 96));
    QImage expected(142, 192, QImage::Format_RGB32);
    expected.setDevicePixelRatio(2);
    expected.fill(Qt::white);
    {
      QPainter p(&expected);
      DrawCardPicture(p, card.PictureName(), QRectF(0, 0, 71, 96));
    }
    QCOMPARE(shown.convertToFormat(QImage::Format_RGB32), expected);
  }
};

QTEST_MAIN(CardSheetHiDpiTest)
#include "cardsheet_hidpi_test.moc"
