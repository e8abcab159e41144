// The check page with sets of many dice, in the window (offscreen): how long
// filling the dice box, a click on Check and the first paint take for sets
// of 19 to 1163 dice of the face counts their tournaments need, against the
// exact check alone on the same set with the same options (the baseline,
// measured in the same run). And the beats picture's layout time by the
// number of dice, which sets how many dice the page draws.
//
//   check_page_bench [--largest N] [--pictures DIR]
//     sets up to N dice (default 1163); the beats pictures into DIR as
//     beats-N.png, to look at
//   check_page_bench --players M --seconds S
//     instead: the Design dialog for M players over the page, stopped
//     after S seconds (or at its end); how long the event loop paused at
//     most while it ran, while the set was shown, and while it was checked
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QLabel>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <functional>
#include <numeric>
#include <random>
#include <string>
#include <vector>

#include "TBeatsLayout.h"
#include "TBeatsPicture.h"
#include "TCheckPage.h"
#include "TDesignDialog.h"
#include "TournamentDesign.h"

namespace {

double Ms(const QElapsedTimer& t) {
  return static_cast<double>(t.nsecsElapsed()) / 1e6;
}

// n dice of f faces in block form from random orders: the sizes of a
// tournament's set, values 1 to n * f, no ties.
TDiceSet BlockSet(int n, int f, unsigned seed) {
  std::mt19937 random(seed);
  std::vector<std::vector<int>> orders(static_cast<std::size_t>(f), std::vector<int>(n));
  for (auto& order : orders) {
    std::iota(order.begin(), order.end(), 0);
    std::shuffle(order.begin(), order.end(), random);
  }
  return BlockFormSet(orders);
}

// The event loop's longest pause (ms) while `busy` holds.
double LongestPause(const std::function<bool()>& busy) {
  double pause = 0;
  QElapsedTimer gap;
  gap.start();
  while (busy()) {
    QApplication::processEvents(QEventLoop::AllEvents, 5);
    pause = std::max(pause, Ms(gap));
    gap.restart();
  }
  return pause;
}

int DesignForPlayers(int m, double seconds) {
  TCheckPage page;
  page.resize(1450, 920);
  page.show();
  QApplication::processEvents();
  int status = 0;
  page.ExecDesignDialog = [&](TDesignDialog& dialog) {
    dialog.show();
    dialog.PlayersRadio->setChecked(true);
    dialog.PlayersSpin->setValue(m);
    QElapsedTimer run;
    run.start();
    double shown = 0, checkPause = 0, checked = 0;
    QObject::connect(&dialog, &TDesignDialog::TournamentDesigned, &dialog, [&] {
      // The page's slot runs before this one: it has filled the box and
      // started the check (in the background for a large set).
      shown = Ms(run);
    });
    dialog.RunbtnClick();
    const double runPause =
        LongestPause([&] { return dialog.Running() && Ms(run) < seconds * 1000; });
    const QString progress = dialog.ProgressLabel->text();
    const double stopAt = Ms(run);
    dialog.StopbtnClick();
    const double stopPause = LongestPause([&] { return dialog.Running(); });
    const double ended = Ms(run);
    QElapsedTimer check;
    check.start();
    checkPause = LongestPause([&] { return page.Checking(); });
    checked = Ms(check);
    std::printf("For %d players: %s\n", m, qPrintable(dialog.ProgressLabel->text()));
    std::printf("  last progress line: %s\n", qPrintable(progress));
    std::printf(
        "  longest pause of the event loop while it ran: %.1f ms; Stop at %.0f ms, "
        "the run ended %.0f ms later (longest pause %.1f ms)\n",
        runPause, stopAt, ended - stopAt, stopPause);
    std::printf(
        "  the set reached the page %.0f ms after the start; its check took %.0f ms "
        "more, the longest pause meanwhile %.1f ms\n",
        shown, checked, checkPause);
    std::printf("  the page: %s\n  %s\n", qPrintable(page.MessageLabel->text()),
                qPrintable(page.PlayersLabel->text()));
    status = page.Result().Count() > 0 ? 0 : 1;
    dialog.reject();
    return 0;
  };
  page.DesignbtnClick();
  return status;
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  int largest = 1163, players = 0;
  double seconds = 10;
  QString pictures;
  for (int i = 1; i + 1 < argc; ++i) {
    if (std::strcmp(argv[i], "--largest") == 0) largest = std::atoi(argv[i + 1]);
    if (std::strcmp(argv[i], "--pictures") == 0) pictures = QString::fromLocal8Bit(argv[i + 1]);
    if (std::strcmp(argv[i], "--players") == 0) players = std::atoi(argv[i + 1]);
    if (std::strcmp(argv[i], "--seconds") == 0) seconds = std::atof(argv[i + 1]);
  }
  if (players > 0) return DesignForPlayers(players, seconds);

  TCheckPage page;
  page.resize(1450, 920);
  page.show();
  QApplication::processEvents();

  std::printf("The page with many dice (ms; the check alone is the baseline):\n");
  std::printf("%6s %6s %10s %10s %10s %10s %10s %8s %10s\n", "dice", "faces", "box", "click",
              "paint", "check", "parse", "click/check", "realizes");
  std::printf("(click: on the GUI thread, as every set would be without the background check)\n");
  const int sizes[][2] = {{19, 5}, {67, 13}, {331, 53}, {1163, 185}};
  for (const auto& [n, f] : sizes) {
    if (n > largest) continue;
    const TDiceSet set = BlockSet(n, f, 7);
    const std::string text = DiceSetLines(set);
    TCheckOptions options;
    QString error;
    page.ReadOptions(options, error);

    QElapsedTimer t;
    t.start();
    std::string message;
    const auto parsed = ParseDiceLines(text, message);
    const double parse = Ms(t);
    t.restart();
    const TCheckResult alone = CheckDice(set, options);
    const double check = Ms(t);
    if (!parsed || !alone.Problem.empty()) {
      std::printf("%6d %6d refused: %s%s\n", n, f, message.c_str(), alone.Problem.c_str());
      continue;
    }

    t.restart();
    page.DiceEdit->setPlainText(QString::fromStdString(text));
    const double box = Ms(t);
    // The click as if every set were checked on the GUI thread.
    page.BackgroundWork = 1e300;
    t.restart();
    page.CheckbtnClick();
    const double click = Ms(t);
    page.BackgroundWork = TCheckPage().BackgroundWork;
    // The click as the page makes it: a large set goes to a thread, and
    // the event loop turns while it runs; its longest pause is measured.
    t.restart();
    page.CheckbtnClick();
    const double returned = Ms(t);
    double pause = 0;
    QElapsedTimer gap;
    gap.start();
    while (page.Checking()) {
      QApplication::processEvents(QEventLoop::AllEvents, 5);
      pause = std::max(pause, Ms(gap));
      gap.restart();
    }
    const double background = Ms(t);
    t.restart();
    page.repaint();
    QApplication::processEvents();
    const double paint = Ms(t);
    if (page.Result().Count() != n) std::printf("the page did not take %d dice\n", n);
    // The pair-by-pair test a tournament's set passes before it is shown,
    // on the tournament the set itself realizes (every pair is looked at).
    TTournament own(n);
    for (int a = 0; a < n; ++a)
      for (int b = a + 1; b < n; ++b) {
        const TPairCounts& c = page.Result().Pairs.At(a, b);
        if (c.Wins > c.Losses)
          own.SetBeats(a, b);
        else
          own.SetBeats(b, a);
      }
    std::string why;
    t.restart();
    const bool realizes = RealizesTournament(set, own, why);
    const double tournament = Ms(t);
    std::printf("%6d %6d %10.1f %10.1f %10.1f %10.1f %10.1f %8.2f %10.1f%s   %s\n", n, f, box,
                click, paint, check, parse, click / check, tournament, realizes ? "" : "!",
                returned < click / 2 ? qPrintable(QString("in the background: the click returns in "
                                                          "%1 ms, the result in %2 ms, the "
                                                          "longest pause %3 ms")
                                                      .arg(returned, 0, 'f', 1)
                                                      .arg(background, 0, 'f', 1)
                                                      .arg(pause, 0, 'f', 1))
                                     : "");
  }

  std::printf("\nThe beats picture's layout at 400 x 400 (ms) by the number of dice:\n");
  for (const int n : {8, 12, 19, 23, 30, 43, 67}) {
    if (n > largest) continue;
    TCheckOptions options;
    options.SumCopies.clear();
    options.Players = {2};
    const TCheckResult result = CheckDice(BlockSet(n, 5, 11), options);
    if (!result.Problem.empty()) {
      std::printf("%4d dice: refused: %s\n", n, result.Problem.c_str());
      continue;
    }
    QElapsedTimer t;
    t.start();
    const TBeatsLayout layout = LayOutBeats(result, QSizeF(400, 400), page.font());
    int labels = 0, names = 0;
    for (const TBeatsLink& link : layout.Links) labels += !link.Label.isEmpty();
    for (const TBeatsNode& node : layout.Nodes) names += !node.NameBox.isEmpty();
    std::printf("%4d dice: %8.1f ms, %5zu links, %3d labels, %3d of %d names drawn\n", n, Ms(t),
                layout.Links.size(), labels, names, n);
    if (!pictures.isEmpty()) {
      TBeatsPicture picture;
      picture.resize(400, 400);
      picture.SetResult(&result);
      QString error;
      if (!picture.Save(QDir(pictures).filePath(QString("beats-%1.png").arg(n)), error))
        std::printf("%s\n", qPrintable(error));
    }
  }
  return 0;
}
