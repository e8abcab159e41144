// Where each part of the beats picture goes in an area of a given size: the
// dice as circles on a ring with their names, an arrow for each beating
// pair with its fraction label, and the legend of the colours. Painting,
// the tooltips and the tests all read this one geometry, so what the tests
// check is what the screen shows.
//
// Invariants of a layout (for the labels and names it places; one that
// finds no free place is left out, and the tooltip still names it):
// - a name lies inside its own circle, or beside it touching no circle;
// - no two names, labels or the legend overlap;
// - a fraction label lies on or beside its own arrow and touches no other
//   arrow, no circle and no name;
// - everything lies inside the area.
#pragma once

#include <QColor>
#include <QFont>
#include <QLineF>
#include <QPolygonF>
#include <QRectF>
#include <QString>
#include <vector>

#include "CheckDice.h"

struct TBeatsNode {
  QPointF Centre;
  double Radius = 0.0;
  bool OnCycle = false;  // on the longest cycle drawn
  QString Name;          // as drawn: elided when there is no room for all of it
  QRectF NameBox;        // empty: the name is not drawn
  bool NameInside = true;
  QFont NameFont;
};

struct TBeatsLink {
  int From = 0;
  int To = 0;
  bool OnCycle = false;
  double Width = 1.0;
  QLineF Line;     // from the rim of From's circle to the arrow's point at To
  QPolygonF Head;  // the arrow's head: its point (Line.p2()), then its base's two ends
  QString Label;   // the win probability; empty: no label drawn
  QRectF LabelBox;
  QFont LabelFont;
};

struct TBeatsLegendItem {
  QColor Colour;
  QLineF Sample;  // a short arrow in the colour
  QString Text;
  QRectF TextBox;
};

struct TBeatsLayout {
  std::vector<TBeatsNode> Nodes;
  std::vector<TBeatsLink> Links;  // plain links first, then the cycle's
  std::vector<TBeatsLegendItem> Legend;
  QRectF LegendBox;  // around all legend items; empty without a legend
  QFont LegendFont;

  // The link a > b, or null when a does not beat b.
  const TBeatsLink* Link(int a, int b) const;
};

inline constexpr QColor kBeatsLinkColour(52, 101, 164);
inline constexpr QColor kBeatsCycleColour(192, 57, 43);

// Past this many dice only the links of the longest cycle get a label.
inline constexpr int kBeatsLabelAllUpTo = 8;

// The picture of `result` in an area of `size` from (0, 0); fonts are
// `base` at the pixel sizes the layout chooses. A result with a problem or
// no dice lays out nothing.
TBeatsLayout LayOutBeats(const TCheckResult& result, QSizeF size, const QFont& base);

// Whether the segment comes within `pad` of the rectangle.
bool SegmentNearRect(const QLineF& segment, const QRectF& rect, double pad);
// The distance from a point to a rectangle (0 inside it).
double DistanceToRect(QPointF point, const QRectF& rect);
