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
enum class TCardDrawing;
namespace KelvaneSheet {
enum class TSide;
}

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
  void StaticText1Click();

  // N = Answer.DiceCount x Faces.
  int CardCount() const;
  // Why the shown solution makes no sheet; empty when it does.
  const QString& SheetProblem() const { return Problem; }

 protected:
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  bool event(QEvent* event) override;

 private:
  QMargins FrameMargins() const;
  QRect OuterPlace() const;
  void PlaceWindow();
  std::vector<std::string> DieTexts() const;
  QString FindProblem() const;
  void DrawPreview(KelvaneSheet::TSide side);
  void UpdatePrintButtons();
  bool RunPrintDialog();
  void Print(const std::vector<KelvaneSheet::TSide>& sides);

  QString Problem;
  bool Placed = false;                // placed since the window system knew the frame
  std::unique_ptr<QPrinter> Printer;  // the current printer, kept between jobs
  QPrintDialog* PrintDialog1 = nullptr;
};
