// The program on the desktop: its icon draws, and the desktop entry names
// the window's class and the icon, so that a desktop can match the window
// to its launcher.
#include <QFile>
#include <QImage>
#include <QSettings>
#include <QTest>

#include "KelvaneIcon.h"
#include "U_Kelvane3.h"

#include <cstdlib>

class DesktopTest : public QObject {
  Q_OBJECT

 private slots:
  // Catches an icon that is missing from the program or cannot be drawn (no
  // SVG plugin): a null icon, or a picture with nothing on it.
  void iconDraws() {
    const QIcon icon = KelvaneIcon();
    QVERIFY(!icon.isNull());
    const QImage image = icon.pixmap(64, 64).toImage().convertToFormat(QImage::Format_ARGB32);
    QCOMPARE(image.size(), QSize(64, 64));
    int opaque = 0;
    QSet<QRgb> colours;
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x) {
        const QRgb p = image.pixel(x, y);
        if (qAlpha(p) == 255) ++opaque;
        colours.insert(p);
      }
    QVERIFY2(opaque > 64 * 64 / 4, qPrintable(QString::number(opaque)));
    QVERIFY(colours.size() > 8);
  }

  // Catches an icon whose card back the SVG renderer cannot draw: Qt's
  // renderer knows no <pattern>, warns "Could not resolve property" and
  // leaves the back without its weave. Rendered at full size, the weave's
  // two colours must be there, and the renderer must not have complained.
  void iconDrawsItsWeaveWithoutWarnings() {
    static QStringList messages;
    messages.clear();
    const QtMessageHandler previous = qInstallMessageHandler(
        [](QtMsgType, const QMessageLogContext&, const QString& text) { messages << text; });
    const QImage image =
        KelvaneIcon().pixmap(256, 256).toImage().convertToFormat(QImage::Format_ARGB32);
    qInstallMessageHandler(previous);
    QVERIFY2(messages.isEmpty(), qPrintable(messages.join('\n')));
    QCOMPARE(image.size(), QSize(256, 256));
    // The weave's red (#c8312c, not the heart's #d21f1f) and blue (#2f4fa8),
    // near enough to allow for the smoothing of the turned card.
    const auto near = [](QRgb p, QRgb want) {
      return qAlpha(p) == 255 && std::abs(qRed(p) - qRed(want)) <= 4 &&
             std::abs(qGreen(p) - qGreen(want)) <= 4 && std::abs(qBlue(p) - qBlue(want)) <= 4;
    };
    int red = 0, blue = 0;
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x) {
        red += near(image.pixel(x, y), qRgb(0xc8, 0x31, 0x2c));
        blue += near(image.pixel(x, y), qRgb(0x2f, 0x4f, 0xa8));
      }
    // Drawn, the weave leaves 768 red and 788 blue pixels of these; the
    // back without it has none.
    QVERIFY2(red > 600 && blue > 600, qPrintable(QString("%1 red, %2 blue").arg(red).arg(blue)));
  }

  // Catches a desktop entry whose window class or icon name differ from the
  // program's.
  void desktopEntryMatchesTheWindow() {
    QSettings entry(QStringLiteral(KELVANE_DESKTOP_FILE), QSettings::IniFormat);
    entry.beginGroup(QStringLiteral("Desktop Entry"));
    QCOMPARE(entry.value("StartupWMClass").toString(), QString(kApplicationName));
    QCOMPARE(entry.value("Icon").toString(), QString(kDesktopFileName));
    QCOMPARE(entry.value("Exec").toString(), QString(kApplicationName));
    QCOMPARE(QFileInfo(KELVANE_DESKTOP_FILE).baseName(), QString(kDesktopFileName));
  }

  // Catches a window that ignores KELVANE_THREADS, or takes a bad value.
  void threadsFromTheEnvironment() {
    setenv("KELVANE_THREADS", "3", 1);
    {
      TForm1 form;
      QCOMPARE(form.Search().Threads, 3u);
    }
    setenv("KELVANE_THREADS", "many", 1);
    {
      TForm1 form;
      QCOMPARE(form.Search().Threads, 0u);  // one per usable CPU
    }
    unsetenv("KELVANE_THREADS");
  }
};

QTEST_MAIN(DesktopTest)
#include "desktop_test.moc"
