// The check page with sets of many dice: the pair table as cells made on
// demand, no picture past its size with the reason, the players' line, the
// cards' refusal, and a large set checked in the background.
#include <QAbstractItemModel>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTableView>
#include <QTableWidget>
#include <QTest>
#include <memory>

#include "PlayersLine.h"
#include "TBeatsPicture.h"
#include "TCheckPage.h"
#include "TournamentChecks.h"
#include "TournamentCover.h"
#include "TournamentDesign.h"

class CheckManyTest : public QObject {
  Q_OBJECT

 private slots:
  // Catches a table of items for 67 dice (4489 cells made at once), cells
  // that do not show the tournament, a picture drawn past its size, a
  // players' line that does not give the five players P67 serves, and
  // cards offered for a set they cannot hold.
  void sixtySevenDiceForFivePlayers() {
    TCheckPage page;
    page.resize(1000, 700);
    page.show();
    page.CheckSet(PaleyByPairsOfOrders(67));
    QVERIFY2(page.Result().Count() == 67, qPrintable(page.MessageLabel->text()));
    QCOMPARE(page.PairTable->rowCount(), 0);
    QCOMPARE(page.PairStack->currentWidget(), page.PairView);
    const QAbstractItemModel* model = page.PairView->model();
    QCOMPARE(model->rowCount(), 67);
    QCOMPARE(model->columnCount(), 67);
    for (const auto& [a, b] : {std::pair{0, 1}, {1, 0}, {5, 60}, {60, 5}, {66, 0}}) {
      const QModelIndex cell = model->index(a, b);
      const bool green =
          model->data(cell, Qt::BackgroundRole).value<QColor>() == TCheckPage::kBeatsColour;
      QCOMPARE(green, PaleyBeats(67, a, b));
      QVERIFY(model->data(cell, Qt::ToolTipRole).toString().contains(" against "));
    }
    QCOMPARE(model->data(model->index(3, 3), Qt::DisplayRole).toString(), QString("-"));
    QCOMPARE(model->headerData(2, Qt::Vertical, Qt::DisplayRole).toString(), QString("2"));

    QCOMPARE(page.PictureStack->currentWidget(), page.PictureNote);
    QVERIFY2(page.PictureNote->text().startsWith("No picture: 67 dice have 2211 links"),
             qPrintable(page.PictureNote->text()));
    QVERIFY(!page.SavePictureBtn->isEnabled());

    QVERIFY(page.PlayersLabel->isVisible());
    QCOMPARE(page.PlayersLabel->text(),
             QString("For 5 players: every 4 dice are beaten by another die; 6 to 66 players not "
                     "checked here (9,657,648 choices of 5 dice for 6)."));
    QVERIFY2(
        page.PlayersBox->toPlainText().contains("5 players: yes") &&
            page.PlayersBox->toPlainText().endsWith(
                "Left out: 6 to 66 players not checked here (9,657,648 choices of 5 dice for 6)"),
        qPrintable(page.PlayersBox->toPlainText()));
    QVERIFY2(page.CyclesBox->toPlainText().startsWith("left out: 67 dice"),
             qPrintable(page.CyclesBox->toPlainText()));
    QVERIFY2(page.SumsBox->toPlainText().startsWith("Left out: 67 dice"),
             qPrintable(page.SumsBox->toPlainText()));
    QVERIFY(!page.CardsBtn->isEnabled());
    QVERIFY2(page.CardsReason->text().contains("67 dice need 67 different card backs"),
             qPrintable(page.CardsReason->text()));

    // Back to a small set: the table of items and the picture again.
    page.CheckSet(PaleySevenOfThreeFaces());
    QCOMPARE(page.PairTable->rowCount(), 7);
    QCOMPARE(page.PairStack->currentWidget(), page.PairTable);
    QCOMPARE(page.PictureStack->currentWidget(), static_cast<QWidget*>(page.Picture));
    QVERIFY(page.PlayersLabel->isHidden());
  }

  // Catches a players' line that names another number than the most the
  // set serves or the fewest it fails, counts a stopped game, words one
  // die as several, or says something was left out when nothing was.
  void thePlayersLine() {
    TCheckResult r;
    for (int d = 0; d < 20; ++d) r.Set.Dice.push_back({DefaultDieName(d), {d}});
    const auto fails = [](int m, std::vector<int> dice) {
      TPlayersCheck p;
      p.M = m;
      p.Ok = dice.empty();
      p.Counterexample = std::move(dice);
      return p;
    };
    const auto ok = [&](int m) { return fails(m, {}); };
    TPlayersCheck stopped = fails(3, {0, 1});
    stopped.Stopped = true;
    const std::string leftOut = "players: 6 to 19 not checked unless asked for (15,504 choices)";
    const std::tuple<std::vector<TPlayersCheck>, bool, const char*> cases[] = {
        {{ok(2), ok(3), ok(4), fails(5, {0, 2, 4, 6})},
         false,
         "For 4 players: every 3 dice are beaten by another die; for 5 players: nothing beats "
         "each of A, C, E and G."},
        {{fails(2, {2}), fails(3, {2, 3})}, false, "For 2 players: nothing beats C."},
        {{ok(2), stopped}, false, "For 2 players: every 1 die is beaten by another die."},
        {{ok(2), ok(3), ok(4), ok(5)},
         true,
         "For 5 players: every 4 dice are beaten by another die; 6 to 19 players not checked "
         "here (15,504 choices of 5 dice for 6)."},
        {{}, true, ""},
    };
    for (const auto& [players, left, line] : cases) {
      r.Players = players;
      r.LeftOut.clear();
      if (left) r.LeftOut.push_back(leftOut);
      QCOMPARE(PlayersLine(r), QString(line));
    }
  }

  // Catches a page that goes while its views still read the result it
  // held (the views are taken down after the page's own members).
  void aPageWithManyDiceGoesCleanly() {
    auto page = std::make_unique<TCheckPage>();
    page->resize(1450, 920);
    page->show();
    QVERIFY(QTest::qWaitForWindowExposed(page.get()));
    // Gone before the views have laid out the new result: they ask the
    // model for their headers' sizes as they are hidden.
    page->CheckSet(PaleyByPairsOfOrders(19));
    QCOMPARE(page->PairView->model()->rowCount(), 19);
    page.reset();
  }

  // Catches a Paley design whose page checks only its usual numbers of
  // players (2 and 3 for 331 dice) and so never says that the set serves
  // the six it was made for.
  void aPaleyDesignHasItsPlayersChecked() {
    TCheckPage page;
    page.show();
    std::string error;
    TTournamentRequest request;
    request.Tournament = *PaleyTournament(331, error);
    TTournamentResult result;
    result.Set = BlockFormSet(TransitiveCoverOrders(request.Tournament, 1));
    result.Faces = static_cast<int>(result.Set.Dice.front().Faces.size());
    result.Method = "construction";
    page.ShowTournament(request, result);
    QTRY_VERIFY_WITH_TIMEOUT(!page.Checking(), 60000);
    QCOMPARE(page.Result().Set, result.Set);
    QCOMPARE(page.PlayersLabel->text(),
             QString("For 6 players: every 5 dice are beaten by another die."));
    // Typed anew, the same set is still the design's; another set is not.
    page.CheckbtnClick();
    QTRY_VERIFY_WITH_TIMEOUT(!page.Checking(), 60000);
    QVERIFY(page.PlayersLabel->text().startsWith("For 6 players"));
    page.DiceEdit->setPlainText(page.DiceEdit->toPlainText().replace("0: ", "0: 0,"));
    page.CheckbtnClick();
    QTRY_VERIFY_WITH_TIMEOUT(!page.Checking(), 60000);
    QVERIFY2(!page.PlayersLabel->text().contains("6 players") || page.Result().Count() == 0,
             qPrintable(page.PlayersLabel->text() + page.MessageLabel->text()));
  }

  // Catches a background check that freezes the page, shows the old
  // result meanwhile, loses the design's status line, or overwrites a
  // newer check with its late result.
  void aLargeSetIsCheckedInTheBackground() {
    TCheckPage page;
    page.show();
    page.BackgroundWork = 0;  // every set in the background
    const TTournamentRequest request = PaleySevenRequest();
    TTournamentResult result = PaleySevenResult();
    page.CheckSet(PaleyByPairsOfOrders(7));
    QTRY_VERIFY(!page.Checking());
    QCOMPARE(page.Result().Set.Dice.front().Faces.size(), std::size_t{42});
    page.ShowTournament(request, result);
    QVERIFY(page.Checking());
    QCOMPARE(page.MessageLabel->text(), QString("Checking 7 dice of 21 faces in all..."));
    QCOMPARE(page.Result().Count(), 0);
    QCOMPARE(page.PairTable->rowCount(), 0);
    QVERIFY(page.DesignStatusLabel->isHidden());
    QTRY_VERIFY_WITH_TIMEOUT(!page.Checking(), 20000);
    QCOMPARE(page.Result().Set, result.Set);
    QCOMPARE(page.PairTable->rowCount(), 7);
    QVERIFY(page.DesignStatusLabel->isVisible());
    QVERIFY2(
        page.DesignStatusLabel->text().startsWith("Design (P7 for 3 players): 7 dice of 3 faces"),
        qPrintable(page.DesignStatusLabel->text()));

    // A new check while one runs: the new one is shown, never the old.
    page.ShowTournament(request, result);
    QVERIFY(page.Checking());
    page.DiceEdit->setPlainText("1,5,9\n2,6,7\n3,4,8\n");
    page.CheckbtnClick();
    QTRY_VERIFY_WITH_TIMEOUT(!page.Checking(), 20000);
    QTest::qWait(100);
    QCOMPARE(page.Result().Count(), 3);
    QVERIFY(page.DesignStatusLabel->isHidden());
  }
};

QTEST_MAIN(CheckManyTest)
#include "check_many_test.moc"
