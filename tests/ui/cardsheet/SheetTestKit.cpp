/*
 * Builds a known solution for the card sheet tests and turns drawn sheets back into card names. A
 * PDF becomes page images through RenderPdf, PageCardRect finds a card's place on such an image,
 * and IdentifyCard compares that place with the pictures of the candidates, which the name lists
 * supply. WhiteOutside covers the rest of an image, where no card may leave a mark.
 */
#include "SheetTestKit.h"

#include "CardPictures.h"
#include "CardTypes.h"
#include "SheetDice.h"

#include <QDir>
#include <QFile>
#include <QPainter>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <cstdlib>
#include <limits>

using namespace KelvaneSheet;

const std::vector<std::string>& IntroDice() {
  static const std::vector<std::string> dice = {"1,1,5,5,5,5", "4,4,4,4,4,4", "3,3,3,3,7,7",
                                                "2,2,2,6,6,6"};
  return dice;
}

TSolutionFixture::TSolutionFixture(const std::vector<std::string>& dice) {
  // Other dice around them, so node indices differ from chain positions.
  for (const char* other : {"1,1,1,1,1,1", "6,6,6,6,6,6", "1,2,3,4,5,6"}) Graph.AddNode(other);
  for (const std::string& d : dice) Graph.AddNode(d);
  Graph.Finalize();
  // Entry 0 is a filler that DiceCount leaves out: four dice give five entries and a DiceCount of
  // 4, with the chain in entries 1 to 4.
  Answer.Dice.push_back(0);
  for (const std::string& d : dice) {
    std::int32_t index = 0;
    Graph.Find(d, index);
    Answer.Dice.push_back(index);
  }
  Answer.DiceCount = static_cast<std::int32_t>(dice.size());
}

QStringList FrontNames() {
  QStringList names;
  for (int suit = Spades; suit <= Hearts; ++suit) {
    for (int value = 1; value <= 13; ++value) {
      names << FrontName(static_cast<TCardSuit>(suit), value);
    }
  }
  return names;
}

QStringList BackNames() {
  QStringList names;
  for (int b = 0; b < kDeckTypeCount; ++b) names << BackName(static_cast<TDecks>(b));
  return names;
}

QStringList SheetBackNames() {
  QStringList names;
  for (int b = 0; b < kDeckTypeCount; ++b) {
    if (IsSheetBack(b)) names << BackName(static_cast<TDecks>(b));
  }
  return names;
}

// Some candidate is returned even when none looks like the cell, so a match means only "nearest of
// these"; an empty list gives an empty name. The plain sum ranks like a mean, since every
// candidate is scaled to the same number of pixels. On a tie the earlier candidate wins.
QString IdentifyCard(const QImage& sheet, const QRect& cell, const QStringList& candidates) {
  const QImage part = sheet.copy(cell).convertToFormat(QImage::Format_RGB32);
  QString best;
  double bestScore = std::numeric_limits<double>::max();
  for (const QString& name : candidates) {
    const QImage ref = CardPicture(name)
                           .scaled(cell.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                           .convertToFormat(QImage::Format_RGB32);
    double sum = 0;
    for (int y = 0; y < part.height(); ++y) {
      const auto* a = reinterpret_cast<const QRgb*>(part.constScanLine(y));
      const auto* b = reinterpret_cast<const QRgb*>(ref.constScanLine(y));
      for (int x = 0; x < part.width(); ++x) {
        sum += std::abs(qRed(a[x]) - qRed(b[x])) + std::abs(qGreen(a[x]) - qGreen(b[x])) +
               std::abs(qBlue(a[x]) - qBlue(b[x]));
      }
    }
    if (sum < bestScore) {
      bestScore = sum;
      best = name;
    }
  }
  return best;
}

QRect CardRect(int i, int across, int pitchW, int pitchH, int marginX, int marginY, int drawnW,
               int drawnH) {
  // Cards fill row by row: with 6 across, card 23 is in column 5 of row 3, both counted from 0.
  return QRect(marginX + pitchW * (i % across), marginY + pitchH * (i / across), drawnW, drawnH);
}

QRect PageCardRect(int i, int dpi) {
  const QRect full = CardRect(i, 6, 432, 585, 354, 105, 420, 573);
  // Multiplies before dividing, as dpi / 300 alone would be 0 at 60 dpi. There card 0's left edge,
  // 354, becomes 70, then 71 after the shrink.
  const auto at = [dpi](int v) { return v * dpi / 300; };
  return QRect(at(full.x()) + 1, at(full.y()) + 1, at(full.width()) - 2, at(full.height()) - 2);
}

int PdfPageCount(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return -1;
  // Latin-1 maps each byte to one character, so binary streams in the file cannot upset the
  // search.
  const QString text = QString::fromLatin1(file.readAll());
  // The lookahead keeps the page tree's /Pages objects out of the count.
  static const QRegularExpression page(QStringLiteral("/Type\\s*/Page(?![a-zA-Z])"));
  return static_cast<int>(text.count(page));
}

QList<QImage> RenderPdf(const QString& path, int dpi) {
  QList<QImage> pages;
  const QString tool = QStandardPaths::findExecutable(QStringLiteral("pdftoppm"));
  QTemporaryDir dir;
  if (tool.isEmpty() || !dir.isValid()) return pages;
  const QString prefix = dir.filePath(QStringLiteral("page"));
  if (QProcess::execute(tool, {QStringLiteral("-r"), QString::number(dpi), QStringLiteral("-png"),
                               path, prefix}) != 0) {
    return pages;
  }
  QStringList files =
      QDir(dir.path()).entryList({QStringLiteral("page*.png")}, QDir::Files, QDir::Name);
  // The images are loaded here because the temporary folder is deleted on return.
  for (const QString& f : files) pages << QImage(dir.filePath(f));
  return pages;
}

bool WhiteOutside(const QImage& image, const QList<QRect>& rects) {
  QImage mask(image.size(), QImage::Format_Grayscale8);
  mask.fill(0);
  {
    // The inner scope ends the painter before the mask's pixels are read.
    QPainter p(&mask);
    for (const QRect& r : rects) p.fillRect(r, Qt::white);
  }
  const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
  for (int y = 0; y < rgb.height(); ++y) {
    const auto* line = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
    const uchar* inside = mask.constScanLine(y);
    for (int x = 0; x < rgb.width(); ++x) {
      // The mask drops the unused top byte, leaving only the colour to compare.
      if (inside[x] == 0 && (line[x] & 0xFFFFFFu) != 0xFFFFFFu) return false;
    }
  }
  return true;
}
