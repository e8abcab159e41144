// The sheet's grid, its drawing on any area and the back assignment.
#include "CardPictures.h"
#include "CardSheet.h"
#include "SheetDice.h"
#include "SheetTestKit.h"
#include "TRandom.h"
#include "UCardComponentV2.h"

#include <QPainter>
#include <QTest>

#include <limits>
#include <memory>
#include <set>
#include <tuple>

using namespace KelvaneSheet;

namespace {

// A deck holding the introduction's dice, backs drawn from `seed`.
struct TIntroDeck {
  QWidget owner;
  TDeck deck{&owner, QPoint(10, 10)};
  std::vector<std::string> faceList;
  std::vector<TDecks> backs;
  explicit TIntroDeck(std::uint32_t seed, const std::vector<std::string>& dice = IntroDice()) {
    ProgramRandom().Seed(seed);
    backs = AssignBacks(deck, dice, 6, ProgramRandom(), faceList);
  }
};

QImage Sheet(TDeck& deck, int n, bool backs, QSize size, int across, int down, TCardDrawing how) {
  QImage image(size, QImage::Format_RGB32);
  image.fill(Qt::black);  // the drawing must cover it all with white
  QPainter p(&image);
  DrawCardSheet(p, size, {across, down}, backs ? TSide::Backs : TSide::Fronts, n, deck, how);
  return image;
}

// The picture stretched as the preview stretches it.
QImage Stretched(const QString& name, QSize size) {
  QImage image(size, QImage::Format_RGB32);
  QPainter p(&image);
  p.drawImage(QRect(QPoint(0, 0), size), CardPicture(name));
  return image;
}

}  // namespace

class CardSheetLayoutTest : public QObject {
  Q_OBJECT

 private slots:
  void layout_data() {
    QTest::addColumn<QSize>("area");
    QTest::addColumn<int>("across");
    QTest::addColumn<int>("down");
    QTest::addColumn<QList<int>>("expected");  // gap, cellW, cellH, cardW, cardH, marginX, marginY
    QTest::newRow("preview 6x4") << QSize(569, 449) << 6 << 4
                                 << QList<int>{5, 90, 106, 78, 106, 50, 12};
    QTest::newRow("preview 4x2") << QSize(569, 449) << 4 << 2
                                 << QList<int>{5, 133, 207, 132, 179, 20, 45};
    QTest::newRow("page 6x4") << QSize(3300, 2550) << 6 << 4
                              << QList<int>{12, 507, 585, 432, 585, 354, 105};
    QTest::newRow("1x1 small") << QSize(200, 100) << 1 << 1
                               << QList<int>{5, 185, 95, 70, 95, 65, 2};
  }
  // Catches any step of the grid rule off by a pixel, the 4x2 case above
  // all: a card size rounded through double gives 133 instead of 132.
  void layout() {
    QFETCH(QSize, area);
    QFETCH(int, across);
    QFETCH(int, down);
    QFETCH(QList<int>, expected);
    const std::optional<TSheetLayout> l = SheetLayout(area.width(), area.height(), across, down);
    QVERIFY(l.has_value());
    const QList<int> got{l->Gap,
                         l->CellW,
                         l->CellH,
                         l->CardW,
                         l->CardH,
                         static_cast<int>(l->MarginX),
                         static_cast<int>(l->MarginY)};
    QCOMPARE(got, expected);
  }

  // Catches a grid made of zero or negative columns or rows (a division by zero).
  void noLayoutBelowOne() {
    for (const auto& [a, d] : {std::pair{0, 4}, {6, 0}, {-1, 4}, {6, -3}}) {
      QVERIFY(!SheetLayout(569, 449, a, d).has_value());
    }
    // Huge grids lay out without overflow; the cards merely vanish.
    QVERIFY(SheetLayout(569, 449, std::numeric_limits<int>::max(), 4).has_value());
  }

  // Catches a negative area scaled into an int overflow (found by fuzzing:
  // a width near -2^31 gave a card height below the smallest int, which the
  // sanitizer build traps): a negative size lays out as 0.
  void negativeAreaCountsAsNone() {
    const int big = std::numeric_limits<int>::max();
    for (const auto& [w, h, a, d] : {std::tuple{-2147481372, big, 1, 796161},
                                     {-569, 449, 6, 4},
                                     {569, -449, 6, 4},
                                     {-big - 1, -big - 1, 1, 1}}) {
      const TSheetLayout got = *SheetLayout(w, h, a, d);
      const TSheetLayout zero = *SheetLayout(std::max(w, 0), std::max(h, 0), a, d);
      QCOMPARE(got.CellW, zero.CellW);
      QCOMPARE(got.CellH, zero.CellH);
      QCOMPARE(got.CardW, zero.CardW);
      QCOMPARE(got.CardH, zero.CardH);
      QCOMPARE(got.MarginX, zero.MarginX);
      QCOMPARE(got.MarginY, zero.MarginY);
      QVERIFY(got.CardW >= 0 && got.CardH >= 0);
    }
  }

  void previewPixels_data() {
    QTest::addColumn<int>("across");
    QTest::addColumn<int>("down");
    QTest::addColumn<QRect>("pitchAndMargins");  // x, y: margins; w, h: pitch
    QTest::addColumn<QSize>("drawn");
    QTest::addColumn<bool>("backs");
    QTest::newRow("6x4 fronts") << 6 << 4 << QRect(50, 12, 78, 106) << QSize(73, 101) << false;
    QTest::newRow("6x4 backs") << 6 << 4 << QRect(50, 12, 78, 106) << QSize(73, 101) << true;
    QTest::newRow("4x2 fronts") << 4 << 2 << QRect(20, 45, 132, 179) << QSize(127, 174) << false;
    QTest::newRow("4x2 backs") << 4 << 2 << QRect(20, 45, 132, 179) << QSize(127, 174) << true;
  }
  // Catches cards out of place or size, a gap not left white, fronts and
  // backs at different places, and cards past the block not continued below
  // it (4x2 holds 8 of the 24; the third row is cut at the bottom edge).
  void previewPixels() {
    QFETCH(int, across);
    QFETCH(int, down);
    QFETCH(QRect, pitchAndMargins);
    QFETCH(QSize, drawn);
    QFETCH(bool, backs);
    TIntroDeck d(11);
    const QImage sheet =
        Sheet(d.deck, 24, backs, QSize(569, 449), across, down, TCardDrawing::Bitmap);
    QList<QRect> cards;
    for (int i = 0; i < 24; ++i) {
      const QRect r =
          CardRect(i, across, pitchAndMargins.width(), pitchAndMargins.height(),
                   pitchAndMargins.x(), pitchAndMargins.y(), drawn.width(), drawn.height());
      const QRect visible = r & sheet.rect();
      if (visible.isEmpty()) continue;
      cards << r;
      const QImage expected =
          Stretched(d.deck.Cards[i]->PictureName(), drawn).copy(visible.translated(-r.topLeft()));
      QCOMPARE(sheet.copy(visible), expected);
    }
    QCOMPARE(cards.size(), across == 6 ? 24 : 12);
    QVERIFY(WhiteOutside(sheet, cards));
  }

  // Catches a printed card that is an enlarged bitmap or sits off its cell:
  // on a 3300 x 2550 page every card's marks fill exactly its 420 x 573
  // rectangle, and its vector drawing is sharp.
  void pageDrawing() {
    TIntroDeck d(5);
    const QImage page = Sheet(d.deck, 24, true, QSize(3300, 2550), 6, 4, TCardDrawing::Vector);
    QList<QRect> cards;
    for (int i = 0; i < 24; ++i) cards << CardRect(i, 6, 432, 585, 354, 105, 420, 573);
    QVERIFY(WhiteOutside(page, cards));
    for (const QRect& r : cards) {
      // Marks reach every edge of the rectangle.
      const QImage card = page.copy(r);
      auto marked = [&](int x, int y) { return (card.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF; };
      bool left = false, right = false, top = false, bottom = false;
      for (int y = 0; y < card.height(); ++y) {
        left = left || marked(0, y);
        right = right || marked(card.width() - 1, y);
      }
      for (int x = 0; x < card.width(); ++x) {
        top = top || marked(x, 0);
        bottom = bottom || marked(x, card.height() - 1);
      }
      QVERIFY(left && right && top && bottom);
    }
    // Sharp: the vector drawing differs from the 71 x 96 bitmap blown up.
    const QImage blownUp = Stretched(d.deck.Cards[0]->PictureName(), QSize(420, 573));
    QVERIFY(page.copy(cards[0]) != blownUp);
  }

  // Catches a card rectangle formed in int on a huge area (found by
  // fuzzing): the second card of a one-column sheet on 2^31 - 1 square
  // starts inside the area but ends past the largest int, an overflow the
  // sanitizer build traps. Seen through a painter moved onto a spot inside
  // each card, both must show that spot of their picture.
  void hugeAreaCardsEndingPastIntRange() {
    TIntroDeck d(1);
    const int big = std::numeric_limits<int>::max();
    const TSheetLayout l = *SheetLayout(big, big, 1, 1);
    const double w = l.CardW - l.Gap, h = l.CardH - l.Gap;
    QVERIFY(l.MarginY + l.CardH + h > big);  // the case meant
    d.deck.Cards[1]->SetShowDeck(true);
    const QImage picture = CardPicture(d.deck.Cards[1]->PictureName());
    for (int i : {0, 1}) {
      d.deck.Cards[static_cast<std::size_t>(i)]->SetDeckType(d.deck.Cards[1]->DeckType());
      QImage spot(8, 8, QImage::Format_RGB32);
      spot.fill(Qt::black);
      {
        QPainter p(&spot);
        p.translate(-(static_cast<double>(l.MarginX) + 0.3 * w),
                    -(static_cast<double>(l.MarginY + i * l.CardH) + 0.3 * h));
        DrawCardSheet(p, QSize(big, big), {1, 1}, TSide::Backs, 2, d.deck, TCardDrawing::Bitmap);
      }
      QImage expected(8, 8, QImage::Format_RGB32);
      expected.fill(picture.pixel(21, 28));  // 0.3 of 71 x 96
      QCOMPARE(spot, expected);
    }
  }

  // Catches a grid below one column that draws cards or leaves the area unpainted.
  void belowOneShowsMessage() {
    TIntroDeck d(1);
    const QImage sheet = Sheet(d.deck, 24, false, QSize(569, 449), 0, 4, TCardDrawing::Bitmap);
    QImage message(569, 449, QImage::Format_RGB32);
    {
      QPainter p(&message);
      DrawSheetMessage(p, 569, 449, GridMessage());
    }
    QCOMPARE(sheet, message);
    QVERIFY(!WhiteOutside(sheet, {}));  // the message is there
  }

  // Catches a forbidden or repeated back, a card of a die with another die's
  // back, a value not taken from the face, a king, and a suit changed by the
  // assignment; over many seeds, so that every allowed back turns up.
  void assignBacksOverSeeds() {
    QWidget owner;
    TDeck deck(&owner, QPoint(10, 10));
    std::set<int> seen;
    std::vector<std::string> faceList;
    for (std::uint32_t seed = 0; seed < 3000; ++seed) {
      ProgramRandom().Seed(seed);
      const std::vector<TDecks> backs =
          AssignBacks(deck, IntroDice(), 6, ProgramRandom(), faceList);
      QCOMPARE(backs.size(), std::size_t{4});
      QCOMPARE(std::set<TDecks>(backs.begin(), backs.end()).size(), std::size_t{4});
      for (int i = 0; i < 24; ++i) {
        const TCard* card = deck.Cards[i];
        QVERIFY(IsSheetBack(card->DeckType()));
        QCOMPARE(card->DeckType(), backs[i / 6]);
        QCOMPARE(card->Suit(), static_cast<TCardSuit>(i % 4));
        QVERIFY(card->Value() != 13);
        seen.insert(card->DeckType());
      }
    }
    QCOMPARE(seen, (std::set<int>{Standard1, Standard2, Fishes1, Fishes2, Beach, Robot, Shell}));
    // The faces, in the order of the die texts; FaceList holds the last die.
    const std::vector<int> values{1, 1, 5, 5, 5, 5, 4, 4, 4, 4, 4, 4,
                                  3, 3, 3, 3, 7, 7, 2, 2, 2, 6, 6, 6};
    for (int i = 0; i < 24; ++i) QCOMPARE(int(deck.Cards[i]->Value()), values[i]);
    QCOMPARE(faceList, (std::vector<std::string>{"2", "2", "2", "6", "6", "6"}));
    QCOMPARE(deck.Cards[24]->DeckType(), Standard1);  // past the sheet: untouched
  }

  // Catches a draw that loops for ever with more than 7 dice, and cards
  // written past the deck's 52 (the sanitizer build sees the overrun).
  void assignBacksBeyondLimits() {
    QWidget owner;
    TDeck deck(&owner, QPoint(10, 10));
    std::vector<std::string> faceList;
    const std::vector<std::string> eight(8, "1,2,3,4,5,6");
    QVERIFY(AssignBacks(deck, eight, 6, ProgramRandom(), faceList).empty());
    const std::vector<std::string> sevenOfEight(7, "1,2,3,4,5,6,7,8");
    QCOMPARE(AssignBacks(deck, sevenOfEight, 8, ProgramRandom(), faceList).size(), std::size_t{7});
    QCOMPARE(int(deck.Cards[51]->Value()), 4);  // slot 51 is face 4 of die 7
  }

  void sheetProblem_data() {
    QTest::addColumn<QStringList>("dice");
    QTest::addColumn<int>("faces");
    QTest::addColumn<QString>("says");  // empty: accepted
    const auto many = [](int n, const char* die) { return QStringList(n, QString(die)); };
    QTest::newRow("introduction") << QStringList{"1,1,5,5,5,5", "4,4,4,4,4,4", "3,3,3,3,7,7",
                                                 "2,2,2,6,6,6"}
                                  << 6 << QString();
    QTest::newRow("7 dice of 7 faces") << many(7, "1,2,3,4,5,6,7") << 7 << QString();
    QTest::newRow("8 dice") << many(8, "1,2,3") << 3 << "8 dice need 8 different card backs";
    QTest::newRow("54 cards") << many(6, "1,2,3,4,5,6,7,8,9") << 9 << "need 54 cards";
    QTest::newRow("56 cards") << many(7, "1,2,3,4,5,6,7,8") << 8 << "need 56 cards";
    QTest::newRow("fewer faces") << QStringList{"1,1,5,5,5,5", "4,4,4,4,4"} << 6
                                 << "die 2 (4,4,4,4,4) has 5 faces, not 6";
    QTest::newRow("more faces") << QStringList{"1,1,5,5,5,5,5"} << 6 << "has 7 faces, not 6";
    QTest::newRow("not a number") << QStringList{"1,x,5"} << 3 << "the face \"x\"";
    QTest::newRow("face 13") << QStringList{"1,5,13"} << 3 << "the face \"13\"";
    QTest::newRow("face 0") << QStringList{"0,5,6"} << 3 << "the face \"0\"";
    QTest::newRow("falling") << QStringList{"5,1,1"} << 3 << "rising order";
  }
  // Catches a set that would run past the deck or the backs being accepted,
  // and a good set being refused.
  void sheetProblem() {
    QFETCH(QStringList, dice);
    QFETCH(int, faces);
    QFETCH(QString, says);
    std::vector<std::string> texts;
    for (const QString& d : dice) texts.push_back(d.toStdString());
    const QString problem = QString::fromStdString(SheetProblem(texts, faces));
    if (says.isEmpty()) {
      QCOMPARE(problem, QString());
    } else {
      QVERIFY2(problem.startsWith("No card sheet can be made: ") && problem.contains(says),
               qPrintable(problem));
    }
  }
};

QTEST_MAIN(CardSheetLayoutTest)
#include "cardsheet_layout_test.moc"
