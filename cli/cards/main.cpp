// kelvane-cards: the card pictures and card sheets outside the program.
#include "CardsOptions.h"
#include "PicturesCommand.h"
#include "SheetCommand.h"
#include "TOutput.h"

#include <QApplication>
#include <QGuiApplication>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#ifndef KELVANE_VERSION
#define KELVANE_VERSION "0"
#endif

namespace {

// Drawing needs no screen: without a display use the offscreen platform.
void ChoosePlatform() {
  // A platform already named in the environment wins, even where there is no display.
  if (std::getenv("QT_QPA_PLATFORM") != nullptr) return;
  if (std::getenv("DISPLAY") != nullptr || std::getenv("WAYLAND_DISPLAY") != nullptr) return;
  setenv("QT_QPA_PLATFORM", "offscreen", 1);
}

// The flush runs first whatever the status, so what a failed command had written is still flushed.
// A failed flush changes the exit status only when the command itself returned 0: a 1 stays 1. A
// closed pipe gets no message, yet its exit code is still returned.
int Finish(TOutput& out, int status) {
  if (out.Flush() || status != 0) return status;
  if (!out.BrokenPipe())
    std::fprintf(stderr, "kelvane-cards: cannot write standard output: %s\n",
                 out.ErrorText().c_str());
  return out.ExitCode();
}

}  // namespace

int main(int argc, char** argv) {
  QStringList args;
  for (int k = 0; k < argc; ++k) args << QString::fromLocal8Bit(argv[k]);
  const TCardsCommand command = ParseCardsCommand(args);
  TOutput out(STDOUT_FILENO);
  switch (command.Kind) {
    case TCardsCommand::Error:
      std::fputs(qPrintable(command.Text), stderr);
      return 2;
    case TCardsCommand::Help:
      out.Write(command.Text.toStdString());
      return Finish(out, 0);
    case TCardsCommand::Version:
      out.Write("kelvane-cards " KELVANE_VERSION "\n");
      return Finish(out, 0);
    case TCardsCommand::Pictures: {
      // Qt reads the platform while the application object is built, so this must come before it.
      ChoosePlatform();
      QGuiApplication app(argc, argv);
      return Finish(out, RunPicturesCommand(command.PicturesOptions, out, stderr));
    }
    case TCardsCommand::Sheet: {
      ChoosePlatform();
      QApplication app(argc, argv);  // the deck's cards are widgets
      return Finish(out, RunSheetCommand(command.SheetOptions, out, stderr));
    }
  }
  // Reached only with a Kind outside the five above, and answered like a usage error.
  return 2;
}
