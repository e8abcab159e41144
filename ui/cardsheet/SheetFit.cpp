#include "SheetFit.h"

#include "TDeck.h"

#include <algorithm>
#include <cstdint>

namespace KelvaneSheet {

namespace {

// For a >= 0 and b >= 1; b may be the largest int a field holds.
int CeilDiv(int a, int b) {
  return a / b + (a % b != 0 ? 1 : 0);
}

bool ShowsAll(QSize area, TGrid grid, int n) {
  return ShownCards(area, grid, n) == n;
}

}  // namespace

int ShownCards(QSize area, TGrid grid, int n) {
  const std::optional<TSheetLayout> layout =
      SheetLayout(area.width(), area.height(), grid.Across, grid.Down);
  if (!layout) return 0;
  const TSheetLayout& l = *layout;
  const std::int64_t w = std::max(area.width(), 0), h = std::max(area.height(), 0);
  const std::int64_t drawnW = l.CardW - l.Gap, drawnH = l.CardH - l.Gap;
  if (drawnW <= 0 || drawnH <= 0) return 0;
  // The drawing stops at the deck's last card.
  const int count = std::min(n, TDeck::kCardCount);
  int shown = 0;
  for (int i = 0; i < count; ++i) {
    const std::int64_t x = l.MarginX + static_cast<std::int64_t>(i % grid.Across) * l.CardW;
    const std::int64_t y = l.MarginY + static_cast<std::int64_t>(i / grid.Across) * l.CardH;
    if (x >= 0 && y >= 0 && x + drawnW <= w && y + drawnH <= h) ++shown;
  }
  return shown;
}

TGrid GridForAll(QSize area, int dice, int faces) {
  const int n = dice * faces;
  if (dice < 1 || faces < 1) return {};
  if (ShowsAll(area, {faces, dice}, n)) return {faces, dice};
  TGrid best;
  std::int64_t bestPlaces = 0;
  int bestCardH = 0;
  for (int across = 1; across <= n; ++across) {
    const TGrid grid{across, CeilDiv(n, across)};
    if (!ShowsAll(area, grid, n)) continue;
    const std::int64_t places = static_cast<std::int64_t>(grid.Across) * grid.Down;
    const int cardH = SheetLayout(area.width(), area.height(), grid.Across, grid.Down)->CardH;
    if (bestPlaces == 0 || places < bestPlaces || (places == bestPlaces && cardH > bestCardH)) {
      best = grid;
      bestPlaces = places;
      bestCardH = cardH;
    }
  }
  return best;
}

TSheetFit FitSheet(QSize area, TGrid grid, int dice, int faces) {
  TSheetFit fit;
  fit.Total = std::max(dice, 0) * std::max(faces, 0);
  fit.Shown = ShownCards(area, grid, fit.Total);
  fit.Fix = GridForAll(area, dice, faces);
  if (fit.Total == 0) {
    fit.Shown = 0;
    return fit;
  }
  if (fit.Shown < fit.Total) {
    // The least change first: one of the two fields, the other kept.
    const int n = fit.Total;
    if (grid.Across >= 1 && ShowsAll(area, {grid.Across, CeilDiv(n, grid.Across)}, n)) {
      fit.Changed = {grid.Across, CeilDiv(n, grid.Across)};
      fit.Change = "make Down " + std::to_string(fit.Changed.Down);
    } else if (grid.Down >= 1 && ShowsAll(area, {CeilDiv(n, grid.Down), grid.Down}, n)) {
      fit.Changed = {CeilDiv(n, grid.Down), grid.Down};
      fit.Change = "make Across " + std::to_string(fit.Changed.Across);
    } else if (fit.Fix.Across >= 1) {
      fit.Changed = fit.Fix;
      fit.Change = "make Across " + std::to_string(fit.Fix.Across) + " and Down " +
                   std::to_string(fit.Fix.Down);
    }
    return fit;
  }
  // Every card shows. Rows that mix dice are mended only where a die a row
  // is the grid that shows them all; whole dice in even rows (two a row)
  // are a choice, not a fault.
  const bool oneDieARow = fit.Fix.Across == faces && fit.Fix.Down == dice;
  if (!oneDieARow || dice < 2 || fit.Total <= grid.Across) return fit;
  fit.SplitsDie = grid.Across % faces != 0;
  fit.UnevenRows = !fit.SplitsDie && fit.Total % grid.Across != 0;
  if (fit.SplitsDie || fit.UnevenRows) {
    fit.Changed = fit.Fix;
    fit.Change = "make Across " + std::to_string(faces);
  }
  return fit;
}

}  // namespace KelvaneSheet
