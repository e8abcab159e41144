#include "PicturesCommand.h"

#include "CardPictures.h"
#include "CardTypes.h"
#include "OutputFile.h"
#include "TOutput.h"

#include <QBuffer>
#include <QDir>
#include <QPainter>

#include <cerrno>
#include <cstring>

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

// The PNG in memory first, so that the file is written and checked in one go.
bool SavePng(const QImage& image, const QString& path, std::FILE* err) {
  QByteArray png;
  QBuffer buffer(&png);
  buffer.open(QIODevice::WriteOnly);
  if (!image.save(&buffer, "PNG")) {
    std::fprintf(err, "kelvane-cards: cannot make the picture %s\n", qPrintable(path));
    return false;
  }
  std::string error;
  if (!ReplaceFile(path.toStdString(), std::string_view(png.constData(), png.size()), error)) {
    std::fprintf(err, "kelvane-cards: %s\n", error.c_str());
    return false;
  }
  return true;
}

}  // namespace

int RunPicturesCommand(const TPicturesOptions& options, TOutput& out, std::FILE* err) {
  const QString& dir = options.Dir;
  if (!QDir().mkpath(dir)) {
    const int e = errno;
    std::fprintf(err, "kelvane-cards: cannot create directory %s%s%s\n", qPrintable(dir),
                 e != 0 ? ": " : "", e != 0 ? std::strerror(e) : "");
    return 1;
  }
  const QDir target(dir);
  const QStringList& names = CardPictureNames();
  for (const QString& name : names)
    if (!SavePng(CardPicture(name), target.filePath(name + QStringLiteral(".png")), err)) return 1;
  if (!SavePng(Overview(names), target.filePath(QStringLiteral("all.png")), err)) return 1;
  out.Write("wrote " + std::to_string(names.size()) + " pictures and all.png to " +
            dir.toStdString() + "\n");
  return 0;  // the report is flushed and checked by the caller
}
