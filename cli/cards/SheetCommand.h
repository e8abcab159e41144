// `kelvane-cards sheet --dice "D1 D2 ..." [--across N] [--down N]
// [--page a4|letter] [--seed N] OUT.pdf`: the card sheet of any dice, without
// a search, as a PDF of two landscape pages, fronts then backs.
#pragma once

#include <QStringList>

#include <iosfwd>

// `args` are the arguments after "sheet". Needs a QApplication. Returns the
// exit code: 0 written, 1 the file cannot be written, 2 bad arguments or
// dice that make no sheet.
int RunSheetCommand(const QStringList& args, std::ostream& out, std::ostream& err);
