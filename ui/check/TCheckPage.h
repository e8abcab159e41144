// The "Check dice" page: a set typed in (or taken from a famous set, a
// solution, a design), checked exactly, and shown as the pair table, the
// beats picture, the cycles, the answers, the sums and the players. The page
// reads its controls into the check's options and draws what the one result
// object holds; it computes nothing itself.
#pragma once

#include <QTextCursor>
#include <QWidget>
#include <functional>
#include <memory>

#include "CheckDice.h"
#include "PlayersLine.h"
#include "TDesignRun.h"
#include "TournamentDesign.h"

// The faces per die the page's Design dialog asks for at most: a limit of
// the window (the check itself takes far more), kept where it was set when
// the page checked no more than this.
inline constexpr int kMaxPageDesignFaces = 30;

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;
class QStackedWidget;
class QTableView;
class QTableWidget;
class QTabWidget;
class TBackgroundCheck;
class TBeatsPicture;
class TDesignDialog;
class TForm2;
class TGraphList;
class TPairModel;
class TSolutions;

class TCheckPage : public QWidget {
  Q_OBJECT

 public:
  explicit TCheckPage(QWidget* parent = nullptr);
  ~TCheckPage() override;

  // The card sheet window "Print as cards..." fills in and shows; asked for
  // at each click, so that the main window may set it at any time.
  std::function<TForm2*()> CardSheet;
  // Stands in for the file dialog of "Save picture...": the chosen file name,
  // or empty to cancel. Empty function: the real dialog is shown.
  std::function<QString()> AskSaveName;
  // Stands in for the modal run of the "Design..." dialog: the dialog's
  // result code. Empty function: the dialog is shown and run by its user.
  std::function<int(TDesignDialog&)> ExecDesignDialog;

  // Writes the set into the text box and checks it.
  void CheckSet(const TDiceSet& set);
  // A finished design: through the exact check first (a design that fails
  // it is refused with a message and the page keeps what it shows), then
  // into the dice box and checked, its proof status above the table.
  void ShowDesign(const TDesignRequest& request, const TDesignResult& result);
  // A finished tournament design: its set must realize the tournament pair
  // by pair (else refused as above), then it fills the dice box one die per
  // line and is checked, the players it was made for among those checked.
  // `problem` is that test's answer when it was made elsewhere (empty: the
  // set passed), as the design dialog makes it on its run's thread.
  void ShowTournament(const TTournamentRequest& request, const TTournamentResult& result,
                      const std::string* problem = nullptr);
  // The dice of solution `entry` of a search, as the search wrote them.
  void CheckSolution(const TSolutions& list, std::int64_t entry);

  // Handlers.
  void CheckbtnClick();
  void DesignbtnClick();
  void FamousListClick(int row);
  void RuleBoxChange();
  void SavePictureBtnClick();
  void CardsBtnClick();
  void DiceTextChange();

  // A set whose pairs take more face comparisons than this is checked on a
  // thread of its own: the page says so, its results are emptied, and it
  // stays usable until the result comes (1163 dice of 185 faces took 0.5 to 0.7 s,
  // check_page_bench). A new check replaces one still running.
  double BackgroundWork = 5e7;
  // The most choices of opponents' dice the page takes for the players a
  // design was made for: P331's 3.2e10 choices of 5 dice take about 2 s on
  // four threads with its proved symmetry (check_bench); P1163's 3.5e15 of 6
  // would take hours.
  static constexpr double kMaxPagePlayersChoices = 1e11;
  bool Checking() const;

  // The result shown: empty before the first check and after a refusal, so
  // that the page never shows the answer to other dice than those typed.
  const TCheckResult& Result() const { return Shown; }
  // The line of the dice box marked as refused (0-based), or -1.
  int MarkedLine() const;
  // The dice box's tooltip at a point of its viewport: the refusal over the
  // marked line, else nothing.
  QString DiceTipAt(QPoint point) const;
  // The options the controls give, or nothing with `error` set.
  bool ReadOptions(TCheckOptions& options, QString& error) const;

  QPlainTextEdit* DiceEdit = nullptr;
  QListWidget* FamousList = nullptr;
  QComboBox* RuleBox = nullptr;
  QLineEdit* ShareEdit = nullptr;  // the p of "wins at least"
  QSpinBox* SumsSpin = nullptr;    // sums of 2 up to this many throws
  QPushButton* Checkbtn = nullptr;
  QPushButton* Designbtn = nullptr;
  QLabel* DesignStatusLabel = nullptr;  // the proof status of a design shown
  QLabel* MessageLabel = nullptr;
  // The pair table: items sized to their text for up to kPairTableItemsUpTo
  // dice, a view of cells made on demand for more (then PairTable is empty).
  QTableWidget* PairTable = nullptr;
  QTableView* PairView = nullptr;
  TPairModel* PairModel = nullptr;
  QStackedWidget* PairStack = nullptr;
  // The beats picture for up to kPictureUpTo dice; past that a line why not.
  TBeatsPicture* Picture = nullptr;
  QLabel* PictureNote = nullptr;
  QStackedWidget* PictureStack = nullptr;
  // Sets past kPairTableItemsUpTo dice: the players' answer in one line.
  QLabel* PlayersLabel = nullptr;
  QTabWidget* ResultTabs = nullptr;
  QPlainTextEdit* CyclesBox = nullptr;
  QTableWidget* AnswersTable = nullptr;
  QPlainTextEdit* SumsBox = nullptr;
  QPlainTextEdit* PlayersBox = nullptr;
  QPushButton* SavePictureBtn = nullptr;
  QPushButton* CardsBtn = nullptr;
  QLabel* CardsReason = nullptr;

  static constexpr int kPairTableItemsUpTo = 12;
  static constexpr int kPictureUpTo = 30;
  // The answers name this many other dice that beat a die (every one in a
  // set of up to 12 dice), and count the rest.
  static constexpr int kAnswersOthersShown = 10;

  static const QColor kBeatsColour;    // the background of a beating cell
  static const QColor kRefusedColour;  // the background of a refused line

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void BuildControls();
  void ShowResult();
  void StartBackgroundCheck(const TDiceSet& set, TCheckOptions options);
  void BackgroundCheckEnd();
  // A design's status line, shown once the page shows its set.
  void ShowDesignStatus(const TDiceSet& set, const QString& text);
  void FillPairTable();
  void FillAnswersTable();
  void UpdateCardsButton();
  void ShowMessage(const QString& text, bool problem);
  // A refusal: the message, the results cleared, line `line` marked (-1: none).
  void Refuse(const QString& message, int line);
  void ClearResult();
  void MarkLine(int line, const QString& message);
  void ClearMark();
  // Selects the famous set the dice box holds, or none.
  void SelectFamous();

  TCheckResult Shown;
  TBackgroundCheck* Background = nullptr;
  TDiceSet StatusSet;  // the design whose status waits for its check
  QString StatusText;
  // A Paley design made for m players: while the box holds its set, m is
  // checked besides the page's usual numbers of players (when its choices
  // stay within kMaxPagePlayersChoices), so the page answers what the set
  // was made for.
  TDiceSet PlayersSet;
  int PlayersFor = 0;
  // The refused line: a cursor over it that follows edits, the text it had
  // and why it was refused. Empty cursor: nothing marked.
  QTextCursor Mark;
  QString MarkedText;
  QString MarkMessage;
  // The graph of the dice the card sheet was last given; it reads the die
  // texts from it while it is open.
  std::unique_ptr<TGraphList> CardGraph;
};
