// The credit line both windows show at their bottom edge, and what a click
// on it opens: the program's documentation.
#pragma once

#include <QString>
#include <QUrl>

QString KelvaneCreditText();

// The README installed with the program (share/doc/kelvane beside the
// program's bin folder), or the source tree's when run from a build.
QUrl KelvaneDocumentationUrl();
