/*
 * Supplies the credit line's text and a local file URL for the README, looked up afresh on each
 * call.
 */
#include "KelvaneCredit.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

QString KelvaneCreditText() {
  return QStringLiteral("Kelvane - non-transitive dice: the program's home page and documentation");
}

QUrl KelvaneDocumentationUrl() {
  const QString installed = QDir(QCoreApplication::applicationDirPath())
                                .absoluteFilePath(QStringLiteral("../share/doc/kelvane/README.md"));
  // cleanPath folds the "..", so /usr/bin/../share becomes /usr/share in the URL.
  if (QFileInfo::exists(installed)) return QUrl::fromLocalFile(QDir::cleanPath(installed));
  return QUrl::fromLocalFile(QStringLiteral(KELVANE_SOURCE_README));
}
