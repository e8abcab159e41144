/*
 * Draws the beats relation of a checked set from one geometry, which Layout works out and keeps
 * until the size, the result or the font changes. Painting, tooltips, SVG and PNG all read it, and
 * Render does the drawing for the screen as for files. SetResult keeps only the pointer, so the
 * result must outlive its use here and be set again whenever its contents change.
 */
#include "TBeatsPicture.h"

#include <QBuffer>
#include <QFileInfo>
#include <QHelpEvent>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QSvgGenerator>
#include <QToolTip>
#include <algorithm>

const QColor TBeatsPicture::kLinkColour = kBeatsLinkColour;
const QColor TBeatsPicture::kCycleColour = kBeatsCycleColour;

namespace {

// The flat cap ends the shaft exactly where the caller stops it, at the base of the head. The head
// is filled without an outline, so its point stays sharp at any width.
void DrawArrow(QPainter& p, const QLineF& shaft, const QPolygonF& head, const QColor& colour,
               double width) {
  p.setPen(QPen(colour, width, Qt::SolidLine, Qt::FlatCap));
  p.drawLine(shaft);
  QPainterPath arrow;
  arrow.addPolygon(head);
  arrow.closeSubpath();
  p.fillPath(arrow, colour);
}

}  // namespace

TBeatsPicture::TBeatsPicture(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("BeatsPicture"));
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
  setAutoFillBackground(true);
  QPalette pal = palette();
  pal.setColor(QPalette::Window, Qt::white);
  setPalette(pal);
}

void TBeatsPicture::SetResult(const TCheckResult* result) {
  Result = result;
  // Dropped even when the pointer is the same: the check page refills one result in place, and the
  // layout kept from its old contents would no longer match.
  CachedSize = QSizeF();
  update();
}

void TBeatsPicture::changeEvent(QEvent* event) {
  // The widths of the texts decide where names and labels go, so a layout made with the old font
  // no longer fits.
  if (event->type() == QEvent::FontChange) CachedSize = QSizeF();
  QWidget::changeEvent(event);
}

const TBeatsLayout& TBeatsPicture::Layout(QSizeF size) const {
  // An empty CachedSize means nothing is kept, so an area without width or height is laid out
  // again on each call. The reference returned is to Cached itself, and a call for another size
  // overwrites what it refers to.
  if (CachedSize.isEmpty() || size != CachedSize) {
    Cached = Result != nullptr ? LayOutBeats(*Result, size, font()) : TBeatsLayout{};
    CachedSize = size;
  }
  return Cached;
}

double TBeatsPicture::NodeRadius(QSizeF size) const {
  const TBeatsLayout& layout = Layout(size);
  return layout.Nodes.empty() ? 0.0 : layout.Nodes.front().Radius;
}

QPointF TBeatsPicture::NodeCentre(int d, QSizeF size) const {
  const TBeatsLayout& layout = Layout(size);
  // A die without a node, as when there is no result, gives the point (0, 0).
  if (d < 0 || d >= static_cast<int>(layout.Nodes.size())) return {};
  return layout.Nodes[d].Centre;
}

QPointF TBeatsPicture::LinkPoint(int a, int b, double t, QSizeF size) const {
  const TBeatsLayout& layout = Layout(size);
  const TBeatsLink* link = layout.Link(a, b);
  return link != nullptr ? link->Line.pointAt(t) : QPointF();
}

void TBeatsPicture::Render(QPainter& p, QSizeF size) const {
  p.save();
  p.setRenderHint(QPainter::Antialiasing);
  p.fillRect(QRectF(QPointF(0, 0), size), Qt::white);
  const TBeatsLayout& layout = Layout(size);
  const auto colourOf = [](bool onCycle) { return onCycle ? kCycleColour : kLinkColour; };

  // Plain links first, the cycle's on top of them, every label over all.
  for (const TBeatsLink& link : layout.Links) {
    // The shaft stops at the middle of the head's base, or a wide line would stick out around the
    // point. With the base's ends at (40, 5) and (40, 15) it stops at (40, 10).
    const QPointF base = (link.Head.value(1) + link.Head.value(2)) / 2.0;
    DrawArrow(p, QLineF(link.Line.p1(), base), link.Head, colourOf(link.OnCycle), link.Width);
  }
  for (const TBeatsLink& link : layout.Links) {
    if (link.Label.isEmpty()) continue;
    const QColor colour = colourOf(link.OnCycle);
    p.setPen(QPen(colour.lighter(150), 0.8));
    // Almost opaque, so that the arrow under the label does not disturb its digits.
    p.setBrush(QColor(255, 255, 255, 235));
    p.drawRoundedRect(link.LabelBox, 2.0, 2.0);
    p.setFont(link.LabelFont);
    p.setPen(colour.darker(130));
    p.drawText(link.LabelBox, Qt::AlignCenter, link.Label);
  }

  for (const TBeatsNode& node : layout.Nodes) {
    p.setPen(QPen(colourOf(node.OnCycle), 2.0));
    p.setBrush(QColor(255, 255, 235));
    p.drawEllipse(node.Centre, node.Radius, node.Radius);
    if (node.NameBox.isEmpty()) continue;
    p.setFont(node.NameFont);
    p.setPen(Qt::black);
    p.drawText(node.NameBox, Qt::AlignCenter, node.Name);
  }

  p.setFont(layout.LegendFont);
  for (const TBeatsLegendItem& item : layout.Legend) {
    if (!item.Sample.isNull()) {
      const QPointF tip = item.Sample.p2();
      QPolygonF head;
      head << tip << tip + QPointF(-7, -3.5) << tip + QPointF(-7, 3.5);
      // The shaft leaves the last 7 pixels to the head: the first sample runs from x = 6 to 24, so
      // its shaft ends at 17.
      DrawArrow(p, QLineF(item.Sample.p1(), tip - QPointF(7, 0)), head, item.Colour, 3.0);
    }
    p.setPen(QColor(60, 60, 60));
    p.drawText(item.TextBox, Qt::AlignLeft | Qt::AlignVCenter, item.Text);
  }
  p.restore();
}

QString TBeatsPicture::TipAt(QPointF point) const {
  if (Result == nullptr || !Result->Problem.empty()) return {};
  // The widget's own size, as in paintEvent, so the tip is looked up in the geometry on the
  // screen. Node d stands for die d of the set, and dice are tried before links.
  const TBeatsLayout& layout = Layout(size());
  for (int d = 0; d < static_cast<int>(layout.Nodes.size()); ++d) {
    const TBeatsNode& node = layout.Nodes[d];
    if (QLineF(point, node.Centre).length() <= node.Radius || node.NameBox.contains(point))
      return QString::fromStdString(DieLine(Result->Set.Dice[d]));
  }
  // The link whose label is under the point, else the nearest link within a
  // few pixels of its line.
  const TBeatsLink* found = nullptr;
  // A link counts only when closer than this; the limit then drops to each nearer distance found,
  // and of two equally near links the first stays. A label under the point ends the search,
  // however near another line is.
  double nearest = 6.0;
  for (const TBeatsLink& link : layout.Links) {
    if (!link.Label.isEmpty() && link.LabelBox.contains(point)) {
      found = &link;
      break;
    }
    const QLineF& line = link.Line;
    const QPointF along = line.p2() - line.p1();
    const double length2 = QPointF::dotProduct(along, along);
    if (length2 <= 0.0) continue;
    // The share along the line at which it comes nearest to the point, held to its ends. For a
    // line from (0, 0) to (10, 0) and the point (13, 4) it is 130 / 100 = 1.3, cut to 1, so the
    // distance is the one to the end: 5.
    const double t = std::clamp(QPointF::dotProduct(point - line.p1(), along) / length2, 0.0, 1.0);
    const double distance = QLineF(point, line.pointAt(t)).length();
    if (distance >= nearest) continue;
    nearest = distance;
    found = &link;
  }
  if (found == nullptr) return {};
  const TPairCounts& c = Result->Pairs.At(found->From, found->To);
  return QStringLiteral("%1 beats %2: %3 (%4 wins, %5 ties, %6 losses of %7)")
      .arg(QString::fromStdString(Result->Set.Dice[found->From].Name),
           QString::fromStdString(Result->Set.Dice[found->To].Name),
           QString::fromStdString(WinShareText(c)))
      .arg(c.Wins)
      .arg(c.Ties)
      .arg(c.Losses)
      .arg(c.Total());
}

bool TBeatsPicture::event(QEvent* event) {
  if (event->type() == QEvent::ToolTip) {
    auto* help = static_cast<QHelpEvent*>(event);
    const QString tip = TipAt(help->pos());
    if (tip.isEmpty())
      QToolTip::hideText();
    else
      QToolTip::showText(help->globalPos(), tip, this);
    return true;
  }
  return QWidget::event(event);
}

void TBeatsPicture::paintEvent(QPaintEvent* /*event*/) {
  QPainter p(this);
  Render(p, size());
}

QByteArray TBeatsPicture::SvgText() const {
  QBuffer buffer;
  buffer.open(QIODevice::WriteOnly);
  QSvgGenerator svg;
  svg.setOutputDevice(&buffer);
  svg.setSize(size());
  svg.setViewBox(QRect(QPoint(0, 0), size()));
  svg.setTitle(QStringLiteral("Who beats whom"));
  {
    // The painter must end before the buffer is read, because the generator completes the SVG text
    // only when painting ends.
    QPainter p(&svg);
    Render(p, size());
  }
  return buffer.data();
}

bool TBeatsPicture::Save(const QString& path, QString& error) const {
  if (QFileInfo(path).suffix().compare(QStringLiteral("svg"), Qt::CaseInsensitive) == 0) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(SvgText()) < 0) {
      error = QStringLiteral("Cannot write %1: %2").arg(path, file.errorString());
      return false;
    }
    return true;
  }
  // One pixel per device pixel, as the screen shows it.
  const qreal ratio = devicePixelRatioF();
  // At a ratio of 1.5 a widget of 320 by 320 gives 480 by 480 pixels. The ratio set on the image
  // lets Render go on drawing in widget coordinates, so the kept layout serves here too.
  QImage image((QSizeF(size()) * ratio).toSize(), QImage::Format_ARGB32);
  image.setDevicePixelRatio(ratio);
  {
    QPainter p(&image);
    Render(p, size());
  }
  if (!image.save(path, "PNG")) {
    error = QStringLiteral("Cannot write %1 as a PNG picture").arg(path);
    return false;
  }
  return true;
}
