// Backs drawn as scenes: the clownfish, the beach (also with its grinning
// sun) and the castle.
#include "CardArt.h"

#include <QLinearGradient>
#include <QPainter>
#include <QtMath>

namespace CardArt {

namespace {

// Paints the fish, beach and castle backs from background to foreground, so a shape hides what was
// drawn before it and the order of calls makes the depth. The two fish backs combine the same
// water, fish and bubble helpers with different places and colours, and the two beach backs are
// one scene with a flag for the sun. The castle is drawn in a single routine, with its masonry
// built by small local lambdas.
const QRectF kCard(0, 0, kCardWidth, kCardHeight);

void FillWater(QPainter& p, const QColor& top, const QColor& bottom) {
  // Passing the same colour twice gives flat water, as DrawFishes2 does.
  QLinearGradient g(QPointF(0, 0), QPointF(0, kCardHeight));
  g.setColorAt(0, top);
  g.setColorAt(1, bottom);
  p.fillRect(kCard, g);
}

void DrawBubbles(QPainter& p, std::initializer_list<QPointF> at) {
  for (const QPointF& b : at) StrokePath(p, EllipsePath(b, 1.3, 1.3), QColor(230, 255, 255), 0.5);
}

// A clownfish `length` long facing right (left when `flip`), centred on `c`:
// body in `body` with three white bands edged in black, fins and tail.
void DrawClownfish(QPainter& p, QPointF c, qreal length, bool flip, const QColor& body) {
  p.save();
  p.translate(c);
  // The fish is modelled for a length of 20, so 30 gives a scale of 1.5. Flipping negates only the
  // x scale, which mirrors the fish and leaves its back up.
  p.scale(flip ? -length / 20.0 : length / 20.0, length / 20.0);
  const QColor edge(30, 20, 10);
  QPainterPath tail;
  tail.moveTo(-7, 0);
  tail.cubicTo(-10, -2, -12, -5, -13, -5);
  tail.cubicTo(-12, -2, -12, 2, -13, 5);
  tail.cubicTo(-12, 5, -10, 2, -7, 0);
  FillPath(p, tail, body, edge, 0.5);
  QPainterPath fin;
  fin.moveTo(-4, -4);
  fin.cubicTo(-2, -8, 3, -8, 4, -4.5);
  FillPath(p, fin, body, edge, 0.5);
  const QPainterPath fish = EllipsePath(QPointF(0, 0), 9.0, 5.0);
  // The body is filled without an outline first, the bands go on clipped to it, and the outline
  // comes last so that it runs unbroken over the ends of the bands.
  FillPath(p, fish, body);
  p.save();
  p.setClipPath(fish, Qt::IntersectClip);
  for (qreal x : {-5.0, 0.5, 5.5}) {
    QPainterPath band;
    band.moveTo(x - 1.1, -6);
    // Both long edges bow towards the head by nearly the same amount, so a band keeps its width:
    // 2.2 at the ends and 2.15 in the middle. The ends at y -6 and 6 lie outside the body and are
    // cut by the clip.
    band.quadTo(x + 0.8, 0, x - 1.1, 6);
    band.lineTo(x + 1.1, 6);
    band.quadTo(x + 2.9, 0, x + 1.1, -6);
    band.closeSubpath();
    FillPath(p, band, kWhite, edge, 0.45);
  }
  p.restore();
  StrokePath(p, fish, edge, 0.55);
  QPainterPath pectoral;
  pectoral.moveTo(1, 1.5);
  pectoral.quadTo(-1, 4.5, -3, 3.5);
  StrokePath(p, pectoral, edge, 0.5);
  FillPath(p, EllipsePath(QPointF(6.5, -1.2), 1.2, 1.2), kWhite);
  FillPath(p, EllipsePath(QPointF(6.8, -1.2), 0.7, 0.7), edge);
  p.restore();
}

void DrawSeaweed(QPainter& p, qreal x, qreal height, const QColor& colour) {
  QPainterPath w;
  w.moveTo(x, 96);
  // Four equal pieces climb from the bottom edge, bowing right and left in turn. With height 34
  // each is 8.5 tall, and its control point is level with its middle, 4 to the side, which bows
  // the stem by 2.
  for (int i = 1; i <= 4; ++i) {
    const qreal y = 96 - height * i / 4;
    w.quadTo(x + (i % 2 ? 4 : -4), y + height / 8, x, y);
  }
  StrokePath(p, w, colour, 2.2);
}

void DrawBeachScene(QPainter& p, bool grinningSun) {
  QLinearGradient sky(QPointF(0, 0), QPointF(0, 54));
  sky.setColorAt(0, QColor(90, 170, 240));
  sky.setColorAt(1, QColor(200, 230, 255));
  p.fillRect(kCard, sky);
  const QPointF sun(50, 17);
  const qreal r = grinningSun ? 12.5 : 8.0;
  p.save();
  p.translate(sun);
  for (int i = 0; i < 12; ++i) {
    // The turns add up, so twelve of 30 degrees take the rays once round the sun.
    p.rotate(30);
    QPainterPath ray;
    ray.moveTo(-1.5, -r - 1);
    ray.lineTo(0, -r - (grinningSun ? 5.5 : 4.5));
    ray.lineTo(1.5, -r - 1);
    FillPath(p, ray, QColor(250, 200, 20));
  }
  p.restore();
  FillPath(p, EllipsePath(sun, r, r), QColor(255, 225, 40), QColor(230, 150, 0), 0.6);
  if (grinningSun) {
    const QColor dark(20, 20, 30);
    QPainterPath glasses;
    glasses.addRoundedRect(QRectF(sun.x() - 9, sun.y() - 5, 7.5, 5), 2, 2);
    glasses.addRoundedRect(QRectF(sun.x() + 1.5, sun.y() - 5, 7.5, 5), 2, 2);
    FillPath(p, glasses, dark);
    QPainterPath bridge;
    bridge.moveTo(sun.x() - 1.6, sun.y() - 3.6);
    bridge.quadTo(sun.x(), sun.y() - 4.8, sun.x() + 1.6, sun.y() - 3.6);
    bridge.moveTo(sun.x() - 9, sun.y() - 3.5);
    // The side arms end 12.8 from the sun's centre, by the rim at 12.5. The face does not scale
    // with r, so a new radius needs new offsets here.
    bridge.lineTo(sun.x() - 11.8, sun.y() - 5);
    bridge.moveTo(sun.x() + 9, sun.y() - 3.5);
    bridge.lineTo(sun.x() + 11.8, sun.y() - 5);
    StrokePath(p, bridge, dark, 0.8);
    p.fillPath(EllipsePath(QPointF(sun.x() - 6.5, sun.y() - 3.6), 1.2, 0.8), kWhite);
    p.fillPath(EllipsePath(QPointF(sun.x() + 4.0, sun.y() - 3.6), 1.2, 0.8), kWhite);
    QPainterPath grin;
    grin.moveTo(sun.x() - 7, sun.y() + 2.5);
    grin.quadTo(sun.x(), sun.y() + 11, sun.x() + 7, sun.y() + 2.5);
    grin.quadTo(sun.x(), sun.y() + 5, sun.x() - 7, sun.y() + 2.5);
    FillPath(p, grin, kWhite, dark, 0.7);
    QPainterPath teeth;
    for (qreal x : {-3.5, 0.0, 3.5}) {
      teeth.moveTo(sun.x() + x, sun.y() + 4.2);
      teeth.lineTo(sun.x() + x, sun.y() + 7.0);
    }
    StrokePath(p, teeth, dark, 0.5);
  }
  // Sea with a few wave lines, then the sand.
  p.fillRect(QRectF(0, 50, kCardWidth, 18), QColor(30, 110, 200));
  QPainterPath waves;
  for (int row = 0; row < 3; ++row) {
    const qreal y = 54 + row * 4.5;
    for (qreal x = (row % 2) * 6.0; x < 71; x += 12) {
      waves.moveTo(x, y);
      waves.quadTo(x + 3, y - 1.5, x + 6, y);
    }
  }
  StrokePath(p, waves, QColor(180, 220, 255), 0.6);
  QPainterPath sand;
  sand.moveTo(0, 66);
  sand.cubicTo(20, 62, 45, 70, 71, 64);
  sand.lineTo(71, 96);
  sand.lineTo(0, 96);
  sand.closeSubpath();
  FillPath(p, sand, QColor(238, 212, 140), QColor(200, 170, 100), 0.5);
  // The palm: a curved trunk in rings, fronds, coconuts.
  const QColor trunk(140, 90, 40), frond(30, 140, 50);
  for (int i = 0; i <= 14; ++i) {
    const qreal t = i / 14.0;
    // A quadratic curve from the foot (18, 86) by way of the control point (14, 60) to the crown
    // (28, 34). Halfway, at t 0.5, the weights are 0.25, 0.5 and 0.25, giving (18.5, 60).
    const QPointF q((1 - t) * (1 - t) * 18 + 2 * (1 - t) * t * 14 + t * t * 28,
                    (1 - t) * (1 - t) * 86 + 2 * (1 - t) * t * 60 + t * t * 34);
    FillPath(p, EllipsePath(q, 2.6 - t * 0.8, 1.9), trunk, trunk.darker(150), 0.4);
  }
  const QPointF top(28, 33);
  const qreal angles[] = {-170, -135, -100, -60, -20, 15, 160};
  for (qreal a : angles) {
    p.save();
    p.translate(top);
    // Angles run clockwise from the right, so -100 is almost straight up, while 15 and 160 point a
    // little below the horizontal.
    p.rotate(a);
    QPainterPath f;
    f.moveTo(0, 0);
    f.cubicTo(6, -5, 14, -4, 19, 3);
    f.cubicTo(13, -1, 6, -1, 0, 0);
    FillPath(p, f, frond, frond.darker(160), 0.5);
    p.restore();
  }
  for (const QPointF& c : {QPointF(26.5, 35.5), QPointF(29.5, 35.8), QPointF(28, 37.6)})
    FillPath(p, EllipsePath(c, 1.6, 1.6), QColor(100, 60, 20));
}

}  // namespace

void DrawFishes1(QPainter& p) {
  FillWater(p, QColor(90, 215, 220), QColor(20, 140, 170));
  DrawSeaweed(p, 10, 34, QColor(40, 150, 60));
  DrawSeaweed(p, 22, 22, QColor(60, 170, 70));
  DrawSeaweed(p, 50, 30, QColor(40, 150, 60));
  DrawSeaweed(p, 62, 20, QColor(60, 170, 70));
  DrawClownfish(p, QPointF(40, 22), 30, false, QColor(250, 130, 20));
  DrawClownfish(p, QPointF(28, 46), 30, true, QColor(250, 130, 20));
  DrawClownfish(p, QPointF(44, 68), 26, false, QColor(250, 130, 20));
  DrawBubbles(p, {QPointF(58, 12), QPointF(60, 7), QPointF(14, 32)});
}

void DrawFishes2(QPainter& p) {
  FillWater(p, QColor(64, 224, 208), QColor(64, 224, 208));
  const QColor red(220, 30, 20), magenta(210, 0, 200);
  DrawClownfish(p, QPointF(22, 14), 22, false, red);
  DrawClownfish(p, QPointF(49, 31), 22, true, red);
  DrawClownfish(p, QPointF(24, 48), 22, false, magenta);
  DrawClownfish(p, QPointF(48, 65), 22, true, red);
  DrawClownfish(p, QPointF(24, 82), 22, false, red);
  DrawBubbles(p, {QPointF(40, 9), QPointF(43, 5), QPointF(12, 64), QPointF(58, 86)});
}

void DrawBeach(QPainter& p) {
  DrawBeachScene(p, false);
}

void DrawBeachAnim(QPainter& p) {
  // Only the sun and its rays differ from DrawBeach; everything else is drawn at the same
  // coordinates.
  DrawBeachScene(p, true);
}

void DrawCastle(QPainter& p) {
  QLinearGradient sky(QPointF(0, 0), QPointF(0, 60));
  sky.setColorAt(0, QColor(20, 50, 140));
  sky.setColorAt(1, QColor(110, 160, 230));
  p.fillRect(kCard, sky);
  // A pale crescent moon.
  const QPainterPath moon =
      Subtracted(EllipsePath(QPointF(14, 14), 7, 7), EllipsePath(QPointF(17.5, 12), 6.2, 6.2));
  // The disc taken away is smaller and shifted up and to the right, so what remains is a crescent,
  // thickest at its lower left.
  FillPath(p, moon, QColor(245, 245, 210));
  QPainterPath birds;
  for (const QPointF& b : {QPointF(40, 10), QPointF(48, 14), QPointF(56, 9)}) {
    birds.moveTo(b + QPointF(-2.5, -1));
    birds.quadTo(b + QPointF(-1, -1.5), b);
    birds.quadTo(b + QPointF(1, -1.5), b + QPointF(2.5, -1));
  }
  StrokePath(p, birds, QColor(20, 20, 40), 0.6);
  // The sea at the horizon, on the left of the hill.
  p.fillRect(QRectF(0, 56, kCardWidth, 40), QColor(30, 80, 170));
  QPainterPath glints;
  for (int i = 0; i < 5; ++i) {
    glints.moveTo(3 + i * 5, 60 + i * 4);
    glints.lineTo(7 + i * 5, 60 + i * 4);
  }
  StrokePath(p, glints, QColor(170, 200, 250), 0.6);
  QPainterPath hill;
  hill.moveTo(14, 96);
  hill.cubicTo(20, 70, 30, 52, 46, 50);
  hill.cubicTo(60, 50, 68, 60, 71, 64);
  hill.lineTo(71, 96);
  hill.closeSubpath();
  FillPath(p, hill, QColor(60, 150, 60), QColor(30, 90, 30), 0.5);
  QPainterPath path;
  path.moveTo(40, 96);
  path.cubicTo(58, 86, 30, 78, 46, 70);
  path.cubicTo(56, 64, 42, 60, 47, 55);
  StrokePath(p, path, QColor(225, 200, 150), 2.0);
  // The castle: a wall between two towers and a keep, all white.
  const QColor white(248, 248, 248), shade(150, 150, 170), window(40, 40, 60);
  auto battlements = [&](qreal x, qreal y, qreal w) {
    QPainterPath b;
    // Merlons 1.4 wide every 2.5 units, standing on y. The 0.1 keeps rounding from starting one on
    // the right edge: the 25 wide wall gets ten, at x 34 to 56.5.
    for (qreal cx = x; cx < x + w - 0.1; cx += 2.5) b.addRect(QRectF(cx, y - 1.6, 1.4, 1.6));
    FillPath(p, b, white, shade, 0.3);
  };
  auto block = [&](const QRectF& r) {
    QPainterPath b;
    b.addRect(r);
    FillPath(p, b, white, shade, 0.4);
    battlements(r.left(), r.top(), r.width());
  };
  // The order matters: the keep stands on the wall at y 40 and covers the battlements behind it,
  // and the towers then cover the wall's ends.
  block(QRectF(34, 40, 25, 12));
  block(QRectF(40, 26, 11, 14));
  block(QRectF(31, 34, 6, 18));
  block(QRectF(56, 34, 6, 18));
  QPainterPath openings;
  openings.addRect(QRectF(44.5, 30, 2, 3.5));
  openings.addRect(QRectF(33.2, 38, 1.6, 3));
  openings.addRect(QRectF(58.2, 38, 1.6, 3));
  openings.moveTo(44, 52);
  openings.lineTo(44, 47.5);
  // Sweeps clockwise from the left over the top, so the arch starts where the last line ended, at
  // (44, 47.5), and ends above the right foot.
  openings.arcTo(QRectF(44, 45.5, 3.4, 4), 180, -180);
  openings.lineTo(47.4, 52);
  openings.closeSubpath();
  FillPath(p, openings, window);
  QPainterPath flag;
  flag.moveTo(45.5, 23.5);
  flag.lineTo(45.5, 17);
  flag.lineTo(50, 18.5);
  flag.lineTo(45.5, 20);
  StrokePath(p, flag, QColor(200, 30, 30), 0.6);
}

}  // namespace CardArt
