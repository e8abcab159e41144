// Backs drawn as patterns: the two woven standards, the shell on its rainbow
// and the rose.
#include "CardArt.h"

#include <QLinearGradient>
#include <QPainter>
#include <QRadialGradient>
#include <QtMath>

#include <cmath>

namespace CardArt {

namespace {

// The white frame of the standard backs and the field inside it.
const QRectF kField(4.5, 4.5, 62.0, 87.0);

void DrawWhiteFrame(QPainter& p, const QColor& ground) {
  p.fillRect(QRectF(0, 0, kCardWidth, kCardHeight), kWhite);
  p.fillRect(kField, ground);
}

void OutlineField(QPainter& p, const QColor& colour) {
  QPainterPath edge;
  edge.addRect(kField);
  StrokePath(p, edge, colour, 0.8);
}

}  // namespace

void DrawStandard1(QPainter& p) {
  const QColor ground(168, 212, 242), red(196, 28, 36), blue(30, 62, 168);
  DrawWhiteFrame(p, ground);
  p.save();
  p.setClipRect(kField);
  // Basket weave: cells alternately filled with two red strands running
  // across and two blue strands running down. Whole cells fill the field
  // (8 across, 11 down, near square), so the weave ends at the frame
  // without a cut row.
  constexpr int kColumns = 8, kRows = 11;
  const qreal cellW = kField.width() / kColumns, cellH = kField.height() / kRows;
  for (int row = 0; row < kRows; ++row) {
    for (int col = 0; col < kColumns; ++col) {
      const qreal x = kField.left() + col * cellW, y = kField.top() + row * cellH;
      const bool across = (row + col) % 2 == 0;
      const qreal cell = across ? cellH : cellW;  // the side the strands split
      for (int s = 0; s < 2; ++s) {
        const qreal o = (0.8 + s * 3.3) * cell / 7.75;
        const QRectF strand = across ? QRectF(x + 0.3, y + o, cellW - 0.6, 2.7)
                                     : QRectF(x + o, y + 0.3, 2.7, cellH - 0.6);
        QPainterPath path;
        path.addRoundedRect(strand, 0.8, 0.8);
        FillPath(p, path, across ? red : blue, across ? red.darker(150) : blue.darker(150), 0.3);
      }
    }
  }
  p.restore();
  OutlineField(p, blue);
}

void DrawStandard2(QPainter& p) {
  const QColor ground(18, 28, 92);
  const QColor strips[3] = {QColor(250, 214, 40), QColor(40, 170, 60), QColor(40, 200, 210)};
  DrawWhiteFrame(p, ground);
  p.save();
  p.setClipRect(kField);
  // Diagonal strips in both directions, woven: at every other crossing the
  // rising strip is laid again on top.
  const qreal step = 9.0, width = 3.6;
  auto strip = [&](int i, bool rising) {
    const qreal c = i * step;
    QPainterPath line;
    if (rising) {  // x + y = c
      line.moveTo(c, 0);
      line.lineTo(c - 100, 100);
    } else {  // x - y = c - 100
      line.moveTo(c - 100, 0);
      line.lineTo(c, 100);
    }
    QPen pen(strips[((i % 3) + 3) % 3], width, Qt::SolidLine, Qt::FlatCap);
    p.strokePath(line, QPen(Qt::black, width + 0.8, Qt::SolidLine, Qt::FlatCap));
    p.strokePath(line, pen);
  };
  for (int i = 0; i < 20; ++i) strip(i, false);
  for (int i = 0; i < 20; ++i) strip(i, true);
  for (int i = 0; i < 20; ++i) {
    for (int j = 0; j < 20; ++j) {
      if ((i + j) % 2 != 0) continue;
      // Crossing of falling strip i (x - y = i*step - 100) and rising j.
      const qreal a = i * step - 100, b = j * step;
      const QPointF x((a + b) / 2, (b - a) / 2);
      p.save();
      QPainterPath box;
      box.addEllipse(x, width * 0.95, width * 0.95);
      p.setClipPath(box, Qt::IntersectClip);
      strip(i, false);
      p.restore();
    }
  }
  p.restore();
  OutlineField(p, QColor(250, 214, 40));
}

void DrawShell(QPainter& p) {
  // Rainbow bands running diagonally.
  const QColor bands[7] = {QColor(230, 40, 40), QColor(250, 140, 30), QColor(250, 230, 50),
                           QColor(70, 190, 70), QColor(50, 130, 230), QColor(80, 60, 180),
                           QColor(170, 70, 200)};
  QLinearGradient g(QPointF(0, 0), QPointF(71, 96));
  for (int i = 0; i < 7; ++i) {
    g.setColorAt(i / 7.0, bands[i]);
    g.setColorAt((i + 1) / 7.0 - 0.001, bands[i]);
  }
  p.fillRect(QRectF(0, 0, kCardWidth, kCardHeight), g);
  // A coiled shell: whorls along a logarithmic spiral, from the wide mouth
  // to the tip, each laid over the one before it.
  const QPointF c(38.0, 46.0);
  const QColor shell(250, 236, 206), stripe(196, 120, 66), line(110, 60, 30);
  const int whorls = 34;
  for (int k = 0; k < whorls; ++k) {
    const qreal t = k * 0.36;
    const qreal r = 30.0 * std::exp(-0.16 * t);
    const QPointF q = c + QPointF(r * 0.5 * std::cos(t + 1.9), r * 0.5 * std::sin(t + 1.9));
    const QColor fill = k % 3 == 2 ? stripe : shell;
    FillPath(p, EllipsePath(q, r * 0.55, r * 0.55), fill, line, 0.6);
  }
  FillPath(p, EllipsePath(c + QPointF(-2.0, 12.5), 7.0, 4.5), QColor(240, 170, 150), line, 0.6);
}

void DrawRoses(QPainter& p) {
  QRadialGradient g(kCentre, 60);
  g.setColorAt(0, QColor(70, 150, 60));
  g.setColorAt(1, QColor(20, 80, 30));
  p.fillRect(QRectF(0, 0, kCardWidth, kCardHeight), g);
  // Leaves around the bloom.
  const QColor leaf(30, 110, 40), vein(170, 220, 140);
  for (int i = 0; i < 6; ++i) {
    p.save();
    p.translate(kCentre);
    p.rotate(30 + i * 60);
    QPainterPath l;
    l.moveTo(0, 18);
    l.cubicTo(9, 26, 7, 38, 0, 46);
    l.cubicTo(-7, 38, -9, 26, 0, 18);
    FillPath(p, l, leaf, QColor(10, 50, 15), 0.6);
    QPainterPath v;
    v.moveTo(0, 19);
    v.lineTo(0, 44);
    StrokePath(p, v, vein, 0.5);
    p.restore();
  }
  // The bloom: rings of petals, each ring darker, closing to a spiral.
  const QColor petal(150, 10, 30), edge(70, 0, 10);
  for (int ring = 0; ring < 3; ++ring) {
    const int petals = 5;
    const qreal r = 22.0 - ring * 6.5;
    for (int i = 0; i < petals; ++i) {
      p.save();
      p.translate(kCentre);
      p.rotate(i * 360.0 / petals + ring * 36.0);
      QPainterPath pe;
      pe.moveTo(0, 0);
      pe.cubicTo(r * 0.9, -r * 0.2, r * 0.8, -r * 1.1, 0, -r);
      pe.cubicTo(-r * 0.8, -r * 1.1, -r * 0.9, -r * 0.2, 0, 0);
      FillPath(p, pe, petal.lighter(110 - ring * 12), edge, 0.7);
      p.restore();
    }
  }
  QPainterPath spiral;
  for (int i = 0; i <= 80; ++i) {
    const qreal t = 5.0 * M_PI * i / 80;
    const qreal r = 0.8 + 0.55 * t;
    const QPointF q = kCentre + QPointF(r * std::cos(t), r * std::sin(t));
    if (i == 0)
      spiral.moveTo(q);
    else
      spiral.lineTo(q);
  }
  StrokePath(p, spiral, edge, 0.9);
}

}  // namespace CardArt
