#include "CardPictures.h"

#include "CardArt.h"
#include "CardIndexPixels.h"

#include <QHash>
#include <QPainter>
#include <QPainterPath>

#include <functional>

namespace {

struct Entry {
  QColor corner;  // colour of the three cut pixels at each corner
  bool bordered;  // false: the drawing runs to the edge (LEAVES1, ROSES)
  // Draws the picture; `oneToOne` when it is the 71 x 96 bitmap.
  std::function<void(QPainter&, bool oneToOne)> draw;
  // A front's value (0 for a back) and suit: at 71 x 96 its index
  // characters are set on whole pixels.
  int value = 0;
  TCardSuit suit = Spades;
};

const QColor kGrey(192, 192, 192);
const QColor kSky(166, 202, 240);
const QColor kLilac(192, 192, 255);
const QColor kOlive(160, 160, 128);

using DrawFn = void (*)(QPainter&);

struct BackEntry {
  const char* name;
  QColor corner;
  bool bordered;
  DrawFn draw;
};

const QHash<QString, Entry>& Catalogue() {
  static const QHash<QString, Entry> catalogue = [] {
    QHash<QString, Entry> c;
    for (int s = 0; s < kSuitCount; ++s) {
      const auto suit = static_cast<TCardSuit>(s);
      for (int v = 1; v <= kKing; ++v)
        c.insert(FrontName(suit, v), {kGrey, true,
                                      [suit, v](QPainter& p, bool oneToOne) {
                                        CardArt::DrawFront(p, suit, v, !oneToOne);
                                      },
                                      v, suit});
    }
    const BackEntry backs[] = {
        {"STD1", kGrey, true, CardArt::DrawStandard1},
        {"STD2", kGrey, true, CardArt::DrawStandard2},
        {"FISHES1", kGrey, true, CardArt::DrawFishes1},
        {"FISHES2", kGrey, true, CardArt::DrawFishes2},
        {"BEACH", kGrey, true, CardArt::DrawBeach},
        {"LEAVES1", kSky, false, CardArt::DrawLeaves1},
        {"LEAVES2", kSky, true, CardArt::DrawLeaves2},
        {"ROBOT", kSky, true, CardArt::DrawRobot},
        {"ROSES", kSky, false, CardArt::DrawRoses},
        {"SHELL", kLilac, true, CardArt::DrawShell},
        {"CASTLE", kSky, true, CardArt::DrawCastle},
        {"HAND", kLilac, true, CardArt::DrawHand},
        {"BEACHANIM", kOlive, true, CardArt::DrawBeachAnim},
    };
    for (const BackEntry& b : backs)
      c.insert(QString::fromLatin1(b.name),
               {b.corner, b.bordered, [draw = b.draw](QPainter& p, bool) { draw(p); }});
    return c;
  }();
  return catalogue;
}

const Entry& Find(const QString& name) {
  const auto& catalogue = Catalogue();
  auto it = catalogue.constFind(name);
  if (it == catalogue.constEnd()) throw ECardPictureNotFound(name);
  return it.value();
}

// The card outline in card units: the rectangle with each corner cut off
// along the diagonal that leaves the corner pixel and its two edge
// neighbours outside. `inset` moves every edge inwards.
QPainterPath Outline(qreal inset) {
  const qreal l = inset, t = inset, r = kCardWidth - inset, b = kCardHeight - inset;
  // The inner cut runs parallel to the outer one, so the border keeps its
  // width along the diagonal too.
  const qreal k = 2.0 + inset * (1.41421356 - 1.0);
  QPainterPath o;
  o.moveTo(l + k, t);
  o.lineTo(r - k, t);
  o.lineTo(r, t + k);
  o.lineTo(r, b - k);
  o.lineTo(r - k, b);
  o.lineTo(l + k, b);
  o.lineTo(l, b - k);
  o.lineTo(l, t + k);
  o.closeSubpath();
  return o;
}

void DrawEntry(QPainter& p, const Entry& e, const QRectF& target, bool oneToOne) {
  p.save();
  p.translate(target.topLeft());
  p.scale(target.width() / kCardWidth, target.height() / kCardHeight);
  p.setRenderHint(QPainter::Antialiasing, true);
  p.setPen(Qt::NoPen);
  p.fillRect(QRectF(0, 0, kCardWidth, kCardHeight), e.corner);
  const QPainterPath outer = Outline(0);
  const QPainterPath inner = e.bordered ? Outline(1) : outer;
  p.save();
  p.setClipPath(inner, Qt::IntersectClip);
  e.draw(p, oneToOne);
  p.restore();
  if (e.bordered) p.fillPath(outer.subtracted(inner), Qt::black);
  p.restore();
}

// At 71 x 96 the outline is set pixel by pixel: the antialiased vector
// outline would smear the one-pixel border and the cut corners.
void StampOutline(QImage& img, const QColor& corner, bool bordered) {
  const int w = kCardWidth, h = kCardHeight;
  const QRgb black = qRgb(0, 0, 0);
  if (bordered) {
    for (int x = 2; x <= w - 3; ++x) {
      img.setPixel(x, 0, black);
      img.setPixel(x, h - 1, black);
    }
    for (int y = 2; y <= h - 3; ++y) {
      img.setPixel(0, y, black);
      img.setPixel(w - 1, y, black);
    }
    img.setPixel(1, 1, black);
    img.setPixel(w - 2, 1, black);
    img.setPixel(1, h - 2, black);
    img.setPixel(w - 2, h - 2, black);
  }
  const QRgb c = corner.rgb();
  for (int cx : {0, w - 1}) {
    for (int cy : {0, h - 1}) {
      const int dx = cx == 0 ? 1 : -1, dy = cy == 0 ? 1 : -1;
      img.setPixel(cx, cy, c);
      img.setPixel(cx + dx, cy, c);
      img.setPixel(cx, cy + dy, c);
    }
  }
}

QImage Render(const Entry& e) {
  QImage img(kCardWidth, kCardHeight, QImage::Format_RGB32);
  img.fill(e.corner);
  {
    QPainter p(&img);
    DrawEntry(p, e, QRectF(0, 0, kCardWidth, kCardHeight), true);
  }
  StampOutline(img, e.corner, e.bordered);
  if (e.value > 0) StampIndexCharacters(img, e.suit, e.value);
  return img;
}

}  // namespace

const QStringList& CardPictureNames() {
  static const QStringList names = [] {
    QStringList n;
    for (int s = 0; s < kSuitCount; ++s)
      for (int v = 1; v <= kKing; ++v) n << FrontName(static_cast<TCardSuit>(s), v);
    for (int d = 0; d < kDeckTypeCount; ++d) n << BackName(static_cast<TDecks>(d));
    n << QStringLiteral("BEACHANIM");
    return n;
  }();
  return names;
}

bool HasCardPicture(const QString& name) {
  return Catalogue().contains(name);
}

QImage CardPicture(const QString& name) {
  static const QHash<QString, QImage> images = [] {
    QHash<QString, QImage> m;
    const auto& catalogue = Catalogue();
    for (auto it = catalogue.constBegin(); it != catalogue.constEnd(); ++it)
      m.insert(it.key(), Render(it.value()));
    return m;
  }();
  auto it = images.constFind(name);
  if (it == images.constEnd()) throw ECardPictureNotFound(name);
  return it.value();
}

void DrawCardPicture(QPainter& painter, const QString& name, const QRectF& target) {
  DrawEntry(painter, Find(name), target, false);
}
