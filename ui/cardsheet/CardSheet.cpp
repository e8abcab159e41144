#include "CardSheet.h"

#include "CardPictures.h"
#include "CardTypes.h"
#include "TCard.h"
#include "TDeck.h"

#include <QPagedPaintDevice>
#include <QPainter>

#include <algorithm>

namespace KelvaneSheet {

std::optional<TSheetLayout> SheetLayout(int w, int h, int across, int down) {
  if (across < 1 || down < 1) return std::nullopt;
  // An area of negative size has none: such a width scaled to a card height
  // would overflow an int.
  w = std::max(w, 0);
  h = std::max(h, 0);
  TSheetLayout l;
  l.Gap = std::max(h / 200, 5);
  // 64-bit products: 9 x W overflows an int for areas past 238 million pixels.
  l.CellW = static_cast<int>(9 * static_cast<std::int64_t>(w) / 10 / across) + l.Gap;
  l.CellH = static_cast<int>(9 * static_cast<std::int64_t>(h) / 10 / down) + l.Gap;
  const long double rW = static_cast<long double>(l.CellW) / kCardWidth;
  const long double rH = static_cast<long double>(l.CellH) / kCardHeight;
  l.Scale = static_cast<double>(rH <= rW ? rH : rW);
  // The product stays in long double: 71 x (double)(133 / 71) is 132.99...,
  // which a round trip through double would turn into 133.
  l.CardW = static_cast<int>(static_cast<long double>(kCardWidth) * l.Scale);
  l.CardH = static_cast<int>(static_cast<long double>(kCardHeight) * l.Scale);
  l.MarginX = (w - static_cast<std::int64_t>(across) * l.CardW) / 2;
  l.MarginY = (h - static_cast<std::int64_t>(down) * l.CardH) / 2;
  return l;
}

QString GridMessage() {
  return QStringLiteral("Across and Down must be at least 1.");
}

void DrawSheetMessage(QPainter& canvas, int w, int h, const QString& text) {
  canvas.save();
  canvas.fillRect(0, 0, w, h, Qt::white);
  QFont font = canvas.font();
  font.setPixelSize(std::max(12, h / 32));
  canvas.setFont(font);
  canvas.setPen(Qt::black);
  const QRect box(w / 10, h / 10, w - 2 * (w / 10), h - 2 * (h / 10));
  canvas.drawText(box, Qt::AlignCenter | Qt::TextWordWrap, text);
  canvas.restore();
}

void DrawCardSheet(QPainter& canvas, QSize area, TGrid grid, TSide side, int n, TDeck& deck,
                   TCardDrawing drawing) {
  const int w = area.width(), h = area.height();
  const int across = grid.Across;
  const bool backs = side == TSide::Backs;
  if (w <= 0 || h <= 0) return;
  canvas.save();
  canvas.setClipRect(0, 0, w, h);
  canvas.fillRect(0, 0, w, h, Qt::white);
  const std::optional<TSheetLayout> layout = SheetLayout(w, h, across, grid.Down);
  if (!layout) {
    DrawSheetMessage(canvas, w, h, GridMessage());
    canvas.restore();
    return;
  }
  const TSheetLayout& l = *layout;
  // A plain copy: the preview shows the pictures' own pixels, enlarged.
  canvas.setRenderHint(QPainter::SmoothPixmapTransform, false);
  const std::int64_t drawnW = l.CardW - l.Gap, drawnH = l.CardH - l.Gap;
  QImage picture;  // the one bitmap of this call, loaded afresh for every card
  const int count = std::min(n, TDeck::kCardCount);
  for (int i = 0; i < count; ++i) {
    TCard* card = deck.Cards[static_cast<std::size_t>(i)];
    if (card == nullptr) continue;
    card->SetShowDeck(backs);
    const std::int64_t x = l.MarginX + static_cast<std::int64_t>(i % across) * l.CardW;
    const std::int64_t y = l.MarginY + static_cast<std::int64_t>(i / across) * l.CardH;
    if (drawnW <= 0 || drawnH <= 0 || x >= w || y >= h || x + drawnW <= 0 || y + drawnH <= 0) {
      continue;  // nothing of it inside the area
    }
    // In floating point: a card that begins inside a huge area may end past
    // the largest int, which a QRect's right edge cannot hold. Whole numbers
    // of this size are exact in a double, so ordinary sheets draw as before.
    const QRectF target(static_cast<double>(x), static_cast<double>(y), static_cast<double>(drawnW),
                        static_cast<double>(drawnH));
    if (drawing == TCardDrawing::Bitmap) {
      picture = CardPicture(card->PictureName());
      canvas.drawImage(target, picture);
    } else {
      DrawCardPicture(canvas, card->PictureName(), target);
    }
  }
  canvas.restore();
}

bool PrintCardSheetPages(QPagedPaintDevice& printer, const std::vector<TSide>& sides,
                         const std::function<void(QPainter&, TSide, QSize)>& drawPage) {
  QPainter painter;
  if (!painter.begin(&printer)) return false;
  for (std::size_t k = 0; k < sides.size(); ++k) {
    if (k > 0) printer.newPage();
    drawPage(painter, sides[k], QSize(printer.width(), printer.height()));
  }
  return painter.end();
}

}  // namespace KelvaneSheet
