// The program's help: its README rendered in a window of the program. The
// copy installed with the program is shown where there is one, else the
// copy built into the program.
#pragma once

#include <QUrl>
#include <QWidget>

class QTextBrowser;

class THelpWindow : public QWidget {
  Q_OBJECT

 public:
  explicit THelpWindow(QWidget* parent = nullptr);

  // The README for a program in `programDir`: ../share/doc/kelvane/README.md
  // when installed, else the built-in copy.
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
};
