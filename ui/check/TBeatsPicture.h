// The beats relation of a checked set as a picture: the dice as named
// circles on a ring, an arrow from each die to each die it beats whose width
// grows with its win probability and whose label is that probability as a
// fraction, the links of a longest cycle in a colour of their own, and a
// legend of the colours. TBeatsLayout says where everything goes; the same
// drawing goes to the screen, to PNG and to SVG.
#pragma once

#include <QColor>
#include <QWidget>

#include "CheckDice.h"
#include "TBeatsLayout.h"

class TBeatsPicture : public QWidget {
  Q_OBJECT

 public:
  explicit TBeatsPicture(QWidget* parent = nullptr);

  // Draws `result` from now on; a result with a problem or no dice draws nothing.
  void SetResult(const TCheckResult* result);

  // The whole picture into an area of `size`, from (0, 0).
  void Render(QPainter& painter, QSizeF size) const;
  // Where everything goes in an area of `size`, in the widget's font. The
  // last one is kept: a crowded set takes milliseconds to lay out, and
  // every paint and tooltip asks.
  const TBeatsLayout& Layout(QSizeF size) const;

  // Writes the picture at the widget's size: SVG for a name ending in .svg,
  // else PNG. False with `error` set when the file cannot be written.
  bool Save(const QString& path, QString& error) const;
  // The SVG text of the picture.
  QByteArray SvgText() const;

  // Where die d's node sits, and the point a share t (0 to 1) along the
  // visible line of the link a > b (from the rim of a's circle to the point
  // of the arrow at b's), in an area of `size`.
  QPointF NodeCentre(int d, QSizeF size) const;
  QPointF LinkPoint(int a, int b, double t, QSizeF size) const;
  double NodeRadius(QSizeF size) const;
  // What the tooltip at a point of the widget says: the die under it, or
  // the link nearest to it with its counts; empty over nothing.
  QString TipAt(QPointF point) const;

  static const QColor kLinkColour;
  static const QColor kCycleColour;

  QSize sizeHint() const override { return {320, 320}; }
  // Room for a ring of five named dice with their labels and the legend.
  QSize minimumSizeHint() const override { return {240, 250}; }

 protected:
  bool event(QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  const TCheckResult* Result = nullptr;
  mutable TBeatsLayout Cached;
  mutable QSizeF CachedSize;  // empty: nothing kept
};
