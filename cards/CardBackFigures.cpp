// Backs drawn as figures: the oak vine with its bird (two colourings), the
// toy robot and the hand holding a fan of aces.
#include "CardArt.h"

#include <QPainter>
#include <QtMath>

#include <cmath>

namespace CardArt {

namespace {

// Paints a vine with leaves, acorns and a bird in two colourings, a robot, and a hand with four
// aces, all onto the painter it is given. The two leaf backs differ only in the colours they hand
// to one shared routine. Shapes are laid from back to front, so a later call covers an earlier one
// and the order of calls is part of the picture. Local transforms and clips sit between save and
// restore, so the caller's come back unchanged.
const QRectF kCard(0, 0, kCardWidth, kCardHeight);

// DrawLeaves1 and DrawLeaves2 fill this by position, so the order of the fields matters: swapping
// two would still compile, as all are QColor.
struct VineColours {
  QColor ground;
  QColor leaf;
  QColor cap;  // the acorn cups
  QColor bird;
};

// An oak leaf along the positive y axis from the origin, `length` long:
// four rounded lobes on each side of the midrib.
QPainterPath OakLeaf(qreal length) {
  QPainterPath l;
  // The ellipses overlap, and with the default odd-even rule the overlaps would be left as holes.
  // Simplified then merges them into one outline, so that stroking the leaf draws no lobe edges
  // inside it.
  l.setFillRule(Qt::WindingFill);
  const qreal s = length / 14.0;
  l.addEllipse(QPointF(0, 8 * s), 2.6 * s, 6.2 * s);
  for (int i = 0; i < 4; ++i) {
    const qreal y = (4.5 + i * 2.6) * s, r = (1.9 - i * 0.25) * s;
    l.addEllipse(QPointF(-2.4 * s, y), r, r);
    l.addEllipse(QPointF(2.4 * s, y), r, r);
  }
  return Simplified(l);
}

// The nut hangs down from `at`. The cup is filled second because it has to hide the top of the
// nut, which starts 0.4 above `at`.
void DrawAcorn(QPainter& p, QPointF at, const QColor& cap) {
  FillPath(p, EllipsePath(at + QPointF(0, 2.2), 1.9, 2.6), QColor(180, 120, 50), QColor(90, 50, 20),
           0.35);
  QPainterPath cup;
  cup.moveTo(at + QPointF(-2.3, 1.0));
  cup.cubicTo(at + QPointF(-2.3, -1.8), at + QPointF(2.3, -1.8), at + QPointF(2.3, 1.0));
  cup.closeSubpath();
  FillPath(p, cup, cap, QColor(60, 30, 10), 0.35);
}

void DrawBird(QPainter& p, QPointF at, const QColor& colour) {
  p.save();
  p.translate(at);
  QPainterPath tail;
  tail.moveTo(-4, 0.5);
  tail.lineTo(-8.5, -1.5);
  tail.lineTo(-8, 2);
  tail.closeSubpath();
  FillPath(p, tail, colour);
  FillPath(p, EllipsePath(QPointF(-0.5, 0.8), 4.5, 2.8), colour);
  FillPath(p, EllipsePath(QPointF(3.6, -1.8), 2.2, 2.2), colour);
  QPainterPath beak;
  beak.moveTo(5.4, -2.4);
  beak.lineTo(7.6, -1.6);
  beak.lineTo(5.4, -1.0);
  FillPath(p, beak, QColor(240, 180, 40));
  FillPath(p, EllipsePath(QPointF(4.0, -2.2), 0.6, 0.6), kWhite);
  QPainterPath wing;
  wing.moveTo(-3, 0);
  wing.quadTo(0, -2.5, 2, 0.5);
  StrokePath(p, wing, colour.lighter(170), 0.5);
  QPainterPath legs;
  legs.moveTo(-0.5, 3.4);
  legs.lineTo(-1, 5.2);
  legs.moveTo(1, 3.4);
  legs.lineTo(1.2, 5.2);
  StrokePath(p, legs, QColor(60, 40, 20), 0.4);
  p.restore();
}

void DrawVine(QPainter& p, const VineColours& c) {
  p.fillRect(kCard, c.ground);
  // The vine winds down the card in a wide S.
  QPainterPath vine;
  vine.moveTo(46, -2);
  // Both ends lie off the card, at y -2 and 98. The control points (-18, 30) and (89, 66) mirror
  // each other through (35.5, 48), which keeps the join smooth; move one and the other has to
  // follow.
  vine.cubicTo(90, 16, -18, 30, 35.5, 48);
  vine.cubicTo(89, 66, -19, 80, 25, 98);
  StrokePath(p, vine, QColor(110, 80, 40), 2.0);
  struct Sprig {
    qreal t;      // where along the vine
    qreal angle;  // leaf direction, degrees
    bool acorns;
  };
  const Sprig sprigs[] = {{0.05, -60, false}, {0.13, 40, true},  {0.22, 150, false},
                          {0.3, -30, false},  {0.4, 200, true},  {0.48, 60, false},
                          {0.58, -80, false}, {0.66, 30, true},  {0.74, 160, false},
                          {0.84, -40, false}, {0.92, 210, true}, {0.98, 70, false}};
  for (const Sprig& s : sprigs) {
    const QPointF at = vine.pointAtPercent(s.t);
    p.save();
    p.translate(at);
    // A leaf points down the y axis before the turn, so angle 0 hangs straight down and positive
    // angles swing it clockwise, towards the left.
    p.rotate(s.angle);
    FillPath(p, OakLeaf(15), c.leaf, c.leaf.darker(170), 0.45);
    // The leaf shape starts about 1.9 units out from the vine; the rib runs from the vine itself
    // and so serves as the stalk too.
    QPainterPath rib;
    rib.moveTo(0, 0);
    rib.lineTo(0, 15);
    StrokePath(p, rib, c.leaf.darker(170), 0.4);
    p.restore();
    if (s.acorns) {
      // The leaf's direction is angle + 90 when measured from the x axis, so + 130 puts the acorns
      // 40 degrees beyond it. For angle 40 that is 170 degrees, an offset of about (-4.9, 0.9).
      // They are drawn after restore, so they hang upright whatever the leaf does.
      const qreal a = qDegreesToRadians(s.angle + 130);
      const QPointF base = at + QPointF(std::cos(a), std::sin(a)) * 5.0;
      DrawAcorn(p, base, c.cap);
      DrawAcorn(p, base + QPointF(3.6, 1.4), c.cap);
    }
  }
  DrawBird(p, QPointF(52, 40), c.bird);
}

}  // namespace

void DrawLeaves1(QPainter& p) {
  DrawVine(p,
           {QColor(252, 244, 214), QColor(96, 150, 50), QColor(120, 80, 30), QColor(50, 40, 40)});
}

void DrawLeaves2(QPainter& p) {
  DrawVine(p,
           {QColor(190, 176, 118), QColor(70, 110, 40), QColor(200, 30, 30), QColor(40, 80, 210)});
}

void DrawRobot(QPainter& p) {
  p.fillRect(kCard, QColor(50, 200, 200));
  const QColor red(210, 30, 40), pink(250, 160, 190), edge(90, 10, 20), steel(200, 200, 210);
  auto box = [&](const QRectF& r, const QColor& fill, qreal round = 1.5) {
    QPainterPath b;
    b.addRoundedRect(r, round, round);
    FillPath(p, b, fill, edge, 0.6);
  };
  // Antenna, head, neck.
  QPainterPath antenna;
  antenna.moveTo(35.5, 16);
  antenna.lineTo(35.5, 9);
  StrokePath(p, antenna, edge, 0.8);
  FillPath(p, EllipsePath(QPointF(35.5, 8), 2.0, 2.0), pink, edge, 0.5);
  box(QRectF(25, 16, 21, 16), red, 2.5);
  for (qreal x : {30.5, 40.5}) {
    FillPath(p, EllipsePath(QPointF(x, 22.5), 3.2, 3.2), kWhite, edge, 0.5);
    FillPath(p, EllipsePath(QPointF(x, 22.5), 1.4, 1.4), QColor(20, 20, 20));
  }
  box(QRectF(29, 27, 13, 3), pink, 0.8);
  QPainterPath grille;
  for (qreal x = 31.0; x < 41; x += 2) {
    grille.moveTo(x, 27.2);
    grille.lineTo(x, 29.8);
  }
  StrokePath(p, grille, edge, 0.4);
  box(QRectF(22.5, 21, 2.5, 5), pink, 0.8);
  box(QRectF(46, 21, 2.5, 5), pink, 0.8);
  box(QRectF(32, 32, 7, 3), steel, 0.5);
  // Body with a chest panel of dials and buttons.
  box(QRectF(20, 35, 31, 26), red, 3);
  box(QRectF(25, 39, 21, 14), pink, 1.5);
  FillPath(p, EllipsePath(QPointF(30.5, 44), 2.6, 2.6), kWhite, edge, 0.5);
  QPainterPath needle;
  needle.moveTo(30.5, 44);
  needle.lineTo(32.2, 42.4);
  StrokePath(p, needle, edge, 0.5);
  const QColor lamps[3] = {QColor(250, 220, 40), QColor(60, 200, 70), QColor(40, 90, 220)};
  for (int i = 0; i < 3; ++i)
    FillPath(p, EllipsePath(QPointF(37 + i * 3.3, 44), 1.2, 1.2), lamps[i], edge, 0.3);
  QPainterPath vents;
  for (qreal y : {48.5, 50.5}) {
    vents.moveTo(28, y);
    vents.lineTo(43, y);
  }
  StrokePath(p, vents, edge, 0.6);
  // Arms with claw hands.
  for (qreal side : {-1.0, 1.0}) {
    // The arms are 5.5 wide, so 14.5 makes the left one end at the body's left side, 20, and 51
    // starts the right one at its right side.
    const qreal x = side < 0 ? 14.5 : 51.0;
    box(QRectF(x, 37, 5.5, 18), pink, 2);
    QPainterPath claw;
    const qreal cx = x + 2.75;
    claw.moveTo(cx - 3, 56);
    claw.quadTo(cx - 3.5, 61, cx - 0.8, 61.5);
    claw.moveTo(cx + 3, 56);
    claw.quadTo(cx + 3.5, 61, cx + 0.8, 61.5);
    StrokePath(p, claw, steel.darker(140), 1.4);
  }
  // Legs and feet.
  box(QRectF(25, 61, 7, 15), pink, 1);
  box(QRectF(39, 61, 7, 15), pink, 1);
  box(QRectF(22, 76, 12, 5), red, 1.5);
  box(QRectF(37, 76, 12, 5), red, 1.5);
  QPainterPath floor;
  floor.moveTo(8, 82.5);
  floor.lineTo(63, 82.5);
  StrokePath(p, floor, QColor(20, 130, 130), 0.8);
}

void DrawHand(QPainter& p) {
  p.fillRect(kCard, QColor(250, 222, 60));
  // The fan: four aces spread about a point in the palm.
  const QPointF pivot(35.5, 56);
  const TCardSuit suits[4] = {Spades, Hearts, Clubs, Diamonds};
  for (int i = 0; i < 4; ++i) {
    p.save();
    p.translate(pivot);
    // Turns of -36, -12, 12 and 36 degrees spread the cards evenly about the vertical. Each card
    // covers the right part of the one before, so the index in the top left corner stays visible.
    p.rotate(-36 + i * 24);
    const QRectF card(-9, -40, 18, 25);
    QPainterPath c;
    c.addRoundedRect(card, 1.5, 1.5);
    FillPath(p, c, kWhite, kBlack, 0.5);
    DrawSuit(p, suits[i], QPointF(0, -27.5), 9.0);
    p.save();
    p.translate(-7.6, -38.8);
    p.fillPath(IndexGlyph(1, 4.0), SuitColour(suits[i]));
    p.restore();
    p.restore();
  }
  // The hand: palm over the fan's foot, fingers curled in front, thumb up.
  const QColor skin(245, 196, 150), skinEdge(150, 90, 50);
  QPainterPath hand;
  hand.addRoundedRect(QRectF(27, 50, 17, 15), 6, 6);
  FillPath(p, hand, skin, skinEdge, 0.6);
  for (int i = 0; i < 4; ++i)
    FillPath(p, EllipsePath(QPointF(29.5 + i * 4, 52.5), 2.4, 3.2), skin, skinEdge, 0.5);
  QPainterPath thumb;
  thumb.addRoundedRect(QRectF(42, 44, 5, 12), 2.5, 2.5);
  FillPath(p, thumb, skin, skinEdge, 0.6);
  // The arm in a striped sleeve, rising from the bottom edge.
  QPainterPath sleeve;
  sleeve.moveTo(27.5, 64);
  sleeve.lineTo(44, 64);
  sleeve.lineTo(48, 97);
  sleeve.lineTo(22, 97);
  sleeve.closeSubpath();
  FillPath(p, sleeve, QColor(30, 60, 170), kBlack, 0.6);
  p.save();
  // The stripes run the full card width and the sleeve shape trims them. Intersecting keeps any
  // clip the caller has set.
  p.setClipPath(sleeve, Qt::IntersectClip);
  for (qreal y = 66; y < 97; y += 6) p.fillRect(QRectF(0, y, kCardWidth, 3), kWhite);
  p.restore();
  // The stripes have covered the inner half of the first outline, so it is drawn again, after
  // restore so that the clip does not cut its outer half.
  StrokePath(p, sleeve, kBlack, 0.6);
  QPainterPath cuff;
  cuff.addRect(QRectF(26.5, 63, 18.5, 3));
  FillPath(p, cuff, kRed, kBlack, 0.5);
}

}  // namespace CardArt
