// kelvane-cards: the card pictures outside the program, for people to look at.
#include "PicturesCommand.h"
#include "SheetCommand.h"

#include <QApplication>
#include <QGuiApplication>

#include <cstdlib>
#include <cstring>
#include <iostream>

namespace {

const char kUsage[] =
    "Usage: kelvane-cards COMMAND [ARGS]\n"
    "\n"
    "Commands:\n"
    "  pictures DIR   write the 65 card pictures as DIR/NAME.png (71 x 96)\n"
    "                 and an overview DIR/all.png enlarged four times\n"
    "  sheet --dice \"D1 D2 ...\" [--across N] [--down N] [--page a4|letter]\n"
    "        [--seed N] OUT.pdf\n"
    "                 write the card sheet of the dice (die texts such as\n"
    "                 1,1,5,5,5,5, separated by blanks) as two landscape\n"
    "                 pages, fronts then backs; defaults 6 across, 4 down, a4\n"
    "\n"
    "Options:\n"
    "  --help         show this help\n"
    "  --version      show the version\n";

// Drawing needs no screen: without a display use the offscreen platform.
void ChoosePlatform() {
  if (std::getenv("QT_QPA_PLATFORM") != nullptr) return;
  if (std::getenv("DISPLAY") != nullptr || std::getenv("WAYLAND_DISPLAY") != nullptr) return;
  setenv("QT_QPA_PLATFORM", "offscreen", 1);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::cerr << kUsage;
    return 2;
  }
  const char* command = argv[1];
  if (std::strcmp(command, "--help") == 0 || std::strcmp(command, "-h") == 0) {
    std::cout << kUsage;
    return 0;
  }
  if (std::strcmp(command, "--version") == 0) {
    std::cout << "kelvane-cards " << KELVANE_VERSION << "\n";
    return 0;
  }
  if (std::strcmp(command, "pictures") == 0) {
    if (argc != 3) {
      std::cerr << "kelvane-cards: pictures needs exactly one directory\n" << kUsage;
      return 2;
    }
    ChoosePlatform();
    QGuiApplication app(argc, argv);
    return RunPicturesCommand(QString::fromLocal8Bit(argv[2]), std::cout, std::cerr);
  }
  if (std::strcmp(command, "sheet") == 0) {
    ChoosePlatform();
    QApplication app(argc, argv);  // the deck's cards are widgets
    QStringList args;
    for (int k = 2; k < argc; ++k) args << QString::fromLocal8Bit(argv[k]);
    return RunSheetCommand(args, std::cout, std::cerr);
  }
  std::cerr << "kelvane-cards: unknown command \"" << command << "\"\n" << kUsage;
  return 2;
}
