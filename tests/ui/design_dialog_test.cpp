// The "Design..." dialog: a run in the background with its progress line
// and its final line, Stop with the best so far, and refusals that keep the
// dialog open.
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "DesignTexts.h"
#include "DesignWord.h"
#include "TDesignDialog.h"
#include "TournamentChecks.h"
#include "TournamentTexts.h"

class DesignDialogTest : public QObject {
  Q_OBJECT

 private slots:
  // Catches a dialog that closes itself when its run ends (a fast run's
  // progress is never seen), a final line that goes, and a set not reported.
  void strongestIsFoundProvedAndStaysShown() {
    TDesignDialog dialog;
    dialog.show();
    dialog.DiceSpin->setValue(4);
    dialog.FacesSpin->setValue(6);
    QSignalSpy designed(&dialog, &TDesignDialog::Designed);
    QTest::mouseClick(dialog.Runbtn, Qt::LeftButton);
    QVERIFY(!dialog.Runbtn->isEnabled());
    QVERIFY(designed.wait(20000));
    QVERIFY(dialog.Runbtn->isEnabled());
    QVERIFY(!dialog.Stopbtn->isEnabled());
    QCOMPARE(dialog.Result().Best, 24);
    QVERIFY(dialog.Result().Complete);
    QCOMPARE(WeakestLink(WordWins(dialog.Result().Words.at(0), 4), 4), 24);
    // Several polls later the dialog is still there with its final line.
    QTest::qWait(400);
    QVERIFY(dialog.isVisible());
    const QString line = dialog.ProgressLabel->text();
    QVERIFY2(line.startsWith("optimal: no set reaches 25/36 (the limit for 4 dice, proved in"),
             qPrintable(line));
    QVERIFY2(
        line.endsWith("; weakest link 24/36 = 0.6667, at 100.0 % of the limit 0.6667 for 4 dice"),
        qPrintable(line));
    QCOMPARE(designed.size(), 1);
    QTest::mouseClick(dialog.Closebtn, Qt::LeftButton);
    QVERIFY(!dialog.isVisible());
  }

  void stopGivesTheBestSoFarWithItsBound() {
    TDesignDialog dialog;
    dialog.show();
    // Three dice of 40 faces take minutes to prove (34 faces the limit
    // proves at once).
    dialog.DiceSpin->setValue(3);
    dialog.FacesSpin->setValue(40);
    QSignalSpy designed(&dialog, &TDesignDialog::Designed);
    QTest::mouseClick(dialog.Runbtn, Qt::LeftButton);
    // The progress line shows the best and the bound while the run goes on.
    QTRY_VERIFY_WITH_TIMEOUT(dialog.ProgressLabel->text().contains("and above impossible"), 10000);
    QVERIFY(dialog.ProgressLabel->text().contains("best "));
    QVERIFY(dialog.Stopbtn->isEnabled());
    QTest::mouseClick(dialog.Stopbtn, Qt::LeftButton);
    QVERIFY(designed.wait(10000));
    QVERIFY(dialog.isVisible());
    const TDesignResult& r = dialog.Result();
    QCOMPARE(r.End, TDesignEnd::Stopped);
    QVERIFY(r.Best > 800);  // past half of the 1600 pairs
    QVERIFY(r.Bound >= r.Best);
    QVERIFY(dialog.ProgressLabel->text().startsWith("best "));
  }

  // Catches a limit that is not a one-decimal percent, or one rounded the
  // wrong way.
  void limitAsAPercent() {
    const std::tuple<int, int, int, const char*> cases[] = {
        {3, 104, 169, "weakest link 104/169 = 0.6154, at 99.6 % of the limit 0.6180 for 3 dice"},
        {4, 24, 36, "weakest link 24/36 = 0.6667, at 100.0 % of the limit 0.6667 for 4 dice"},
        {3, 15, 25, "weakest link 15/25 = 0.6000, at 97.1 % of the limit 0.6180 for 3 dice"},
        {6, 81, 121, "weakest link 81/121 = 0.6694, at 94.7 % of the limit 0.7071 for 6 dice"},
    };
    for (const auto& [dice, weakest, pairs, text] : cases)
      QCOMPARE(LimitPercentText(dice, weakest, pairs), QString(text));
  }

  // Catches refusals shown in black or not at all, an error that takes
  // height from the rows above it or is cut off, an error left over after
  // a good run, and an impossible target that closes the dialog.
  void badTargetsAndImpossibleOnesKeepTheDialog() {
    TDesignDialog dialog;
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    const QWidget* rows[] = {dialog.DiceSpin,       dialog.FacesSpin,   dialog.MaxValueSpin,
                             dialog.StrongestRadio, dialog.AtLeastEdit, dialog.MatrixEdit,
                             dialog.Runbtn};
    QList<QRect> before;
    for (const QWidget* row : rows) before << row->geometry();

    dialog.AtLeastRadio->setChecked(true);
    dialog.AtLeastEdit->setText("61/x");
    QTest::mouseClick(dialog.Runbtn, Qt::LeftButton);
    QVERIFY(!dialog.Running());
    QVERIFY(dialog.ErrorLabel->text().startsWith("Each link at least:"));
    dialog.MatrixRadio->setChecked(true);
    // The longest error there is: a bad pair quoted whole, over two lines.
    dialog.MatrixEdit->setText("A>B>=24, B>C>=24, CC>AAAAAAAAAAAAAAAAAAAAAAAAAAAA>=20");
    QTest::mouseClick(dialog.Runbtn, Qt::LeftButton);
    const QString error = dialog.ErrorLabel->text();
    QVERIFY2(error.startsWith("The target for pairs:"), qPrintable(error));
    QVERIFY(dialog.ProgressLabel->text().isEmpty());
    QApplication::processEvents();
    // In the Options dialog's dark red, and all of it shown.
    const QImage shot = dialog.ErrorLabel->grab().toImage();
    int red = 0;
    for (int y = 0; y < shot.height(); ++y)
      for (int x = 0; x < shot.width(); ++x) {
        const QColor c = shot.pixelColor(x, y);
        red += c.red() > 100 && c.green() < 60 && c.blue() < 60;
      }
    QVERIFY2(red > 50, qPrintable(QString::number(red)));
    const QFontMetrics metrics(dialog.ErrorLabel->font());
    const int lines =
        metrics
            .boundingRect(QRect(0, 0, dialog.ErrorLabel->width(), 10000), Qt::TextWordWrap, error)
            .height() /
        metrics.lineSpacing();
    QVERIFY2(lines >= 2, qPrintable(QString::number(lines)));
    QVERIFY(dialog.ErrorLabel->heightForWidth(dialog.ErrorLabel->width()) <=
            dialog.ErrorLabel->height());
    for (std::size_t k = 0; k < std::size(rows); ++k) QCOMPARE(rows[k]->geometry(), before[int(k)]);
    // Longer than the room kept for it: cut to fit, the whole as the tooltip.
    dialog.MatrixEdit->setText("A>B>=24, " + QString(400, 'B') + ">C>=24");
    QTest::mouseClick(dialog.Runbtn, Qt::LeftButton);
    QVERIFY(dialog.ErrorLabel->text().endsWith("..."));
    QVERIFY(
        dialog.ErrorLabel->toolTip().startsWith("The target for pairs: \"" + QString(400, 'B')));
    QVERIFY(dialog.ErrorLabel->heightForWidth(dialog.ErrorLabel->width()) <=
            dialog.ErrorLabel->height());
    for (std::size_t k = 0; k < std::size(rows); ++k) QCOMPARE(rows[k]->geometry(), before[int(k)]);

    // Three dice of 6 faces at 22/36: proved impossible, the dialog stays,
    // and the error of the fields is gone.
    dialog.AtLeastRadio->setChecked(true);
    dialog.AtLeastEdit->setText("22/36");
    QTest::mouseClick(dialog.Runbtn, Qt::LeftButton);
    QVERIFY(dialog.ErrorLabel->text().isEmpty());
    QTRY_VERIFY_WITH_TIMEOUT(!dialog.Running() && dialog.Runbtn->isEnabled(), 10000);
    QVERIFY(dialog.isVisible());
    QVERIFY(dialog.ProgressLabel->text().startsWith("impossible: no set meets the target"));
  }

  // Catches the players' choice designing another tournament than P7, a set
  // that does not realize it, the fields of dice and faces left to be typed
  // into, and a final line without faces, bound or time.
  void threePlayersDesignsPaleySeven() {
    TDesignDialog dialog;
    dialog.show();
    dialog.PlayersRadio->setChecked(true);
    dialog.PlayersSpin->setValue(4);
    QVERIFY2(dialog.PlayersUnit->text().contains("P19"), qPrintable(dialog.PlayersUnit->text()));
    dialog.PlayersSpin->setValue(3);
    QVERIFY2(dialog.PlayersUnit->text().contains("P7 of 7 dice"),
             qPrintable(dialog.PlayersUnit->text()));
    QVERIFY(!dialog.DiceSpin->isEnabled() && !dialog.FacesSpin->isEnabled());
    QSignalSpy designed(&dialog, &TDesignDialog::TournamentDesigned);
    QSignalSpy cycles(&dialog, &TDesignDialog::Designed);
    QTest::mouseClick(dialog.Runbtn, Qt::LeftButton);
    QVERIFY(designed.wait(20000));
    QCOMPARE(cycles.size(), 0);
    QVERIFY(dialog.Runbtn->isEnabled() && !dialog.Stopbtn->isEnabled());
    const TTournamentResult& r = dialog.TournamentResult();
    QCOMPARE(dialog.TournamentRequest().Tournament.Name, std::string("paley:7"));
    const auto [a, b] = PaleyMismatch(r.Set, 7);
    QVERIFY2(a < 0, qPrintable(QString("dice %1 and %2").arg(a).arg(b)));
    for (const TDie& die : r.Set.Dice) QCOMPARE(int(die.Faces.size()), r.Faces);
    const QString line = dialog.ProgressLabel->text();
    QVERIFY2(line.startsWith(QString("7 dice of %1 faces").arg(r.Faces)), qPrintable(line));
    QVERIFY2(line.contains(r.Optimal ? "optimal" : "not proved optimal"), qPrintable(line));
    QVERIFY2(line.contains(QRegularExpression(" s( \\(|$)")), qPrintable(line));
    // Back to a cycle: its fields come back.
    dialog.StrongestRadio->setChecked(true);
    QVERIFY(dialog.DiceSpin->isEnabled() && dialog.FacesSpin->isEnabled());
  }

  // Catches a final line that hides how the run ended, claims a set it has
  // not, or calls a set optimal that its bound does not settle; and titles
  // that name the wrong number of players.
  void tournamentLines() {
    std::string error;
    TTournamentRequest request;
    request.Tournament = *PaleyTournament(11, error);
    const auto result = [](TTournamentEnd end, int faces, int bound, bool optimal) {
      TTournamentResult r;
      r.End = end;
      if (faces > 0) r.Set.Dice.resize(11);
      r.Faces = faces;
      r.LowerBound = bound;
      r.Optimal = optimal;
      r.Seconds = 2.5;
      r.Method.assign(1, 'm');  // not = "m": GCC 12 at -O2 warns falsely on it
      return r;
    };
    const std::pair<TTournamentResult, const char*> cases[] = {
        {result(TTournamentEnd::Done, 5, 5, true),
         "11 dice of 5 faces; no set has fewer than 5: optimal; 2.5 s (m)"},
        {result(TTournamentEnd::Stopped, 7, 3, false),
         "stopped: 11 dice of 7 faces; no set has fewer than 3: not proved optimal; 2.5 s (m)"},
        {result(TTournamentEnd::TimedOut, 0, 3, false),
         "time limit reached: no set found; no set has fewer than 3; 2.5 s (m)"},
    };
    for (const auto& [r, line] : cases) QCOMPARE(TournamentResultText(request, r), QString(line));
    request.Faces = 4;
    TTournamentResult none = result(TTournamentEnd::Done, 0, 5, false);
    none.Impossible = true;
    QCOMPARE(TournamentResultText(request, none),
             QString("no set of 11 dice has 4 faces; no set has fewer than 5; 2.5 s (m)"));

    QCOMPARE(TournamentTitle(request.Tournament), QString("P11"));
    request.Tournament = *PaleyTournament(331, error);
    QCOMPARE(TournamentTitle(request.Tournament), QString("P331 for 6 players"));
    request.Tournament.Name = "cycle.txt";
    QCOMPARE(TournamentTitle(request.Tournament), QString("cycle.txt"));
  }

  // Catches a Stop that does not end a tournament run, a run that ends
  // without what it knew, and a dialog that does not answer while it runs.
  void stopEndsATournamentRunWithWhatIsKnown() {
    TDesignDialog dialog;
    dialog.show();
    dialog.PlayersRadio->setChecked(true);
    dialog.PlayersSpin->setValue(5);  // P67: the fewest faces take long to settle
    QSignalSpy designed(&dialog, &TDesignDialog::TournamentDesigned);
    QTest::mouseClick(dialog.Runbtn, Qt::LeftButton);
    QVERIFY(dialog.Running());
    // The event loop keeps turning: timer ticks come at most 300 ms apart.
    QElapsedTimer clock;
    clock.start();
    qint64 last = 0, longest = 0;
    QTimer tick;
    QObject::connect(&tick, &QTimer::timeout, [&] {
      longest = std::max(longest, clock.elapsed() - last);
      last = clock.elapsed();
    });
    tick.start(20);
    QTRY_VERIFY_WITH_TIMEOUT(dialog.ProgressLabel->text().contains("best "), 20000);
    QVERIFY2(longest < 300, qPrintable(QString::number(longest)));
    QVERIFY(dialog.Running());
    QTest::mouseClick(dialog.Stopbtn, Qt::LeftButton);
    QVERIFY(designed.wait(10000));
    QVERIFY(dialog.Runbtn->isEnabled());
    const TTournamentResult& r = dialog.TournamentResult();
    QCOMPARE(r.End, TTournamentEnd::Stopped);
    QVERIFY(r.Faces >= r.LowerBound);
    const auto [a, b] = PaleyMismatch(r.Set, 67);
    QVERIFY2(a < 0, qPrintable(QString("dice %1 and %2").arg(a).arg(b)));
    QVERIFY2(dialog.ProgressLabel->text().startsWith(
                 QString("stopped: 67 dice of %1 faces").arg(r.Faces)),
             qPrintable(dialog.ProgressLabel->text()));
  }

  // Catches a refused tournament file that runs anyway, or whose error does
  // not say the line and the reason; and a good file named through Browse.
  void tournamentFiles() {
    QTemporaryDir dir;
    const auto write = [&](const QString& name, const QByteArray& text) {
      QFile file(dir.filePath(name));
      file.open(QIODevice::WriteOnly);
      file.write(text);
      return file.fileName();
    };
    TDesignDialog dialog;
    dialog.show();
    const std::pair<QByteArray, const char*> bad[] = {
        {"1\n1 2\n0\n", "bad.txt: line 2: die 1 cannot beat itself"},
        {"1\n2\n0 1\n", "bad.txt: line 3: die 2 beats 1, and line 2 says 1 beats 2"},
        {"1 5\n2\n0\n", "bad.txt: line 1: die 5 is out of range: the indices run 0 to 2"},
        {"1\n-\n0\n", "bad.txt: dice 1 and 2: neither line says which beats the other"},
    };
    QSignalSpy designed(&dialog, &TDesignDialog::TournamentDesigned);
    for (const auto& [text, error] : bad) {
      dialog.FileEdit->setText(write("bad.txt", text));
      dialog.FileRadio->setChecked(true);
      QTest::mouseClick(dialog.Runbtn, Qt::LeftButton);
      QVERIFY(!dialog.Running());
      QCOMPARE(dialog.ErrorLabel->toolTip(), QString(error));
    }
    // Larger than any tournament (a sparse file: nothing is written).
    QFile huge(write("huge.txt", "0\n"));
    QVERIFY(huge.resize(qint64{200} << 20));
    dialog.FileEdit->setText(huge.fileName());
    QTest::mouseClick(dialog.Runbtn, Qt::LeftButton);
    QCOMPARE(dialog.ErrorLabel->toolTip(),
             QString("huge.txt: 200 MB is more than a tournament of 4096 dice takes"));
    dialog.FileEdit->setText(dir.filePath("none.txt"));
    QTest::mouseClick(dialog.Runbtn, Qt::LeftButton);
    QVERIFY2(dialog.ErrorLabel->toolTip().startsWith("none.txt: cannot be read"),
             qPrintable(dialog.ErrorLabel->toolTip()));
    QCOMPARE(designed.size(), 0);

    // A cycle of three dice, chosen through Browse.
    const QString good = write("cycle.txt", "1\n2\n0\n");
    dialog.StrongestRadio->setChecked(true);
    dialog.AskFileName = [&] { return good; };
    QTest::mouseClick(dialog.Browsebtn, Qt::LeftButton);
    QVERIFY(dialog.FileRadio->isChecked());
    QCOMPARE(dialog.FileEdit->text(), good);
    QTest::mouseClick(dialog.Runbtn, Qt::LeftButton);
    QVERIFY(designed.wait(20000));
    QVERIFY(dialog.ErrorLabel->text().isEmpty());
    const TDiceSet& set = dialog.TournamentResult().Set;
    QCOMPARE(set.Count(), 3);
    for (int d = 0; d < 3; ++d) QVERIFY(FaceMargin(set.Dice[d], set.Dice[(d + 1) % 3]) > 0);
    QVERIFY(dialog.ProgressLabel->text().startsWith("3 dice of "));
  }

  void closingDuringARunStopsIt() {
    auto dialog = std::make_unique<TDesignDialog>();
    dialog->show();
    dialog->FacesSpin->setValue(40);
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
