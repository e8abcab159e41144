// `kelvane-cards sheet`: the card sheet of any dice as a PDF, run as a user runs it.
#include "SheetTestKit.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <signal.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <unistd.h>

#include <functional>

namespace {

struct TRun {
  int code = -1;
  QString out;
  QString err;
};

struct TRunOptions {
  QString Dir;                   // the working folder
  QString OutFile;               // standard output goes there ("/dev/full")
  long long FileSizeLimit = -1;  // RLIMIT_FSIZE of the tool, SIGXFSZ ignored
};

TRun RunCards(const QStringList& args, const TRunOptions& o = {}) {
  QProcess p;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.remove("DISPLAY");  // it must need no display
  env.remove("QT_QPA_PLATFORM");
  p.setProcessEnvironment(env);
  if (!o.Dir.isEmpty()) p.setWorkingDirectory(o.Dir);
  if (!o.OutFile.isEmpty()) p.setStandardOutputFile(o.OutFile);
  if (o.FileSizeLimit >= 0) {
    const rlim_t limit = static_cast<rlim_t>(o.FileSizeLimit);
    // A write past the limit fails with EFBIG, as on a full disk, once the
    // signal it raises is ignored.
    p.setChildProcessModifier([limit] {
      signal(SIGXFSZ, SIG_IGN);
      const rlimit r{limit, limit};
      setrlimit(RLIMIT_FSIZE, &r);
    });
  }
  p.start(QStringLiteral(KELVANE_CARDS_PATH), args);
  p.waitForFinished(60000);
  return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1,
          QString::fromLocal8Bit(p.readAllStandardOutput()),
          QString::fromLocal8Bit(p.readAllStandardError())};
}

TRun RunSheet(const QStringList& args, const TRunOptions& o = {}) {
  return RunCards(QStringList{"sheet"} + args, o);
}

QStringList Entries(const QString& dir) {
  return QDir(dir).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
}

QByteArray Contents(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

const QString kIntro = "1,1,5,5,5,5 4,4,4,4,4,4 3,3,3,3,7,7 2,2,2,6,6,6";

}  // namespace

class CardSheetCliTest : public QObject {
  Q_OBJECT

 private slots:
  // Catches a page that leaves cards off without a word, and a word where
  // every card fits.
  void saysWhatThePageLeavesOut() {
    QTemporaryDir dir;
    const QString five = kIntro + " 2,3,4,5,6,7";
    const TRun run = RunSheet({"--dice", five, "--page", "letter", dir.filePath("five.pdf")});
    QCOMPARE(run.code, 0);
    QVERIFY2(run.err.contains("a page of 6 x 4 shows 24 of the 30 cards; --across 6 --down 5 "
                              "shows them all"),
             qPrintable(run.err));
    const TRun fits =
        RunSheet({"--dice", five, "--page", "letter", "--down", "5", dir.filePath("fits.pdf")});
    QCOMPARE(fits.code, 0);
    QVERIFY2(!fits.err.contains("shows"), qPrintable(fits.err));
  }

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
    QTest::newRow("option") << QStringList{"--dice", kIntro, "--mirror"}
                            << "unknown option '--mirror'";
    QTest::newRow("option=value") << QStringList{"--dice", kIntro, "--mirror=2"}
                                  << "unknown option";
    QTest::newRow("two outputs") << QStringList{"--dice", kIntro, "a.pdf"}
                                 << "more than one output";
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

  // Catches options that create a folder or file before they are known to be
  // valid, help that is refused, --opt=value refused, or exit codes other than
  // 0 for help and 2 for bad options.
  void optionsAndHelp() {
    QTemporaryDir dir;
    const TRunOptions in{dir.path(), {}, -1};
    for (const QStringList& help : {QStringList{"--help"}, QStringList{"pictures", "--help"},
                                    QStringList{"sheet", "--help"}, QStringList{"sheet", "-h"}}) {
      const TRun run = RunCards(help, in);
      QCOMPARE(run.code, 0);
      QVERIFY2(run.out.startsWith("Usage: kelvane-cards"), qPrintable(run.out));
    }
    QVERIFY(RunCards({"sheet", "--help"}, in).out.contains("--across <N>"));
    for (const QStringList& bad :
         {QStringList{"pictures", "--size=3", "pics"}, QStringList{"pictures", "a", "b"},
          QStringList{"pictures"}, QStringList{"sheet", "--dice"}, QStringList{"cards"},
          QStringList{"--mirror"}, QStringList{}}) {
      const TRun run = RunCards(bad, in);
      QCOMPARE(run.code, 2);
      QVERIFY2(run.err.startsWith("kelvane-cards"), qPrintable(run.err));
    }
    QCOMPARE(Entries(dir.path()), QStringList());
    const TRun eq =
        RunSheet({"--dice=" + kIntro, "--across=4", "--down=6", "--page=letter", "x.pdf"}, in);
    QCOMPARE(eq.code, 0);
    QCOMPARE(PdfPageCount(dir.filePath("x.pdf")), 2);
    // No temporary file is left beside the PDF.
    QCOMPARE(Entries(dir.path()), QStringList{"x.pdf"});
  }

  // Catches '-' written as a file named '-', or a PDF on standard output
  // mixed with the report.
  void dashWritesStandardOutput() {
    QTemporaryDir dir;
    const QString pdf = dir.filePath("from-stdout.pdf");
    const TRun run = RunSheet({"--dice", kIntro, "--seed", "3", "-"}, {dir.path(), pdf, -1});
    QCOMPARE(run.code, 0);
    QVERIFY(!QFile::exists(dir.filePath("-")));
    QVERIFY(Contents(pdf).startsWith("%PDF-"));
    QCOMPARE(PdfPageCount(pdf), 2);
    QVERIFY2(run.err.contains("to standard output"), qPrintable(run.err));
  }

  // Catches a failed write reported as success: /dev/full as standard output
  // and as the file, for both commands.
  void devFullFails() {
    QTemporaryDir dir;
    const TRunOptions full{dir.path(), "/dev/full", -1};
    const TRun toStdout = RunSheet({"--dice", kIntro, "-"}, full);
    QCOMPARE(toStdout.code, 1);
    QVERIFY2(toStdout.err.contains("cannot write standard output: No space left on device"),
             qPrintable(toStdout.err));
    const TRun toFile = RunSheet({"--dice", kIntro, "/dev/full"}, {dir.path(), {}, -1});
    QCOMPARE(toFile.code, 1);
    QVERIFY2(toFile.err.contains("cannot write /dev/full: No space left on device"),
             qPrintable(toFile.err));
    QVERIFY(!QFileInfo("/dev/full").isFile());  // the device is still a device
    const TRun report = RunCards({"pictures", dir.filePath("pics")}, full);
    QCOMPARE(report.code, 1);
    QVERIFY2(report.err.contains("No space left on device"), qPrintable(report.err));
    const TRun help = RunCards({"--help"}, full);
    QCOMPARE(help.code, 1);
  }

  // Catches a truncated PDF or picture left behind when the disk fills up:
  // the old file stays whole, no temporary file is left, the reason is given.
  // The full disk is a file-size limit (EFBIG), which any user can set.
  void fileSizeLimitKeepsTheOldFile() {
    QTemporaryDir dir;
    const QString pdf = dir.filePath("sheet.pdf");
    {
      QFile old(pdf);
      QVERIFY(old.open(QIODevice::WriteOnly));
      old.write("the old sheet");
    }
    const TRun run = RunSheet({"--dice", kIntro, pdf}, {dir.path(), {}, 50000});
    QCOMPARE(run.code, 1);
    QVERIFY2(run.err.contains("cannot write " + pdf + ": File too large"), qPrintable(run.err));
    QCOMPARE(Contents(pdf), QByteArray("the old sheet"));
    QCOMPARE(Entries(dir.path()), QStringList{"sheet.pdf"});

    const TRun pics = RunCards({"pictures", dir.filePath("pics")}, {dir.path(), {}, 50000});
    QCOMPARE(pics.code, 1);
    QVERIFY2(pics.err.contains("all.png: File too large"), qPrintable(pics.err));
    QVERIFY(!Entries(dir.filePath("pics")).contains("all.png"));
    for (const QString& name : Entries(dir.filePath("pics"))) QVERIFY(!name.startsWith('.'));
  }

  // A real full disk: a small tmpfs, where the system lets the test mount one
  // (root); skipped elsewhere.
  void fullTmpfsKeepsTheOldFile() {
    QTemporaryDir dir;
    const QByteArray mountPoint = dir.path().toLocal8Bit();
    if (mount("tmpfs", mountPoint.constData(), "tmpfs", 0, "size=64k") != 0)
      QSKIP("no tmpfs can be mounted here");
    const QString pdf = dir.filePath("sheet.pdf");
    {
      QFile old(pdf);
      QVERIFY(old.open(QIODevice::WriteOnly));
      old.write("the old sheet");
    }
    const TRun run = RunSheet({"--dice", kIntro, pdf}, {dir.path(), {}, -1});
    const QByteArray kept = Contents(pdf);
    const QStringList left = Entries(dir.path());
    umount(mountPoint.constData());
    QCOMPARE(run.code, 1);
    QVERIFY2(run.err.contains("No space left on device"), qPrintable(run.err));
    QCOMPARE(kept, QByteArray("the old sheet"));
    QCOMPARE(left, QStringList{"sheet.pdf"});
  }
};

QTEST_MAIN(CardSheetCliTest)
#include "cardsheet_cli_test.moc"
