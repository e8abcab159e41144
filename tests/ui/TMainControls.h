// The main window's controls, found by their object names as a test sees
// them from outside the window.
#pragma once

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QWidget>

#include "TCheckPage.h"
#include "TSolutionsView.h"
#include "TSpinEdit.h"

struct TMainControls {
  explicit TMainControls(const QWidget& form)
      : PageControl1(Find<QTabWidget>(form, "PageControl1")),
        IntroSheet(Find<QWidget>(form, "IntroSheet")),
        SolveSheet(Find<QWidget>(form, "SolveSheet")),
        Memo4(Find<QPlainTextEdit>(form, "Memo4")),
        Memo1(Find<QPlainTextEdit>(form, "Memo1")),
        Label1(Find<QLabel>(form, "Label1")),
        Label2(Find<QLabel>(form, "Label2")),
        Label3(Find<QLabel>(form, "Label3")),
        Label4(Find<QLabel>(form, "Label4")),
        Label5(Find<QLabel>(form, "Label5")),
        Label6(Find<QLabel>(form, "Label6")),
        SpinEdit1(Find<TSpinEdit>(form, "SpinEdit1")),
        SpinEdit2(Find<TSpinEdit>(form, "SpinEdit2")),
        SpinEdit3(Find<TSpinEdit>(form, "SpinEdit3")),
        SpinEdit4(Find<TSpinEdit>(form, "SpinEdit4")),
        Edit1(Find<QLineEdit>(form, "Edit1")),
        EverySetOnceBox(Find<QCheckBox>(form, "EverySetOnceBox")),
        OptionsBtn(Find<QPushButton>(form, "OptionsBtn")),
        OptionsLabel(Find<QLabel>(form, "OptionsLabel")),
        Solvebtn(Find<QPushButton>(form, "Solvebtn")),
        Memo3(Find<QPlainTextEdit>(form, "Memo3")),
        Memo2(Find<TSolutionsView>(form, "Memo2")),
        CheckSheet(Find<TCheckPage>(form, "CheckSheet")),
        StaticText1(Find<QLabel>(form, "StaticText1")) {}

  QTabWidget* PageControl1;
  QWidget* IntroSheet;
  QWidget* SolveSheet;
  QPlainTextEdit* Memo4;
  QPlainTextEdit* Memo1;
  QLabel* Label1;
  QLabel* Label2;
  QLabel* Label3;
  QLabel* Label4;
  QLabel* Label5;
  QLabel* Label6;
  TSpinEdit* SpinEdit1;
  TSpinEdit* SpinEdit2;
  TSpinEdit* SpinEdit3;
  TSpinEdit* SpinEdit4;
  QLineEdit* Edit1;
  QCheckBox* EverySetOnceBox;
  QPushButton* OptionsBtn;
  QLabel* OptionsLabel;
  QPushButton* Solvebtn;
  QPlainTextEdit* Memo3;
  TSolutionsView* Memo2;
  TCheckPage* CheckSheet;  // the page "Check dice"
  QLabel* StaticText1;

 private:
  // A control the window lacks fails the test at its first use, not here.
  template <class T>
  static T* Find(const QWidget& form, const char* name) {
    return form.findChild<T*>(QString::fromLatin1(name));
  }
};

// Finding every control by name walks the whole window, and tests read
// controls inside every yield of a search: the controls are found once per
// window and kept in a plain child object of it, which dies with it.
inline const TMainControls& Ui(const QWidget& form) {
  struct THeld : QObject {
    explicit THeld(const QWidget& f) : Controls(f) {
      setObjectName(QStringLiteral("kelvane-test-controls"));
      setParent(const_cast<QWidget*>(&f));
    }
    const TMainControls Controls;
  };
  QObject* held =
      form.findChild<QObject*>(QStringLiteral("kelvane-test-controls"), Qt::FindDirectChildrenOnly);
  if (held == nullptr) held = new THeld(form);
  return static_cast<THeld*>(held)->Controls;
}
