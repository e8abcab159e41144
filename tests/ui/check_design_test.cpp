// "Design..." on the page "Check dice": the dialog's run fills the page with
// the checked set and its proof status; a design that fails the exact check
// is refused and the page keeps what it showed; cards print from a design.
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTableWidget>

#include "TCheckPage.h"
#include "TDesignDialog.h"
#include "TWindowFixture.h"
#include "TournamentChecks.h"
#include "UTGraphSearch.h"

class CheckDesignTest : public QObject {
  Q_OBJECT

  std::unique_ptr<TWindow> W;
  TCheckPage* Page() { return Ui(W->Form).CheckSheet; }

  // Runs the dialog as its user would: fields, Design, wait for the end,
  // Close. Returns whether the dialog was still open when the run ended.
  static bool RunDialog(TDesignDialog& dialog, int dice, int faces) {
    dialog.show();
    dialog.DiceSpin->setValue(dice);
    dialog.FacesSpin->setValue(faces);
    QTest::mouseClick(dialog.Runbtn, Qt::LeftButton);
    if (!QTest::qWaitFor([&] { return !dialog.Running() && dialog.Runbtn->isEnabled(); }, 20000))
      return false;
    const bool open = dialog.isVisible();
    QTest::mouseClick(dialog.Closebtn, Qt::LeftButton);
    return open;
  }

 private slots:
  void init() {
    W = std::make_unique<TWindow>();
    QVERIFY(W->Active());
    Ui(W->Form).PageControl1->setCurrentWidget(Page());
  }
  void cleanup() { W.reset(); }

  // Catches a design that does not reach the page, a page without its proof
  // status, a status left over when other dice are checked, and a design
  // the cards cannot print.
  void designFillsThePage() {
    TCheckPage* p = Page();
    QVERIFY(p->Designbtn->isVisible());
    QVERIFY(p->DesignStatusLabel->isHidden());
    int maxFaces = 0;
    bool openAfterTheRun = false;
    QString pageWhileOpen;
    p->ExecDesignDialog = [&](TDesignDialog& dialog) {
      maxFaces = dialog.FacesSpin->maximum();
      QObject::connect(&dialog, &TDesignDialog::Designed, &dialog,
                       [&] { pageWhileOpen = p->DiceEdit->toPlainText(); });
      openAfterTheRun = RunDialog(dialog, 4, 6);
      return dialog.result();
    };
    QTest::mouseClick(p->Designbtn, Qt::LeftButton);
    QCOMPARE(maxFaces, kMaxPageDesignFaces);
    // The page is filled while the dialog stays open over it.
    QVERIFY(openAfterTheRun);
    QVERIFY2(pageWhileOpen.startsWith("D1: 1,1,"), qPrintable(pageWhileOpen));
    QVERIFY2(p->DiceEdit->toPlainText().startsWith("D1: 1,1,"),
             qPrintable(p->DiceEdit->toPlainText()));
    QCOMPARE(p->PairTable->rowCount(), 4);
    QVERIFY(p->DesignStatusLabel->isVisible());
    QVERIFY2(p->DesignStatusLabel->text().contains(
                 "optimal: no set reaches 25/36 (the limit for 4 dice, proved in"),
             qPrintable(p->DesignStatusLabel->text()));
    QVERIFY(p->DesignStatusLabel->text().endsWith(
        "; weakest link 24/36 = 0.6667, at 100.0 % of the limit 0.6667 for 4 dice"));
    // Every link of the cycle beats with 2/3 in the check's own table.
    for (int d = 0; d < 4; ++d)
      QCOMPARE(p->PairTable->item(d, (d + 1) % 4)->text().section('\n', 0, 0), QString("2/3"));

    QVERIFY(p->CardsBtn->isEnabled());
    const auto seen = WatchSheet(*W, [&] { QTest::mouseClick(p->CardsBtn, Qt::LeftButton); });
    QVERIFY(seen.has_value());
    QCOMPARE(seen->Faces, 6);
    QCOMPARE(seen->Answer.DiceCount, 4);

    // Other dice checked: no design status over them.
    QTest::mouseClick(p->Checkbtn, Qt::LeftButton);
    QVERIFY(p->DesignStatusLabel->isHidden());
  }

  // Catches a refused design that still reaches the dice box or the table.
  void aDesignFailingItsCheckIsRefused() {
    TCheckPage* p = Page();
    p->DiceEdit->setPlainText("Red: 5,1,9\nBlue: 2,6,7\nGreen: 3,4,8\n");
    QTest::mouseClick(p->Checkbtn, Qt::LeftButton);
    const QString before = p->DiceEdit->toPlainText();
    QCOMPARE(p->PairTable->rowCount(), 3);

    TDesignRequest request;
    request.Target = TDesignTarget::MakeCycle(4, 6, 0);
    request.Target.Maximize = true;
    request.Threads = 2;
    TDesignResult result = RunDesign(request);
    QCOMPARE(result.Words.size(), std::size_t{1});
    TWord& word = result.Words[0];
    for (std::size_t k = 0; k + 1 < word.size(); ++k)
      if (word[k] != word[k + 1]) {
        std::swap(word[k], word[k + 1]);  // one face pair moves: 24/36 is claimed no more
        break;
      }
    p->ShowDesign(request, result);
    QVERIFY2(p->MessageLabel->text().startsWith("Design not shown: it failed its exact check"),
             qPrintable(p->MessageLabel->text()));
    QCOMPARE(p->DiceEdit->toPlainText(), before);
    QCOMPARE(p->PairTable->rowCount(), 3);
    QVERIFY(p->DesignStatusLabel->isHidden());
  }

  // Catches a tournament's set that reaches the page without realizing its
  // tournament, or that leaves the page without the dice, the table, the
  // players' answer or the status.
  void aTournamentSetIsCheckedBeforeItIsShown() {
    TCheckPage* p = Page();
    const TTournamentRequest request = PaleySevenRequest();
    TTournamentResult result = PaleySevenResult();
    result.Seconds = 0.25;
    p->ShowTournament(request, result);
    QCOMPARE(p->DiceEdit->toPlainText().count('\n'), 7);
    QCOMPARE(p->PairTable->rowCount(), 7);
    for (int a = 0; a < 7; ++a)
      for (int b = 0; b < 7; ++b)
        if (a != b) QCOMPARE(p->Result().Pairs.BeatsAt(a, b), PaleyBeats(7, a, b));
    QCOMPARE(p->DesignStatusLabel->text(),
             QString("Design (P7 for 3 players): 7 dice of 3 faces; no set has fewer than 3: "
                     "optimal; 0.25 s (by hand)"));
    QVERIFY2(p->PlayersBox->toPlainText().contains("3 players: yes"),
             qPrintable(p->PlayersBox->toPlainText()));

    // Two faces of two dice swapped: die 0 now loses to die 1.
    const QString before = p->DiceEdit->toPlainText();
    std::swap(result.Set.Dice[0].Faces[2], result.Set.Dice[1].Faces[2]);
    p->ShowTournament(request, result);
    QVERIFY2(p->MessageLabel->text().startsWith("Design not shown: it failed its exact check: "
                                                "dice 0 and 1"),
             qPrintable(p->MessageLabel->text()));
    QCOMPARE(p->DiceEdit->toPlainText(), before);
  }

  // Catches the players' choice that does not reach the page through the
  // dialog: the page holds the P7 it designed, checked.
  void threePlayersFillThePage() {
    TCheckPage* p = Page();
    p->ExecDesignDialog = [&](TDesignDialog& dialog) {
      dialog.show();
      dialog.PlayersRadio->setChecked(true);
      dialog.PlayersSpin->setValue(3);
      QTest::mouseClick(dialog.Runbtn, Qt::LeftButton);
      const bool ended =
          QTest::qWaitFor([&] { return !dialog.Running() && dialog.Runbtn->isEnabled(); }, 20000);
      if (!ended) qWarning("the design did not end");
      QTest::mouseClick(dialog.Closebtn, Qt::LeftButton);
      return dialog.result();
    };
    QTest::mouseClick(p->Designbtn, Qt::LeftButton);
    QVERIFY2(p->Result().Count() == 7, qPrintable(p->MessageLabel->text()));
    const auto [a, b] = PaleyMismatch(p->Result().Set, 7);
    QVERIFY2(a < 0, qPrintable(QString("dice %1 and %2").arg(a).arg(b)));
    for (int x = 0; x < 7; ++x)
      for (int y = 0; y < 7; ++y)
        if (x != y) QCOMPARE(p->Result().Pairs.BeatsAt(x, y), PaleyBeats(7, x, y));
    QVERIFY(p->DesignStatusLabel->text().startsWith("Design (P7 for 3 players): 7 dice of "));
  }

  // Catches a dialog that forgets its fields when it is opened again (30
  // faces coming back as 6), or keeps the last opening's lines.
  void theDialogKeepsItsFields() {
    TCheckPage* p = Page();
    p->ExecDesignDialog = [](TDesignDialog& dialog) {
      dialog.show();
      dialog.DiceSpin->setValue(4);
      dialog.FacesSpin->setValue(30);
      dialog.AtLeastRadio->setChecked(true);
      dialog.AtLeastEdit->setText("58.5");
      dialog.MaxValueSpin->setValue(9);
      dialog.MatrixEdit->setText("A>B>=600x");
      dialog.MatrixRadio->setChecked(true);
      QTest::mouseClick(dialog.Runbtn, Qt::LeftButton);  // refused, with its error
      QTest::keyClick(&dialog, Qt::Key_Escape);
      return dialog.result();
    };
    QTest::mouseClick(p->Designbtn, Qt::LeftButton);
    TDesignDialog* seen = nullptr;
    p->ExecDesignDialog = [&](TDesignDialog& dialog) {
      dialog.show();
      seen = &dialog;
      return dialog.result();
    };
    QTest::mouseClick(p->Designbtn, Qt::LeftButton);
    QVERIFY(seen != nullptr);
    QCOMPARE(seen->DiceSpin->value(), 4);
    QCOMPARE(seen->FacesSpin->value(), 30);
    QVERIFY(seen->MatrixRadio->isChecked());
    QCOMPARE(seen->AtLeastEdit->text(), QString("58.5"));
    QCOMPARE(seen->MatrixEdit->text(), QString("A>B>=600x"));
    QCOMPARE(seen->MaxValueSpin->value(), 9);
    QVERIFY(seen->ErrorLabel->text().isEmpty());
    QVERIFY(!seen->Running());
    seen->reject();
  }

  // Catches a cancelled dialog that changes the page.
  void aClosedDialogChangesNothing() {
    TCheckPage* p = Page();
    p->ExecDesignDialog = [](TDesignDialog& dialog) {
      dialog.show();
      QTest::keyClick(&dialog, Qt::Key_Escape);
      return dialog.result();
    };
    QTest::mouseClick(p->Designbtn, Qt::LeftButton);
    QCOMPARE(p->DiceEdit->toPlainText(), QString());
    QVERIFY(p->DesignStatusLabel->isHidden());
  }
};

QTEST_MAIN(CheckDesignTest)
#include "check_design_test.moc"
