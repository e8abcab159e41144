/*
 * Builds the window icon, with the bundled SVG as fromTheme's fallback.
 */
#include "KelvaneIcon.h"

QIcon KelvaneIcon() {
  return QIcon::fromTheme(QString::fromLatin1(kDesktopFileName),
                          QIcon(QStringLiteral(":/icons/kelvane.svg")));
}
