// The card sheet's grid and drawing on any area, any "Across" x "Down" and
// any card count: the layout's numbers hold together whenever both counts
// are at least 1, and the drawing touches only the deck's first cards.
#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QWidget>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <optional>

#include "CardSheet.h"
#include "CardTypes.h"
#include "TCard.h"
#include "TDeck.h"

using namespace KelvaneSheet;

namespace {

// Made once: widgets need the application, and the deck is the costly part.
struct TSheetWorld {
  int argc = 1;
  char name[18] = "fuzz_sheet_layout";
  char* argv[2] = {name, nullptr};
  QApplication app{argc, argv};
  QWidget owner;
  TDeck deck{&owner, QPoint(10, 10)};
};

TSheetWorld* World = nullptr;

std::int32_t Take32(const std::uint8_t*& data, std::size_t& size) {
  std::uint32_t v = 0;
  const std::size_t n = std::min<std::size_t>(size, 4);
  std::memcpy(&v, data, n);
  data += n;
  size -= n;
  return static_cast<std::int32_t>(v);
}

void CheckLayout(int w, int h, int across, int down) {
  const std::optional<TSheetLayout> layout = SheetLayout(w, h, across, down);
  if (across < 1 || down < 1) {
    if (layout) std::abort();
    return;
  }
  if (!layout) std::abort();
  const TSheetLayout& l = *layout;
  w = std::max(w, 0);  // a negative size counts as none
  h = std::max(h, 0);
  if (l.Gap != std::max(h / 200, 5)) std::abort();
  if (l.CellW != 9 * static_cast<std::int64_t>(w) / 10 / across + l.Gap) std::abort();
  if (l.CellH != 9 * static_cast<std::int64_t>(h) / 10 / down + l.Gap) std::abort();
  if (l.MarginX != (w - static_cast<std::int64_t>(across) * l.CardW) / 2) std::abort();
  if (l.MarginY != (h - static_cast<std::int64_t>(down) * l.CardH) / 2) std::abort();
  // A card fits its cell, keeps the picture's proportions to the pixel and
  // fills the cell in the direction that decides the scale.
  if (!(l.Scale > 0) || l.CardW < 0 || l.CardH < 0 || l.CardW > l.CellW || l.CardH > l.CellH)
    std::abort();
  const long double exactW = static_cast<long double>(kCardWidth) * l.Scale;
  const long double exactH = static_cast<long double>(kCardHeight) * l.Scale;
  if (l.CardW > exactW || l.CardW + 1 <= exactW || l.CardH > exactH || l.CardH + 1 <= exactH)
    std::abort();
  if (l.CardW < l.CellW - 1 && l.CardH < l.CellH - 1) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  // The process owns the world until it exits; it is never torn down, as
  // the fuzzer ends the process from inside its loop.
  static TSheetWorld world;
  World = &world;
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // W, H, across, down and the card count as 32-bit numbers, a byte of
  // flags, then a back and a value for each card in turn.
  const int w = Take32(data, size);
  const int h = Take32(data, size);
  const int across = Take32(data, size);
  const int down = Take32(data, size);
  const int n = Take32(data, size);
  const std::uint8_t flags = size > 0 ? data[0] : 0;
  if (size > 0) ++data, --size;
  const bool backs = (flags & 1) != 0;
  const TCardDrawing drawing = (flags & 2) != 0 ? TCardDrawing::Vector : TCardDrawing::Bitmap;

  CheckLayout(w, h, across, down);

  TDeck& deck = World->deck;
  for (int i = 0; i < TDeck::kCardCount; ++i) {
    TCard* card = deck.Cards[static_cast<std::size_t>(i)];
    if (2 * static_cast<std::size_t>(i) + 1 < size) {
      card->SetDeckType(static_cast<TDecks>(data[2 * i] % 12));
      card->SetValue(static_cast<TCardValue>(data[2 * i + 1] % 16));  // also out of 1..13
    }
    card->SetShowDeck(!backs);
  }

  // A small target keeps each run fast; the layout still sees the whole area.
  QImage target(std::clamp(w, 1, 48), std::clamp(h, 1, 48), QImage::Format_RGB32);
  target.fill(Qt::black);
  {
    QPainter painter(&target);
    DrawCardSheet(painter, QSize(w, h), {across, down}, backs ? TSide::Backs : TSide::Fronts, n,
                  deck, drawing);
  }
  // Cards 0 .. n - 1 turned to the side asked for, and no others, even when
  // none of them lies inside the area; nothing at all on an empty area.
  const int drawn = w > 0 && h > 0 && across >= 1 && down >= 1 ? std::clamp(n, 0, 52) : 0;
  for (int i = 0; i < TDeck::kCardCount; ++i) {
    if (deck.Cards[static_cast<std::size_t>(i)]->ShowDeck() != (i < drawn ? backs : !backs))
      std::abort();
  }
  // The drawing starts by clearing the area: with a grid but no cards on it,
  // its corner is white (cards may hold black, and without a grid the area
  // holds a message, whose text may reach the corner of a tiny area).
  const bool grid = across >= 1 && down >= 1;
  if (w > 0 && h > 0 && grid && drawn == 0 && target.pixel(0, 0) != qRgb(255, 255, 255))
    std::abort();
  return 0;
}
