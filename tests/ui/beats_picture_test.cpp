// The beats picture's geometry, checked here by its own means (points
// sampled along each arrow): names inside or beside their circles without
// overlap, each fraction label at its own arrow and clear of every other
// arrow, circle, name and label, a legend of the colours; at the picture's
// size in the window at its default size, at the page's minimum and over a
// range of sizes between.
#include <QPainter>

#include "CheckText.h"
#include "DiceSet.h"
#include "FamousSets.h"
#include "TBeatsLayout.h"
#include "TBeatsPicture.h"
#include "TCheckPage.h"
#include "TWindowFixture.h"

namespace {

TCheckResult Checked(const QString& lines) {
  std::string error;
  const auto set = ParseDiceLines(lines.toStdString(), error);
  if (!set) qFatal("%s", error.c_str());
  return CheckDice(*set, TCheckOptions{});
}

TCheckResult Famous(int row) {
  QStringList lines;
  for (const std::string& die : FamousSets()[row].Dice) lines << QString::fromStdString(die);
  return Checked(lines.join(QLatin1Char('\n')));
}

// Efron's dice and the Grime dice: 9 dice, only the cycle's links labelled.
const QString kNine = QStringLiteral(
    "A: 0,0,4,4,4,4\nB: 3,3,3,3,3,3\nC: 2,2,2,2,6,6\nD: 1,1,1,5,5,5\nRed: 4,4,4,4,4,9\n"
    "Blue: 2,2,2,7,7,7\nOlive: 0,5,5,5,5,5\nYellow: 3,3,3,3,8,8\nMagenta: 1,1,6,6,6,6");
// Eight dice, every link labelled; twelve with long names.
const QString kEight = QStringLiteral(
    "1,1,5,5,5,5\n4,4,4,4,4,4\n3,3,3,3,7,7\n2,2,2,6,6,6\n"
    "0,0,4,4,4,4\n3,3,3,3,3,3\n2,2,2,2,6,6\n1,1,1,5,5,5");
const QString kTwelve = QStringLiteral(
    "Crimson: 1,2,3,4,5,6\nTurquoise: 2,3,4,5,6,7\nLavender: 0,5,5,5,5,5\n"
    "Chartreuse: 3,3,3,3,8,8\nVermilion: 1,1,6,6,6,6\nAquamarine: 4,4,4,4,4,9\n"
    "Saffron: 2,2,2,7,7,7\nCerulean: 1,5,9\nMahogany: 2,6,7\nPeriwinkle: 3,4,8\n"
    "Burgundy: 0,0,4,4,4,4\nTangerine: 3,3,3,3,3,3");

double RectDistance(QPointF p, const QRectF& r) {
  const double dx = std::max({r.left() - p.x(), 0.0, p.x() - r.right()});
  const double dy = std::max({r.top() - p.y(), 0.0, p.y() - r.bottom()});
  return std::hypot(dx, dy);
}

// The least distance from the segment to the box, by points 0.25 px apart.
double SegmentDistance(const QLineF& segment, const QRectF& box) {
  double least = std::numeric_limits<double>::max();
  const int steps = std::max(1, static_cast<int>(segment.length() * 4.0));
  for (int k = 0; k <= steps; ++k)
    least = std::min(least, RectDistance(segment.pointAt(double(k) / steps), box));
  return least;
}

// Every invariant of a layout; the first broken one, or empty.
QString Broken(const TBeatsLayout& layout, QSizeF size) {
  const QRectF area(QPointF(0, 0), size);
  const auto within = [&](const QRectF& box) {
    return box.left() >= area.left() - 0.01 && box.top() >= area.top() - 0.01 &&
           box.right() <= area.right() + 0.01 && box.bottom() <= area.bottom() + 0.01;
  };
  const int n = static_cast<int>(layout.Nodes.size());
  std::vector<QRectF> names;
  for (int d = 0; d < n; ++d) {
    const TBeatsNode& node = layout.Nodes[d];
    if (node.NameBox.isEmpty()) continue;
    names.push_back(node.NameBox);
    if (!within(node.NameBox)) return QStringLiteral("name %1 leaves the area").arg(d);
    if (node.NameInside) {
      const QRectF& b = node.NameBox;
      for (const QPointF corner : {b.topLeft(), b.topRight(), b.bottomLeft(), b.bottomRight()})
        if (QLineF(corner, node.Centre).length() > node.Radius)
          return QStringLiteral("name %1 runs past its circle").arg(d);
    }
    for (int e = 0; e < n; ++e) {
      if (!node.NameInside || e != d) {
        if (e != d && RectDistance(layout.Nodes[e].Centre, node.NameBox) < layout.Nodes[e].Radius)
          return QStringLiteral("name %1 on circle %2").arg(d).arg(e);
        if (e == d && RectDistance(node.Centre, node.NameBox) < node.Radius)
          return QStringLiteral("name %1 beside its circle overlaps it").arg(d);
      }
      if (e < d && node.NameBox.intersects(layout.Nodes[e].NameBox))
        return QStringLiteral("names %1 and %2 overlap").arg(d).arg(e);
    }
    if (node.NameBox.intersects(layout.LegendBox))
      return QStringLiteral("name %1 on the legend").arg(d);
  }
  std::vector<QRectF> labels;
  for (std::size_t i = 0; i < layout.Links.size(); ++i) {
    const TBeatsLink& link = layout.Links[i];
    if (link.Label.isEmpty()) continue;
    const QRectF& box = link.LabelBox;
    const QString which =
        QStringLiteral("label %1 of %2 > %3").arg(link.Label).arg(link.From).arg(link.To);
    if (!within(box)) return which + QStringLiteral(" leaves the area");
    if (box.intersects(layout.LegendBox)) return which + QStringLiteral(" on the legend");
    if (SegmentDistance(link.Line, box) > link.Width / 2.0 + 9.0)
      return which + QStringLiteral(" is not at its arrow");
    for (const QRectF& other : labels)
      if (other.intersects(box)) return which + QStringLiteral(" on another label");
    for (const QRectF& name : names)
      if (name.intersects(box)) return which + QStringLiteral(" on a name");
    for (const TBeatsNode& node : layout.Nodes)
      if (RectDistance(node.Centre, box) < node.Radius)
        return which + QStringLiteral(" on a circle");
    for (std::size_t j = 0; j < layout.Links.size(); ++j) {
      const TBeatsLink& other = layout.Links[j];
      const QPolygonF& h = other.Head;
      // The head as its three sides, each as wide as a line.
      for (const QLineF& side : {QLineF(h.value(0), h.value(1)), QLineF(h.value(1), h.value(2)),
                                 QLineF(h.value(2), h.value(0))})
        if (SegmentDistance(side, box) < 0.5)
          return which + QStringLiteral(" on the head of %1 > %2").arg(other.From).arg(other.To);
      if (j != i && SegmentDistance(other.Line, box) < other.Width / 2.0)
        return which + QStringLiteral(" on the arrow %1 > %2").arg(other.From).arg(other.To);
    }
    labels.push_back(box);
  }
  return {};
}

int Labelled(const TBeatsLayout& layout, bool cycleOnly) {
  int count = 0;
  for (const TBeatsLink& link : layout.Links)
    count += !link.Label.isEmpty() && (!cycleOnly || link.OnCycle);
  return count;
}

int CycleLinks(const TBeatsLayout& layout) {
  int count = 0;
  for (const TBeatsLink& link : layout.Links) count += link.OnCycle;
  return count;
}

}  // namespace

class BeatsPictureTest : public QObject {
  Q_OBJECT

 private slots:
  // Catches labels on the wrong arrow or on each other, names past their
  // circles or over each other, in the window's own picture at its default
  // size and at the page's minimum, where the picture is its least.
  void theWindowsPictureAtItsSizes() {
    TWindow w;
    QVERIFY(w.Active());
    TCheckPage* page = Ui(w.Form).CheckSheet;
    Ui(w.Form).PageControl1->setCurrentWidget(page);
    // The least numbers of labels are as many as the layout placed when
    // this test was written: fewer would be a loss. A label that finds no
    // free place is left out (the tooltip names its link).
    struct Case {
      const char* name;
      QString dice;
      int labels[2];    // at least this many labels at the default and the least size
      bool wholeCycle;  // every link of the longest cycle labelled at the default size
      bool wholeNames;  // no name cut short
    };
    const Case cases[] = {
        {"Grime dice", {}, {10, 7}, true, true},
        {"nine dice", kNine, {5, 4}, true, true},
        {"eight dice", kEight, {19, 10}, false, true},
        {"twelve long names", kTwelve, {1, 1}, false, false},
    };
    for (const Case& c : cases) {
      w.Form.resize(800, 582);
      if (c.dice.isEmpty()) {
        page->FamousListClick(1);
      } else {
        page->DiceEdit->setPlainText(c.dice);
        page->CheckbtnClick();
      }
      QTest::qWait(20);
      QCOMPARE(page->Result().Problem, std::string());
      for (const bool least : {false, true}) {
        if (least) {
          w.Form.resize(560, 415);
          QTest::qWait(20);
          QCOMPARE(page->Picture->size(), page->Picture->minimumSizeHint());
        }
        const QSizeF size = page->Picture->size();
        const TBeatsLayout layout = page->Picture->Layout(size);
        const QString where = QStringLiteral("%1 at %2 x %3: ")
                                  .arg(QLatin1String(c.name))
                                  .arg(size.width())
                                  .arg(size.height());
        const QString broken = Broken(layout, size);
        QVERIFY2(broken.isEmpty(), qPrintable(where + broken));
        QCOMPARE(static_cast<int>(layout.Nodes.size()), page->Result().Count());
        // Every name drawn, and whole ("Magenta", not "Mag..."); of twelve
        // long names, some are cut short in the least picture.
        for (int d = 0; d < page->Result().Count(); ++d) {
          const TBeatsNode& node = layout.Nodes[d];
          QVERIFY2(!node.NameBox.isEmpty(),
                   qPrintable(where + QStringLiteral("a name is left out")));
          const QString name = QString::fromStdString(page->Result().Set.Dice[d].Name);
          QVERIFY2(!c.wholeNames || node.Name == name, qPrintable(where + node.Name));
        }
        QVERIFY2(Labelled(layout, false) >= c.labels[least ? 1 : 0],
                 qPrintable(where + QStringLiteral("%1 labels").arg(Labelled(layout, false))));
        if (c.wholeCycle && !least)
          QVERIFY2(Labelled(layout, true) == CycleLinks(layout),
                   qPrintable(where + QStringLiteral("%1 of %2 cycle labels")
                                          .arg(Labelled(layout, true))
                                          .arg(CycleLinks(layout))));
      }
    }
  }

  // Catches a size at which the layout breaks its rules, from the least
  // picture to a large one, tall and wide.
  void everySizeKeepsTheRules() {
    const TCheckResult sets[] = {Famous(1), Famous(0), Checked(kNine), Checked(kTwelve)};
    TBeatsPicture picture;
    for (const TCheckResult& result : sets) {
      picture.SetResult(&result);
      for (int width = 240; width <= 720; width += 60)
        for (int height = 250; height <= 610; height += 60) {
          const QSizeF size(width, height);
          const QString broken = Broken(picture.Layout(size), size);
          QVERIFY2(broken.isEmpty(), qPrintable(QStringLiteral("%1 dice at %2 x %3: %4")
                                                    .arg(result.Count())
                                                    .arg(width)
                                                    .arg(height)
                                                    .arg(broken)));
        }
    }
  }

  // Catches a legend that leaves out a colour drawn, or names one not drawn,
  // and a picture without links that still has one.
  void theLegendNamesTheColours() {
    TBeatsPicture picture;
    const TCheckResult grime = Famous(1);
    picture.SetResult(&grime);
    TBeatsLayout layout = picture.Layout(QSizeF(320, 320));
    QCOMPARE(static_cast<int>(layout.Legend.size()), 3);
    QCOMPARE(layout.Legend[0].Colour, TBeatsPicture::kCycleColour);
    QCOMPARE(layout.Legend[0].Text, QStringLiteral("a longest cycle"));
    QCOMPARE(layout.Legend[1].Colour, TBeatsPicture::kLinkColour);
    QCOMPARE(layout.Legend[1].Text, QStringLiteral("other wins"));
    QVERIFY(layout.Legend[2].Text.startsWith(QStringLiteral("arrow: winner to loser")));
    // Painted: the legend's sample arrows show both colours below the ring.
    QImage image(320, 320, QImage::Format_RGB32);
    {
      QPainter p(&image);
      picture.Render(p, QSizeF(320, 320));
    }
    for (int k = 0; k < 2; ++k) {
      const QPointF middle = layout.Legend[k].Sample.pointAt(0.3);
      const QColor seen = image.pixelColor(middle.toPoint()), drawn = layout.Legend[k].Colour;
      QVERIFY2(std::abs(seen.red() - drawn.red()) < 40 &&
                   std::abs(seen.green() - drawn.green()) < 40 &&
                   std::abs(seen.blue() - drawn.blue()) < 40,
               qPrintable(seen.name()));
    }

    // No cycle: no red in the legend. Ties only: no legend.
    const TCheckResult chain = Checked(QStringLiteral("1,1\n2,2\n3,3"));
    picture.SetResult(&chain);
    layout = picture.Layout(QSizeF(320, 320));
    QCOMPARE(static_cast<int>(layout.Legend.size()), 2);
    QCOMPARE(layout.Legend[0].Colour, TBeatsPicture::kLinkColour);
    QCOMPARE(layout.Legend[0].Text, QStringLiteral("wins"));
    const TCheckResult twins = Checked(QStringLiteral("1,2\n2,1"));
    picture.SetResult(&twins);
    layout = picture.Layout(QSizeF(320, 320));
    QVERIFY(layout.Legend.empty());
    QVERIFY(layout.LegendBox.isNull());
  }
};

QTEST_MAIN(BeatsPictureTest)
#include "beats_picture_test.moc"
