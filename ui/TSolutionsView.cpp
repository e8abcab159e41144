/*
 * Draws a run's solutions as lines of text, two per solution, straight from the bound record list.
 * Sync() measures the records beyond Shown and then raises Shown, from which the line count, the
 * scroll ranges and the caret's limits all follow. Vertical scrolling counts lines and horizontal
 * scrolling counts pixels, so painting fetches text only for the lines in sight. Mouse and keys
 * move the caret through MoveCaret(), which keeps the selection and the scroll position in step,
 * and the owner learns of clicks and menu choices by signals.
 */
#include "TSolutionsView.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QPainter>
#include <QScrollBar>
#include <QStringList>
#include <algorithm>
#include <memory>

#include "TSolutions.h"
#include "UTGraphSearch.h"

namespace {
constexpr int kMargin = 2;  // between the frame and the text
}

TSolutionsView::TSolutionsView(QWidget* parent) : QAbstractScrollArea(parent) {
  // With both bars always present, a change of their ranges never resizes the viewport.
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  setFocusPolicy(Qt::StrongFocus);
  viewport()->setCursor(Qt::IBeamCursor);
  viewport()->setBackgroundRole(QPalette::Base);
  // paintEvent() fills only selected lines and relies on this for the rest of the background.
  viewport()->setAutoFillBackground(true);
  UpdateScrollBars();
}

// The list is not owned and must outlive its use here. Nothing shows until the next Sync(), even
// if the list already holds records.
void TSolutionsView::Bind(const TSolutions* list) {
  List = list;
  Reset();
}

void TSolutionsView::Reset() {
  Shown = 0;
  MaxWidth = 0;
  MaxCharsByDice.clear();
  Anchor = Caret = 0;
  HasSelection = false;
  Selecting = false;
  verticalScrollBar()->setValue(0);
  horizontalScrollBar()->setValue(0);
  UpdateScrollBars();
  viewport()->update();
}

// Only the count is compared, so a list cleared and refilled to the same length goes unnoticed
// unless Reset() is called between. When the list has shrunk, this call just empties the view and
// the next one takes in what is there.
void TSolutionsView::Sync() {
  if (List == nullptr || List->Count() == Shown) return;
  if (List->Count() < Shown) {
    Reset();
    return;
  }
  const TGraphList* graph = List->Graph();
  const QFontMetrics fm(font());
  // Asks the list directly because LineText() refuses lines past LineCount(), and Shown is not
  // raised until the loop ends.
  auto width = [&](std::int64_t line) {
    return fm.horizontalAdvance(QString::fromStdString(List->Line(line)));
  };
  for (std::int64_t k = Shown; k < List->Count(); ++k) {
    const std::int32_t dice = List->DiceCount(k);
    if (static_cast<std::size_t>(dice) >= MaxCharsByDice.size()) {
      MaxCharsByDice.resize(dice + 1, 0);
      MaxWidth = std::max(MaxWidth, width(2 * k));
    }
    // Die 1 is counted twice, at the start and again in the loop: for three dice the sum covers 1,
    // 1, 2 and 3. Dice are numbered from 1.
    std::size_t chars = graph->Strings(List->Die(k, 1)).size();
    for (std::int32_t i = 1; i <= dice; ++i) chars += graph->Strings(List->Die(k, i)).size();
    if (chars > MaxCharsByDice[dice]) {
      MaxCharsByDice[dice] = chars;
      MaxWidth = std::max(MaxWidth, width(2 * k + 1));
    }
  }
  // Must precede UpdateScrollBars(), whose range comes from LineCount().
  Shown = List->Count();
  UpdateScrollBars();
  viewport()->update();
}

QString TSolutionsView::LineText(std::int64_t line) const {
  if (List == nullptr || line < 0 || line >= LineCount()) return QString();
  return QString::fromStdString(List->Line(line));
}

int TSolutionsView::LineHeight() const {
  return QFontMetrics(font()).lineSpacing();
}

// Whole lines only, but at least 1, so that Page Up and Page Down still move in a very low
// viewport.
int TSolutionsView::PageLines() const {
  return std::max(1, viewport()->height() / LineHeight());
}

std::int64_t TSolutionsView::LineAt(int y) const {
  const std::int64_t line =
      verticalScrollBar()->value() + std::max(0, y - kMargin) / std::max(1, LineHeight());
  return std::min(line, LineCount());
}

void TSolutionsView::UpdateScrollBars() {
  const int page = PageLines();
  const std::int64_t lines = LineCount() + 1;  // with the empty line after the last
  verticalScrollBar()->setRange(0, static_cast<int>(std::max<std::int64_t>(0, lines - page)));
  verticalScrollBar()->setPageStep(page);
  verticalScrollBar()->setSingleStep(1);
  const int width = viewport()->width();
  horizontalScrollBar()->setRange(0, std::max(0, MaxWidth + 2 * kMargin - width));
  horizontalScrollBar()->setPageStep(std::max(1, width));
  horizontalScrollBar()->setSingleStep(std::max(1, QFontMetrics(font()).averageCharWidth() * 2));
}

void TSolutionsView::paintEvent(QPaintEvent* /*event*/) {
  QPainter p(viewport());
  const int h = LineHeight();
  const QFontMetrics fm(font());
  const std::int64_t first = verticalScrollBar()->value();
  // The extra line covers one cut off at the bottom edge. An empty list gives last = -1, so
  // nothing is drawn.
  const std::int64_t last = std::min(LineCount() - 1, first + viewport()->height() / h + 1);
  const int x = kMargin - horizontalScrollBar()->value();
  const std::int64_t selFrom = std::min(Anchor, Caret), selTo = std::max(Anchor, Caret);
  const QPalette& pal = palette();
  for (std::int64_t line = first; line <= last; ++line) {
    const int y = kMargin + static_cast<int>(line - first) * h;
    const bool selected = HasSelection && line >= selFrom && line <= selTo;
    if (selected) {
      p.fillRect(QRect(0, y, viewport()->width(), h), pal.brush(QPalette::Highlight));
      p.setPen(pal.color(QPalette::HighlightedText));
    } else {
      p.setPen(pal.color(QPalette::Text));
    }
    // drawText() takes the baseline, hence the ascent added to the line's top.
    p.drawText(x, y + fm.ascent(), LineText(line));
  }
  // Up to last + 1, so that the caret also shows on the empty line after the last solution and in
  // an empty list.
  if (hasFocus() && Caret >= first && Caret <= last + 1) {
    const int y = kMargin + static_cast<int>(Caret - first) * h;
    p.setPen(pal.color(QPalette::Text));
    p.drawLine(x, y, x, y + h - 1);
  }
}

void TSolutionsView::resizeEvent(QResizeEvent* event) {
  QAbstractScrollArea::resizeEvent(event);
  UpdateScrollBars();
}

// The vertical distance is in lines, not pixels, so nothing is shifted: paintEvent() redraws from
// the bars' new values.
void TSolutionsView::scrollContentsBy(int /*dx*/, int /*dy*/) {
  viewport()->update();
}

void TSolutionsView::changeEvent(QEvent* event) {
  QAbstractScrollArea::changeEvent(event);
  if (event->type() == QEvent::FontChange && List != nullptr) {
    // The widths were measured in the old font: measure every line anew.
    MaxWidth = 0;
    // Unlike Reset(), this keeps the caret, the selection and the scroll position, since the lines
    // themselves stay the same.
    MaxCharsByDice.clear();
    Shown = 0;
    Sync();
    // Sync() returns early for an empty list, yet the new line height still changes the page size.
    UpdateScrollBars();
  }
}

// Clamps the line, so callers may pass Caret - 1 or a whole page beyond either end. Without
// `extend` the anchor follows and the selection shrinks to the caret's line.
void TSolutionsView::MoveCaret(std::int64_t line, bool extend) {
  Caret = std::clamp<std::int64_t>(line, 0, LineCount());
  if (!extend) Anchor = Caret;
  // The empty last line holds no text, so there is no selection only when both ends lie on it; a
  // plain click on a solution selects that line.
  HasSelection = Caret < LineCount() || Anchor < LineCount();
  EnsureVisible(Caret);
  viewport()->update();
}

void TSolutionsView::EnsureVisible(std::int64_t line) {
  QScrollBar* v = verticalScrollBar();
  const int page = PageLines();
  if (line < v->value())
    v->setValue(static_cast<int>(line));
  else if (line >= v->value() + page)
    v->setValue(static_cast<int>(line - page + 1));
}

void TSolutionsView::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) {
    QAbstractScrollArea::mousePressEvent(event);
    return;
  }
  setFocus(Qt::MouseFocusReason);
  Selecting = true;
  MoveCaret(LineAt(event->position().toPoint().y()), (event->modifiers() & Qt::ShiftModifier) != 0);
}

void TSolutionsView::mouseMoveEvent(QMouseEvent* event) {
  if (Selecting) MoveCaret(LineAt(event->position().toPoint().y()), true);
}

// Reports a click after a drag as well, with the caret where the drag ended. Selecting is false
// after a double click, so that release emits nothing.
void TSolutionsView::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton || !Selecting) {
    QAbstractScrollArea::mouseReleaseEvent(event);
    return;
  }
  Selecting = false;
  emit clicked();
}

// Qt sends press, release, double click, release: the first click has already emitted clicked()
// before activated() goes out here.
void TSolutionsView::mouseDoubleClickEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) {
    QAbstractScrollArea::mouseDoubleClickEvent(event);
    return;
  }
  // The double click stands for the second click of the pair: its release
  // reports nothing more.
  Selecting = false;
  MoveCaret(LineAt(event->position().toPoint().y()), false);
  emit activated();
}

QString TSolutionsView::SelectedText() const {
  if (!HasSelection) return QString();
  const std::int64_t from = std::min(Anchor, Caret);
  const std::int64_t to = std::min(std::max(Anchor, Caret), LineCount() - 1);
  QStringList lines;
  for (std::int64_t line = from; line <= to; ++line) lines << LineText(line);
  return lines.join(QLatin1Char('\n'));
}

// Sets the ends directly instead of through MoveCaret(), which would scroll to the end of the
// list.
void TSolutionsView::SelectAll() {
  if (LineCount() == 0) return;
  Anchor = 0;
  Caret = LineCount() - 1;
  HasSelection = true;
  viewport()->update();
}

// The entry is captured by value and handed on when the action is chosen. Copy and Save are
// enabled by the state at this moment, so the menu should be made just before it is shown.
QMenu* TSolutionsView::MakeContextMenu(std::int64_t entry) {
  auto* menu = new QMenu(this);
  menu->setObjectName(QStringLiteral("SolutionMenu"));
  menu->addAction(QStringLiteral("Check these dice"), this,
                  [this, entry] { emit checkDiceRequested(entry); });
  menu->addSeparator();
  QAction* copy = menu->addAction(QStringLiteral("Copy"), this,
                                  [this] { QApplication::clipboard()->setText(SelectedText()); });
  copy->setEnabled(HasSelection);
  QAction* save =
      menu->addAction(QString::fromLatin1(kSaveCaption), this, &TSolutionsView::saveRequested);
  save->setEnabled(LineCount() > 0);
  return menu;
}

void TSolutionsView::keyPressEvent(QKeyEvent* event) {
  if (event->matches(QKeySequence::Copy)) {
    const QString text = SelectedText();
    // An empty selection leaves the clipboard as it was.
    if (!text.isEmpty()) QApplication::clipboard()->setText(text);
    return;
  }
  if (event->matches(QKeySequence::SelectAll)) {
    SelectAll();
    return;
  }
  const bool extend = (event->modifiers() & Qt::ShiftModifier) != 0;
  switch (event->key()) {
    case Qt::Key_Up:
      MoveCaret(Caret - 1, extend);
      return;
    case Qt::Key_Down:
      MoveCaret(Caret + 1, extend);
      return;
    case Qt::Key_PageUp:
      MoveCaret(Caret - PageLines(), extend);
      return;
    case Qt::Key_PageDown:
      MoveCaret(Caret + PageLines(), extend);
      return;
    case Qt::Key_Home:
      MoveCaret(0, extend);
      return;
    case Qt::Key_End:
      MoveCaret(LineCount(), extend);
      return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
      emit activated();
      return;
    default:
      QAbstractScrollArea::keyPressEvent(event);
  }
}

void TSolutionsView::contextMenuEvent(QContextMenuEvent* event) {
  // The solution under the mouse (the event comes in the viewport's
  // coordinates), by the same two lines per solution as a click; from the
  // keyboard, the caret's, with the menu at the caret.
  const bool keyboard = event->reason() == QContextMenuEvent::Keyboard;
  const std::int64_t line = keyboard ? Caret : LineAt(event->pos().y());
  const std::int64_t entry = line / 2;
  if (entry >= Shown) return;
  QPoint at = event->globalPos();
  if (keyboard) {
    // The + 1 puts the menu below the caret's line; the clamp keeps it at the viewport when the
    // caret is scrolled out of sight.
    const int y =
        kMargin + static_cast<int>(line - verticalScrollBar()->value() + 1) * LineHeight();
    at = viewport()->mapToGlobal(QPoint(kMargin, std::clamp(y, 0, viewport()->height())));
  }
  // The view is the menu's parent and would keep it until its own end; the pointer deletes it as
  // soon as exec() returns.
  const std::unique_ptr<QMenu> menu(MakeContextMenu(entry));
  menu->exec(at);
}
