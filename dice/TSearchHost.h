// What a search run needs of the window that hosts it. The main window
// implements it with Qt widgets; the command-line tool and the tests with
// plain code. The core never calls an event loop itself: it only yields.
#pragma once

#include <cstdint>
#include <string>

class TSolutions;

class TSearchHost {
 public:
  virtual ~TSearchHost() = default;

  // The parameter fields as the user typed them: 1 to 4 are SpinEdit1..4.
  virtual std::string SpinEditText(int index) = 0;
  // The start-die edit Edit1.
  virtual std::string Edit1Text() = 0;
  virtual void SetEdit1Text(const std::string& text) = 0;

  // The status box Memo3, lines counted from 0.
  virtual void StatusClear() = 0;
  virtual void StatusAppend(const std::string& line) = 0;
  virtual void StatusReplace(int index, const std::string& line) = 0;
  virtual std::string StatusLine(int index) = 0;
  virtual int StatusCount() = 0;
  // Draws the status box at once, without handling any other event.
  virtual void StatusRepaint() = 0;

  // The solutions box Memo2: two lines per solution (header, chain line).
  virtual void SolutionsClear() = 0;
  // Solution `index` of `list` was appended; both its lines are complete.
  virtual void SolutionAdded(const TSolutions& list, std::int64_t index) = 0;

  // The caption of Solvebtn: "Solve" or "Stop".
  virtual std::string SolveCaption() = 0;
  virtual void SetSolveCaption(const std::string& caption) = 0;

  // The application-wide busy cursor.
  virtual void SetBusyCursor(bool busy) = 0;

  // Hands control to the event loop; handlers run nested inside it.
  virtual void Yield() = 0;

  // The stop flag: 0 go on, 1 stop by the button or the close, 2 stop by a
  // click into the solutions box. It changes only inside Yield().
  virtual int Tag() = 0;
  virtual void SetTag(int tag) = 0;

  // A message box with one OK button; returns when it is closed.
  virtual void ShowMessage(const std::string& text) = 0;

  // The decimal separator of the link texts ("." or the user's own).
  virtual std::string DecimalSeparator() = 0;
};
