// The grid of a card sheet and its drawing, shared by the window's preview,
// its printed pages and the card tool: one function for every target.
#pragma once

#include <QSize>
#include <QString>

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

class QPainter;
class QPagedPaintDevice;
class TDeck;

// How a card's picture reaches the target: the 71 x 96 bitmap stretched
// pixel for pixel (the preview), or the picture's vector drawing at the
// target's resolution (paper).
enum class TCardDrawing { Bitmap, Vector };

// The sheet's functions, apart from the card sheet window's members of the
// same names that call them.
namespace KelvaneSheet {

// The grid the cards are laid on: columns and rows.
struct TGrid {
  int Across = 0;
  int Down = 0;
};

// Which side of the cards a sheet shows.
enum class TSide { Fronts, Backs };

// Where the cards of a sheet go on an area of W x H pixels.
struct TSheetLayout {
  int Gap = 0;    // space between neighbouring cards
  int CellW = 0;  // share of nine tenths of the area per column, plus the gap
  int CellH = 0;
  double Scale = 0;  // from picture size to cell size, the smaller of the two ratios
  int CardW = 0;     // the pitch of the grid; a card is drawn CardW - Gap wide
  int CardH = 0;
  // Wide enough for any whole number of columns and rows: a block far wider
  // than the area has a margin far below -2^31.
  std::int64_t MarginX = 0;
  std::int64_t MarginY = 0;
};

// The layout of `across` x `down` cards on w x h; none when either count is
// below 1. A negative w or h counts as 0. The scale is a double, but the card size is the truncated
// product of the picture size and that double formed in long double, so a scale that rounded to
// just below an exact quotient gives a card one pixel smaller.
std::optional<TSheetLayout> SheetLayout(int w, int h, int across, int down);

// Fills the area with white and draws cards 0 .. n - 1 of the deck (at most
// its 52), fronts or backs, row by row in the grid. Cards past across x down
// continue below the block and are cut off at the area's edge. Sets each
// drawn card's ShowDeck to whether the side is the backs. With fewer than
// one column or row the area shows a short message instead of cards.
void DrawCardSheet(QPainter& canvas, QSize area, TGrid grid, TSide side, int n, TDeck& deck,
                   TCardDrawing drawing);

// Fills the area with white and writes `text` centred in it, wrapped.
void DrawSheetMessage(QPainter& canvas, int w, int h, const QString& text);

// What the area says when the grid has no columns or no rows.
QString GridMessage();

// Prints one page per entry of `sides` as one job (a printer, or a PDF
// writer), calling `drawPage` with the page's printable size in device
// pixels. False when the job could not begin (for instance an unwritable file).
bool PrintCardSheetPages(QPagedPaintDevice& printer, const std::vector<TSide>& sides,
                         const std::function<void(QPainter&, TSide side, QSize area)>& drawPage);

}  // namespace KelvaneSheet
