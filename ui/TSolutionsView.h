// The solutions box: a view over the solution records of a run that makes
// each line's text only when it is drawn or copied. Lines never wrap; the
// records are the only storage, so appending a solution costs nothing here
// until Sync() takes in the new ones.
#pragma once

#include <QAbstractScrollArea>
#include <cstdint>
#include <vector>

class QMenu;
class TSolutions;

class TSolutionsView : public QAbstractScrollArea {
  Q_OBJECT

 public:
  explicit TSolutionsView(QWidget* parent);

  void Bind(const TSolutions* list);
  // Forgets every line (the records were cleared).
  void Reset();
  // Takes in the records added since the last call.
  void Sync();

  // Text lines shown: two per solution taken in.
  std::int64_t LineCount() const { return 2 * Shown; }
  QString LineText(std::int64_t line) const;
  // The caret's line: 0 to LineCount(), where LineCount() is the empty line
  // after the last solution.
  std::int64_t CaretLine() const { return Caret; }
  // The selected lines, joined by line breaks (empty when nothing is).
  QString SelectedText() const;
  void SelectAll();
  // The line a point of the viewport lies on, limited to 0..LineCount().
  std::int64_t LineAt(int y) const;
  int LineHeight() const;
  // The context menu of solution `entry`: "Check these dice", "Copy" (with a
  // selection) and "Save solutions..." (with solutions shown). The caller
  // owns it.
  QMenu* MakeContextMenu(std::int64_t entry);

  static constexpr const char* kSaveCaption = "Save solutions...";

 signals:
  // A mouse click (press and release) placed the caret.
  void clicked();
  // "Save solutions..." was chosen.
  void saveRequested();
  // Enter or a double click on the caret's line: open it, as a click does.
  void activated();
  // "Check these dice" was chosen in the context menu of solution `entry`.
  void checkDiceRequested(qint64 entry);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void scrollContentsBy(int dx, int dy) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void changeEvent(QEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;

 private:
  void UpdateScrollBars();
  void MoveCaret(std::int64_t line, bool extend);
  void EnsureVisible(std::int64_t line);
  int PageLines() const;

  const TSolutions* List = nullptr;
  std::int64_t Shown = 0;  // solutions taken in
  // The widest line so far. A chain line is measured only when it has more
  // characters than every earlier one of as many dice: with the face count
  // of a run fixed, such lines differ only in how many digits they hold,
  // and digits are of one width.
  int MaxWidth = 0;
  std::vector<std::size_t> MaxCharsByDice;
  bool HasSelection = false;
  std::int64_t Anchor = 0;  // the selection runs from Anchor to Caret
  std::int64_t Caret = 0;
  bool Selecting = false;
};
