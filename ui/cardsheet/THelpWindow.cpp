#include "THelpWindow.h"

#include <QAbstractTextDocumentLayout>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QScrollBar>
#include <QShortcut>
#include <QTextBlock>
#include <QTextBrowser>
#include <QVBoxLayout>

namespace {

// Where the build puts the guide and the pictures it shows; their paths
// below it are those of the source tree, so that the guide's links to its
// pictures hold in both.
const char* const kBuiltIn = "qrc:/kelvane/docs/guide.md";

// The anchor a heading gets in the usual Markdown renderings, which the
// guide's contents link to: "The Solve it page" is "the-solve-it-page".
QString HeadingAnchor(const QString& heading) {
  QString anchor;
  for (const QChar c : heading.toLower()) {
    if (c.isLetterOrNumber() || c == QLatin1Char('-') || c == QLatin1Char('_'))
      anchor += c;
    else if (c == QLatin1Char(' '))
      anchor += QLatin1Char('-');
  }
  return anchor;
}

}  // namespace

THelpWindow::THelpWindow(QWidget* parent) : QWidget(parent, Qt::Window) {
  setObjectName(QStringLiteral("HelpWindow"));
  setWindowTitle(QStringLiteral("Kelvane - Help"));
  Browser = new QTextBrowser(this);
  Browser->setObjectName(QStringLiteral("HelpBrowser"));
  Browser->setOpenLinks(false);
  connect(Browser, &QTextBrowser::anchorClicked, this, &THelpWindow::LinkClicked);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(Browser);
  Browser->setSource(Source(), QTextDocument::MarkdownResource);
  // Window shortcuts: they work wherever the focus is in the help.
  for (const QKeySequence& keys :
       {QKeySequence(Qt::Key_Escape), QKeySequence(Qt::CTRL | Qt::Key_W)})
    connect(new QShortcut(keys, this), &QShortcut::activated, this, &QWidget::close);
  resize(860, 640);
}

QUrl THelpWindow::Source(const QString& programDir) {
  const QString installed =
      QDir(programDir).absoluteFilePath(QStringLiteral("../share/doc/kelvane/docs/guide.md"));
  if (QFileInfo::exists(installed)) return QUrl::fromLocalFile(QDir::cleanPath(installed));
  return QUrl(QString::fromLatin1(kBuiltIn));
}

QUrl THelpWindow::Source() {
  return Source(QCoreApplication::applicationDirPath());
}

THelpWindow* THelpWindow::Open(QWidget* opener) {
  QWidget* owner = opener->window();
  auto* help = owner->findChild<THelpWindow*>(QString(), Qt::FindDirectChildrenOnly);
  if (help == nullptr) {
    help = new THelpWindow(owner);
    QRect place(QPoint(), help->size());
    place.moveCenter(owner->frameGeometry().center());
    help->move(place.topLeft());
  }
  help->show();
  help->raise();
  help->activateWindow();
  return help;
}

void THelpWindow::LinkClicked(const QUrl& link) {
  // A heading of the help itself scrolls there; a picture or a web page
  // opens with the desktop's viewer, which cannot read the built-in copy.
  if (link.isRelative() && link.path().isEmpty() && link.hasFragment()) {
    if (!ScrollToHeading(link.fragment())) Browser->scrollToAnchor(link.fragment());
    return;
  }
  const QUrl target = Browser->source().resolved(link);
  if (target.scheme() != QLatin1String("qrc")) QDesktopServices::openUrl(target);
}

bool THelpWindow::ScrollToHeading(const QString& anchor) {
  // Qt's Markdown reader gives headings no anchors of their own.
  QTextDocument* document = Browser->document();
  for (QTextBlock b = document->begin(); b.isValid(); b = b.next())
    if (b.blockFormat().headingLevel() > 0 && HeadingAnchor(b.text()) == anchor) {
      const qreal top = document->documentLayout()->blockBoundingRect(b).top();
      Browser->verticalScrollBar()->setValue(static_cast<int>(top));
      return true;
    }
  return false;
}
