// The help window: it shows the user's guide (not the developer README),
// with the guide's pictures and its links to its own headings, and Escape
// and Ctrl+W close it.
#include <QAbstractTextDocumentLayout>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>
#include <QTextFragment>

#include "THelpWindow.h"

namespace {

QStringList Headings(const QTextDocument& document) {
  QStringList headings;
  for (QTextBlock b = document.begin(); b.isValid(); b = b.next())
    if (b.blockFormat().headingLevel() > 0) headings << b.text();
  return headings;
}

// Every image of the document, and every link with the text it is on.
void Targets(const QTextDocument& document, QStringList& images,
             QList<std::pair<QString, QString>>& links) {
  for (QTextBlock b = document.begin(); b.isValid(); b = b.next())
    for (auto it = b.begin(); !it.atEnd(); ++it) {
      const QTextCharFormat format = it.fragment().charFormat();
      if (format.isImageFormat()) images << format.toImageFormat().name();
      if (format.isAnchor()) links.append({format.anchorHref(), it.fragment().text()});
    }
}

QTextBlock Heading(const QTextDocument& document, const QString& text) {
  for (QTextBlock b = document.begin(); b.isValid(); b = b.next())
    if (b.blockFormat().headingLevel() > 0 && b.text() == text) return b;
  return {};
}

}  // namespace

class HelpWindowTest : public QObject {
  Q_OBJECT

  std::unique_ptr<QWidget> Owner;

  THelpWindow* OpenHelp() {
    THelpWindow* help = THelpWindow::Open(Owner.get());
    if (!QTest::qWaitForWindowActive(help)) return nullptr;
    return help;
  }

 private slots:
  void init() {
    Owner = std::make_unique<QWidget>();
    Owner->resize(800, 582);
    Owner->show();
  }
  void cleanup() { Owner.reset(); }

  // Catches a help that shows the developer README (its build, CI and test
  // sections) or a guide that lost a page of the window.
  void showsTheGuide() {
    THelpWindow* help = OpenHelp();
    QVERIFY(help != nullptr);
    const QStringList headings = Headings(*help->Browser->document());
    for (const char* heading : {"Using Kelvane", "The Introduction page", "The Solve it page",
                                "The solutions box", "List every set once, and Options...",
                                "The Check dice page", "Designing dice", "The card sheet"})
      QVERIFY2(headings.contains(QString(heading)), heading);
    for (const char* developer : {"Tests", "The two commands", "Benchmarks", "Installing"})
      QVERIFY2(!headings.contains(QString(developer)), developer);
    QVERIFY(!help->Browser->toPlainText().contains("## Tests"));
  }

  // Catches a picture the guide names that is not built into the program,
  // and a contents link that goes nowhere.
  void picturesAndLinksResolve() {
    THelpWindow* help = OpenHelp();
    QVERIFY(help != nullptr);
    QTextBrowser* browser = help->Browser;
    QStringList images;
    QList<std::pair<QString, QString>> links;
    Targets(*browser->document(), images, links);
    QVERIFY2(images.size() >= 10, qPrintable(images.join(' ')));
    for (const QString& image : images) {
      const QVariant picture = browser->loadResource(QTextDocument::ImageResource, QUrl(image));
      QVERIFY2(!picture.isNull(), qPrintable(image));
    }
    // A contents link scrolls its heading (the link's own text) into view,
    // at the top unless the guide ends first.
    int anchors = 0;
    for (const auto& [link, text] : links) {
      if (!link.startsWith('#')) continue;
      ++anchors;
      const QTextBlock heading = Heading(*browser->document(), text);
      QVERIFY2(heading.isValid(), qPrintable(text));
      const int top =
          static_cast<int>(browser->document()->documentLayout()->blockBoundingRect(heading).top());
      QScrollBar* bar = browser->verticalScrollBar();
      bar->setValue(0);
      emit browser->anchorClicked(QUrl(link));
      QCOMPARE(bar->value(), std::min(top, bar->maximum()));
      QVERIFY2(top > 0, qPrintable(text));
    }
    QVERIFY(anchors >= 6);  // the contents at least
  }

  // Catches a help window that stays open on Escape or Ctrl+W, or takes
  // them only while one widget has the focus.
  void escapeAndCtrlWClose() {
    const QKeyCombination keys[] = {Qt::Key_Escape, Qt::CTRL | Qt::Key_W};
    for (const QKeyCombination key : keys) {
      for (const bool browserFocus : {true, false}) {
        THelpWindow* help = OpenHelp();
        QVERIFY(help != nullptr);
        if (browserFocus)
          help->Browser->setFocus();
        else
          help->setFocus();
        QTest::keyClick(QApplication::focusWidget(), key.key(), key.keyboardModifiers());
        QVERIFY2(!help->isVisible(), qPrintable(QKeySequence(key).toString()));
      }
    }
  }
};

QTEST_MAIN(HelpWindowTest)
#include "help_window_test.moc"
