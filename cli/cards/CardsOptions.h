// The command line of kelvane-cards, read with QCommandLineParser before
// anything is made: no application object, no file and no folder exist
// until the options are known to be valid.
#pragma once

#include <QPageSize>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct TPicturesOptions {
  QString Dir;
};

struct TSheetOptions {
  std::vector<std::string> Dice;
  int Across = 6;
  int Down = 4;
  QPageSize::PageSizeId Page = QPageSize::A4;
  std::optional<std::uint32_t> Seed;
  QString Out;  // "-": standard output
};

struct TCardsCommand {
  enum TKind { Help, Version, Pictures, Sheet, Error } Kind = Error;
  // Help: the text to print on standard output. Error: the message for
  // standard error (exit status 2).
  QString Text;
  TPicturesOptions PicturesOptions;
  TSheetOptions SheetOptions;
};

// args are all arguments, the program's name first.
TCardsCommand ParseCardsCommand(const QStringList& args);
