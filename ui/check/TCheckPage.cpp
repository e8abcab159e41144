/*
 * Turns the dice typed into the box into a check and spreads its result over the tables, texts and
 * picture of the page. CheckbtnClick parses the text, reads the rule and either checks at once or
 * hands large work to the background. Shown holds the result on display: the pair model and the
 * picture point at it while the other views hold copies, so a change to it must be followed by
 * ShowResult or ClearResult. Famous sets, solutions and sets handed in by CheckSet are written
 * into the box first and then take the same way as typed text.
 */
#include "TCheckPage.h"

#include <QComboBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QHeaderView>
#include <QHelpEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QTextBlock>
#include <QToolTip>
#include <algorithm>

#include "CheckText.h"
#include "FamousSets.h"
#include "SheetDice.h"
#include "TBackgroundCheck.h"
#include "TBeatsPicture.h"
#include "TPairModel.h"
#include "TSolutions.h"
#include "UTGraphSearch.h"
#include "U_PrintCards.h"

const QColor TCheckPage::kBeatsColour(198, 239, 206);
const QColor TCheckPage::kRefusedColour(255, 221, 221);

namespace {

QString Q(const std::string& s) {
  return QString::fromStdString(s);
}

// Decimals as the search page writes them: with the user's separator.
std::string Sep() {
  return QLocale().decimalPoint().toStdString();
}

// The dice as die texts for the card sheet: faces in rising order.
std::vector<std::string> SheetTexts(const TDiceSet& set) {
  std::vector<std::string> texts;
  for (const TDie& die : set.Dice) {
    // A copy is sorted, so the set keeps its faces in their own order.
    std::vector<int> faces = die.Faces;
    std::sort(faces.begin(), faces.end());
    texts.push_back(FacesText(faces));
  }
  return texts;
}

}  // namespace

TCheckPage::TCheckPage(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("CheckSheet"));
  BuildControls();
  Background = new TBackgroundCheck(this);
  connect(Background, &TBackgroundCheck::Finished, this, &TCheckPage::BackgroundCheckEnd);
  // Nothing is checked yet, so the button starts disabled, with the reason shown.
  UpdateCardsButton();
}

TCheckPage::~TCheckPage() {
  // The background check is a child too and would go only after the members. Stopping it here
  // waits for its thread and leaves no result to come in while the page is taken down.
  Background->Stop();
  // The children outlive the members: the model and the picture must let
  // go of Shown before it goes, or the views read it while they are taken
  // down.
  PairModel->SetResult(nullptr, Sep(), kBeatsColour);
  Picture->SetResult(nullptr);
}

void TCheckPage::ShowMessage(const QString& text, bool problem) {
  MessageLabel->setText(text);
  QPalette pal = MessageLabel->palette();
  // A plain message takes the page's own text colour, which also removes the red left by an
  // earlier problem.
  pal.setColor(QPalette::WindowText,
               problem ? QColor(170, 0, 0) : palette().color(QPalette::WindowText));
  MessageLabel->setPalette(pal);
}

void TCheckPage::RuleBoxChange() {
  // Index 2 is the one rule for which ReadOptions reads the share.
  ShareEdit->setEnabled(RuleBox->currentIndex() == 2);
}

bool TCheckPage::ReadOptions(TCheckOptions& options, QString& error) const {
  // Begins from the defaults, so nothing of an earlier use is left. After a return of false the
  // options are only partly filled and not to be used.
  options = TCheckOptions{};
  switch (RuleBox->currentIndex()) {
    case 1:
      options.Rule.Kind = TBeatRuleKind::OverHalf;
      break;
    case 2: {
      std::string message;
      const auto share = ParseShare(ShareEdit->text().trimmed().toStdString(), message);
      if (!share) {
        error = QStringLiteral("Wins at least: ") + Q(message);
        return false;
      }
      options.Rule.Kind = TBeatRuleKind::AtLeast;
      options.Rule.Least = *share;
      break;
    }
    default:
      options.Rule.Kind = TBeatRuleKind::MoreWins;
  }
  options.SumCopies.clear();
  // A value of 3 asks for the sums of 2 and of 3 copies; below 2 no sums are asked for.
  for (int k = 2; k <= SumsSpin->value(); ++k) options.SumCopies.push_back(k);
  return true;
}

void TCheckPage::CheckbtnClick() {
  // An earlier check must not come in later and replace what this click shows, so it is stopped
  // even if the new text is then refused. The call waits for the thread to end.
  Background->Stop();
  // Whatever is checked now is no design (ShowDesign sets the status again).
  DesignStatusLabel->hide();
  DesignStatusLabel->clear();
  StatusText.clear();
  ClearMark();
  // A refused set keeps the text as typed, and the results of other dice go.
  std::string message;
  int line = -1;
  const auto set = ParseDiceLines(DiceEdit->toPlainText().toStdString(), message, line);
  if (!set) {
    Refuse(Q(message), line);
    return;
  }
  TCheckOptions options;
  QString error;
  if (!ReadOptions(options, error)) {
    Refuse(error, -1);
    return;
  }
  // PlayersFor belongs to the set it was kept with and counts only while the box still holds that
  // same set. Its number joins the default ones unless it is already among them, so it is not
  // checked twice.
  if (PlayersFor > 0 && *set == PlayersSet) {
    options.Players = DefaultPlayers(set->Count());
    if (std::find(options.Players.begin(), options.Players.end(), PlayersFor) ==
        options.Players.end())
      options.Players.push_back(PlayersFor);
  }
  // Every pair merges the faces of its two dice.
  double work = 0;
  for (const TDie& die : set->Dice) work += static_cast<double>(die.Faces.size());
  // Each die's faces are merged once for each other die. Dice of 6, 6 and 8 faces give 20 * 2 =
  // 40, the same as the pairs' 12 + 14 + 14. The sum is a double, so a huge set cannot overflow
  // it.
  work *= set->Count() - 1;
  // A set with a problem is not worth a thread: it goes on to the direct check below, which
  // refuses it if a problem is reported.
  if (work > BackgroundWork && CheckProblem(*set, options).empty()) {
    StartBackgroundCheck(*set, std::move(options));
    return;
  }
  TCheckResult result = CheckDice(*set, options);
  if (!result.Problem.empty()) {
    Refuse(Q(result.Problem), -1);
    return;
  }
  // The model and the picture may still point at Shown with what they worked out for the old set,
  // so ShowResult has to follow at once.
  Shown = std::move(result);
  ShowResult();
}

// Problems of the rule or of the set as a whole come with a line of -1, for which MarkLine marks
// nothing.
void TCheckPage::Refuse(const QString& message, int line) {
  ShowMessage(QStringLiteral("Not checked: ") + message, true);
  ClearResult();
  MarkLine(line, message);
}

void TCheckPage::ClearResult() {
  // Shown is emptied together with each view that copied from it or points at it; one left out
  // would go on showing dice that are no longer the checked ones. The message and the text in the
  // box stay.
  Shown = TCheckResult{};
  PairTable->clear();
  PairTable->setRowCount(0);
  PairTable->setColumnCount(0);
  PairModel->SetResult(nullptr, Sep(), kBeatsColour);
  Picture->SetResult(nullptr);
  PictureNote->clear();
  PictureStack->setCurrentWidget(Picture);
  PlayersLabel->hide();
  CyclesBox->clear();
  AnswersTable->clearContents();
  AnswersTable->setRowCount(0);
  SumsBox->clear();
  PlayersBox->clear();
  SavePictureBtn->setEnabled(false);
  UpdateCardsButton();
}

void TCheckPage::MarkLine(int line, const QString& message) {
  // Lines count from 0, one text block for each line typed. A line that is not in the document
  // leaves the box unmarked.
  const QTextBlock block = DiceEdit->document()->findBlockByNumber(line);
  if (line < 0 || !block.isValid()) return;
  QTextEdit::ExtraSelection mark;
  mark.cursor = QTextCursor(block);
  mark.cursor.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
  mark.format.setBackground(kRefusedColour);
  mark.format.setUnderlineStyle(QTextCharFormat::WaveUnderline);
  mark.format.setUnderlineColor(QColor(200, 0, 0));
  mark.format.setToolTip(message);
  mark.format.setProperty(QTextFormat::FullWidthSelection, true);
  DiceEdit->setExtraSelections({mark});
  // The cursor moves with its line when text is added or removed above it, so MarkedLine and
  // DiceTipAt still find the line. MarkedText keeps the refused wording, by which DiceTextChange
  // sees whether the line itself was edited.
  Mark = mark.cursor;
  MarkedText = block.text();
  MarkMessage = message;
}

void TCheckPage::ClearMark() {
  // A null cursor is how the other methods know that no line is marked.
  Mark = QTextCursor();
  MarkedText.clear();
  MarkMessage.clear();
  DiceEdit->setExtraSelections({});
}

int TCheckPage::MarkedLine() const {
  return Mark.isNull() ? -1 : Mark.block().blockNumber();
}

QString TCheckPage::DiceTipAt(QPoint point) const {
  if (Mark.isNull()) return {};
  // The point is in the coordinates of the edit's viewport. Whole blocks are compared, so the tip
  // belongs to the entire marked line and not to a single character.
  return DiceEdit->cursorForPosition(point).block() == Mark.block() ? MarkMessage : QString();
}

bool TCheckPage::eventFilter(QObject* watched, QEvent* event) {
  // A text edit gets its tooltip events at the viewport, so that is the object watched. They end
  // here even without a tip, and hiding then removes the tip of a line the mouse has left.
  if (watched == DiceEdit->viewport() && event->type() == QEvent::ToolTip) {
    auto* help = static_cast<QHelpEvent*>(event);
    const QString tip = DiceTipAt(help->pos());
    if (tip.isEmpty())
      QToolTip::hideText();
    else
      QToolTip::showText(help->globalPos(), tip, DiceEdit->viewport());
    return true;
  }
  return QWidget::eventFilter(watched, event);
}

void TCheckPage::DiceTextChange() {
  // The mark stays while its line reads as it did when it was refused.
  if (!Mark.isNull() && Mark.block().text() != MarkedText) ClearMark();
  SelectFamous();
}

void TCheckPage::SelectFamous() {
  // The list shows which famous set the box holds: the same dice by name
  // and faces, however they are spaced; none once the text is another set.
  static const std::vector<TDiceSet> famous = [] {
    std::vector<TDiceSet> sets;
    for (const TFamousSet& set : FamousSets()) {
      std::string ignored;
      // A famous set that does not parse keeps its place as an empty one, so that an index here is
      // still the row in the list.
      sets.push_back(ParseDiceSet(set.Dice, ignored).value_or(TDiceSet{}));
    }
    return sets;
  }();
  std::string ignored;
  const auto typed = ParseDiceLines(DiceEdit->toPlainText().toStdString(), ignored);
  int row = -1;
  // Text that does not parse skips the loop, so row stays -1 and the list shows no choice.
  for (std::size_t i = 0; typed && i < famous.size(); ++i)
    if (famous[i] == *typed) row = static_cast<int>(i);
  // A row can be current without being selected, and then it has to be chosen again; comparing the
  // current row alone would leave the list looking empty.
  if (row == FamousList->currentRow() && (row < 0 || FamousList->item(row)->isSelected())) return;
  if (row < 0) {
    FamousList->clearSelection();
    FamousList->setCurrentRow(-1);
  } else {
    FamousList->setCurrentRow(row);
  }
}

void TCheckPage::CheckSet(const TDiceSet& set) {
  // The dice go through the text box, so what the user sees and can edit is what gets checked.
  DiceEdit->setPlainText(Q(DiceSetLines(set)));
  CheckbtnClick();
}

void TCheckPage::CheckSolution(const TSolutions& list, std::int64_t entry) {
  if (entry < 0 || entry >= list.Count() || list.Graph() == nullptr) return;
  std::string lines;
  // Entries count from 0, but the dice within an entry count from 1, so the last one is DiceCount
  // itself.
  for (std::int32_t i = 1; i <= list.DiceCount(entry); ++i)
    lines += list.Graph()->Strings(list.Die(entry, i)) + "\n";
  DiceEdit->setPlainText(Q(lines));
  CheckbtnClick();
}

void TCheckPage::FamousListClick(int row) {
  const auto& sets = FamousSets();
  // A row that is no famous set, such as the -1 of a cleared list, leaves the typed text alone.
  if (row < 0 || row >= static_cast<int>(sets.size())) return;
  QStringList lines;
  for (const std::string& die : sets[row].Dice) lines << Q(die);
  DiceEdit->setPlainText(lines.join(QLatin1Char('\n')) + QLatin1Char('\n'));
  CheckbtnClick();
}

void TCheckPage::ShowResult() {
  // Expects a Shown without a problem. Each view is set, also one that has nothing to show, so
  // that nothing of the set before stays visible.
  const int n = Shown.Count();
  ShowMessage(QStringLiteral("%1 dice checked by the rule %2 (%3).")
                  .arg(n)
                  .arg(Q(Shown.Rule.Name()), Q(RuleDescription(Shown.Rule, Sep()))),
              false);
  FillPairTable();
  if (n <= kPictureUpTo) {
    Picture->SetResult(&Shown);
    PictureStack->setCurrentWidget(Picture);
  } else {
    // The picture lets go of the result, and so does no layout for a set it will not draw; the
    // note takes its place in the stack.
    Picture->SetResult(nullptr);
    // Each direction counts on its own: two dice that beat each other add 2, as they would be two
    // arrows in the picture.
    int links = 0;
    for (int a = 0; a < n; ++a)
      for (int b = 0; b < n; ++b) links += a != b && Shown.Pairs.BeatsAt(a, b);
    PictureNote->setText(QStringLiteral("No picture: %1 dice have %2 links between them, more "
                                        "than a picture shows readably (it draws up to %3 dice).")
                             .arg(n)
                             .arg(links)
                             .arg(kPictureUpTo));
    PictureStack->setCurrentWidget(PictureNote);
  }
  // The line goes with the large pair view only; for a smaller set it is empty and its label
  // hidden.
  const QString playersLine = n > kPairTableItemsUpTo ? PlayersLine(Shown) : QString();
  PlayersLabel->setText(playersLine);
  PlayersLabel->setVisible(!playersLine.isEmpty());
  CyclesBox->setPlainText(Q(CyclesText(Shown, Sep())));
  FillAnswersTable();
  // A large set leaves out what it cannot work out at once; its tab says so.
  const QString sumsLeftOut = LeftOutLines(Shown, "sums");
  const QString playersLeftOut = PlayersLeftOut(Shown);
  // Sums and a note of what was left out can both be there, and then the note follows the sums.
  // With sums missing, the note alone tells why, and without a note none were asked for.
  if (!Shown.Sums.empty())
    SumsBox->setPlainText(Q(SumsText(Shown, Sep())) +
                          (sumsLeftOut.isEmpty() ? QString() : "\nLeft out: " + sumsLeftOut));
  else
    SumsBox->setPlainText(sumsLeftOut.isEmpty() ? QStringLiteral("No sums asked for.")
                                                : "Left out: " + sumsLeftOut);
  // The same four cases as for the sums, but here having neither games nor a note is put down to a
  // set of two dice.
  if (Shown.Players.empty())
    PlayersBox->setPlainText(playersLeftOut.isEmpty()
                                 ? QStringLiteral("Two dice make no game of several players.")
                                 : "Left out: " + playersLeftOut);
  else
    PlayersBox->setPlainText(Q(PlayersText(Shown)) + (playersLeftOut.isEmpty()
                                                          ? QString()
                                                          : "\nLeft out: " + playersLeftOut));
  SavePictureBtn->setEnabled(n <= kPictureUpTo);
  UpdateCardsButton();
}

void TCheckPage::FillPairTable() {
  const int n = Shown.Count();
  // A small set gets one item per cell. A large one goes to the model view instead, since the
  // items grow with the square of the dice: 1163 dice would need 1,352,569 of them. The side not
  // in use is emptied, so it holds nothing of an earlier set.
  if (n > kPairTableItemsUpTo) {
    PairTable->clear();
    PairTable->setRowCount(0);
    PairTable->setColumnCount(0);
    PairModel->SetResult(&Shown, Sep(), kBeatsColour);
    // Every cell as wide and tall as the widest text any of them can have,
    // from the font alone: no cell is asked for its size.
    const QRect text = PairView->fontMetrics().boundingRect(QRect(0, 0, 1 << 16, 1 << 16), 0,
                                                            PairModel->WidestText());
    // Room around the text: if the widest text measures 60 by 30 pixels, each cell becomes 72 by
    // 36.
    PairView->horizontalHeader()->setDefaultSectionSize(text.width() + 12);
    PairView->verticalHeader()->setDefaultSectionSize(text.height() + 6);
    PairStack->setCurrentWidget(PairView);
    return;
  }
  // The hidden view must not go on pointing at Shown, which is replaced by the next check.
  PairModel->SetResult(nullptr, Sep(), kBeatsColour);
  PairStack->setCurrentWidget(PairTable);
  PairTable->clear();
  PairTable->setRowCount(n);
  PairTable->setColumnCount(n);
  QStringList names;
  for (const TDie& die : Shown.Set.Dice) names << Q(die.Name);
  PairTable->setHorizontalHeaderLabels(names);
  PairTable->setVerticalHeaderLabels(names);
  for (int a = 0; a < n; ++a) {
    PairTable->verticalHeaderItem(a)->setToolTip(Q(DieLine(Shown.Set.Dice[a])));
    PairTable->horizontalHeaderItem(a)->setToolTip(Q(DieLine(Shown.Set.Dice[a])));
    for (int b = 0; b < n; ++b) {
      auto* item = new QTableWidgetItem;
      item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
      item->setTextAlignment(Qt::AlignCenter);
      if (a == b) {
        item->setText(QStringLiteral("-"));
      } else {
        // The counts are those of the row's die against the column's. The mirrored cell shows the
        // same pair from the other side, so both are filled.
        const TPairCounts& c = Shown.Pairs.At(a, b);
        item->setText(Q(WinFractionText(c)) + QLatin1Char('\n') + Q(WinDecimalText(c, Sep())));
        item->setToolTip(QStringLiteral("%1 against %2: %3 wins, %4 ties, %5 losses of %6")
                             .arg(names[a], names[b])
                             .arg(c.Wins)
                             .arg(c.Ties)
                             .arg(c.Losses)
                             .arg(c.Total()));
        // The colour follows the rule of the check and not the fraction in the cell, so the same
        // counts may be coloured under one rule and plain under another.
        if (Shown.Pairs.BeatsAt(a, b)) item->setBackground(kBeatsColour);
      }
      PairTable->setItem(a, b, item);
    }
  }
  // The stretched cells keep at least the room of the widest and the
  // tallest text: the same for every cell of the square table.
  int width = 0, height = 0;
  for (int a = 0; a < n; ++a) {
    width = std::max(width, PairTable->horizontalHeader()->sectionSizeHint(a));
    height = std::max(height, PairTable->verticalHeader()->sectionSizeHint(a));
    for (int b = 0; b < n; ++b) {
      const QSize cell = PairTable->sizeHintForIndex(PairTable->model()->index(a, b));
      width = std::max(width, cell.width() + 1);  // and the grid line
      height = std::max(height, cell.height() + 1);
    }
  }
  // The larger of the header's and the cells' needs becomes the least size: a cell hint of 58
  // pixels makes 59 with the grid line, but a header needing 64 raises it to 64.
  PairTable->horizontalHeader()->setMinimumSectionSize(width);
  PairTable->verticalHeader()->setMinimumSectionSize(height);
}

void TCheckPage::FillAnswersTable() {
  // Old cells must go first, because a die that nothing beats fills only the first two columns and
  // would keep the rest of the row from the last set. Each answer is put in the row of its own
  // die, so the order of Answers does not matter.
  AnswersTable->clearContents();
  AnswersTable->setRowCount(Shown.Count());
  for (const TAnswerRow& row : Shown.Answers) {
    const auto cell = [&](int column, const QString& text) {
      auto* item = new QTableWidgetItem(text);
      item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
      AnswersTable->setItem(row.Die, column, item);
    };
    cell(0, Q(Shown.Set.Dice[row.Die].Name));
    if (row.BeatenBy.empty()) {
      cell(1, QStringLiteral("(nothing beats it)"));
      continue;
    }
    // BeatenBy is taken as strongest first: its front gets the columns for the best die and its
    // share, and the rest are listed in the last column.
    const int best = row.BeatenBy.front();
    cell(1, Q(Shown.Set.Dice[best].Name));
    cell(2, Q(WinShareText(Shown.Pairs.At(best, row.Die), Sep())));
    // The strongest others by name; in a set of many dice hundreds may beat
    // a die, and laying out rows of hundreds of names took a second for
    // 1163 dice (check_page_bench): the rest are counted.
    QStringList others;
    // The 1 added is for the best die, which has its own column. If 10 others may be shown and 15
    // dice beat this one, shown is 11: entries 1 to 10 are named and "and 4 more" follows.
    const std::size_t shown = std::min(row.BeatenBy.size(), std::size_t{kAnswersOthersShown} + 1);
    for (std::size_t i = 1; i < shown; ++i) {
      const int y = row.BeatenBy[i];
      others << Q(Shown.Set.Dice[y].Name + " " + WinShareText(Shown.Pairs.At(y, row.Die), Sep()));
    }
    QString text = others.join(QStringLiteral(", "));
    if (shown < row.BeatenBy.size())
      text += QStringLiteral(" and %1 more").arg(row.BeatenBy.size() - shown);
    cell(3, text);
  }
  // Done last, since the widths come from the texts just filled in.
  AnswersTable->resizeColumnsToContents();
}

void TCheckPage::UpdateCardsButton() {
  QString reason;
  // An empty set has to be caught first, because the other branch reads the first die.
  if (Shown.Count() == 0) {
    reason = QStringLiteral("Check a set first.");
  } else {
    const std::vector<std::string> texts = SheetTexts(Shown.Set);
    reason =
        Q(KelvaneSheet::SheetProblem(texts, static_cast<int>(Shown.Set.Dice.front().Faces.size())));
  }
  // An empty reason means the cards can be made. Otherwise the same text explains the disabled
  // button both in its tooltip and beside it.
  CardsBtn->setEnabled(reason.isEmpty());
  CardsBtn->setToolTip(reason.isEmpty() ? QStringLiteral("One card per face, one back per die")
                                        : reason);
  CardsReason->setText(reason);
}

void TCheckPage::CardsBtnClick() {
  // Without a CardSheet function, or when it gives no sheet, the click does nothing.
  TForm2* sheet = CardSheet ? CardSheet() : nullptr;
  if (sheet == nullptr || !CardsBtn->isEnabled()) return;
  // A graph of the set's own dice: the sheet reads the die texts from it by
  // the node indices of the answer, in the set's order.
  const std::vector<std::string> texts = SheetTexts(Shown.Set);
  auto graph = std::make_unique<TGraphList>();
  for (const std::string& text : texts) graph->AddNode(text);
  // All texts are added and the graph finalised before an index is looked up, so the answer refers
  // to the finished graph.
  graph->Finalize();
  TAnswer answer;
  // The dice of an answer count from 1, so place 0 only holds a filler. Dice at the nodes 4, 0 and
  // 2 give {0, 4, 0, 2} with a DiceCount of 3. Two dice with the same faces have the same text and
  // so share an index.
  answer.Dice.assign(1, 0);
  for (const std::string& text : texts) {
    std::int32_t index = 0;
    graph->Find(text, index);
    answer.Dice.push_back(index);
  }
  answer.DiceCount = static_cast<std::int32_t>(texts.size());
  // The sheet gets a plain pointer, so the page has to keep the graph alive for it. This
  // assignment frees the graph of an earlier click, which is why sheet->Graph must be set anew
  // before the sheet runs.
  CardGraph = std::move(graph);
  sheet->Faces = static_cast<int>(Shown.Set.Dice.front().Faces.size());
  sheet->Answer = answer;
  sheet->Graph = CardGraph.get();
  sheet->exec();
}

void TCheckPage::SavePictureBtnClick() {
  QString path;
  // When AskSaveName is set it takes the place of the file dialog, and its name is used as it
  // stands, without a suffix being added.
  if (AskSaveName) {
    path = AskSaveName();
  } else {
    QString filter;
    path = QFileDialog::getSaveFileName(
        this, QStringLiteral("Save the picture"), QStringLiteral("beats.png"),
        QStringLiteral("PNG picture (*.png);;SVG picture (*.svg)"), &filter);
    // Save picks the format by the suffix, so a name typed without one gets that of the chosen
    // filter: "beats" under the SVG filter becomes "beats.svg". A suffix the user typed wins over
    // the filter.
    if (!path.isEmpty() && QFileInfo(path).suffix().isEmpty())
      path += filter.startsWith(QStringLiteral("SVG")) ? QStringLiteral(".svg")
                                                       : QStringLiteral(".png");
  }
  // An empty path means the user cancelled: nothing is written and the message on the page stays.
  if (path.isEmpty()) return;
  QString error;
  if (!Picture->Save(path, error))
    ShowMessage(error, true);
  else
    ShowMessage(QStringLiteral("Picture saved to %1").arg(path), false);
}
