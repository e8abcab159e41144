// Card fronts: the face, the corner indices, the pip layouts and the aces.
#include "CardArt.h"

#include <QPainter>

#include <QtMath>

#include <array>
#include <cmath>

namespace CardArt {

namespace {

// Pip columns and rows in card units. The four side rows split the span from
// kTop to kBottom in thirds; kMid is the centre line.
constexpr qreal kLeft = 21.5, kMidX = 35.5, kRight = 49.5;
constexpr qreal kTop = 17.5, kBottom = 78.5, kMid = 48.0;
constexpr qreal kRow2 = kTop + (kBottom - kTop) / 3, kRow3 = kTop + 2 * (kBottom - kTop) / 3;
constexpr qreal kPipHeight = 12.5;

struct Pip {
  qreal x;
  qreal y;
};

struct Layout {
  int count;
  std::array<Pip, 10> pips;
};

// The usual layouts of the pip cards 2 to 10. Pips below the centre line
// stand upside down.
constexpr std::array<Layout, 9> kLayouts = {{
    {2, {{{kMidX, kTop}, {kMidX, kBottom}}}},
    {3, {{{kMidX, kTop}, {kMidX, kMid}, {kMidX, kBottom}}}},
    {4, {{{kLeft, kTop}, {kRight, kTop}, {kLeft, kBottom}, {kRight, kBottom}}}},
    {5, {{{kLeft, kTop}, {kRight, kTop}, {kMidX, kMid}, {kLeft, kBottom}, {kRight, kBottom}}}},
    {6,
     {{{kLeft, kTop},
       {kRight, kTop},
       {kLeft, kMid},
       {kRight, kMid},
       {kLeft, kBottom},
       {kRight, kBottom}}}},
    {7,
     {{{kLeft, kTop},
       {kRight, kTop},
       {kMidX, (kTop + kMid) / 2},
       {kLeft, kMid},
       {kRight, kMid},
       {kLeft, kBottom},
       {kRight, kBottom}}}},
    {8,
     {{{kLeft, kTop},
       {kRight, kTop},
       {kMidX, (kTop + kMid) / 2},
       {kLeft, kMid},
       {kRight, kMid},
       {kMidX, (kMid + kBottom) / 2},
       {kLeft, kBottom},
       {kRight, kBottom}}}},
    {9,
     {{{kLeft, kTop},
       {kRight, kTop},
       {kLeft, kRow2},
       {kRight, kRow2},
       {kMidX, kMid},
       {kLeft, kRow3},
       {kRight, kRow3},
       {kLeft, kBottom},
       {kRight, kBottom}}}},
    {10,
     {{{kLeft, kTop},
       {kRight, kTop},
       {kMidX, (kTop + kRow2) / 2},
       {kLeft, kRow2},
       {kRight, kRow2},
       {kLeft, kRow3},
       {kRight, kRow3},
       {kMidX, (kRow3 + kBottom) / 2},
       {kLeft, kBottom},
       {kRight, kBottom}}}},
}};

void DrawPips(QPainter& p, TCardSuit suit, int value) {
  const Layout& layout = kLayouts[static_cast<std::size_t>(value - 2)];
  for (int i = 0; i < layout.count; ++i) {
    const Pip& pip = layout.pips[static_cast<std::size_t>(i)];
    DrawSuit(p, suit, QPointF(pip.x, pip.y), kPipHeight, pip.y > kMid + 0.01);
  }
}

// A curl beside the stem of the ace of spades, ending in a small ball.
QPainterPath Curl(qreal side) {
  QPainterPath s;
  s.moveTo(side * 2.0, 0);
  s.cubicTo(side * 8.0, 1.5, side * 13.0, -1.0, side * 12.0, -5.0);
  s.cubicTo(side * 11.0, -8.0, side * 7.5, -7.0, side * 8.5, -4.5);
  return s;
}

void DrawAceOfSpades(QPainter& p) {
  const QPointF c(kMidX, 46.5);
  // A double oval frame set with small diamonds.
  StrokePath(p, EllipsePath(kCentre, 25.0, 31.0), kBlack, 0.7);
  StrokePath(p, EllipsePath(kCentre, 23.2, 29.2), kBlack, 0.35);
  for (int i = 0; i < 8; ++i) {
    p.save();
    p.translate(kCentre);
    p.rotate(i * 45.0 + 22.5);
    const qreal a = qDegreesToRadians(i * 45.0 + 22.5);
    const qreal r = 25.0 * 31.0 / std::hypot(31.0 * std::cos(a), 25.0 * std::sin(a)) - 0.9;
    p.translate(0, -r);
    p.scale(3.2, 3.2);
    p.fillPath(SuitPath(Diamonds), kBlack);
    p.restore();
  }
  // The spade, with a white inline and a small white spade at its heart.
  DrawSuit(p, Spades, c, 38);
  p.save();
  p.translate(c.x(), c.y() - 1.4);
  p.scale(30, 30);
  p.strokePath(SuitPath(Spades), QPen(kWhite, 0.025));
  p.restore();
  p.save();
  p.translate(c.x(), c.y() - 2.5);
  p.scale(9, 9);
  p.fillPath(SuitPath(Spades), kWhite);
  p.restore();
  // Curls on either side of the stem's foot and a bead above the point.
  for (qreal side : {-1.0, 1.0}) {
    p.save();
    p.translate(c.x(), c.y() + 18.0);
    StrokePath(p, Curl(side), kBlack, 1.1);
    p.fillPath(EllipsePath(QPointF(side * 8.5, -4.5), 1.1, 1.1), kBlack);
    p.restore();
  }
  p.fillPath(EllipsePath(QPointF(c.x(), c.y() - 22.5), 1.4, 1.4), kBlack);
}

}  // namespace

void DrawIndices(QPainter& p, TCardSuit suit, int value, bool characters) {
  const QColor colour = SuitColour(suit);
  const qreal glyphHeight = value == 10 ? 7.6 : 8.0;
  const qreal width = value == 10 ? 1.32 : 1.0;
  // Centre the character over the small suit.
  const qreal glyphWidth = (width + 0.26) * glyphHeight / 1.5;
  for (bool turned : {false, true}) {
    p.save();
    if (turned) {
      p.translate(kCentre);
      p.rotate(180);
      p.translate(-kCentre);
    }
    if (characters) {
      p.save();
      p.translate(6.8 - glyphWidth / 2, 3.2);
      p.fillPath(IndexGlyph(value, glyphHeight), colour);
      p.restore();
    }
    DrawSuit(p, suit, QPointF(6.8, 18.2), 7.0);
    p.restore();
  }
}

void DrawFront(QPainter& p, TCardSuit suit, int value, bool indexCharacters) {
  p.fillRect(QRectF(0, 0, kCardWidth, kCardHeight), kWhite);
  DrawIndices(p, suit, value, indexCharacters);
  if (value == 1) {
    if (suit == Spades)
      DrawAceOfSpades(p);
    else
      DrawSuit(p, suit, kCentre, 22);
  } else if (value <= 10) {
    DrawPips(p, suit, value);
  } else {
    DrawCourt(p, suit, value);
  }
}

}  // namespace CardArt
