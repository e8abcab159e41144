// Whether a card sheet's grid shows every card, and the grid that does: the
// preview and the printed page say what a grid leaves out, and one click
// sets a grid that leaves out nothing.
#pragma once

#include "CardSheet.h"

#include <QSize>

#include <string>

namespace KelvaneSheet {

// Of cards 0 .. n - 1 laid on `grid` over `area`, those drawn wholly
// inside the area (cards past across x down continue below the block and
// may show in part, or, where the width decides the card size, in full).
// None with fewer than one column or row.
int ShownCards(QSize area, TGrid grid, int n);

// The grid for `dice` dice of `faces` faces on `area`: a die a row, its
// faces across, when that shows every card; otherwise, of the grids that
// show every card, one with the fewest places, and of those the one with
// the largest cards. {0, 0} when no grid shows them all.
TGrid GridForAll(QSize area, int dice, int faces);

// How a grid lays out a sheet, and what would mend it.
struct TSheetFit {
  int Shown = 0;  // cards wholly in the area
  int Total = 0;  // dice x faces
  // Every card shows, but the rows do not hold a die each as they could: a
  // die runs over two rows, or the last row holds fewer dice than the others.
  bool SplitsDie = false;
  bool UnevenRows = false;
  TGrid Fix;           // the grid the one click sets
  std::string Change;  // "make Down 5": the least change that shows every card
  TGrid Changed;       // the grid after that change; {0, 0} when there is none
};

// Nothing to mend (Shown == Total, neither flag) also for an empty sheet.
TSheetFit FitSheet(QSize area, TGrid grid, int dice, int faces);

}  // namespace KelvaneSheet
