#include "SheetCommand.h"

#include "CardSheet.h"
#include "CardTypes.h"
#include "CommaText.h"
#include "SheetDice.h"
#include "TDeck.h"
#include "TRandom.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>
#include <QRegularExpression>
#include <QWidget>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace {

// A Letter page at this resolution is 3300 x 2550 pixels.
constexpr int kResolution = 300;

struct TSheetOptions {
  std::vector<std::string> Dice;
  int Across = 6;
  int Down = 4;
  QPageSize::PageSizeId Page = QPageSize::A4;
  std::optional<std::uint32_t> Seed;
  QString Out;
};

std::optional<long long> WholeNumber(const QString& text) {
  bool ok = false;
  const long long n = text.toLongLong(&ok);
  return ok ? std::optional<long long>(n) : std::nullopt;
}

// Empty on success, else what is wrong with the arguments.
std::string ParseOptions(const QStringList& args, TSheetOptions& o) {
  bool haveDice = false;
  for (qsizetype k = 0; k < args.size(); ++k) {
    const QString& a = args[k];
    const bool takesValue =
        a == "--dice" || a == "--across" || a == "--down" || a == "--page" || a == "--seed";
    if (!takesValue) {
      if (a.startsWith(QLatin1String("--"))) return "unknown option " + a.toStdString();
      if (!o.Out.isEmpty()) return "more than one output file";
      o.Out = a;
      continue;
    }
    if (k + 1 >= args.size()) return a.toStdString() + " needs a value";
    const QString v = args[++k];
    if (a == "--dice") {
      haveDice = true;
      o.Dice.clear();
      for (const QString& die :
           v.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts)) {
        o.Dice.push_back(die.toStdString());
      }
    } else if (a == "--across" || a == "--down") {
      const std::optional<long long> n = WholeNumber(v);
      if (!n || *n < 1 || *n > 1000) {
        return a.toStdString() + " needs a whole number from 1 to 1000, not \"" + v.toStdString() +
               "\"";
      }
      (a == "--across" ? o.Across : o.Down) = static_cast<int>(*n);
    } else if (a == "--page") {
      if (v == "a4") {
        o.Page = QPageSize::A4;
      } else if (v == "letter") {
        o.Page = QPageSize::Letter;
      } else {
        return "--page is a4 or letter, not \"" + v.toStdString() + "\"";
      }
    } else {
      const std::optional<long long> n = WholeNumber(v);
      if (!n || *n < 0 || *n > 4294967295LL) {
        return "--seed needs a whole number from 0 to 4294967295, not \"" + v.toStdString() + "\"";
      }
      o.Seed = static_cast<std::uint32_t>(*n);
    }
  }
  if (!haveDice || o.Dice.empty()) return "no dice given (--dice \"1,1,5,5,5,5 4,4,4,4,4,4\")";
  if (o.Out.isEmpty()) return "no output file given";
  return {};
}

std::string BackNames(const std::vector<TDecks>& backs) {
  QStringList names;
  for (TDecks b : backs) names << BackName(b);
  return names.join(QLatin1Char(' ')).toStdString();
}

}  // namespace

int RunSheetCommand(const QStringList& args, std::ostream& out, std::ostream& err) {
  TSheetOptions o;
  if (const std::string problem = ParseOptions(args, o); !problem.empty()) {
    err << "kelvane-cards sheet: " << problem << "\n";
    return 2;
  }
  const int faces = static_cast<int>(CommaTextCount(o.Dice.front()));
  if (const std::string problem = KelvaneSheet::SheetProblem(o.Dice, faces); !problem.empty()) {
    err << "kelvane-cards sheet: " << problem << "\n";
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

  QPrinter printer(QPrinter::HighResolution);
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(o.Out);
  printer.setResolution(kResolution);
  printer.setPageSize(QPageSize(o.Page));
  printer.setPageOrientation(QPageLayout::Landscape);
  printer.setFullPage(true);
  const int n = static_cast<int>(o.Dice.size()) * faces;
  const bool written = KelvaneSheet::PrintCardSheetPages(
      printer, {KelvaneSheet::TSide::Fronts, KelvaneSheet::TSide::Backs},
      [&](QPainter& page, KelvaneSheet::TSide side, QSize area) {
        KelvaneSheet::DrawCardSheet(page, area, {o.Across, o.Down}, side, n, deck,
                                    TCardDrawing::Vector);
      });
  if (!written) {
    err << "kelvane-cards sheet: cannot write " << o.Out.toStdString() << "\n";
    return 1;
  }
  out << "wrote " << n << " cards of " << o.Dice.size() << " dice (backs " << BackNames(backs)
      << ") as fronts and backs on 2 pages to " << o.Out.toStdString() << "\n";
  return 0;
}
