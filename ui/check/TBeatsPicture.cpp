#include "TBeatsPicture.h"

#include <QBuffer>
#include <QFileInfo>
#include <QHelpEvent>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QSvgGenerator>
#include <QToolTip>
#include <QtMath>
#include <algorithm>

const QColor TBeatsPicture::kLinkColour(52, 101, 164);
const QColor TBeatsPicture::kCycleColour(192, 57, 43);

namespace {

constexpr double kMargin = 8.0;
constexpr int kLabelAllUpTo = 8;

// Lines get thinner as more of them share the circle.
double Thinning(int n) {
  return std::min(1.0, 6.0 / std::max(1, n));
}

double WinShare(const TPairCounts& c) {
  return static_cast<double>(c.Wins) / static_cast<double>(c.Total());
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
  update();
}

double TBeatsPicture::NodeRadius(QSizeF size) const {
  const int n = Result != nullptr ? std::max(1, Result->Count()) : 1;
  const double side = std::min(size.width(), size.height());
  // Neighbours on the circle keep apart: a node's width is at most 70 % of
  // the arc between two centres, 2 pi R / n, where R = side / 2 - margin - r.
  const double arc = 2.0 * M_PI * (side / 2.0 - kMargin) / n;
  const double apart = 0.35 * arc / (1.0 + 0.7 * M_PI / n);
  return std::max(6.0, std::min({side / 14.0, 28.0, apart}));
}

QPointF TBeatsPicture::NodeCentre(int d, QSizeF size) const {
  const int n = Result != nullptr ? Result->Count() : 1;
  const QPointF centre(size.width() / 2.0, size.height() / 2.0);
  const double radius =
      std::max(1.0, std::min(size.width(), size.height()) / 2.0 - NodeRadius(size) - kMargin);
  // Clockwise from the top, in the set's order.
  const double angle = -M_PI / 2.0 + 2.0 * M_PI * d / n;
  return centre + QPointF(radius * std::cos(angle), radius * std::sin(angle));
}

QLineF TBeatsPicture::LinkLine(int a, int b, QSizeF size) const {
  const QPointF from = NodeCentre(a, size), to = NodeCentre(b, size);
  QLineF line(from, to);
  const double length = line.length();
  if (length <= 0.0) return line;
  const QPointF unit = (to - from) / length;
  const QPointF normal(-unit.y(), unit.x());
  // Two dice that beat each other: each arrow keeps to its own side.
  const bool both = Result->Pairs.BeatsAt(a, b) && Result->Pairs.BeatsAt(b, a);
  const QPointF aside = both ? normal * (NodeRadius(size) / 3.0) : QPointF();
  const double r = NodeRadius(size) + 2.0;
  return QLineF(from + unit * r + aside, to - unit * r + aside);
}

QPointF TBeatsPicture::LinkPoint(int a, int b, double t, QSizeF size) const {
  return LinkLine(a, b, size).pointAt(t);
}

void TBeatsPicture::Render(QPainter& p, QSizeF size) const {
  p.save();
  p.setRenderHint(QPainter::Antialiasing);
  p.fillRect(QRectF(QPointF(0, 0), size), Qt::white);
  if (Result == nullptr || !Result->Problem.empty() || Result->Count() == 0) {
    p.restore();
    return;
  }
  const int n = Result->Count();
  const TCycle* longest = LongestCycle(*Result);
  const double r = NodeRadius(size);
  QFont labelFont = p.font();
  labelFont.setPixelSize(std::max(9, static_cast<int>(r * 0.55)));

  // Plain links first, the cycle's on top of them.
  for (const bool cycleLinks : {false, true}) {
    for (int a = 0; a < n; ++a) {
      for (int b = 0; b < n; ++b) {
        if (a == b || !Result->Pairs.BeatsAt(a, b)) continue;
        const bool onCycle = longest != nullptr && CycleHasLink(*longest, a, b);
        if (onCycle != cycleLinks) continue;
        const TPairCounts& c = Result->Pairs.At(a, b);
        const QColor colour = onCycle ? kCycleColour : kLinkColour;
        const double width = 1.0 + 5.0 * WinShare(c) * std::min(1.0, r / 20.0) * Thinning(n);
        const QLineF line = LinkLine(a, b, size);
        if (line.length() <= 0.0) continue;
        const QPointF unit = (line.p2() - line.p1()) / line.length();
        const QPointF normal(-unit.y(), unit.x());
        const double head = 6.0 + 1.6 * width;
        const QPointF base = line.p2() - unit * head;
        p.setPen(QPen(colour, width, Qt::SolidLine, Qt::FlatCap));
        p.drawLine(line.p1(), base);
        QPainterPath arrow;
        arrow.moveTo(line.p2());
        arrow.lineTo(base + normal * head * 0.5);
        arrow.lineTo(base - normal * head * 0.5);
        arrow.closeSubpath();
        p.fillPath(arrow, colour);
        // The label sits past the middle toward the target, so that two
        // opposite links keep their labels apart. Past 8 dice only the
        // cycle's links are labelled; the tooltip names every link.
        if (n > kLabelAllUpTo && !onCycle) continue;
        const QString text = QString::fromStdString(FractionText(c.WinShare()));
        p.setFont(labelFont);
        const QFontMetricsF fm(labelFont);
        QRectF box(QPointF(0, 0), QSizeF(fm.horizontalAdvance(text) + 4, fm.height()));
        box.moveCenter(line.pointAt(0.62));
        p.fillRect(box, QColor(255, 255, 255, 220));
        p.setPen(colour.darker(130));
        p.drawText(box, Qt::AlignCenter, text);
      }
    }
  }

  QFont nameFont = p.font();
  nameFont.setPixelSize(std::max(9, static_cast<int>(r * 0.6)));
  nameFont.setBold(true);
  p.setFont(nameFont);
  for (int d = 0; d < n; ++d) {
    const QPointF centre = NodeCentre(d, size);
    const bool onCycle =
        longest != nullptr && std::count(longest->Dice.begin(), longest->Dice.end(), d) > 0;
    p.setPen(QPen(onCycle ? kCycleColour : kLinkColour, 2.0));
    p.setBrush(QColor(255, 255, 235));
    p.drawEllipse(centre, r, r);
    // A long name gets a smaller font, down to 8 pixels, and may reach past
    // the node's rim by half a radius each side; beyond that it is cut short.
    const QString name = QString::fromStdString(Result->Set.Dice[d].Name);
    const double room = 3.0 * r;
    QFont fitted = nameFont;
    while (fitted.pixelSize() > 8 && QFontMetricsF(fitted).horizontalAdvance(name) > room - 4.0)
      fitted.setPixelSize(fitted.pixelSize() - 1);
    p.setFont(fitted);
    const QString shown = QFontMetricsF(fitted).elidedText(name, Qt::ElideRight, room - 4.0);
    p.setPen(Qt::black);
    p.drawText(QRectF(centre - QPointF(room / 2.0, r), QSizeF(room, 2 * r)), Qt::AlignCenter,
               shown);
  }
  p.restore();
}

QString TBeatsPicture::TipAt(QPointF point) const {
  if (Result == nullptr || !Result->Problem.empty()) return {};
  const QSizeF area = size();
  const int n = Result->Count();
  for (int d = 0; d < n; ++d) {
    if (QLineF(point, NodeCentre(d, area)).length() <= NodeRadius(area))
      return QString::fromStdString(DieLine(Result->Set.Dice[d]));
  }
  // The nearest link within a few pixels of its line.
  QString tip;
  double nearest = 6.0;
  for (int a = 0; a < n; ++a) {
    for (int b = 0; b < n; ++b) {
      if (a == b || !Result->Pairs.BeatsAt(a, b)) continue;
      const QLineF line = LinkLine(a, b, area);
      const QPointF along = line.p2() - line.p1();
      const double length2 = QPointF::dotProduct(along, along);
      if (length2 <= 0.0) continue;
      const double t =
          std::clamp(QPointF::dotProduct(point - line.p1(), along) / length2, 0.0, 1.0);
      const double distance = QLineF(point, line.pointAt(t)).length();
      if (distance >= nearest) continue;
      nearest = distance;
      const TPairCounts& c = Result->Pairs.At(a, b);
      tip = QStringLiteral("%1 beats %2: %3 (%4 wins, %5 ties, %6 losses of %7)")
                .arg(QString::fromStdString(Result->Set.Dice[a].Name),
                     QString::fromStdString(Result->Set.Dice[b].Name),
                     QString::fromStdString(WinShareText(c)))
                .arg(c.Wins)
                .arg(c.Ties)
                .arg(c.Losses)
                .arg(c.Total());
    }
  }
  return tip;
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
