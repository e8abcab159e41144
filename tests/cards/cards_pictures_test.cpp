// The card picture set: names, outline pixels, distinct backs, failures and
// drawing at other sizes.
#include "CardPictures.h"
#include "CardTypes.h"

#include <QPainter>
#include <QSet>
#include <QTest>

#include <set>

namespace {

struct Expected {
  QColor corner;
  bool bordered;
};

// The outline each picture must have, written out independently of the code.
Expected ExpectedOutline(const QString& name) {
  if (name == "LEAVES1" || name == "ROSES") return {QColor(166, 202, 240), false};
  if (name == "LEAVES2" || name == "ROBOT" || name == "CASTLE")
    return {QColor(166, 202, 240), true};
  if (name == "SHELL" || name == "HAND") return {QColor(192, 192, 255), true};
  if (name == "BEACHANIM") return {QColor(160, 160, 128), true};
  return {QColor(192, 192, 192), true};
}

const QStringList kBacks = {"STD1",  "STD2",  "FISHES1", "FISHES2", "BEACH", "LEAVES1",  "LEAVES2",
                            "ROBOT", "ROSES", "SHELL",   "CASTLE",  "HAND",  "BEACHANIM"};

bool IsBorderPixel(int x, int y) {
  const int w = kCardWidth, h = kCardHeight;
  const bool corner = (x < 2 || x > w - 3) && (y < 2 || y > h - 3);
  if (corner) {
    // Only the diagonal pixel next to the cut belongs to the border.
    return (x == 1 || x == w - 2) && (y == 1 || y == h - 2);
  }
  return x == 0 || y == 0 || x == w - 1 || y == h - 1;
}

bool IsCutPixel(int x, int y) {
  const int cx = x < 2 ? x : kCardWidth - 1 - x, cy = y < 2 ? y : kCardHeight - 1 - y;
  return cx >= 0 && cy >= 0 && cx + cy <= 1;
}

// Leftmost pixel of each row that is clearly red, within [y0, y1).
QList<int> LeftRedEdge(const QImage& img, int y0, int y1) {
  QList<int> edge;
  for (int y = y0; y < y1; ++y) {
    for (int x = 0; x < img.width() / 2; ++x) {
      const QColor c = img.pixelColor(x, y);
      if (c.red() > 150 && c.green() < 100) {
        edge << x;
        break;
      }
    }
  }
  return edge;
}

}  // namespace

class CardPicturesTest : public QObject {
  Q_OBJECT

 private slots:
  // Catches a missing, duplicated or wrongly sized picture.
  void everyNameResolvesTo71x96() {
    const QStringList& names = CardPictureNames();
    QCOMPARE(names.size(), 65);
    QCOMPARE(QSet<QString>(names.begin(), names.end()).size(), 65);
    for (int s = 0; s < kSuitCount; ++s)
      for (int v = 1; v <= 13; ++v) QVERIFY(names.contains(FrontName(TCardSuit(s), v)));
    for (const QString& b : kBacks) QVERIFY2(names.contains(b), qPrintable(b));
    for (const QString& name : names) {
      const QImage img = CardPicture(name);
      QCOMPARE(img.size(), QSize(71, 96));
      QVERIFY(!img.hasAlphaChannel());
    }
  }

  // Catches a smeared or missing border, wrong corner colours, a border on
  // the two borderless backs, and a front whose face is not white.
  void outlinePixels_data() {
    QTest::addColumn<QString>("name");
    for (const QString& n : CardPictureNames()) QTest::newRow(qPrintable(n)) << n;
  }
  void outlinePixels() {
    QFETCH(QString, name);
    const QImage img = CardPicture(name);
    const Expected e = ExpectedOutline(name);
    int edgeBlack = 0, edgeCount = 0;
    for (int y = 0; y < kCardHeight; ++y) {
      for (int x = 0; x < kCardWidth; ++x) {
        const QRgb px = img.pixel(x, y) & 0xFFFFFF;
        if (IsCutPixel(x, y)) {
          QVERIFY2(px == (e.corner.rgb() & 0xFFFFFF),
                   qPrintable(QString("cut %1,%2").arg(x).arg(y)));
        } else if (IsBorderPixel(x, y)) {
          ++edgeCount;
          if (px == 0) ++edgeBlack;
          if (e.bordered) QVERIFY2(px == 0, qPrintable(QString("border %1,%2").arg(x).arg(y)));
        }
      }
    }
    if (!e.bordered) QVERIFY(edgeBlack < edgeCount / 4);
    // The border is one pixel wide: the row and column inside it are not black.
    if (e.bordered)
      QVERIFY((img.pixel(35, 1) & 0xFFFFFF) != 0 || (img.pixel(1, 48) & 0xFFFFFF) != 0);
    if (!kBacks.contains(name)) {
      QCOMPARE(img.pixel(3, 48) & 0xFFFFFF, 0xFFFFFFu);
      QCOMPARE(img.pixel(67, 48) & 0xFFFFFF, 0xFFFFFFu);
    }
  }

  // Catches two backs that could not tell two dice apart.
  void backsDiffer() {
    for (int i = 0; i < kBacks.size(); ++i) {
      const QImage a = CardPicture(kBacks[i]);
      for (int j = i + 1; j < kBacks.size(); ++j) {
        const QImage b = CardPicture(kBacks[j]);
        int differing = 0;
        for (int y = 0; y < kCardHeight; ++y)
          for (int x = 0; x < kCardWidth; ++x) {
            const QColor p = a.pixelColor(x, y), q = b.pixelColor(x, y);
            const int d = std::abs(p.red() - q.red()) + std::abs(p.green() - q.green()) +
                          std::abs(p.blue() - q.blue());
            if (d > 60) ++differing;
          }
        // Even the two beaches differ in a good share of the card (the sun).
        QVERIFY2(differing > kCardWidth * kCardHeight / 20,
                 qPrintable(kBacks[i] + " ~ " + kBacks[j] + ": " + QString::number(differing)));
      }
    }
    // No two pictures of the whole set are the same image either.
    const QStringList& names = CardPictureNames();
    for (int i = 0; i < names.size(); ++i)
      for (int j = i + 1; j < names.size(); ++j)
        QVERIFY2(CardPicture(names[i]) != CardPicture(names[j]),
                 qPrintable(names[i] + " == " + names[j]));
  }

  // Catches zero-filled values, enumeration names used as picture names and a
  // back design that reaches BEACHANIM.
  void namingRule() {
    QCOMPARE(FrontName(Diamonds, 10), QString("D10"));
    QCOMPARE(FrontName(Spades, 1), QString("S1"));
    QCOMPARE(FrontName(Hearts, 13), QString("H13"));
    QCOMPARE(FrontName(Clubs, 9), QString("C9"));
    QCOMPARE(BackName(Standard1), QString("STD1"));
    QCOMPARE(BackName(Fishes2), QString("FISHES2"));
    QCOMPARE(BackName(Hand), QString("HAND"));
    QCOMPARE(CardPictureName(true, Hand, Spades, 3), QString("HAND"));
    QCOMPARE(CardPictureName(false, Hand, Spades, 3), QString("S3"));
    QStringList backNames;
    for (int d = 0; d < kDeckTypeCount; ++d) backNames << BackName(TDecks(d));
    QCOMPARE(backNames, kBacks.mid(0, 12));
    QVERIFY(!backNames.contains("BEACHANIM"));
    QVERIFY(HasCardPicture("BEACHANIM"));
    QCOMPARE(CardPicture("BEACHANIM").size(), QSize(71, 96));
  }

  // Catches a blank or substitute picture for a name the set lacks, and an
  // error that does not say which name was missing.
  void unknownNameFails_data() {
    QTest::addColumn<QString>("name");
    for (const char* n : {"", "S0", "S14", "D01", "s1", "Standard1", "STD3", "BEACHANIM2", "H1 "})
      QTest::newRow(n[0] ? n : "empty") << QString(n);
  }
  void unknownNameFails() {
    QFETCH(QString, name);
    QVERIFY(!HasCardPicture(name));
    try {
      CardPicture(name);
      QFAIL("CardPicture did not throw");
    } catch (const ECardPictureNotFound& e) {
      QCOMPARE(e.Name(), name);
      QVERIFY(QString(e.what()).contains("\"" + name + "\""));
    }
    QImage canvas(142, 192, QImage::Format_RGB32);
    canvas.fill(Qt::green);
    const QImage before = canvas;
    {
      QPainter p(&canvas);
      QVERIFY_THROWS_EXCEPTION(ECardPictureNotFound,
                               DrawCardPicture(p, name, QRectF(0, 0, 142, 192)));
    }
    QCOMPARE(canvas, before);
  }

  // Catches index characters drawn between pixels at 1:1 (blurred, pale
  // "10"): the corner where the character stands holds only white and the
  // full colour of the suit, and the turned corner is its half turn.
  void indexCharactersOnWholePixels() {
    const char* const letters[] = {"S", "D", "C", "H"};
    for (const char* letter : letters) {
      // The suit's full colour: the middle of the two's upper pip.
      const QRgb full = CardPicture(QString("%1%2").arg(letter).arg(2)).pixel(35, 18);
      for (int value = 1; value <= 13; ++value) {
        const QString name = QString("%1%2").arg(letter).arg(value);
        const QImage card = CardPicture(name);
        int inColour = 0;
        // Inside the border's antialiased corner cut, down to the small suit.
        for (int y = 3; y <= 11; ++y) {
          for (int x = 3; x <= 11; ++x) {
            const QRgb px = card.pixel(x, y);
            QVERIFY2(
                px == full || px == qRgb(255, 255, 255),
                qPrintable(QString("%1 at %2, %3: %4").arg(name).arg(x).arg(y).arg(px, 0, 16)));
            inColour += px == full;
            QCOMPARE(card.pixel(kCardWidth - 1 - x, kCardHeight - 1 - y), px);
          }
        }
        QVERIFY2(inColour >= 12, qPrintable(name));
      }
    }
  }

  // Catches a woven back whose weave is cut off by the frame in a sliver:
  // the last row of cells is whole, like the first.
  void weaveEndsAtTheFrame() {
    const QImage back = CardPicture("STD1");
    auto band = [&](int top) {
      QImage rows = back.copy(6, top, 59, 7);
      return rows;
    };
    const QImage first = band(5), last = band(84);
    double difference = 0;
    for (int y = 0; y < first.height(); ++y) {
      for (int x = 0; x < first.width(); ++x) {
        const QColor a = first.pixelColor(x, y), b = last.pixelColor(x, y);
        difference += std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) +
                      std::abs(a.blue() - b.blue());
      }
    }
    difference /= 3.0 * first.width() * first.height();
    QVERIFY2(difference < 12, qPrintable(QString::number(difference)));
  }

  // Catches a large card made by enlarging the 71 x 96 bitmap: the vector
  // heart's edge moves by single pixels from row to row, while an enlarged
  // bitmap's edge moves only in steps of four.
  void drawnAtFourTimesIsSharp() {
    QImage big(284, 384, QImage::Format_RGB32);
    big.fill(Qt::white);
    {
      QPainter p(&big);
      DrawCardPicture(p, "H1", QRectF(0, 0, 284, 384));
      QVERIFY(p.transform().isIdentity());
    }
    const QImage enlarged = CardPicture("H1").scaled(284, 384);
    // Rows through the lower half of the centre heart.
    const QList<int> sharp = LeftRedEdge(big, 180, 230);
    const QList<int> blocky = LeftRedEdge(enlarged, 180, 230);
    QCOMPARE(sharp.size(), 50);
    QCOMPARE(blocky.size(), 50);
    std::set<int> sharpPhases, blockyPhases;
    for (int x : sharp) sharpPhases.insert(x % 4);
    for (int x : blocky) blockyPhases.insert(x % 4);
    QCOMPARE(blockyPhases.size(), std::size_t{1});
    QCOMPARE(sharpPhases.size(), std::size_t{4});
    // The outline at that size is drawn too: the cut corners and a black edge.
    QCOMPARE(big.pixelColor(0, 0), QColor(192, 192, 192));
    QCOMPARE(big.pixelColor(142, 1), QColor(0, 0, 0));
  }
};

QTEST_MAIN(CardPicturesTest)
#include "cards_pictures_test.moc"
