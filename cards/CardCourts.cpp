// The court cards: a frame holding a double-ended figure, the upper half
// drawn once and repeated turned by a half turn about the card's centre,
// split by a diagonal line through the centre.
#include "CardArt.h"

#include <QPainter>

namespace CardArt {

namespace {

// Draws a jack, queen or king as a framed figure with two heads. One routine makes half a figure:
// it picks the colours, clips to the part above the diagonal, then paints the robe, the head and
// the held object, each over the last. It runs twice, the second time under a half turn, and the
// frame and diagonal go on top at the end. The parts use fixed card coordinates, so they fit
// together only as long as they are moved together.
const QColor kSkin{252, 232, 200};
// The edges mirror about the card's centre, 12.5 + 58.5 = 71 and 5.5 + 90.5 = 96, and so do the
// diagonal's ends, 51.5 + 44.5 = 96. The half turn relies on this: values that break these sums
// would leave a gap or an overlap between the two halves.
constexpr qreal kFrameL = 12.5, kFrameT = 5.5, kFrameR = 58.5, kFrameB = 90.5;
// The dividing diagonal runs through the centre, from lower left to upper right.
constexpr qreal kDivL = 51.5, kDivR = 44.5;

// Robe and panel get red and blue, one each. The robe colour also fills the medallion's centre,
// the panel colour the jack's cap, and the hair colour the king's beard.
struct Palette {
  QColor robe;   // the figure's gown
  QColor panel;  // the band down its front
  QColor hair;
};

Palette PaletteOf(TCardSuit suit, int value) {
  // Red and blue alternate with the parity of the sum, so neighbouring values in a suit differ.
  // Suit 1 with value 12 gives 13, odd, hence a blue robe and a red panel. Black hair is left to
  // jacks whose suit number is even.
  const bool redRobe = (suit + value) % 2 == 0;
  return {redRobe ? kRed : kBlue, redRobe ? kBlue : kRed,
          value == kJack && suit % 2 == 0 ? kBlack : kYellow};
}

void DrawEye(QPainter& p, qreal x, qreal y) {
  p.fillPath(EllipsePath(QPointF(x, y), 0.95, 0.6), kWhite);
  p.fillPath(EllipsePath(QPointF(x, y), 0.5, 0.55), kBlack);
}

// The three heads call this after filling the hair and before the headgear, so that the hair
// frames the face and the crown or cap overlaps its top. The value changes only the mouth: the
// queen's dips by 0.5, the others' by 0.3.
void DrawFace(QPainter& p, int value) {
  const QPointF c(35.5, 22.0);
  FillPath(p, EllipsePath(c, 5.0, 6.0), kSkin, kBlack, 0.35);
  DrawEye(p, 33.4, 21.2);
  DrawEye(p, 37.6, 21.2);
  QPainterPath brows;
  brows.moveTo(32.2, 19.6);
  brows.quadTo(33.4, 18.9, 34.5, 19.5);
  brows.moveTo(36.5, 19.5);
  brows.quadTo(37.6, 18.9, 38.8, 19.6);
  QPainterPath nose;
  nose.moveTo(35.7, 21.5);
  nose.lineTo(35.2, 24.2);
  nose.lineTo(36.1, 24.4);
  StrokePath(p, brows, kBlack, 0.4);
  StrokePath(p, nose, kBlack, 0.35);
  QPainterPath mouth;
  mouth.moveTo(34.0, 25.8);
  mouth.quadTo(35.5, value == kQueen ? 26.8 : 26.4, 37.0, 25.8);
  StrokePath(p, mouth, kRed, 0.55);
}

void DrawRobe(QPainter& p, const Palette& c) {
  QPainterPath robe;
  robe.moveTo(19.5, 36.0);
  robe.cubicTo(24.0, 30.0, 47.0, 30.0, 51.5, 36.0);
  robe.lineTo(58.5, 56.0);
  robe.lineTo(12.5, 56.0);
  robe.closeSubpath();
  FillPath(p, robe, c.robe, kBlack, 0.45);
  // Sleeve folds.
  QPainterPath folds;
  for (qreal x : {18.0, 22.0, 49.0, 53.0}) {
    folds.moveTo(x + (x < 35 ? 2.0 : -2.0), 38.0);
    folds.lineTo(x, 52.0);
  }
  StrokePath(p, folds, kBlack, 0.35);
  QPainterPath panel;
  panel.moveTo(31.0, 31.0);
  panel.lineTo(40.0, 31.0);
  panel.lineTo(42.5, 56.0);
  panel.lineTo(28.5, 56.0);
  panel.closeSubpath();
  FillPath(p, panel, c.panel, kBlack, 0.45);
  // Yellow trim with black dots along the panel's edges.
  for (int i = 0; i < 6; ++i) {
    // t runs from 0 to 1, taking x outwards by the 2.5 the panel widens and y from 33 to 52. The
    // lowest dots fall below the diagonal and are clipped away.
    const qreal t = i / 5.0;
    for (bool right : {false, true}) {
      const qreal x = right ? 40.0 + 2.5 * t : 31.0 - 2.5 * t;
      const QPointF d(x, 33.0 + 19.0 * t);
      FillPath(p, EllipsePath(d, 1.1, 1.1), kYellow, kBlack, 0.3);
    }
  }
  // A medallion on the chest.
  FillPath(p, EllipsePath(QPointF(35.5, 41.0), 2.4, 2.4), kYellow, kBlack, 0.4);
  p.fillPath(EllipsePath(QPointF(35.5, 41.0), 1.0, 1.0), c.robe);
  // The collar.
  QPainterPath collar;
  collar.moveTo(28.0, 30.5);
  collar.quadTo(35.5, 36.0, 43.0, 30.5);
  collar.quadTo(35.5, 32.5, 28.0, 30.5);
  FillPath(p, collar, kYellow, kBlack, 0.4);
}

void DrawKingHead(QPainter& p, const Palette& c) {
  QPainterPath hair = EllipsePath(QPointF(35.5, 21.5), 6.8, 6.8);
  FillPath(p, hair, c.hair, kBlack, 0.35);
  DrawFace(p, kKing);
  QPainterPath beard;
  beard.moveTo(30.6, 23.5);
  beard.cubicTo(31.0, 29.5, 34.0, 31.5, 35.5, 31.8);
  beard.cubicTo(37.0, 31.5, 40.0, 29.5, 40.4, 23.5);
  beard.cubicTo(38.5, 27.0, 32.5, 27.0, 30.6, 23.5);
  FillPath(p, beard, c.hair, kBlack, 0.35);
  QPainterPath moustache;
  moustache.moveTo(32.8, 25.4);
  moustache.quadTo(35.5, 24.0, 38.2, 25.4);
  StrokePath(p, moustache, kBlack, 0.5);
  QPainterPath crown;
  crown.moveTo(29.5, 16.5);
  crown.lineTo(28.8, 9.0);
  crown.lineTo(31.8, 12.5);
  crown.lineTo(35.5, 7.5);
  crown.lineTo(39.2, 12.5);
  crown.lineTo(42.2, 9.0);
  crown.lineTo(41.5, 16.5);
  crown.closeSubpath();
  FillPath(p, crown, kYellow, kBlack, 0.4);
  for (qreal x : {31.5, 35.5, 39.5}) FillPath(p, EllipsePath(QPointF(x, 14.6), 0.9, 0.9), kRed);
  // The loop values are the same literals as in the test, so comparing with == is exact; it lifts
  // the middle ball to the taller point at y 7.5.
  for (qreal x : {28.8, 35.5, 42.2})
    FillPath(p, EllipsePath(QPointF(x, x == 35.5 ? 7.5 : 9.0), 0.7, 0.7), kBlue);
}

void DrawQueenHead(QPainter& p, const Palette& c) {
  // Long hair falling to the shoulders behind the face.
  QPainterPath hair;
  hair.moveTo(29.0, 31.0);
  hair.cubicTo(27.0, 22.0, 29.0, 14.5, 35.5, 14.5);
  hair.cubicTo(42.0, 14.5, 44.0, 22.0, 42.0, 31.0);
  hair.closeSubpath();
  FillPath(p, hair, c.hair, kBlack, 0.35);
  DrawFace(p, kQueen);
  QPainterPath crown;
  crown.moveTo(30.5, 16.8);
  crown.lineTo(30.8, 12.0);
  crown.quadTo(33.0, 13.5, 35.5, 10.5);
  crown.quadTo(38.0, 13.5, 40.2, 12.0);
  crown.lineTo(40.5, 16.8);
  crown.quadTo(35.5, 15.2, 30.5, 16.8);
  FillPath(p, crown, kYellow, kBlack, 0.4);
  for (qreal x : {30.8, 35.5, 40.2})
    FillPath(p, EllipsePath(QPointF(x, x == 35.5 ? 10.3 : 11.8), 0.8, 0.8), kWhite, kBlack, 0.25);
  FillPath(p, EllipsePath(QPointF(35.5, 14.7), 0.9, 0.9), kRed);
}

void DrawJackHead(QPainter& p, const Palette& c) {
  QPainterPath hair;
  hair.moveTo(29.6, 26.0);
  hair.cubicTo(28.6, 19.0, 30.0, 15.5, 35.5, 15.5);
  hair.cubicTo(41.0, 15.5, 42.4, 19.0, 41.4, 26.0);
  hair.closeSubpath();
  FillPath(p, hair, c.hair, kBlack, 0.35);
  DrawFace(p, kJack);
  // A flat cap with a feather.
  QPainterPath cap;
  cap.moveTo(28.5, 17.5);
  cap.cubicTo(28.5, 11.0, 42.5, 11.0, 42.5, 17.5);
  cap.quadTo(35.5, 15.5, 28.5, 17.5);
  // Takes the panel colour, so the cap always contrasts with the robe.
  FillPath(p, cap, c.panel, kBlack, 0.4);
  QPainterPath band;
  band.moveTo(28.7, 17.4);
  band.quadTo(35.5, 15.4, 42.3, 17.4);
  StrokePath(p, band, kYellow, 1.0);
  QPainterPath feather;
  feather.moveTo(40.0, 14.0);
  feather.cubicTo(44.0, 9.0, 48.0, 8.5, 50.0, 9.5);
  feather.cubicTo(47.0, 11.0, 44.0, 13.5, 40.0, 14.0);
  FillPath(p, feather, kYellow, kBlack, 0.35);
}

// What each figure holds, at its right: a sword, a flower, a halberd.
void DrawAttribute(QPainter& p, int value) {
  if (value == kKing) {
    QPainterPath blade;
    blade.moveTo(47.0, 11.0);
    blade.lineTo(48.2, 13.0);
    blade.lineTo(48.2, 38.0);
    blade.lineTo(45.8, 38.0);
    blade.lineTo(45.8, 13.0);
    blade.closeSubpath();
    FillPath(p, blade, QColor(235, 235, 240), kBlack, 0.35);
    QPainterPath guard;
    guard.addRect(QRectF(43.5, 38.0, 7.0, 1.6));
    guard.addRect(QRectF(46.2, 39.6, 1.6, 4.0));
    FillPath(p, guard, kYellow, kBlack, 0.3);
  } else if (value == kQueen) {
    QPainterPath stem;
    stem.moveTo(46.0, 42.0);
    stem.quadTo(47.5, 36.0, 46.5, 30.0);
    StrokePath(p, stem, kBlack, 0.6);
    for (int i = 0; i < 5; ++i) {
      p.save();
      p.translate(46.5, 28.0);
      // Five turns of 72 degrees close the circle. The petals meet at the centre, where the yellow
      // disc then hides the joint.
      p.rotate(i * 72.0);
      FillPath(p, EllipsePath(QPointF(0, -1.7), 1.2, 1.7), kRed, kBlack, 0.25);
      p.restore();
    }
    FillPath(p, EllipsePath(QPointF(46.5, 28.0), 1.0, 1.0), kYellow);
  } else {
    QPainterPath shaft;
    shaft.addRect(QRectF(49.0, 12.0, 1.2, 44.0));
    FillPath(p, shaft, kYellow, kBlack, 0.3);
    QPainterPath head;
    head.moveTo(49.6, 5.5);
    head.quadTo(52.5, 9.0, 49.6, 13.0);
    head.quadTo(46.7, 9.0, 49.6, 5.5);
    head.moveTo(50.2, 10.0);
    head.quadTo(55.0, 9.5, 55.5, 13.5);
    head.quadTo(52.5, 12.0, 50.2, 12.0);
    FillPath(p, head, QColor(235, 235, 240), kBlack, 0.35);
  }
  // The hand that holds it.
  FillPath(p, EllipsePath(QPointF(value == kJack ? 49.6 : 47.0, 44.0), 2.0, 1.7), kSkin, kBlack,
           0.35);
}

void DrawHalfFigure(QPainter& p, TCardSuit suit, int value) {
  const Palette c = PaletteOf(suit, value);
  p.save();
  QPainterPath half;
  half.moveTo(kFrameL, kFrameT);
  half.lineTo(kFrameR, kFrameT);
  half.lineTo(kFrameR, kDivR);
  half.lineTo(kFrameL, kDivL);
  half.closeSubpath();
  // Intersecting adds to the clip the caller has set rather than replacing it. The robe is drawn
  // down to y 56, past the diagonal, and without this cut it would spill over the other half.
  p.setClipPath(half, Qt::IntersectClip);
  DrawRobe(p, c);
  if (value == kKing)
    DrawKingHead(p, c);
  else if (value == kQueen)
    DrawQueenHead(p, c);
  else
    DrawJackHead(p, c);
  DrawAttribute(p, value);
  p.restore();
  // Drawn after restore, so the diagonal does not clip it. Being part of the half, it comes again
  // at the bottom right: (16.7, 10.1) turns into (54.3, 85.9).
  DrawSuit(p, suit, QPointF(kFrameL + 4.2, kFrameT + 4.6), 6.0);
}

}  // namespace

void DrawCourt(QPainter& p, TCardSuit suit, int value) {
  const QRectF frame(kFrameL, kFrameT, kFrameR - kFrameL, kFrameB - kFrameT);
  for (bool turned : {false, true}) {
    p.save();
    if (turned) {
      // The painter applies the last call first: move the centre to the origin, turn, move back.
      // Point (x, y) ends at (71 - x, 96 - y).
      p.translate(kCentre);
      p.rotate(180);
      p.translate(-kCentre);
    }
    DrawHalfFigure(p, suit, value);
    p.restore();
  }
  // Stroked last, so that the lines cover the edges where the two clipped halves meet and where
  // the robe is cut off at the frame.
  QPainterPath lines;
  lines.addRect(frame);
  lines.moveTo(kFrameL, kDivL);
  lines.lineTo(kFrameR, kDivR);
  StrokePath(p, lines, kBlack, 0.8);
}

}  // namespace CardArt
