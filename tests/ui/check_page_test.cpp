// The page "Check dice" as a user works it: the famous sets, the table and
// the picture of Efron's dice (by pixels and by SVG text), refused input that
// keeps what was typed, the rule, a solution checked from its context menu,
// and "Print as cards..." with and without a sheet.
#include <QComboBox>
#include <QContextMenuEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QMenu>
#include <QRegularExpression>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QToolTip>

#include "TBeatsPicture.h"
#include "TCheckPage.h"
#include "TWindowFixture.h"
#include "UTGraphSearch.h"

namespace {

bool Near(QColor a, QColor b) {
  return std::abs(a.red() - b.red()) < 24 && std::abs(a.green() - b.green()) < 24 &&
         std::abs(a.blue() - b.blue()) < 24;
}

QString Cell(QTableWidget* table, int row, int column) {
  const QTableWidgetItem* item = table->item(row, column);
  return item != nullptr ? item->text() : QString();
}

}  // namespace

class CheckPageTest : public QObject {
  Q_OBJECT

  std::unique_ptr<TWindow> W;
  TCheckPage* Page() { return Ui(W->Form).CheckSheet; }

  void ClickFamous(int row) {
    QListWidget* list = Page()->FamousList;
    const QRect rect = list->visualItemRect(list->item(row));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, rect.center());
  }

  void TypeDice(const QString& text) {
    Page()->DiceEdit->clear();
    Page()->DiceEdit->setFocus();
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (int i = 0; i < lines.size(); ++i) {
      if (i > 0) QTest::keyClick(Page()->DiceEdit, Qt::Key_Return);
      QTest::keyClicks(Page()->DiceEdit, lines[i]);
    }
  }

 private slots:
  void init() {
    W = std::make_unique<TWindow>();
    QVERIFY(W->Active());
    Ui(W->Form).PageControl1->setCurrentWidget(Page());
  }
  void cleanup() { W.reset(); }

  // Catches a famous set that fills in wrong dice, a table whose cells or
  // colours are off, and reports that leave out what the check found.
  void efronsDiceFromTheList() {
    TCheckPage* p = Page();
    QCOMPARE(Ui(W->Form).PageControl1->indexOf(p), 2);
    QCOMPARE(p->FamousList->count(), 4);
    QCOMPARE(p->FamousList->item(0)->text(), QStringLiteral("Efron's four dice"));
    ClickFamous(0);
    QCOMPARE(p->DiceEdit->toPlainText(),
             QStringLiteral("A: 0,0,4,4,4,4\nB: 3,3,3,3,3,3\nC: 2,2,2,2,6,6\nD: 1,1,1,5,5,5\n"));
    QTableWidget* t = p->PairTable;
    QCOMPARE(t->rowCount(), 4);
    QCOMPARE(t->horizontalHeaderItem(3)->text(), QStringLiteral("D"));
    QCOMPARE(Cell(t, 0, 1), QStringLiteral("2/3\n0.6667"));
    QCOMPARE(Cell(t, 2, 0), QStringLiteral("5/9\n0.5556"));
    QCOMPARE(Cell(t, 1, 3), QStringLiteral("1/2\n0.5000"));
    QCOMPARE(Cell(t, 1, 1), QStringLiteral("-"));
    QCOMPARE(t->item(0, 1)->background().color(), TCheckPage::kBeatsColour);
    QCOMPARE(t->item(2, 0)->background().color(), TCheckPage::kBeatsColour);
    QVERIFY(t->item(1, 3)->background().style() == Qt::NoBrush);
    QCOMPARE(t->item(0, 1)->toolTip(),
             QStringLiteral("A against B: 24 wins, 0 ties, 12 losses of 36"));

    QVERIFY(p->CyclesBox->toPlainText().startsWith(
        QStringLiteral("2 cycles (1 of 4 dice, 1 of 3 dice); a cycle runs through every die\n"
                       "  A > B > C > D > A")));
    QCOMPARE(Cell(p->AnswersTable, 0, 0), QStringLiteral("A"));
    QCOMPARE(Cell(p->AnswersTable, 0, 1), QStringLiteral("D"));
    QCOMPARE(Cell(p->AnswersTable, 0, 2), QStringLiteral("2/3 0.6667"));
    QCOMPARE(Cell(p->AnswersTable, 0, 3), QStringLiteral("C 5/9 0.5556"));
    QVERIFY(
        p->SumsBox->toPlainText().contains(QStringLiteral("A > B reverses: B wins 5/9 0.5556")));
    QVERIFY(p->SumsBox->toPlainText().contains(QStringLiteral("Sums of 3 throws each")));
    QVERIFY(p->PlayersBox->toPlainText().contains(QStringLiteral("3 players: no")));
  }

  // Catches decimals that ignore the user's separator, as the search page honours it.
  void decimalsWithTheUsersSeparator() {
    const QLocale before;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    ClickFamous(0);
    QLocale::setDefault(before);
    QCOMPARE(Cell(Page()->PairTable, 0, 1), QStringLiteral("2/3\n0,6667"));
    QCOMPARE(Cell(Page()->AnswersTable, 0, 2), QStringLiteral("2/3 0,6667"));
    QVERIFY(Page()->CyclesBox->toPlainText().contains(QStringLiteral("weakest A > B 2/3 0,6667")));
    QVERIFY(Page()->SumsBox->toPlainText().contains(QStringLiteral("B wins 5/9 0,5556")));
  }

  // Catches arrows drawn in the wrong place, direction or colour, a picture
  // that does not follow the window's size, and saved files that differ.
  void thePictureOfEfronsDice() {
    ClickFamous(0);
    TBeatsPicture* pic = Page()->Picture;
    const auto check = [&] {
      const QImage image = pic->grab().toImage();
      // A point of the widget in the picture's own pixels (two per point at scale 2).
      const auto pixel = [&](QPointF point) {
        return image.pixelColor((point * image.devicePixelRatio()).toPoint());
      };
      const QSizeF size = pic->size();
      const auto at = [&](int a, int b, double t) { return pixel(pic->LinkPoint(a, b, t, size)); };
      // A > B lies on the cycle of all four; C > A is a plain link; B and D tie.
      QVERIFY2(Near(at(0, 1, 0.3), TBeatsPicture::kCycleColour), qPrintable(at(0, 1, 0.3).name()));
      QVERIFY2(Near(at(2, 0, 0.3), TBeatsPicture::kLinkColour), qPrintable(at(2, 0, 0.3).name()));
      QVERIFY2(Near(at(1, 3, 0.25), Qt::white), qPrintable(at(1, 3, 0.25).name()));
      // The arrow points at B: beside the line, its head is as wide near B as
      // the line is not near A.
      const QLineF line(pic->LinkPoint(0, 1, 0.0, size), pic->LinkPoint(0, 1, 1.0, size));
      const QPointF normal = QPointF(-line.dy(), line.dx()) / line.length();
      const QPointF unit = (line.p2() - line.p1()) / line.length();
      const QPointF nearB = line.p2() - unit * 11.0, nearA = line.p1() + unit * 11.0;
      QVERIFY(Near(pixel(nearB + normal * 2.5), TBeatsPicture::kCycleColour));
      QVERIFY(Near(pixel(nearA + normal * 4.0), Qt::white));
    };
    check();
    const QSize before = pic->size();
    W->Form.resize(W->Form.width() + 300, W->Form.height() + 200);
    QTest::qWait(50);
    QVERIFY(pic->width() > before.width() || pic->height() > before.height());
    check();

    const QString svg = QString::fromUtf8(pic->SvgText());
    QVERIFY(svg.contains(QStringLiteral(">2/3<")));
    QVERIFY(svg.contains(QStringLiteral(">5/9<")));
    QVERIFY(!svg.contains(QStringLiteral(">1/2<")));
    QVERIFY(svg.contains(TBeatsPicture::kCycleColour.name()));
    QVERIFY(svg.contains(TBeatsPicture::kLinkColour.name()));

    // The tooltip names the die or the link under the mouse.
    const QSizeF size = pic->size();
    QCOMPARE(pic->TipAt(pic->NodeCentre(0, size)), QStringLiteral("A: 0,0,4,4,4,4"));
    QCOMPARE(pic->TipAt(pic->LinkPoint(0, 1, 0.5, size)),
             QStringLiteral("A beats B: 2/3 0.6667 (24 wins, 0 ties, 12 losses of 36)"));
    QCOMPARE(pic->TipAt(pic->LinkPoint(1, 3, 0.25, size)), QString());

    QTemporaryDir dir;
    for (const char* name : {"beats.png", "beats.svg"}) {
      const QString path = dir.filePath(QString::fromLatin1(name));
      Page()->AskSaveName = [&] { return path; };
      Page()->SavePictureBtn->click();
      QVERIFY(QFileInfo::exists(path));
      QVERIFY(Page()->MessageLabel->text().startsWith(QStringLiteral("Picture saved")));
    }
    // The file holds the screen's pixels, one per device pixel.
    QImage saved =
        QImage(dir.filePath(QStringLiteral("beats.png"))).convertToFormat(QImage::Format_RGB32);
    const QImage shown = pic->grab().toImage().convertToFormat(QImage::Format_RGB32);
    saved.setDevicePixelRatio(shown.devicePixelRatio());
    QCOMPARE(saved, shown);
    Page()->AskSaveName = [&] { return dir.filePath(QStringLiteral("missing/beats.png")); };
    Page()->SavePictureBtn->click();
    QVERIFY(Page()->MessageLabel->text().startsWith(QStringLiteral("Cannot write")));
  }

  // Catches a page of fixed sizes: a larger window leaves the table, the
  // picture and the dice box as they were, or the cells small in a grey
  // table; a smaller one clips controls that no scrolling reaches; the
  // answers of four dice do not all show at the default size.
  void thePageFollowsTheWindow() {
    TCheckPage* p = Page();
    auto* scroll = p->findChild<QScrollArea*>(QStringLiteral("CheckScroll"));
    QVERIFY(scroll != nullptr);
    ClickFamous(0);  // Efron's four dice
    p->ResultTabs->setCurrentWidget(p->AnswersTable);
    QTest::qWait(20);
    QVERIFY(!scroll->verticalScrollBar()->isVisible());
    QVERIFY(!scroll->horizontalScrollBar()->isVisible());
    const QRect answers = p->AnswersTable->viewport()->rect();
    for (int row = 0; row < 4; ++row) {
      const QRect cell = p->AnswersTable->visualRect(p->AnswersTable->model()->index(row, 3));
      QVERIFY2(answers.contains(cell), qPrintable(QStringLiteral("row %1").arg(row)));
    }
    const QSize table = p->PairTable->size(), picture = p->Picture->size(),
                box = p->DiceEdit->size();

    W->Form.resize(1450, 920);
    QTest::qWait(20);
    QVERIFY(p->PairTable->width() > table.width() && p->PairTable->height() > table.height());
    QVERIFY(p->Picture->width() > picture.width() && p->Picture->height() > picture.height());
    QVERIFY(p->DiceEdit->width() > box.width() && p->DiceEdit->height() > box.height());
    // The cells fill the table: its last column and row end at its viewport's edges.
    const QRect last = p->PairTable->visualRect(p->PairTable->model()->index(3, 3));
    const QRect inside = p->PairTable->viewport()->rect();
    QVERIFY2(std::abs(last.right() - inside.right()) <= 2 &&
                 std::abs(last.bottom() - inside.bottom()) <= 2,
             qPrintable(QStringLiteral("last cell ends at %1, %2 of %3, %4")
                            .arg(last.right())
                            .arg(last.bottom())
                            .arg(inside.right())
                            .arg(inside.bottom())));

    // Smaller than the page's least size: it scrolls, and the controls keep
    // their own least sizes; Check, scrolled to, still checks.
    W->Form.resize(560, 415);
    QTest::qWait(20);
    QVERIFY(scroll->verticalScrollBar()->isVisible());
    QVERIFY(scroll->horizontalScrollBar()->isVisible());
    QVERIFY(p->Picture->width() >= p->Picture->minimumSizeHint().width());
    QVERIFY(p->Picture->height() >= p->Picture->minimumSizeHint().height());
    QVERIFY(p->PairTable->height() >= p->PairTable->minimumHeight());
    QVERIFY(p->Checkbtn->height() >= p->Checkbtn->minimumSizeHint().height());
    for (QWidget* control :
         {static_cast<QWidget*>(p->Checkbtn), static_cast<QWidget*>(p->CardsBtn)}) {
      scroll->ensureWidgetVisible(control);
      const QRect seen(control->mapTo(scroll->viewport(), QPoint(0, 0)), control->size());
      QVERIFY2(scroll->viewport()->rect().contains(seen), qPrintable(control->objectName()));
    }
    scroll->ensureWidgetVisible(p->Checkbtn);
    p->DiceEdit->setPlainText(QStringLiteral("1,2\n3,4"));
    QTest::mouseClick(p->Checkbtn, Qt::LeftButton);
    QCOMPARE(p->Result().Count(), 2);
  }

  // Catches a crowded picture: past 8 dice only a longest cycle's links keep their labels.
  void manyDiceLabelOnlyTheCycle() {
    // Efron's dice and the Grime dice together: 9 dice, many links.
    TypeDice(
        QStringLiteral("A: 0,0,4,4,4,4\nB: 3,3,3,3,3,3\nC: 2,2,2,2,6,6\nD: 1,1,1,5,5,5\n"
                       "Red: 4,4,4,4,4,9\nBlue: 2,2,2,7,7,7\nOlive: 0,5,5,5,5,5\n"
                       "Yellow: 3,3,3,3,8,8\nMagenta: 1,1,6,6,6,6"));
    QTest::mouseClick(Page()->Checkbtn, Qt::LeftButton);
    const TCheckResult& r = Page()->Result();
    QCOMPARE(r.Count(), 9);
    QVERIFY(!r.Cycles.empty());
    const QString svg = QString::fromUtf8(Page()->Picture->SvgText());
    const auto labels = svg.count(QRegularExpression(QStringLiteral(">\\d+/\\d+<")));
    QCOMPARE(labels, static_cast<qsizetype>(r.Cycles.front().Dice.size()));
  }

  // Catches refused input that clears the box or keeps the results of the
  // dice before, and a rule or a k that the check does not get.
  void refusalsKeepTheTextAndTheRule() {
    ClickFamous(0);
    TypeDice(QStringLiteral("Red: 4,4,x\n1,2"));
    QTest::mouseClick(Page()->Checkbtn, Qt::LeftButton);
    QCOMPARE(Page()->MessageLabel->text(),
             QStringLiteral("Not checked: die 1 (Red), face 3: \"x\" is not a whole number"));
    QCOMPARE(Page()->DiceEdit->toPlainText(), QStringLiteral("Red: 4,4,x\n1,2"));
    QCOMPARE(Page()->PairTable->rowCount(), 0);  // no longer Efron's dice
    QCOMPARE(Page()->MarkedLine(), 0);
    TypeDice(QStringLiteral("4,4,4"));
    QTest::keyClick(Page()->DiceEdit, Qt::Key_Return, Qt::ControlModifier);
    QVERIFY(Page()->MessageLabel->text().contains(QStringLiteral("one die only")));
    QCOMPARE(Page()->DiceEdit->toPlainText(), QStringLiteral("4,4,4"));

    // At least 7/12: C > A at 5/9 no longer beats; sums of one die only.
    ClickFamous(0);
    QVERIFY(!Page()->ShareEdit->isEnabled());
    Page()->RuleBox->setCurrentIndex(2);
    QVERIFY(Page()->ShareEdit->isEnabled());
    Page()->SumsSpin->setValue(1);
    QTest::mouseClick(Page()->Checkbtn, Qt::LeftButton);
    QVERIFY(Page()->PairTable->item(2, 0)->background().style() == Qt::NoBrush);
    QCOMPARE(Page()->PairTable->item(0, 1)->background().color(), TCheckPage::kBeatsColour);
    QCOMPARE(Page()->Result().Rule.Name(), std::string("at-least:7/12"));
    QVERIFY(Page()->Result().Sums.empty());
    Page()->ShareEdit->setText(QStringLiteral("2/1"));
    QTest::mouseClick(Page()->Checkbtn, Qt::LeftButton);
    QVERIFY(Page()->MessageLabel->text().startsWith(QStringLiteral("Not checked: Wins at least:")));
    // The table showed the dice under the rule before: it goes too.
    QCOMPARE(Page()->PairTable->rowCount(), 0);
    QCOMPARE(Page()->MarkedLine(), -1);  // no line of the box is at fault
  }

  // Catches an answer shown for other dice than those in the box: after a
  // refusal the table, picture, reports and printing of the set before, a
  // bad line left unmarked or without its reason, a famous set still
  // selected when the box holds other dice.
  void aRefusedTextShowsNoStaleAnswer() {
    TCheckPage* p = Page();
    ClickFamous(3);  // the introduction's answer, which prints as cards
    QVERIFY(p->CardsBtn->isEnabled());
    QVERIFY(p->FamousList->item(3)->isSelected());
    QCOMPARE(p->PairTable->rowCount(), 4);

    // The second line becomes "B: 4,x,6", as a user types it.
    QTextCursor line(p->DiceEdit->document()->findBlockByNumber(1));
    line.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
    p->DiceEdit->setTextCursor(line);
    p->DiceEdit->setFocus();
    QTest::keyClicks(p->DiceEdit, QStringLiteral("B: 4,x,6"));
    // Only typed, not yet checked: the box holds no famous set.
    QVERIFY(p->FamousList->selectedItems().isEmpty());
    QTest::keyClick(p->DiceEdit, Qt::Key_Return, Qt::ControlModifier);
    const QString why = QStringLiteral("die 2 (B), face 2: \"x\" is not a whole number");
    QCOMPARE(p->MessageLabel->text(), QStringLiteral("Not checked: ") + why);
    QCOMPARE(p->DiceEdit->toPlainText(),
             QStringLiteral("1,1,5,5,5,5\nB: 4,x,6\n3,3,3,3,7,7\n2,2,2,6,6,6\n"));

    QCOMPARE(p->Result().Count(), 0);
    QCOMPARE(p->PairTable->rowCount(), 0);
    QCOMPARE(p->PairTable->item(0, 1), nullptr);
    QCOMPARE(p->AnswersTable->rowCount(), 0);
    for (const QPlainTextEdit* box : {p->CyclesBox, p->SumsBox, p->PlayersBox})
      QCOMPARE(box->toPlainText(), QString());
    // The picture is blank: not one pixel of an arrow or a node's rim.
    const QImage image = p->Picture->grab().toImage();
    int coloured = 0;
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x) {
        const QColor c = image.pixelColor(x, y);
        coloured += Near(c, TBeatsPicture::kLinkColour) || Near(c, TBeatsPicture::kCycleColour);
      }
    QCOMPARE(coloured, 0);
    QVERIFY(!p->SavePictureBtn->isEnabled());
    QVERIFY(!p->CardsBtn->isEnabled());
    QVERIFY(!WatchSheet(*W, [&] { p->CardsBtnClick(); }).has_value());

    // The bad line is marked, and its tooltip tells why.
    QCOMPARE(p->MarkedLine(), 1);
    const QList<QTextEdit::ExtraSelection> marks = p->DiceEdit->extraSelections();
    QCOMPARE(marks.size(), 1);
    QCOMPARE(marks[0].cursor.selectedText(), QStringLiteral("B: 4,x,6"));
    QCOMPARE(marks[0].format.underlineStyle(), QTextCharFormat::WaveUnderline);
    QCOMPARE(marks[0].format.background().color(), TCheckPage::kRefusedColour);
    const auto pointOf = [&](int block) {
      QTextCursor at(p->DiceEdit->document()->findBlockByNumber(block));
      at.movePosition(QTextCursor::Right, QTextCursor::MoveAnchor, 3);
      return p->DiceEdit->cursorRect(at).center();
    };
    QCOMPARE(p->DiceTipAt(pointOf(1)), why);
    QCOMPARE(p->DiceTipAt(pointOf(0)), QString());
    QCOMPARE(p->DiceTipAt(pointOf(2)), QString());
    const QPoint over = pointOf(1);
    QHelpEvent help(QEvent::ToolTip, over, p->DiceEdit->viewport()->mapToGlobal(over));
    QApplication::sendEvent(p->DiceEdit->viewport(), &help);
    QVERIFY(QToolTip::isVisible());
    QCOMPARE(QToolTip::text(), why);

    // Editing another line keeps the mark; mending the marked line drops it.
    QTextCursor end(p->DiceEdit->document());
    end.movePosition(QTextCursor::End);
    p->DiceEdit->setTextCursor(end);
    QTest::keyClick(p->DiceEdit, Qt::Key_Space);
    QCOMPARE(p->MarkedLine(), 1);
    QTest::keyClick(p->DiceEdit, Qt::Key_Backspace);
    line = QTextCursor(p->DiceEdit->document()->findBlockByNumber(1));
    line.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
    p->DiceEdit->setTextCursor(line);
    QTest::keyClicks(p->DiceEdit, QStringLiteral("4,4,4,4,4,4"));
    QCOMPARE(p->MarkedLine(), -1);
    QVERIFY(p->DiceEdit->extraSelections().isEmpty());
    // The same dice as the famous set again: it is selected again.
    QVERIFY(p->FamousList->item(3)->isSelected());
    QTest::keyClick(p->DiceEdit, Qt::Key_Return, Qt::ControlModifier);
    QCOMPARE(p->PairTable->rowCount(), 4);
    QVERIFY(p->CardsBtn->isEnabled());

    // Other dice checked: no famous set selected.
    TypeDice(QStringLiteral("Red: 5,1,9\nBlue: 2,6,7\nGreen: 3,4,8"));
    QTest::mouseClick(p->Checkbtn, Qt::LeftButton);
    QCOMPARE(p->PairTable->rowCount(), 3);
    QVERIFY(p->FamousList->selectedItems().isEmpty());
  }

  // Catches a context menu that checks another solution, or none.
  void checkTheseDiceFromASolution() {
    W->ShowSolvePage();
    W->ClickSolve();
    QCOMPARE(W->Form.Search().Solutions().Count(), 1);
    TSolutionsView* view = Ui(W->Form).Memo2;
    const int y = 2 + view->LineHeight() + view->LineHeight() / 2;  // line 1, the chain
    QString offered;
    QTimer::singleShot(50, [&] {
      auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
      if (menu == nullptr) return;
      offered = menu->actions().value(0)->text();
      menu->setActiveAction(menu->actions().value(0));
      QTest::keyClick(menu, Qt::Key_Return);
    });
    QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(30, y),
                            view->viewport()->mapToGlobal(QPoint(30, y)));
    QApplication::sendEvent(view->viewport(), &event);
    QCOMPARE(offered, QStringLiteral("Check these dice"));
    QCOMPARE(Ui(W->Form).PageControl1->currentWidget(), Page());
    QCOMPARE(Page()->DiceEdit->toPlainText(),
             QStringLiteral("1,1,5,5,5,5\n4,4,4,4,4,4\n3,3,3,3,7,7\n2,2,2,6,6,6\n"));
    QCOMPARE(Cell(Page()->PairTable, 0, 1), QStringLiteral("2/3\n0.6667"));

    // From the keyboard: the caret's solution.
    W->ShowSolvePage();
    Page()->DiceEdit->clear();
    view->setFocus();
    QTest::keyClick(view, Qt::Key_Home);
    offered.clear();
    QTimer::singleShot(50, [&] {
      auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
      if (menu == nullptr) return;
      offered = menu->actions().value(0)->text();
      menu->setActiveAction(menu->actions().value(0));
      QTest::keyClick(menu, Qt::Key_Return);
    });
    // A point below the last solution, which a mouse event would take.
    const QPoint low(5, 4 * view->LineHeight());
    QContextMenuEvent key(QContextMenuEvent::Keyboard, low, view->mapToGlobal(low));
    QApplication::sendEvent(view, &key);
    QCOMPARE(offered, QStringLiteral("Check these dice"));
    QCOMPARE(Ui(W->Form).PageControl1->currentWidget(), Page());
    QVERIFY(Page()->DiceEdit->toPlainText().startsWith(QStringLiteral("1,1,5,5,5,5\n")));

    // Below the last solution the menu offers nothing.
    W->ShowSolvePage();
    bool shown = false;
    QTimer::singleShot(50, [&] {
      if (auto* menu = QApplication::activePopupWidget()) {
        shown = true;
        menu->close();
      }
    });
    const int below = 2 + 3 * view->LineHeight();
    QContextMenuEvent empty(QContextMenuEvent::Mouse, QPoint(30, below),
                            view->viewport()->mapToGlobal(QPoint(30, below)));
    QApplication::sendEvent(view->viewport(), &empty);
    QTest::qWait(100);
    QVERIFY(!shown);
  }

  // Catches a sheet given the wrong dice or face count, and a button that
  // opens a sheet that cannot be made, or says nothing of why.
  void printAsCards() {
    TCheckPage* p = Page();
    QVERIFY(!p->CardsBtn->isEnabled());  // nothing checked yet
    ClickFamous(3);                      // the introduction's answer
    QVERIFY(p->CardsBtn->isEnabled());
    QCOMPARE(p->CardsReason->text(), QString());
    TypeDice(QStringLiteral("Red: 5,1,9\nBlue: 2,6,7\nGreen: 3,4,8"));
    QTest::mouseClick(p->Checkbtn, Qt::LeftButton);
    QVERIFY(p->CardsBtn->isEnabled());
    const auto seen = WatchSheet(*W, [&] { QTest::mouseClick(p->CardsBtn, Qt::LeftButton); });
    QVERIFY(seen.has_value());
    QVERIFY(seen->Modal);
    QCOMPARE(seen->Faces, 3);
    QCOMPARE(seen->Answer.DiceCount, 3);
    // In the set's order, each die's faces in rising order.
    QCOMPARE(seen->Graph->Strings(seen->Answer.Dice[1]), std::string("1,5,9"));
    QCOMPARE(seen->Graph->Strings(seen->Answer.Dice[2]), std::string("2,6,7"));
    QCOMPARE(seen->Graph->Strings(seen->Answer.Dice[3]), std::string("3,4,8"));

    struct Case {
      QString dice;
      QString reason;
    };
    const Case cases[] = {
        {QStringLiteral("0,0,4,4,4,4\n3,3,3,3,3,3"), QStringLiteral("has the face \"0\"")},
        {QStringLiteral("1,2,13\n3,3,3"), QStringLiteral("has the face \"13\"")},
        {QStringLiteral("1,2,3,4,5,6\n3,3,3,3"), QStringLiteral("has 4 faces, not 6")},
        {QStringLiteral("1\n2\n3\n4\n5\n6\n7\n8"),
         QStringLiteral("8 dice need 8 different card backs")},
    };
    for (const Case& c : cases) {
      TypeDice(c.dice);
      QTest::mouseClick(p->Checkbtn, Qt::LeftButton);
      QVERIFY(!p->CardsBtn->isEnabled());
      QVERIFY2(p->CardsReason->text().contains(c.reason), qPrintable(p->CardsReason->text()));
      QCOMPARE(p->CardsBtn->toolTip(), p->CardsReason->text());
    }
  }
};

QTEST_MAIN(CheckPageTest)
#include "check_page_test.moc"
