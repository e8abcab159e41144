// The card sheet window: one solution's dice as playing cards, one card per
// face and one back per die, previewed on a grid and printed.
#pragma once

#include "TSolutions.h"

#include <QDialog>

#include <functional>
#include <memory>
#include <string>
#include <vector>

class QLabel;
class QPainter;
class QPlainTextEdit;
class QPrintDialog;
class QPrinter;
class QPushButton;
class TCreditLine;
class TDeck;
class TGraphList;
class TNumberSpin;
class TPreviewImage;
class TScrollPage;
enum class TCardDrawing;
namespace KelvaneSheet {
enum class TSide;
struct TSheetFit;
}  // namespace KelvaneSheet

class TForm2 : public QDialog {
  Q_OBJECT

 public:
  explicit TForm2(QWidget* parent = nullptr);
  ~TForm2() override;

  // Inputs, set before the window is shown: the faces per die, the solution
  // and the graph whose die texts the solution's node indices name.
  int Faces = 0;
  TAnswer Answer;
  const TGraphList* Graph = nullptr;

  TScrollPage* Sheet = nullptr;  // the controls, above the credit line
  QPlainTextEdit* Memo3 = nullptr;
  TPreviewImage* Image1 = nullptr;
  QLabel* Label8 = nullptr;
  TNumberSpin* SpinEdit5 = nullptr;  // "Across"
  QLabel* Label9 = nullptr;
  TNumberSpin* SpinEdit6 = nullptr;  // "Down"
  QPushButton* PreviewFrontBtn = nullptr;
  QPushButton* PreviewbackBtn = nullptr;
  QPushButton* PrtFrontBtn = nullptr;
  QPushButton* PrtBackBtn = nullptr;
  QPushButton* PrtBothBtn = nullptr;
  QPushButton* CloseBt = nullptr;
  QLabel* ShownLabel = nullptr;       // what the grid leaves out of the preview
  QPushButton* ShowAllBtn = nullptr;  // sets a grid that shows every card
  TCreditLine* StaticText1 = nullptr;

  // Exist from each activation to the close that follows it.
  std::unique_ptr<TDeck> Deck;
  std::unique_ptr<std::vector<std::string>> FaceList;

  // Runs right after the deck is made and before the backs are drawn. Making
  // the deck seeds the generator from the clock, so this is where a test
  // seeds it to repeat a draw.
  std::function<void()> DeckCreated;
  // Stands in for the print dialog: sets the printer up and answers whether
  // to print. Empty: the real dialog is shown.
  std::function<bool(QPrinter&)> AskPrintDialog;
  // Stands in for the question whether to print a page that leaves cards
  // out, given its text. Empty: a message box asks.
  std::function<bool(const QString&)> ConfirmPartialPrint;

  void FormActivate();
  void FormDeactivate();
  void AssignBacks();
  // Draws cards 0 .. N - 1 on the grid of "Across" x "Down", or the reason
  // why this solution makes no sheet.
  void DrawCardSheet(QPainter& canvas, QSize area, KelvaneSheet::TSide side, TCardDrawing drawing);

  void PreviewFrontBtnClick();
  void PreviewbackBtnClick();
  void SpinEditChange(QObject* Sender);
  void PrtBtnClick(QObject* Sender);
  void PrtBothBtnClick();
  void CloseBtClick();
  void ShowAllBtnClick();
  void StaticText1Click();

  // N = Answer.DiceCount x Faces.
  int CardCount() const;
  // Why the shown solution makes no sheet; empty when it does.
  const QString& SheetProblem() const { return Problem; }

 protected:
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;
  bool event(QEvent* event) override;

 private:
  QMargins FrameMargins() const;
  QRect OuterPlace() const;
  void PlaceWindow();
  std::vector<std::string> DieTexts() const;
  QString FindProblem() const;
  void DrawPreview(KelvaneSheet::TSide side);
  void UpdatePrintButtons();
  // How the grid lays the sheet out on `area`; the line under the preview.
  KelvaneSheet::TSheetFit Fit(QSize area) const;
  void ShowFit();
  bool AskPrintPartial(const QString& text);
  bool RunPrintDialog();
  void Print(const std::vector<KelvaneSheet::TSide>& sides);

  QString Problem;
  KelvaneSheet::TSide ShownSide{};    // the side the preview shows
  bool Placed = false;                // placed since the window system knew the frame
  std::unique_ptr<QPrinter> Printer;  // the current printer, kept between jobs
  QPrintDialog* PrintDialog1 = nullptr;
};
