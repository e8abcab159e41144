#include "TBeatsLayout.h"

#include <QFontMetricsF>
#include <QtMath>
#include <algorithm>
#include <limits>

namespace {

constexpr double kMargin = 6.0;
constexpr double kGap = 2.0;  // between a circle and a name beside it
constexpr int kLeastPixels = 8;
constexpr int kLegendPixels = 10;
// The ring shrinks for the names beside it down to this share of its room;
// past that the names are cut shorter instead.
constexpr double kLeastRing = 0.6;

// Lines get thinner as more of them share the circle.
double Thinning(int n) {
  return std::min(1.0, 6.0 / std::max(1, n));
}

double WinShare(const TPairCounts& c) {
  return static_cast<double>(c.Wins) / static_cast<double>(c.Total());
}

QFont Sized(const QFont& base, int pixels, bool bold) {
  QFont font = base;
  font.setPixelSize(std::max(kLeastPixels, pixels));
  font.setBold(bold);
  return font;
}

QRectF Centred(QPointF centre, QSizeF size) {
  QRectF box(QPointF(), size);
  box.moveCenter(centre);
  return box;
}

bool Inside(const QRectF& area, const QRectF& box) {
  return box.left() >= area.left() && box.top() >= area.top() && box.right() <= area.right() &&
         box.bottom() <= area.bottom();
}

// The legend in rows along the bottom of the area: a sample arrow and its
// words for each colour in use, then what arrows and labels mean.
void LayOutLegend(TBeatsLayout& out, QSizeF size, bool cycle, const QFont& base) {
  int pixels = kLegendPixels;
  if (size.width() < 260) pixels = 9;
  out.LegendFont = Sized(base, pixels, false);
  const QFontMetricsF fm(out.LegendFont);
  struct TItem {
    QColor Colour;
    QString Text;
  };
  std::vector<TItem> items;
  if (cycle) items.push_back({kBeatsCycleColour, QStringLiteral("a longest cycle")});
  items.push_back(
      {kBeatsLinkColour, cycle ? QStringLiteral("other wins") : QStringLiteral("wins")});
  items.push_back({QColor(), QStringLiteral("arrow: winner to loser; label: its chance")});
  const double sample = 18.0, space = 4.0, apart = 12.0, line = fm.height();
  const double right = size.width() - kMargin;
  // Rows from the top of the legend; moved to the bottom once their number is known.
  double x = kMargin, y = 0.0;
  for (const TItem& item : items) {
    const double lead = item.Colour.isValid() ? sample + space : 0.0;
    const double room = right - kMargin - lead;
    const QString text = fm.elidedText(item.Text, Qt::ElideRight, room);
    const double width = lead + fm.horizontalAdvance(text);
    if (x > kMargin && x + width > right) {
      x = kMargin;
      y += line;
    }
    TBeatsLegendItem placed;
    placed.Colour = item.Colour;
    placed.Text = text;
    if (item.Colour.isValid())
      placed.Sample = QLineF(x, y + line / 2.0, x + sample, y + line / 2.0);
    placed.TextBox = QRectF(x + lead, y, fm.horizontalAdvance(text), line);
    out.Legend.push_back(placed);
    x += width + apart;
  }
  const double shift = size.height() - kMargin / 2.0 - (y + line);
  for (TBeatsLegendItem& item : out.Legend) {
    item.Sample.translate(0.0, shift);
    item.TextBox.translate(0.0, shift);
    out.LegendBox = out.LegendBox.isNull() ? item.TextBox : out.LegendBox.united(item.TextBox);
    if (!item.Sample.isNull())
      out.LegendBox = out.LegendBox.united(
          QRectF(item.Sample.p1() - QPointF(0, 4), item.Sample.p2() + QPointF(0, 4)));
  }
}

// The names, for a ring of radius `ring` about `centre`: inside a circle
// when the name fits there at `insidePixels` or less (down to 9), else
// beside it, pushed straight out from the ring's centre until it clears
// its circle. False when a name beside leaves the area or meets another
// circle or name.
bool PlaceNames(std::vector<TBeatsNode>& nodes, const std::vector<QString>& names, QPointF centre,
                double ring, double r, const QRectF& area, int insidePixels, int outsidePixels,
                double widest, const QFont& base) {
  const int n = static_cast<int>(nodes.size());
  // A smaller ring brings the circles closer: they shrink to keep apart.
  r = std::max(4.0, std::min(r, 0.35 * 2.0 * M_PI * ring / n));
  for (int d = 0; d < n; ++d) {
    TBeatsNode& node = nodes[d];
    const double angle = -M_PI / 2.0 + 2.0 * M_PI * d / n;  // clockwise from the top
    const QPointF out(std::cos(angle), std::sin(angle));
    node.Centre = centre + out * ring;
    node.Radius = r;
    node.NameInside = false;
    for (int pixels = insidePixels; pixels >= 9 && !node.NameInside; --pixels) {
      const QFont font = Sized(base, pixels, true);
      const QFontMetricsF fm(font);
      const double h = fm.height();
      const double chord = 2.0 * std::sqrt(std::max(0.0, r * r - h * h / 4.0)) - 3.0;
      const double w = fm.horizontalAdvance(names[d]);
      if (w > chord) continue;
      node.NameInside = true;
      node.NameFont = font;
      node.Name = names[d];
      node.NameBox = Centred(node.Centre, QSizeF(w, h));
    }
    if (node.NameInside) continue;
    node.NameFont = Sized(base, outsidePixels, true);
    const QFontMetricsF fm(node.NameFont);
    node.Name = fm.elidedText(names[d], Qt::ElideRight, widest);
    const QSizeF box(fm.horizontalAdvance(node.Name), fm.height());
    double push = r;
    while (DistanceToRect(node.Centre, Centred(node.Centre + out * push, box)) < r + kGap)
      push += 1.0;
    node.NameBox = Centred(node.Centre + out * push, box);
  }
  for (int d = 0; d < n; ++d) {
    const TBeatsNode& node = nodes[d];
    if (node.NameInside) continue;
    if (!Inside(area, node.NameBox)) return false;
    for (int e = 0; e < n; ++e) {
      if (e == d) continue;
      if (DistanceToRect(nodes[e].Centre, node.NameBox) < r + kGap) return false;
      if (node.NameBox.intersects(nodes[e].NameBox)) return false;
    }
  }
  return true;
}

// The middle of the base of a link's arrow head, where its shaft ends.
QPointF HeadBase(const TBeatsLink& link) {
  return (link.Head.value(1) + link.Head.value(2)) / 2.0;
}

// Everything a label must keep clear of, but its own arrow.
struct TObstacles {
  const TBeatsLayout& Layout;
  const QRectF& Area;
  std::vector<QRectF> Labels;

  bool Clear(const QRectF& box, int own) const {
    if (!Inside(Area, box) || box.intersects(Layout.LegendBox)) return false;
    for (const TBeatsNode& node : Layout.Nodes) {
      if (DistanceToRect(node.Centre, box) < node.Radius + 1.0) return false;
      if (node.NameBox.intersects(box)) return false;
    }
    for (const QRectF& label : Labels)
      if (label.adjusted(-1, -1, 1, 1).intersects(box)) return false;
    for (int i = 0; i < static_cast<int>(Layout.Links.size()); ++i) {
      const TBeatsLink& link = Layout.Links[i];
      const double head = QLineF(link.Head.value(1), link.Head.value(2)).length();
      // Its own arrow's head stays in sight too.
      if (SegmentNearRect(QLineF(HeadBase(link), link.Line.p2()), box, head / 2.0 + 1.0))
        return false;
      if (i != own && SegmentNearRect(link.Line, box, link.Width / 2.0 + 1.0)) return false;
    }
    return true;
  }
};

// A place for the label of link `i` along its arrow: centred on it at
// shares from the middle outward, else just beside it on either side.
bool PlaceLabel(TBeatsLayout& out, int i, const QSizeF& size, TObstacles& obstacles) {
  TBeatsLink& link = out.Links[i];
  const QLineF shaft(link.Line.p1(), HeadBase(link));
  if (shaft.length() <= 0.0) return false;
  const QPointF unit = (shaft.p2() - shaft.p1()) / shaft.length();
  const QPointF normal(-unit.y(), unit.x());
  const double across =
      std::abs(normal.x()) * size.width() / 2.0 + std::abs(normal.y()) * size.height() / 2.0;
  const double aside = across + link.Width / 2.0 + 1.5;
  // Shares 0.5, 0.46, 0.54, ... out to 0.14 and 0.86; beside the arrow, a
  // little further off when that is still free.
  for (const double offset : {0.0, aside, -aside, aside + 5.0, -aside - 5.0}) {
    for (int step = 0; step <= 18; ++step) {
      const double t = 0.5 + (step % 2 == 0 ? 1.0 : -1.0) * 0.04 * ((step + 1) / 2);
      const QRectF box = Centred(shaft.pointAt(t) + normal * offset, size);
      if (!obstacles.Clear(box, i)) continue;
      link.LabelBox = box;
      obstacles.Labels.push_back(box);
      return true;
    }
  }
  return false;
}

}  // namespace

const TBeatsLink* TBeatsLayout::Link(int a, int b) const {
  for (const TBeatsLink& link : Links)
    if (link.From == a && link.To == b) return &link;
  return nullptr;
}

double DistanceToRect(QPointF point, const QRectF& rect) {
  const double dx = std::max({rect.left() - point.x(), 0.0, point.x() - rect.right()});
  const double dy = std::max({rect.top() - point.y(), 0.0, point.y() - rect.bottom()});
  return std::hypot(dx, dy);
}

bool SegmentNearRect(const QLineF& segment, const QRectF& rect, double pad) {
  const QRectF grown = rect.adjusted(-pad, -pad, pad, pad);
  if (grown.contains(segment.p1()) || grown.contains(segment.p2())) return true;
  const QPointF corners[] = {grown.topLeft(), grown.topRight(), grown.bottomRight(),
                             grown.bottomLeft()};
  for (int k = 0; k < 4; ++k) {
    if (segment.intersects(QLineF(corners[k], corners[(k + 1) % 4])) == QLineF::BoundedIntersection)
      return true;
  }
  return false;
}

TBeatsLayout LayOutBeats(const TCheckResult& result, QSizeF size, const QFont& base) {
  TBeatsLayout out;
  const int n = result.Count();
  if (!result.Problem.empty() || n == 0 || size.width() < 1.0 || size.height() < 1.0) return out;
  const TCycle* longest = LongestCycle(result);
  bool anyLink = false;
  for (int a = 0; a < n; ++a)
    for (int b = 0; b < n; ++b) anyLink = anyLink || (a != b && result.Pairs.BeatsAt(a, b));
  if (anyLink) LayOutLegend(out, size, longest != nullptr, base);

  const QRectF whole(QPointF(0, 0), size);
  const QRectF area(0, 0, size.width(),
                    out.LegendBox.isNull() ? size.height() : out.LegendBox.top() - kGap);
  const double side = std::max(1.0, std::min(area.width(), area.height()));
  // Neighbours on the ring keep apart: a circle's width is at most 70 % of
  // the arc between two centres, 2 pi R / n, where R = side / 2 - margin - r.
  const double arc = 2.0 * M_PI * (side / 2.0 - kMargin) / n;
  const double apart = 0.35 * arc / (1.0 + 0.7 * M_PI / n);
  const double r = std::max(6.0, std::min({side / 12.0, 28.0, apart}));
  const int insidePixels = std::clamp(static_cast<int>(r * 0.6), 9, 15);
  const int outsidePixels = std::clamp(static_cast<int>(r * 0.6), 9, 12);

  std::vector<QString> names;
  for (const TDie& die : result.Set.Dice) names.push_back(QString::fromStdString(die.Name));
  out.Nodes.resize(n);
  for (int d = 0; d < n; ++d)
    out.Nodes[d].OnCycle =
        longest != nullptr && std::count(longest->Dice.begin(), longest->Dice.end(), d) > 0;
  // The largest ring whose names fit, at the largest size of the names
  // beside their circles down to 9 pixels; past kLeastRing of the room, names of
  // 8 pixels cut ever shorter. The last try stands even if it fails, and
  // its misplaced names go.
  const QPointF centre = area.center();
  const double largest = std::max(1.0, side / 2.0 - r - kMargin);
  bool placed = false;
  double widest = area.width() / 3.0;
  for (double ring = largest; ring >= largest * kLeastRing && !placed; ring -= 2.0)
    for (int pixels = outsidePixels; pixels >= 9 && !placed; --pixels)
      placed =
          PlaceNames(out.Nodes, names, centre, ring, r, area, insidePixels, pixels, widest, base);
  for (; !placed && widest >= 12.0; widest *= 0.8)
    placed = PlaceNames(out.Nodes, names, centre, largest * kLeastRing, r, area, insidePixels,
                        kLeastPixels, widest, base);
  if (!placed) {
    PlaceNames(out.Nodes, names, centre, largest * kLeastRing, r, area, insidePixels, kLeastPixels,
               widest, base);
    for (int d = 0; d < n; ++d) {
      TBeatsNode& node = out.Nodes[d];
      bool clash = !node.NameInside && !Inside(area, node.NameBox);
      for (int e = 0; e < n && !clash; ++e)
        clash = e != d &&
                (DistanceToRect(out.Nodes[e].Centre, node.NameBox) < out.Nodes[e].Radius + kGap ||
                 (e < d && node.NameBox.intersects(out.Nodes[e].NameBox)));
      if (clash && !node.NameInside) node.NameBox = QRectF();
    }
  }

  // The circles' radius as the ring that fitted left it.
  const double radius = out.Nodes.front().Radius;

  // The arrows: plain links first, the cycle's drawn over them.
  for (const bool cycleLinks : {false, true}) {
    for (int a = 0; a < n; ++a) {
      for (int b = 0; b < n; ++b) {
        if (a == b || !result.Pairs.BeatsAt(a, b)) continue;
        const bool onCycle = longest != nullptr && CycleHasLink(*longest, a, b);
        if (onCycle != cycleLinks) continue;
        TBeatsLink link;
        link.From = a;
        link.To = b;
        link.OnCycle = onCycle;
        const TPairCounts& c = result.Pairs.At(a, b);
        link.Width = 1.0 + 5.0 * WinShare(c) * std::min(1.0, radius / 20.0) * Thinning(n);
        const QPointF from = out.Nodes[a].Centre, to = out.Nodes[b].Centre;
        const double length = QLineF(from, to).length();
        if (length <= 0.0) continue;
        const QPointF unit = (to - from) / length;
        const QPointF normal(-unit.y(), unit.x());
        // Two dice that beat each other: each arrow keeps to its own side.
        const bool both = result.Pairs.BeatsAt(b, a);
        const QPointF aside = both ? normal * (radius / 3.0) : QPointF();
        link.Line =
            QLineF(from + unit * (radius + 2.0) + aside, to - unit * (radius + 2.0) + aside);
        const double head = 6.0 + 1.6 * link.Width;
        const QPointF back = link.Line.p2() - unit * head;
        link.Head << link.Line.p2() << back + normal * head * 0.5 << back - normal * head * 0.5;
        link.Label = QString::fromStdString(WinFractionText(c));
        out.Links.push_back(link);
      }
    }
  }

  // The labels: the cycle's first, then the strongest links; each at the
  // largest size that finds a free place, or none.
  std::vector<int> order;
  for (int i = static_cast<int>(out.Links.size()) - 1; i >= 0; --i) order.push_back(i);
  std::stable_sort(order.begin(), order.end(), [&](int x, int y) {
    const TBeatsLink &lx = out.Links[x], &ly = out.Links[y];
    if (lx.OnCycle != ly.OnCycle) return lx.OnCycle;
    return CompareWinShare(result.Pairs.At(lx.From, lx.To), result.Pairs.At(ly.From, ly.To)) > 0;
  });
  const int labelPixels = std::clamp(static_cast<int>(radius * 0.55), 9, 13);
  TObstacles obstacles{out, whole, {}};
  for (const int i : order) {
    TBeatsLink& link = out.Links[i];
    bool labelled = false;
    for (int pixels = labelPixels; pixels >= kLeastPixels && !labelled; --pixels) {
      if (n > kBeatsLabelAllUpTo && !link.OnCycle) break;
      link.LabelFont = Sized(base, pixels, false);
      const QFontMetricsF fm(link.LabelFont);
      labelled = PlaceLabel(out, i, QSizeF(fm.horizontalAdvance(link.Label) + 4.0, fm.height()),
                            obstacles);
    }
    if (!labelled) link.Label.clear();
  }
  return out;
}
