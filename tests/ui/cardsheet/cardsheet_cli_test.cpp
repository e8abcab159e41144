// `kelvane-cards sheet`: the card sheet of any dice as a PDF, run as a user runs it.
#include "SheetTestKit.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

namespace {

struct TRun {
  int code = -1;
  QString out;
  QString err;
};

TRun RunSheet(const QStringList& args) {
  QProcess p;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.remove("DISPLAY");  // it must need no display
  env.remove("QT_QPA_PLATFORM");
  p.setProcessEnvironment(env);
  p.start(QStringLiteral(KELVANE_CARDS_PATH), QStringList{"sheet"} + args);
  p.waitForFinished(60000);
  return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1,
          QString::fromLocal8Bit(p.readAllStandardOutput()),
          QString::fromLocal8Bit(p.readAllStandardError())};
}

const QString kIntro = "1,1,5,5,5,5 4,4,4,4,4,4 3,3,3,3,7,7 2,2,2,6,6,6";

}  // namespace

class CardSheetCliTest : public QObject {
  Q_OBJECT

 private slots:
  // Catches a sheet whose pages are not two landscape pages of fronts, then
  // backs in the grid, whose backs differ from those it reports, or a seed
  // that does not repeat the draw.
  void writesTwoPages() {
    QTemporaryDir dir;
    const QString pdf = dir.filePath("intro.pdf");
    const TRun run = RunSheet({"--dice", kIntro, "--page", "letter", "--seed", "7", pdf});
    QCOMPARE(run.code, 0);
    QCOMPARE(PdfPageCount(pdf), 2);
    const QList<QImage> pages = RenderPdf(pdf, 60);
    QCOMPARE(pages.size(), 2);
    QCOMPARE(pages[0].size(), QSize(660, 510));
    const QStringList reported =
        run.out.section("backs ", 1).section(')', 0, 0).split(' ', Qt::SkipEmptyParts);
    QCOMPARE(reported.size(), 4);
    for (int i = 0; i < 24; ++i) {
      QCOMPARE(IdentifyCard(pages[1], PageCardRect(i, 60), BackNames()), reported[i / 6]);
    }
    QCOMPARE(IdentifyCard(pages[0], PageCardRect(0, 60), FrontNames()), QString("S1"));
    QCOMPARE(IdentifyCard(pages[0], PageCardRect(23, 60), FrontNames()), QString("H6"));
    const TRun again = RunSheet({"--dice", kIntro, "--seed", "7", dir.filePath("a4.pdf")});
    QCOMPARE(again.code, 0);
    QCOMPARE(again.out.section("backs ", 1).section(')', 0, 0), reported.join(' '));
    QCOMPARE(RenderPdf(dir.filePath("a4.pdf"), 60).value(0).size(), QSize(702, 496));  // A4
  }

  void refuses_data() {
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("says");
    const QString eight = QStringList(8, "1,2,3").join(' ');
    const QString sixOfNine = QStringList(6, "1,2,3,4,5,6,7,8,9").join(' ');
    QTest::newRow("8 dice") << QStringList{"--dice", eight} << "8 different card backs";
    QTest::newRow("54 cards") << QStringList{"--dice", sixOfNine} << "need 54 cards";
    QTest::newRow("bad face") << QStringList{"--dice", "1,x,5 1,2,3"} << "the face \"x\"";
    QTest::newRow("face counts") << QStringList{"--dice", "1,2,3 1,2"} << "has 2 faces, not 3";
    QTest::newRow("no dice") << QStringList{"--dice", " "} << "no dice given";
    QTest::newRow("across 0") << QStringList{"--dice", kIntro, "--across", "0"} << "--across";
    QTest::newRow("page") << QStringList{"--dice", kIntro, "--page", "a3"} << "a4 or letter";
    QTest::newRow("option") << QStringList{"--dice", kIntro, "--mirror"} << "unknown option";
  }
  // Catches bad dice or options that crash, write a file, or exit with 0.
  void refuses() {
    QFETCH(QStringList, args);
    QFETCH(QString, says);
    QTemporaryDir dir;
    const QString pdf = dir.filePath("out.pdf");
    const TRun run = RunSheet(args + QStringList{pdf});
    QCOMPARE(run.code, 2);
    QVERIFY2(run.err.contains(says), qPrintable(run.err));
    QVERIFY(!QFile::exists(pdf));
  }
};

QTEST_MAIN(CardSheetCliTest)
#include "cardsheet_cli_test.moc"
