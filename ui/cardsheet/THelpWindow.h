// The program's help: the user's guide (docs/guide.md, with the pictures
// it shows) rendered in a window of the program. The copy installed with
// the program is shown where there is one, else the copy built into the
// program. Escape and Ctrl+W close it.
#pragma once

#include <QUrl>
#include <QWidget>

class QTextBrowser;

class THelpWindow : public QWidget {
  Q_OBJECT

 public:
  explicit THelpWindow(QWidget* parent = nullptr);

  // The guide for a program in `programDir`:
  // ../share/doc/kelvane/docs/guide.md when installed, else the built-in copy.
  static QUrl Source(const QString& programDir);
  // The same for the running program.
  static QUrl Source();

  // Shows the help window of `opener`'s window, made on first use. The help
  // is a child of that window, so it takes input also while that window is
  // modal.
  static THelpWindow* Open(QWidget* opener);

  QTextBrowser* Browser = nullptr;

 private:
  void LinkClicked(const QUrl& link);
  // Scrolls the heading whose anchor is `anchor` to the top; false when no
  // heading has it.
  bool ScrollToHeading(const QString& anchor);
};
