/*
 * Turns the command line into one TCardsCommand value and does nothing else: errors and help come
 * back as text in it, since the parsers are run with parse(), which neither prints nor exits.
 * ParseCardsCommand reads the options before the command, then hands the rest to ParsePictures or
 * ParseSheet, each with a parser of its own. Those return at the first problem through Failure,
 * and set the command's kind to Pictures or Sheet once their checks have passed.
 */
#include "CardsOptions.h"

#include <QCommandLineParser>
#include <QRegularExpression>

namespace {

const char kDescription[] =
    "Card pictures and card sheets of non-transitive dice.\n"
    "\n"
    "Commands:\n"
    "  pictures DIR   write the 65 card pictures as DIR/NAME.png (71 x 96) and\n"
    "                 an overview DIR/all.png enlarged four times\n"
    "  sheet OUT.pdf  write the card sheet of dice as two landscape PDF pages,\n"
    "                 fronts then backs ('-': to standard output)\n"
    "\n"
    "'kelvane-cards COMMAND --help' describes a command's options.\n"
    "Exit status: 0 done, 1 a file could not be written (the reason is given),\n"
    "2 bad options.";

const char kPicturesDescription[] =
    "Writes every card picture as DIR/NAME.png at 71 x 96 and an overview\n"
    "DIR/all.png of them enlarged four times. DIR is made when missing; each\n"
    "file is written to a temporary file beside it and then renamed, so a\n"
    "failed write leaves the old file or none.";

const char kSheetDescription[] =
    "Writes the card sheet of the dice as a PDF of two landscape pages at 300 dpi,\n"
    "fronts then backs, with a distinct random back for each die. At most 7 dice\n"
    "and 52 cards. OUT.pdf is written to a temporary file beside it and then\n"
    "renamed; '-' writes the PDF to standard output.";

// Shared by the three parsers. The two names are one option, so isSet("help") is true for -h as
// well.
QCommandLineOption HelpOption() {
  return QCommandLineOption(QStringList{"h", "help"}, "Show this help.");
}

// QCommandLineParser's usage line names the program only once an application
// object exists, which the parse comes before: the name is put in here.
QString HelpText(const QCommandLineParser& parser, const QString& name) {
  QString text = parser.helpText();
  const QString usage = QStringLiteral("Usage: ");
  // What stands between "Usage: " and " [options]" is replaced by the name, whatever its length.
  // When either mark is not found, the text stays as Qt wrote it.
  const qsizetype options = text.indexOf(QStringLiteral(" [options]"));
  if (text.startsWith(usage) && options > 0)
    text.replace(usage.size(), options - usage.size(), name);
  return text;
}

// With the command "sheet" the text begins "kelvane-cards sheet: " and points to that command's
// help; with an empty command both places name the program alone.
TCardsCommand Failure(const QString& command, const QString& message) {
  TCardsCommand c;
  c.Kind = TCardsCommand::Error;
  c.Text = "kelvane-cards" + (command.isEmpty() ? QString() : " " + command) + ": " + message +
           "\nTry 'kelvane-cards" + (command.isEmpty() ? QString() : " " + command) + " --help'.\n";
  return c;
}

// QCommandLineParser's messages, as this tool words them.
QString ParseError(const QCommandLineParser& parser) {
  // Qt gives unknown names without their dashes, so they are put back by length: "x" becomes "-x"
  // and "foo" becomes "--foo". Just the first is reported. Other errors, such as a missing value,
  // keep Qt's wording.
  if (!parser.unknownOptionNames().isEmpty()) {
    const QString name = parser.unknownOptionNames().first();
    return "unknown option '" + QString(name.size() == 1 ? "-" : "--") + name + "'";
  }
  return parser.errorText();
}

// Takes one to ten digits, so a sign, a decimal point or an empty text gives nothing. Ten digits
// are enough for the largest seed and always fit a long long, so the conversion cannot overflow;
// callers check the upper limit.
std::optional<long long> WholeNumber(const QString& text) {
  static const QRegularExpression digits(QStringLiteral("^[0-9]{1,10}$"));
  if (!digits.match(text).hasMatch()) return std::nullopt;
  return text.toLongLong();
}

TCardsCommand ParsePictures(const QStringList& args) {
  QCommandLineParser parser;
  parser.setApplicationDescription(kPicturesDescription);
  parser.addOption(HelpOption());
  parser.addPositionalArgument("DIR", "The folder for the pictures.");
  if (!parser.parse(args)) return Failure("pictures", ParseError(parser));
  TCardsCommand c;
  // Help is looked at before the directory is counted, so "pictures --help" works without one. An
  // unknown option beside it still fails, as the parse comes first.
  if (parser.isSet("help")) {
    c.Kind = TCardsCommand::Help;
    c.Text = HelpText(parser, "kelvane-cards pictures");
    return c;
  }
  if (parser.positionalArguments().size() != 1)
    return Failure("pictures", "needs exactly one directory");
  c.Kind = TCardsCommand::Pictures;
  c.PicturesOptions.Dir = parser.positionalArguments().first();
  return c;
}

TCardsCommand ParseSheet(const QStringList& args) {
  QCommandLineParser parser;
  parser.setApplicationDescription(kSheetDescription);
  parser.addOption(HelpOption());
  parser.addOption({"dice", "The dice, die texts separated by blanks.", "\"D1 D2 ...\""});
  parser.addOption({"across", "Cards across a page, 1 to 1000 (default 6).", "N"});
  parser.addOption({"down", "Cards down a page, 1 to 1000 (default 4).", "N"});
  parser.addOption({"page", "Paper size, a4 or letter (default a4).", "SIZE"});
  parser.addOption({"seed", "Seed of the card backs' draw, 0 to 4294967295.", "N"});
  parser.addPositionalArgument("OUT.pdf", "The PDF file to write, or - for standard output.");
  if (!parser.parse(args)) return Failure("sheet", ParseError(parser));
  TCardsCommand c;
  if (parser.isSet("help")) {
    c.Kind = TCardsCommand::Help;
    c.Text = HelpText(parser, "kelvane-cards sheet");
    return c;
  }
  // A reference into the result: options that are not given leave the defaults of TSheetOptions in
  // place.
  TSheetOptions& o = c.SheetOptions;
  for (const char* name : {"across", "down"}) {
    if (!parser.isSet(name)) continue;
    const QString v = parser.value(name);
    const std::optional<long long> n = WholeNumber(v);
    // The missing number is tested first, as *n may not be read without one. 0 and 1001 are
    // refused, so what remains fits an int.
    if (!n || *n < 1 || *n > 1000)
      return Failure("sheet", QString("--") + name +
                                  " needs a whole number from 1 to 1000, not \"" + v + "\"");
    (QString(name) == "across" ? o.Across : o.Down) = static_cast<int>(*n);
  }
  if (parser.isSet("page")) {
    const QString v = parser.value("page");
    if (v == "a4")
      o.Page = QPageSize::A4;
    else if (v == "letter")
      o.Page = QPageSize::Letter;
    else
      return Failure("sheet", "--page is a4 or letter, not \"" + v + "\"");
  }
  if (parser.isSet("seed")) {
    const QString v = parser.value("seed");
    const std::optional<long long> n = WholeNumber(v);
    // No test for negative values is needed, as WholeNumber takes no sign. 9999999999 passes its
    // ten digits but is refused here, which keeps the cast below from wrapping.
    if (!n || *n > 4294967295LL)
      return Failure("sheet",
                     "--seed needs a whole number from 0 to 4294967295, not \"" + v + "\"");
    o.Seed = static_cast<std::uint32_t>(*n);
  }
  // As with every option, the last --dice given counts.
  for (const QString& die :
       parser.value("dice").split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts))
    o.Dice.push_back(die.toStdString());
  // A missing --dice has an empty value and so ends here too, like one of blanks alone.
  if (o.Dice.empty()) return Failure("sheet", "no dice given (--dice \"1,1,5,5,5,5 4,4,4,4,4,4\")");
  const QStringList out = parser.positionalArguments();
  if (out.isEmpty()) return Failure("sheet", "no output file given");
  if (out.size() > 1) return Failure("sheet", "more than one output file");
  // A lone "-" counts as a positional argument in Qt, not as an option, and is stored as it
  // stands.
  o.Out = out.first();
  c.Kind = TCardsCommand::Sheet;
  return c;
}

}  // namespace

// The first entry of `args` must be the program's name, because Qt's parser skips it.
TCardsCommand ParseCardsCommand(const QStringList& args) {
  QCommandLineParser parser;
  parser.setApplicationDescription(kDescription);
  parser.addOption(HelpOption());
  parser.addOption({"version", "Show the version."});
  parser.addPositionalArgument("COMMAND", "pictures or sheet.", "COMMAND [ARGS]");
  // Everything from the command on is the command's own.
  parser.setOptionsAfterPositionalArgumentsMode(QCommandLineParser::ParseAsPositionalArguments);
  if (!parser.parse(args)) return Failure({}, ParseError(parser));
  TCardsCommand c;
  // Reached by --help before the command; after the command it belongs to that command's parser.
  // Help wins when --version is given too.
  if (parser.isSet("help")) {
    c.Kind = TCardsCommand::Help;
    c.Text = HelpText(parser, "kelvane-cards");
    return c;
  }
  if (parser.isSet("version")) {
    c.Kind = TCardsCommand::Version;
    return c;
  }
  const QStringList rest = parser.positionalArguments();
  if (rest.isEmpty()) return Failure({}, "no command given (pictures or sheet)");
  const QString command = rest.first();
  // The joined name fills the program's place, which the next parser skips; without it the first
  // real argument would be lost. "sheet --seed 7 out.pdf" becomes "kelvane-cards sheet", "--seed",
  // "7", "out.pdf".
  const QStringList commandArgs = QStringList{"kelvane-cards " + command} + rest.mid(1);
  if (command == "pictures") return ParsePictures(commandArgs);
  if (command == "sheet") return ParseSheet(commandArgs);
  return Failure({}, "unknown command \"" + command + "\"");
}
