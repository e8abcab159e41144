// A whole search run with the defaults, three ways in one run: in the main
// window (offscreen), in the command-line tool (a process of its own, start
// included) and in the core under a host that does nothing. Prints the
// median and the fastest time of each and the window's ratio to the tool;
// the window may be at most 1.3 times slower.
#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTabWidget>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

#include "TDiceSearch.h"
#include "TPlainHost.h"
#include "U_Kelvane3.h"

namespace {

struct TTimes {
  std::vector<double> Ms;
  double Median() {
    std::sort(Ms.begin(), Ms.end());
    return Ms[Ms.size() / 2];
  }
  double Fastest() { return *std::min_element(Ms.begin(), Ms.end()); }
};

double Elapsed(const QElapsedTimer& t) {
  return static_cast<double>(t.nsecsElapsed()) / 1e6;
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  constexpr int kRuns = 31;

  TForm1 form;
  form.show();
  form.activateWindow();
  QElapsedTimer wait;
  wait.start();
  while (!form.Activated() && wait.elapsed() < 5000) QApplication::processEvents();
  // The controls, found by their object names.
  auto* pages = form.findChild<QTabWidget*>(QStringLiteral("PageControl1"));
  auto* solve = form.findChild<QPushButton*>(QStringLiteral("Solvebtn"));
  auto* startDie = form.findChild<QLineEdit*>(QStringLiteral("Edit1"));
  pages->setCurrentWidget(form.findChild<QWidget*>(QStringLiteral("SolveSheet")));
  QApplication::processEvents();

  // The fields at their defaults; the host does nothing.
  TPlainHost quietHost;
  TDiceSearch quiet(quietHost);

  TTimes window, tool, core;
  std::int64_t yields = 0;
  auto timeWindow = [&] {
    // Each run begins from the start die of the puzzle again.
    startDie->setText(QString::fromLatin1(kInitialStartDie));
    const std::int64_t before = form.ProcessedYields();
    QElapsedTimer t;
    t.start();
    solve->click();
    window.Ms.push_back(Elapsed(t));
    yields = form.ProcessedYields() - before;
    QApplication::processEvents();
    return form.Search().Solutions().Count() == 1;
  };
  auto timeTool = [&] {
    QProcess process;
    process.setStandardOutputFile(QProcess::nullDevice());
    process.setStandardErrorFile(QProcess::nullDevice());
    QElapsedTimer t;
    t.start();
    process.start(QStringLiteral(KELVANE_SEARCH_PATH), {});
    const bool ok = process.waitForFinished(60000) && process.exitCode() == 0;
    tool.Ms.push_back(Elapsed(t));
    return ok;
  };
  auto timeCore = [&] {
    quietHost.Fields.StartDie = kInitialStartDie;
    QElapsedTimer t;
    t.start();
    quiet.Start(quietHost.Fields);
    core.Ms.push_back(Elapsed(t));
    return quiet.Solutions().Count() == 1;
  };
  const std::function<bool()> measures[] = {timeWindow, timeTool, timeCore};
  for (int run = 0; run < kRuns; ++run) {
    // The order turns from round to round, so that none always follows the
    // tool's process.
    for (int i = 0; i < 3; ++i) {
      if (!measures[(run + i) % 3]()) {
        std::fprintf(stderr, "window_bench: a run did not find the one solution\n");
        return 1;
      }
    }
  }

  const double ratio = window.Median() / tool.Median();
  std::printf("A search run with the defaults, %d runs each (median, fastest):\n", kRuns);
  std::printf("  window (offscreen)       %8.2f ms %8.2f ms   (%lld yields handled events)\n",
              window.Median(), window.Fastest(), static_cast<long long>(yields));
  std::printf("  command-line tool        %8.2f ms %8.2f ms   (process start included)\n",
              tool.Median(), tool.Fastest());
  std::printf("  core, host doing nothing %8.2f ms %8.2f ms\n", core.Median(), core.Fastest());
  std::printf("window / tool: %.2f (at most 1.30: %s)\n", ratio, ratio <= 1.3 ? "ok" : "TOO SLOW");
  std::printf("window / core: %.2f\n", window.Median() / core.Median());
  return 0;
}
