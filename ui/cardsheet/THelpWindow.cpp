#include "THelpWindow.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QTextBrowser>
#include <QVBoxLayout>

namespace {

// Where the build puts the README and the pictures it shows.
const char* const kBuiltIn = "qrc:/kelvane/README.md";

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
  resize(860, 640);
}

QUrl THelpWindow::Source(const QString& programDir) {
  const QString installed =
      QDir(programDir).absoluteFilePath(QStringLiteral("../share/doc/kelvane/README.md"));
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
    Browser->scrollToAnchor(link.fragment());
    return;
  }
  const QUrl target = Browser->source().resolved(link);
  if (target.scheme() != QLatin1String("qrc")) QDesktopServices::openUrl(target);
}
