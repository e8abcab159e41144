// Checks of what a person reads in a window: text boxes set as well-set text
// rather than stubs, and number fields that show their numbers in full.
#pragma once

#include <QAbstractTextDocumentLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QSpinBox>
#include <QStringList>
#include <QTextBlock>
#include <QTextLayout>

// The rendered lines of `box` that are stubs: shorter than a third of the
// box's width without ending their paragraph, or wider than the box. Each
// is described by its text. A paragraph ends before a blank line and at the
// end of the text, not where one fixed line of the text ends.
inline QStringList StubLines(QPlainTextEdit* box) {
  QStringList stubs;
  const qreal width = box->viewport()->width();
  QAbstractTextDocumentLayout* layout = box->document()->documentLayout();
  for (QTextBlock block = box->document()->begin(); block.isValid(); block = block.next()) {
    layout->blockBoundingRect(block);  // lays the block out where it is not yet
    const QTextLayout* lines = block.layout();
    for (int i = 0; i < lines->lineCount(); ++i) {
      const QTextLine line = lines->lineAt(i);
      const bool last = i == lines->lineCount() - 1 &&
                        (!block.next().isValid() || block.next().text().trimmed().isEmpty());
      const QString text = block.text().mid(line.textStart(), line.textLength());
      const bool blank = text.trimmed().isEmpty();  // a blank line between paragraphs
      if ((!last && !blank && line.naturalTextWidth() < width / 3) ||
          line.naturalTextWidth() > width)
        stubs
            << QStringLiteral("%1 (%2 of %3 px)").arg(text).arg(line.naturalTextWidth()).arg(width);
    }
  }
  return stubs;
}

// The rendered lines of `box`, as a person reads them.
inline int RenderedLineCount(QPlainTextEdit* box) {
  int count = 0;
  QAbstractTextDocumentLayout* layout = box->document()->documentLayout();
  for (QTextBlock block = box->document()->begin(); block.isValid(); block = block.next()) {
    layout->blockBoundingRect(block);
    count += block.layout()->lineCount();
  }
  return count;
}

inline QStringList Words(const QString& text) {
  return text.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
}

inline QStringList Words(const char* const* lines, int count) {
  QStringList all;
  for (int i = 0; i < count; ++i) all << Words(QString::fromUtf8(lines[i]));
  return all;
}

// Whether `spin` holding `value` shows every character of it: the text, the
// cursor after it and the line edit's margins fit the edit field, so that it
// is never scrolled out of view.
inline bool ShowsInFull(QSpinBox* spin, int value) {
  spin->setValue(value);
  QLineEdit* edit = spin->findChild<QLineEdit*>();
  const QMargins margins = edit->textMargins();
  const int room = edit->contentsRect().width() - margins.left() - margins.right() - 2 * 2;
  return edit->fontMetrics().horizontalAdvance(edit->text()) + 1 <= room;
}
