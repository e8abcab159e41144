// Suit symbols, index characters and the drawing helpers.
#include "CardArt.h"

#include <QPainter>
#include <QPainterPathStroker>

namespace CardArt {

namespace {

// Like the other suits, drawn about the origin in a box one unit high with y pointing down, so
// DrawSuit can place and size it with one translation and one scale.
QPainterPath Heart() {
  QPainterPath h;
  h.moveTo(0, 0.5);
  h.cubicTo(-0.12, 0.3, -0.5, 0.08, -0.5, -0.2);
  h.cubicTo(-0.5, -0.4, -0.36, -0.5, -0.24, -0.5);
  h.cubicTo(-0.1, -0.5, 0, -0.4, 0, -0.28);
  h.cubicTo(0, -0.4, 0.1, -0.5, 0.24, -0.5);
  h.cubicTo(0.36, -0.5, 0.5, -0.4, 0.5, -0.2);
  h.cubicTo(0.5, 0.08, 0.12, 0.3, 0, 0.5);
  h.closeSubpath();
  return h;
}

// A flared stem for spades and clubs, from `top` down to the base at y 0.5.
void AddStem(QPainterPath& path, qreal top) {
  // The stem widens from 0.07 at the top to 0.4 at the base.
  QPainterPath s;
  s.moveTo(0.035, top);
  s.cubicTo(0.04, 0.3, 0.1, 0.44, 0.2, 0.5);
  s.lineTo(-0.2, 0.5);
  s.cubicTo(-0.1, 0.44, -0.04, 0.3, -0.035, top);
  s.closeSubpath();
  // Merged, not just appended, so that stroking the suit's outline, as the ace of spades does,
  // shows no seam between stem and body.
  path = United(path, s);
}

QPainterPath Spade() {
  QPainterPath s;
  s.moveTo(0, -0.5);
  s.cubicTo(0.12, -0.3, 0.5, -0.12, 0.5, 0.12);
  s.cubicTo(0.5, 0.28, 0.38, 0.36, 0.26, 0.36);
  s.cubicTo(0.14, 0.36, 0.06, 0.3, 0.02, 0.22);
  s.lineTo(-0.02, 0.22);
  s.cubicTo(-0.06, 0.3, -0.14, 0.36, -0.26, 0.36);
  s.cubicTo(-0.38, 0.36, -0.5, 0.28, -0.5, 0.12);
  s.cubicTo(-0.5, -0.12, -0.12, -0.3, 0, -0.5);
  s.closeSubpath();
  // The notch between the lobes is at y 0.22; starting the stem at 0.1 makes the two shapes
  // overlap.
  AddStem(s, 0.1);
  return s;
}

QPainterPath Diamond() {
  QPainterPath d;
  d.moveTo(0, -0.5);
  d.quadTo(0.16, -0.2, 0.4, 0);
  d.quadTo(0.16, 0.2, 0, 0.5);
  d.quadTo(-0.16, 0.2, -0.4, 0);
  d.quadTo(-0.16, -0.2, 0, -0.5);
  d.closeSubpath();
  return d;
}

QPainterPath Club() {
  QPainterPath c;
  // The leaves overlap the middle ellipse; under the default odd-even rule those overlaps would be
  // holes.
  c.setFillRule(Qt::WindingFill);
  c.addEllipse(QPointF(0, -0.25), 0.22, 0.22);
  c.addEllipse(QPointF(-0.255, 0.1), 0.22, 0.22);
  c.addEllipse(QPointF(0.255, 0.1), 0.22, 0.22);
  // Closes the gap left between the three leaves and gives the stem, which starts at 0.05,
  // something to join.
  c.addEllipse(QPointF(0, 0.02), 0.14, 0.14);
  c = Simplified(c);
  AddStem(c, 0.05);
  return c;
}

}  // namespace

// The paths are built once and indexed by the enum value, so their order must follow TCardSuit. A
// byte beyond Hearts gives an empty path, which draws nothing.
QPainterPath SuitPath(TCardSuit suit) {
  static const QPainterPath kPaths[kSuitCount] = {Spade(), Diamond(), Club(), Heart()};
  return suit < kSuitCount ? kPaths[suit] : QPainterPath();
}

QColor SuitColour(TCardSuit suit) {
  return suit == Diamonds || suit == Hearts ? kRed : kBlack;
}

// The rotation comes after the move to the centre, so a turned symbol stays in place. At height
// 12.5 a spade's point lies 6.25 above the centre, or 6.25 below it when turned.
void DrawSuit(QPainter& p, TCardSuit suit, QPointF centre, qreal height, bool turned) {
  p.save();
  p.translate(centre);
  if (turned) p.rotate(180);
  p.scale(height, height);
  p.fillPath(SuitPath(suit), SuitColour(suit));
  p.restore();
}

namespace {

// Strokes of the index characters in a box 1 wide and 1.5 high.
QPainterPath GlyphStrokes(int value) {
  // These are centre lines without thickness; IndexGlyph adds the width. A value outside 1 to 13
  // leaves the path empty.
  QPainterPath g;
  switch (value) {
    case 1:
      g.moveTo(0, 1.5);
      g.lineTo(0.5, 0);
      g.lineTo(1, 1.5);
      g.moveTo(0.2, 1.0);
      g.lineTo(0.8, 1.0);
      break;
    case 2:
      g.moveTo(0.06, 0.42);
      g.cubicTo(0.06, 0.02, 0.94, -0.04, 0.94, 0.44);
      g.cubicTo(0.94, 0.78, 0.28, 1.0, 0.04, 1.5);
      g.lineTo(1, 1.5);
      break;
    case 3:
      g.arcMoveTo(QRectF(0.06, 0.0, 0.84, 0.74), 165);
      // Sweeping clockwise from 165 by 255 degrees ends at -90, the bottom of the upper oval at
      // (0.48, 0.74). The lower arc starts at its own top, the same point, so the two bowls join
      // without a connecting line.
      g.arcTo(QRectF(0.06, 0.0, 0.84, 0.74), 165, -255);
      g.arcTo(QRectF(-0.02, 0.74, 1.0, 0.76), 90, -250);
      break;
    case 4:
      g.moveTo(0.76, 1.5);
      g.lineTo(0.76, 0);
      g.lineTo(0, 1.06);
      g.lineTo(1, 1.06);
      break;
    case 5:
      g.moveTo(0.92, 0);
      g.lineTo(0.16, 0);
      g.lineTo(0.08, 0.66);
      g.cubicTo(0.3, 0.5, 1.0, 0.46, 1.0, 1.02);
      g.cubicTo(1.0, 1.6, 0.2, 1.62, 0.0, 1.28);
      break;
    case 6:
    case 9:
      g.moveTo(0.88, 0.12);
      g.cubicTo(0.52, -0.12, 0.04, 0.08, 0.04, 0.86);
      g.cubicTo(0.04, 1.62, 1.0, 1.62, 1.0, 1.0);
      g.cubicTo(1.0, 0.44, 0.18, 0.44, 0.05, 0.92);
      if (value == 9) {
        // The 9 is the 6 turned half round about the middle of the box: the start at (0.88, 0.12)
        // moves to (0.12, 1.38).
        QTransform t;
        t.translate(0.5, 0.75);
        t.rotate(180);
        t.translate(-0.5, -0.75);
        g = t.map(g);
      }
      break;
    case 7:
      g.moveTo(0, 0);
      g.lineTo(1, 0);
      g.cubicTo(0.62, 0.5, 0.38, 1.0, 0.32, 1.5);
      break;
    case 8:
      g.addEllipse(QPointF(0.5, 0.37), 0.38, 0.36);
      g.addEllipse(QPointF(0.5, 1.1), 0.47, 0.39);
      break;
    case 10:
      g.moveTo(0.0, 0.28);
      g.lineTo(0.3, 0);
      g.lineTo(0.3, 1.5);
      // The right edge, 0.98 + 0.34 = 1.32, is the width DrawIndices uses to centre the 10; change
      // them together.
      g.addEllipse(QPointF(0.98, 0.75), 0.34, 0.72);
      break;
    case 11:
      g.moveTo(0.3, 0);
      g.lineTo(1.0, 0);
      g.moveTo(0.76, 0);
      g.lineTo(0.76, 1.08);
      g.cubicTo(0.76, 1.58, 0.08, 1.6, 0.04, 1.12);
      break;
    case 12:
      g.addEllipse(QPointF(0.5, 0.72), 0.47, 0.7);
      g.moveTo(0.56, 1.08);
      g.lineTo(1.02, 1.56);
      break;
    case 13:
      g.moveTo(0.1, 0);
      g.lineTo(0.1, 1.5);
      g.moveTo(0.98, 0);
      g.lineTo(0.1, 0.96);
      g.moveTo(0.4, 0.64);
      g.lineTo(1.02, 1.5);
      break;
    default:
      break;
  }
  return g;
}

}  // namespace

// Points are scaled first and then shifted by half the pen width, so a stroke along x 0 has its
// left edge at 0. The height is that of the centre lines' box: at 8.0 the scale is 5.33 and the
// pen adds up to 0.69 on each side.
QPainterPath IndexGlyph(int value, qreal height) {
  QPainterPathStroker stroker;
  stroker.setWidth(0.26);
  stroker.setCapStyle(Qt::FlatCap);
  stroker.setJoinStyle(Qt::MiterJoin);
  QPainterPath outline = stroker.createStroke(GlyphStrokes(value));
  QTransform t;
  t.translate(0.13 * height / 1.5, 0.13 * height / 1.5);
  t.scale(height / 1.5, height / 1.5);
  return t.map(outline);
}

namespace {

// Path operations run on copies enlarged by this factor and are scaled back afterwards, so a small
// absolute error made in them shrinks a thousandfold in the result.
constexpr qreal kFine = 1000.0;

QPainterPath Scaled(const QPainterPath& path, qreal factor) {
  return QTransform::fromScale(factor, factor).map(path);
}

}  // namespace

QPainterPath Simplified(const QPainterPath& path) {
  return Scaled(Scaled(path, kFine).simplified(), 1.0 / kFine);
}

QPainterPath United(const QPainterPath& a, const QPainterPath& b) {
  // Both operands need the same enlargement, or they would no longer line up.
  return Scaled(Scaled(a, kFine).united(Scaled(b, kFine)), 1.0 / kFine);
}

QPainterPath Subtracted(const QPainterPath& a, const QPainterPath& b) {
  return Scaled(Scaled(a, kFine).subtracted(Scaled(b, kFine)), 1.0 / kFine);
}

QPainterPath EllipsePath(QPointF centre, qreal rx, qreal ry) {
  QPainterPath e;
  e.addEllipse(centre, rx, ry);
  return e;
}

// An invalid fill colour or a line width of 0 skips that part. The line goes on last because half
// its width lies inside the shape, where the fill would cover it.
void FillPath(QPainter& p, const QPainterPath& path, const QColor& fill, const QColor& line,
              qreal lineWidth) {
  if (fill.isValid()) p.fillPath(path, fill);
  if (lineWidth > 0 && line.isValid()) StrokePath(p, path, line, lineWidth);
}

// The width is in the painter's current units, so lines grow with the card.
void StrokePath(QPainter& p, const QPainterPath& path, const QColor& colour, qreal width) {
  QPen pen(colour, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
  p.strokePath(path, pen);
}

}  // namespace CardArt
