/*
 * Reflows fixed lines in one pass, where a flag decides whether each line extends the last block
 * or starts another.
 */
#include "TextFlow.h"

#include <QStringList>

#include <algorithm>

namespace {

bool IsBlank(const QString& line) {
  return line.trimmed().isEmpty();
}

}  // namespace

QString FlowLines(const char* const* lines, int count, std::initializer_list<int> ownLines) {
  auto isOwn = [&](int i) {
    return std::find(ownLines.begin(), ownLines.end(), i) != ownLines.end();
  };
  QStringList blocks;
  bool open = false;  // the last block is a paragraph that may go on
  for (int i = 0; i < count; ++i) {
    QString line = QString::fromUtf8(lines[i]);
    // Tested before ownLines, so a line of only whitespace becomes empty even if numbered there.
    if (IsBlank(line)) {
      blocks << QString();
      open = false;
      continue;
    }
    while (line.endsWith(QLatin1Char(' '))) line.chop(1);
    if (open && !isOwn(i)) {
      blocks.last() += QLatin1Char(' ') + line;
    } else {
      blocks << line;
    }
    // An own line also ends its block: a, b, c with ownLines {1} stay three lines.
    open = !isOwn(i);
  }
  while (!blocks.isEmpty() && blocks.last().isEmpty()) blocks.removeLast();
  return blocks.join(QLatin1Char('\n'));
}
