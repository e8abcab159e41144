#include "SheetCommand.h"

#include "CardSheet.h"
#include "CardTypes.h"
#include "CommaText.h"
#include "OutputFile.h"
#include "SheetDice.h"
#include "SheetFit.h"
#include "TDeck.h"
#include "TOutput.h"
#include "TRandom.h"

#include <QBuffer>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QWidget>

#include <string>
#include <vector>

namespace {

// A Letter page at this resolution is 3300 x 2550 pixels.
constexpr int kResolution = 300;

std::string BackNames(const std::vector<TDecks>& backs) {
  QStringList names;
  for (TDecks b : backs) names << BackName(b);
  return names.join(QLatin1Char(' ')).toStdString();
}

}  // namespace

int RunSheetCommand(const TSheetOptions& o, TOutput& out, std::FILE* err) {
  const int faces = static_cast<int>(CommaTextCount(o.Dice.front()));
  if (const std::string problem = KelvaneSheet::SheetProblem(o.Dice, faces); !problem.empty()) {
    std::fprintf(err, "kelvane-cards sheet: %s\n", problem.c_str());
    return 2;
  }

  // The cards need a window to live on; it is never shown.
  QWidget owner;
  TDeck deck(&owner, QPoint(10, 10));
  // Making the deck seeded the generator from the clock; a given seed
  // replaces that, so the same seed gives the same backs.
  if (o.Seed) ProgramRandom().Seed(*o.Seed);
  std::vector<std::string> faceList;
  const std::vector<TDecks> backs =
      KelvaneSheet::AssignBacks(deck, o.Dice, faces, ProgramRandom(), faceList);

  // The whole PDF is made in memory, then written and checked in one go.
  QByteArray pdf;
  QBuffer buffer(&pdf);
  buffer.open(QIODevice::WriteOnly);
  {
    QPdfWriter writer(&buffer);
    writer.setResolution(kResolution);
    writer.setPageLayout(QPageLayout(QPageSize(o.Page), QPageLayout::Landscape, QMarginsF()));
    writer.setCreator(QStringLiteral("kelvane-cards"));
    const int n = static_cast<int>(o.Dice.size()) * faces;
    QSize pageArea;
    const bool drawn = KelvaneSheet::PrintCardSheetPages(
        writer, {KelvaneSheet::TSide::Fronts, KelvaneSheet::TSide::Backs},
        [&](QPainter& page, KelvaneSheet::TSide side, QSize area) {
          pageArea = area;
          KelvaneSheet::DrawCardSheet(page, area, {o.Across, o.Down}, side, n, deck,
                                      TCardDrawing::Vector);
        });
    if (!drawn) {
      std::fprintf(err, "kelvane-cards sheet: cannot make the PDF\n");
      return 1;
    }
    // A grid that leaves cards off the page is the user's to choose, but
    // not without a word.
    const KelvaneSheet::TSheetFit fit = KelvaneSheet::FitSheet(
        pageArea, {o.Across, o.Down}, static_cast<int>(o.Dice.size()), faces);
    if (fit.Shown < fit.Total) {
      std::fprintf(err, "kelvane-cards sheet: a page of %d x %d shows %d of the %d cards", o.Across,
                   o.Down, fit.Shown, fit.Total);
      if (fit.Changed.Across >= 1)
        std::fprintf(err, "; --across %d --down %d shows them all", fit.Changed.Across,
                     fit.Changed.Down);
      std::fprintf(err, "\n");
    }
  }
  const int n = static_cast<int>(o.Dice.size()) * faces;
  const std::string report = "wrote " + std::to_string(n) + " cards of " +
                             std::to_string(o.Dice.size()) + " dice (backs " + BackNames(backs) +
                             ") as fronts and backs on 2 pages to ";
  if (o.Out == QLatin1String("-")) {
    if (!out.Write(std::string_view(pdf.constData(), pdf.size())) || !out.Flush()) {
      if (!out.BrokenPipe())
        std::fprintf(err, "kelvane-cards sheet: cannot write standard output: %s\n",
                     out.ErrorText().c_str());
      return out.ExitCode();
    }
    std::fprintf(err, "%sstandard output\n", report.c_str());
    return 0;
  }
  std::string error;
  if (!ReplaceFile(o.Out.toStdString(), std::string_view(pdf.constData(), pdf.size()), error)) {
    std::fprintf(err, "kelvane-cards sheet: %s\n", error.c_str());
    return 1;
  }
  out.Write(report + o.Out.toStdString() + "\n");
  return 0;  // the report is flushed and checked by the caller
}
