#include "U_Kelvane3.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTabWidget>
#include <QTextBlock>
#include <QVBoxLayout>
#include <ctime>
#include <fstream>

#include "DiceParams.h"
#include "SystemCpus.h"
#include "TCheckPage.h"
#include "TCreditLine.h"
#include "TEverySetSearch.h"
#include "THelpWindow.h"
#include "TQueryDialog.h"
#include "TScrollPage.h"
#include "TSolutionsView.h"
#include "TSpinEdit.h"
#include "U_PrintCards.h"

namespace {

constexpr int kOuterWidth = 800;
constexpr int kOuterHeight = 582;
// Long enough for the event loop to cost the search next to nothing, short
// enough for the window to answer a click at once.
constexpr std::int64_t kDefaultYieldIntervalNs = 5'000'000;

QString Q(const std::string& s) {
  return QString::fromStdString(s);
}

}  // namespace

TForm1::TForm1(QWidget* parent)
    : QWidget(parent), DiceSearch(*this), YieldIntervalNs(kDefaultYieldIntervalNs) {
  setObjectName(QStringLiteral("Form1"));
  setWindowTitle(QStringLiteral("Kelvane - I can always win! (Non-Transitive Dice Demo)"));
  setFont(FormFont(11));
  // Phase 2's threads: KELVANE_THREADS when set, else one per usable CPU.
  DiceSearch.Threads = ThreadCountFromEnvironment();

  PageControl1 = new QTabWidget(this);
  PageControl1->setObjectName(QStringLiteral("PageControl1"));
  BuildIntroSheet();
  BuildSolveSheet();
  CheckSheet = new TCheckPage(PageControl1);
  PageControl1->addTab(CheckSheet, QStringLiteral("Check dice"));
  CheckSheet->CardSheet = [this] { return CardSheet; };
  connect(Memo2, &TSolutionsView::checkDiceRequested, this, [this](qint64 entry) {
    CheckSheet->CheckSolution(DiceSearch.Solutions(), entry);
    PageControl1->setCurrentWidget(CheckSheet);
  });
  BuildCreditLine();
  PageControl1->setCurrentWidget(IntroSheet);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(PageControl1, 1);
  layout->addWidget(StaticText1);

  resize(kOuterWidth, kOuterHeight);
}

TForm1::~TForm1() = default;

// Window -------------------------------------------------------------------

void TForm1::PlaceWindow() {
  // The outer size counts the frame, which is known once the window is shown.
  const QSize frame = frameGeometry().size() - geometry().size();
  const QSize inner = QSize(kOuterWidth, kOuterHeight) - frame;
  resize(inner);
  // The pages' controls have their designed places at this size: what the
  // tab widget and the credit line leave of it. The tab widget's own share
  // is the same at every size; it is known once the widget has been laid
  // out, which it is by the time the window is shown.
  const QSize tabs = PageControl1->size() - PageControl1->currentWidget()->size();
  const QSize page = inner - QSize(0, TCreditLine::kHeight) - tabs;
  for (TScrollPage* sheet : {IntroSheet, SolveSheet}) {
    sheet->SetDefaultSize(page);
    sheet->LayOutHidden(page);
  }
  if (QScreen* s = screen()) {
    const QRect area = s->availableGeometry();
    move(area.x() + (area.width() - kOuterWidth) / 2,
         area.y() + (area.height() - kOuterHeight) / 2);
  }
}

void TForm1::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (!Placed) {
    Placed = true;
    PlaceWindow();
  }
}

bool TForm1::event(QEvent* event) {
  if (event->type() == QEvent::WindowActivate && !WasActivated) {
    WasActivated = true;
    // The frame is there by now where a window manager adds one.
    PlaceWindow();
    FormActivate();
  }
  return QWidget::event(event);
}

void TForm1::closeEvent(QCloseEvent* event) {
  FormCloseQuery();
  event->accept();
}

// Handlers -----------------------------------------------------------------

void TForm1::FormActivate() {
  SpinEditChange();
  Memo2->Reset();
  PageControl1->setCurrentWidget(IntroSheet);
}

void TForm1::FormCloseQuery() {
  DiceSearch.RequestStop(TStopBy::Close);
}

void TForm1::SpinEditChange() {
  DiceSearch.ReadParams(FieldTexts());
}

void TForm1::SolvebtnClick() {
  // The click was handled by the event loop just now: the run's first
  // yields need not hand control back at once.
  LastProcessedNs = MonotonicNs();
  if (DiceSearch.CanStop()) {
    DiceSearch.RequestStop(TStopBy::Button);
  } else if (!DiceSearch.Running()) {
    // A run keeps the mode and the options it starts with; the box is read only here.
    DiceSearch.EverySetOnce = EverySetOnceBox->isChecked();
    DiceSearch.Query = QueryOptions;
    DiceSearch.Start(FieldTexts());
  }
  // Solutions found since the last yield that handled events.
  Memo2->Sync();
  FlushPending();
}

void TForm1::Memo2Click() {
  DiceSearch.RequestStop(TStopBy::SolutionClick);
  ProcessPendingEvents();
  SetBusyCursor(false);
  const std::int64_t entry = Memo2->CaretLine() / 2;
  const TSolutions& list = DiceSearch.Solutions();
  if (CardSheet == nullptr || entry >= Memo2->LineCount() / 2 || entry >= list.Count()) return;
  // The sheet lays out the dice by their own face count, which a field
  // changed since the search no longer tells.
  const TGraphList* graph = list.Graph();
  CardSheet->Faces = static_cast<int>(DieFaces(graph->Strings(list.Die(entry, 1))).size());
  CardSheet->Answer = list.Answer(entry);
  CardSheet->Graph = graph;
  CardSheet->exec();
}

void TForm1::SetOptions(const TSetQuery& query) {
  QueryOptions = query;
  ShowOptions();
}

void TForm1::ShowOptions() {
  QString summary = QString::fromStdString(QueryOptions.Summary());
  if (!EverySetOnceBox->isChecked())
    summary +=
        QStringLiteral(" (ignored: %1 is off)").arg(QString::fromLatin1(kEverySetOnceCaption));
  OptionsLabel->setText(summary);
  OptionsLabel->setToolTip(summary);
  // A wrapped label asks for its height by its width, which would make the
  // page's height follow its width: the label's size is fixed anyway.
  QSizePolicy policy = OptionsLabel->sizePolicy();
  policy.setHeightForWidth(false);
  OptionsLabel->setSizePolicy(policy);
}

TQueryDialog* TForm1::OptionsDialog() {
  if (QueryDialog == nullptr) QueryDialog = new TQueryDialog(this);
  return QueryDialog;
}

void TForm1::OptionsBtnClick() {
  TQueryDialog* dialog = OptionsDialog();
  dialog->SetQuery(QueryOptions, DiceSearch.Params());
  if (dialog->exec() != QDialog::Accepted) return;
  std::string error;
  const TSetQuery query = dialog->Query(error);
  if (error.empty()) SetOptions(query);
}

void TForm1::SaveSolutionsClick() {
  if (DiceSearch.Solutions().Count() == 0) return;
  const QString text = QStringLiteral("Text (*.txt)"), csv = QStringLiteral("CSV (*.csv)"),
                json = QStringLiteral("JSON, one set per line (*.json)");
  QString filter = text;
  const QString path = QFileDialog::getSaveFileName(
      this, QStringLiteral("Save solutions"), QString(),
      text + QStringLiteral(";;") + csv + QStringLiteral(";;") + json, &filter);
  if (path.isEmpty()) return;
  TResultFormat format = TResultFormat::Text;
  if (filter == csv || path.endsWith(QStringLiteral(".csv"), Qt::CaseInsensitive))
    format = TResultFormat::Csv;
  if (filter == json || path.endsWith(QStringLiteral(".json"), Qt::CaseInsensitive))
    format = TResultFormat::Json;
  QString error;
  if (!SaveSolutions(path, format, error))
    QMessageBox::warning(this, QStringLiteral("Save solutions"), error);
}

bool TForm1::SaveSolutions(const QString& path, TResultFormat format, QString& error) {
  std::ofstream out(QFile::encodeName(path).toStdString(), std::ios::binary | std::ios::trunc);
  if (out) WriteSolutions(out, DiceSearch.Solutions(), format);
  out.close();
  if (!out) {
    error = QStringLiteral("Could not write %1").arg(path);
    return false;
  }
  return true;
}

void TForm1::StaticText1Click() {
  THelpWindow::Open(this);
}

// Host -----------------------------------------------------------------------

TFieldTexts TForm1::FieldTexts() const {
  TFieldTexts fields;
  const TSpinEdit* spins[] = {SpinEdit1, SpinEdit2, SpinEdit3, SpinEdit4};
  for (int i = 0; i < 4; ++i) fields.Spins[i] = spins[i]->text().toStdString();
  // What the run wrote last, also when the edit does not show it yet.
  fields.StartDie = Edit1Dirty ? Edit1Pending : Edit1->text().toStdString();
  return fields;
}

void TForm1::StartDieChanged(const std::string& text) {
  // A run writes every start die here; the box shows the last one from the
  // next yield that handles events.
  Edit1Pending = text;
  Edit1Dirty = true;
  if (!DiceSearch.Running()) FlushPending();
}

void TForm1::FlushPending() {
  if (Edit1Dirty) {
    Edit1Dirty = false;
    Edit1->setText(Q(Edit1Pending));
  }
  const TRunState& run = DiceSearch.Status();
  if (run.Version() != StatusShown) {
    StatusShown = run.Version();
    QString text;
    for (std::size_t i = 0; i < run.Lines().size(); ++i) {
      if (i > 0) text += QLatin1Char('\n');
      text += Q(run.Lines()[i]);
    }
    Memo3->setPlainText(text);
  }
}

void TForm1::StatusChanged(const TRunState& run) {
  // Every change but the progress in the last line (a new phase) is drawn
  // at once. A last line replaced within a yield interval of the last
  // drawing is drawn by the next yield that handles events: drawing costs
  // more than a whole step of the walk.
  if (!run.Reshaped() && MonotonicNs() - StatusDrawnNs < YieldIntervalNs) return;
  FlushPending();
  Memo3->viewport()->repaint();
  StatusDrawnNs = MonotonicNs();
}

void TForm1::RunChanged(TRunChange change) {
  Solvebtn->setText(QString::fromLatin1(DiceSearch.Caption()));
  if (change == TRunChange::Started) Memo2->Reset();  // the run emptied the solutions
  if (change != TRunChange::StopRequested) SetBusyCursor(change == TRunChange::Started);
}

void TForm1::SetBusyCursor(bool busy) {
  if (busy == BusyCursor) return;
  BusyCursor = busy;
  if (busy)
    QApplication::setOverrideCursor(Qt::WaitCursor);
  else
    QApplication::restoreOverrideCursor();
}

std::int64_t TForm1::MonotonicNs() {
  // The coarse clock is read without a system call in a few nanoseconds,
  // several times faster than the fine one; its ticks of a few
  // milliseconds are fine enough for the interval.
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC_COARSE, &now);
  return static_cast<std::int64_t>(now.tv_sec) * 1'000'000'000 + now.tv_nsec;
}

void TForm1::Yield() {
  if (YieldIntervalNs > 0 && MonotonicNs() - LastProcessedNs < YieldIntervalNs) return;
  ProcessPendingEvents();
}

void TForm1::ProcessPendingEvents() {
  Memo2->Sync();
  FlushPending();
  ++Processed;
  QCoreApplication::processEvents(QEventLoop::AllEvents);
  LastProcessedNs = MonotonicNs();
}

std::string TForm1::DecimalSeparator() {
  return QLocale().decimalPoint().toStdString();
}
