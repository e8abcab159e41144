// The "Design..." dialog: a run in the background with its progress line,
// Stop with the best so far, and refusals that keep the dialog open.
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTest>

#include "DesignWord.h"
#include "TDesignDialog.h"

class DesignDialogTest : public QObject {
  Q_OBJECT

 private slots:
  void strongestIsFoundProvedAndAccepted() {
    TDesignDialog dialog;
    dialog.show();
    dialog.DiceSpin->setValue(4);
    dialog.FacesSpin->setValue(6);
    QSignalSpy accepted(&dialog, &QDialog::accepted);
    QTest::mouseClick(dialog.Runbtn, Qt::LeftButton);
    QVERIFY(!dialog.Runbtn->isEnabled());
    QVERIFY(accepted.wait(20000));
    QVERIFY(dialog.Runbtn->isEnabled());
    QVERIFY(!dialog.Stopbtn->isEnabled());
    QCOMPARE(dialog.Result().Best, 24);
    QVERIFY(dialog.Result().Complete);
    QVERIFY(dialog.ProgressLabel->text().startsWith(
        "optimal: no set reaches 25/36 (the limit for 4 dice, proved in"));
    QCOMPARE(WeakestLink(WordWins(dialog.Result().Words.at(0), 4), 4), 24);
  }

  void stopGivesTheBestSoFarWithItsBound() {
    TDesignDialog dialog;
    dialog.show();
    dialog.DiceSpin->setValue(3);
    dialog.FacesSpin->setValue(34);
    QSignalSpy accepted(&dialog, &QDialog::accepted);
    QTest::mouseClick(dialog.Runbtn, Qt::LeftButton);
    // The progress line shows the best and the bound while the run goes on.
    QTRY_VERIFY_WITH_TIMEOUT(dialog.ProgressLabel->text().contains("and above impossible"), 10000);
    QVERIFY(dialog.ProgressLabel->text().contains("best "));
    QVERIFY(dialog.Stopbtn->isEnabled());
    QTest::mouseClick(dialog.Stopbtn, Qt::LeftButton);
    QVERIFY(accepted.wait(10000));
    const TDesignResult& r = dialog.Result();
    QCOMPARE(r.End, TDesignEnd::Stopped);
    QVERIFY(r.Best > 578);  // past half of the 1156 pairs
    QVERIFY(r.Bound >= r.Best);
    QVERIFY(dialog.ProgressLabel->text().startsWith("best "));
  }

  void badTargetsAndImpossibleOnesKeepTheDialog() {
    TDesignDialog dialog;
    dialog.show();
    dialog.AtLeastRadio->setChecked(true);
    dialog.AtLeastEdit->setText("61/x");
    QTest::mouseClick(dialog.Runbtn, Qt::LeftButton);
    QVERIFY(!dialog.Running());
    QVERIFY(dialog.ProgressLabel->text().startsWith("Each link at least:"));
    dialog.MatrixRadio->setChecked(true);
    dialog.MatrixEdit->setText("A>A");
    QTest::mouseClick(dialog.Runbtn, Qt::LeftButton);
    QVERIFY(dialog.ProgressLabel->text().startsWith("The target for pairs:"));

    // Three dice of 6 faces at 22/36: proved impossible, the dialog stays.
    dialog.AtLeastRadio->setChecked(true);
    dialog.AtLeastEdit->setText("22/36");
    QTest::mouseClick(dialog.Runbtn, Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(!dialog.Running() && dialog.Runbtn->isEnabled(), 10000);
    QVERIFY(dialog.isVisible());
    QVERIFY(dialog.ProgressLabel->text().startsWith("impossible: no set meets the target"));
  }

  void closingDuringARunStopsIt() {
    auto dialog = std::make_unique<TDesignDialog>();
    dialog->show();
    dialog->FacesSpin->setValue(34);
    QTest::mouseClick(dialog->Runbtn, Qt::LeftButton);
    QTest::qWait(200);
    QVERIFY(dialog->Running());
    QTest::keyClick(dialog.get(), Qt::Key_Escape);
    QVERIFY(!dialog->Running());
    QVERIFY(!dialog->isVisible());
    dialog.reset();
  }
};

QTEST_MAIN(DesignDialogTest)
#include "design_dialog_test.moc"
