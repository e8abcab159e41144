// Shared by the card sheet tests: the introduction's solution as a graph and
// an answer, reading cards back off drawn sheets, and reading PDF files.
#pragma once

#include "TSolutions.h"
#include "UTGraphSearch.h"

#include <QImage>
#include <QList>
#include <QRect>
#include <QStringList>

#include <string>
#include <vector>

// The chain of the introduction, start die first.
const std::vector<std::string>& IntroDice();

// A finalized graph that holds `dice` among other dice, and the answer that
// names them in the given order.
struct TSolutionFixture {
  TGraphList Graph;
  TAnswer Answer;
  explicit TSolutionFixture(const std::vector<std::string>& dice);
};

// The names of the 52 fronts, of all 13 backs, and of the 7 a sheet may use.
QStringList FrontNames();
QStringList BackNames();
QStringList SheetBackNames();

// The candidate whose picture, scaled to `cell`, is nearest to that part of
// `sheet` (mean absolute difference of the colour channels).
QString IdentifyCard(const QImage& sheet, const QRect& cell, const QStringList& candidates);

// Card i of a grid with the given pitch and margins, drawn `drawnW` x `drawnH`.
QRect CardRect(int i, int across, int pitchW, int pitchH, int marginX, int marginY, int drawnW,
               int drawnH);

// Card `i` of a 3300 x 2550 page (300 dpi) with 6 x 4 cards, on that page
// rendered at `dpi`, shrunk by a pixel each side against rounding.
QRect PageCardRect(int i, int dpi);

// Page objects in a PDF file.
int PdfPageCount(const QString& path);
// The pages rendered by pdftoppm at `dpi`; empty when that fails.
QList<QImage> RenderPdf(const QString& path, int dpi);

// True when the image is white outside the union of `rects`.
bool WhiteOutside(const QImage& image, const QList<QRect>& rects);
