#include "PicturesCommand.h"

#include "CardPictures.h"
#include "CardTypes.h"

#include <QDir>
#include <QPainter>

#include <ostream>

namespace {

constexpr int kZoom = 4;
constexpr int kColumns = 13;  // a suit per row, the backs in the last row
constexpr int kGap = 8;

// The 71 x 96 pictures enlarged pixel for pixel (no smoothing), so the
// overview shows exactly what the card control paints.
QImage Overview(const QStringList& names) {
  const int cellW = kCardWidth * kZoom + kGap, cellH = kCardHeight * kZoom + kGap;
  const int rows = (static_cast<int>(names.size()) + kColumns - 1) / kColumns;
  QImage sheet(kColumns * cellW + kGap, rows * cellH + kGap, QImage::Format_RGB32);
  sheet.fill(QColor(0, 110, 50));
  QPainter p(&sheet);
  for (int i = 0; i < names.size(); ++i) {
    const QImage big = CardPicture(names[i]).scaled(kCardWidth * kZoom, kCardHeight * kZoom,
                                                    Qt::IgnoreAspectRatio, Qt::FastTransformation);
    p.drawImage(kGap + (i % kColumns) * cellW, kGap + (i / kColumns) * cellH, big);
  }
  return sheet;
}

}  // namespace

int RunPicturesCommand(const QString& dir, std::ostream& out, std::ostream& err) {
  if (!QDir().mkpath(dir)) {
    err << "kelvane-cards: cannot create directory " << dir.toStdString() << "\n";
    return 1;
  }
  const QDir target(dir);
  const QStringList& names = CardPictureNames();
  for (const QString& name : names) {
    const QString path = target.filePath(name + QStringLiteral(".png"));
    if (!CardPicture(name).save(path, "PNG")) {
      err << "kelvane-cards: cannot write " << path.toStdString() << "\n";
      return 1;
    }
  }
  const QString all = target.filePath(QStringLiteral("all.png"));
  if (!Overview(names).save(all, "PNG")) {
    err << "kelvane-cards: cannot write " << all.toStdString() << "\n";
    return 1;
  }
  out << "wrote " << names.size() << " pictures and all.png to " << dir.toStdString() << "\n";
  return 0;
}
