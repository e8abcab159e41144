/*
 * Collects a design or tournament request from the controls, runs it on a worker thread and shows
 * how it goes. RunbtnClick reads the fields into Asked or TournamentAsked, and StartWorker starts
 * the thread, which writes its answer and raises Finished last. Poll, driven by a timer on the
 * window's thread, copies the progress out under Lock and, once Finished is up, joins the thread
 * and emits the signal if there is a set. A run counts as going until its thread is joined, not
 * merely until it has finished. Stop, closing and the destructor end a run early by raising
 * Cancel.
 */
#include "TDesignDialog.h"

#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontMetrics>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QSpinBox>
#include <QTimer>
#include <QVBoxLayout>

#include "BeatRule.h"
#include "DesignStatus.h"
#include "DesignTexts.h"
#include "TournamentTexts.h"

namespace {

QString Of(int wins, int pairs) {
  return QString("%1/%2").arg(wins).arg(pairs);
}

// A label whose text wraps within room kept for `lines` lines, so that a
// longer text never takes height from the rows above it.
QLabel* MessageLabel(QWidget* parent, const char* name, int lines) {
  auto* label = new QLabel(parent);
  label->setObjectName(QString::fromLatin1(name));
  label->setWordWrap(true);
  label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  // This height is also the room ShowError measures its text against, so a change of `lines`
  // changes where errors are cut.
  label->setMinimumHeight(lines * label->fontMetrics().lineSpacing());
  return label;
}

}  // namespace

TDesignDialog::TDesignDialog(QWidget* parent) : QDialog(parent) {
  setWindowTitle("Design dice");
  auto* form = new QFormLayout;
  DiceSpin = new QSpinBox(this);
  DiceSpin->setObjectName("DiceSpin");
  DiceSpin->setRange(3, 8);
  DiceSpin->setValue(3);
  FacesSpin = new QSpinBox(this);
  FacesSpin->setObjectName("FacesSpin");
  FacesSpin->setRange(2, 40);
  FacesSpin->setValue(6);
  form->addRow("Number of dice:", DiceSpin);
  form->addRow("Faces per die:", FacesSpin);

  StrongestRadio = new QRadioButton("The strongest cycle D1 > D2 > ... > D1", this);
  StrongestRadio->setObjectName("StrongestRadio");
  StrongestRadio->setChecked(true);
  AtLeastRadio = new QRadioButton("A cycle, each link at least:", this);
  AtLeastRadio->setObjectName("AtLeastRadio");
  AtLeastEdit = new QLineEdit("60", this);
  AtLeastEdit->setObjectName("AtLeastEdit");
  AtLeastEdit->setToolTip("A percent such as 60 or a fraction such as 21/36");
  auto* atLeastUnit = new QLabel("percent or fraction (60 or 21/36)", this);
  MatrixRadio = new QRadioButton("A target for pairs:", this);
  MatrixRadio->setObjectName("MatrixRadio");
  MatrixEdit = new QLineEdit("A>B>=24, B>C>=24, C>A>=20", this);
  MatrixEdit->setObjectName("MatrixEdit");
  MatrixEdit->setToolTip("At least, exactly or at most: A>B>=24, A>C=20, B>C<=10");
  auto* matrixUnit = new QLabel(
      "each value a count of the face pairs (24), a fraction (2/3) or a percent (66.7%)", this);
  matrixUnit->setWordWrap(true);
  auto* atLeastRow = new QHBoxLayout;
  atLeastRow->addWidget(AtLeastRadio);
  atLeastRow->addWidget(AtLeastEdit);
  atLeastRow->addWidget(atLeastUnit, 1);
  auto* matrixRow = new QHBoxLayout;
  matrixRow->addWidget(MatrixRadio);
  matrixRow->addWidget(MatrixEdit, 1);
  // The hint lines up with the edits, under the radio buttons' captions.
  auto* matrixUnitRow = new QHBoxLayout;
  matrixUnitRow->addSpacing(MatrixRadio->sizeHint().width());
  matrixUnitRow->addWidget(matrixUnit, 1);

  MaxValueSpin = new QSpinBox(this);
  MaxValueSpin->setObjectName("MaxValueSpin");
  // 320 is the most the spin boxes above allow, 8 dice of 40 faces. ReadRequest checks the value
  // against the dice and faces really chosen.
  MaxValueSpin->setRange(0, 320);
  // The special text stands for the minimum, so 0 reads as "any"; the time limit shows its 0 as
  // "none" in the same way.
  MaxValueSpin->setSpecialValueText("any");
  form->addRow("At most distinct values:", MaxValueSpin);

  // A tournament instead: its dice and faces come from it, not the fields
  // above, and the design looks for the fewest faces.
  PlayersRadio = new QRadioButton("For M players", this);
  PlayersRadio->setObjectName("PlayersRadio");
  PlayersSpin = new QSpinBox(this);
  PlayersSpin->setObjectName("PlayersSpin");
  PlayersSpin->setRange(3, 7);
  PlayersUnit = new QLabel(this);
  PlayersUnit->setObjectName("PlayersUnit");
  auto* playersRow = new QHBoxLayout;
  playersRow->addWidget(PlayersRadio);
  auto* playersM = new QLabel("M =", this);
  playersM->setBuddy(PlayersSpin);
  playersRow->addWidget(playersM);
  playersRow->addWidget(PlayersSpin);
  playersRow->addWidget(PlayersUnit, 1);
  FileRadio = new QRadioButton("A tournament file:", this);
  FileRadio->setObjectName("FileRadio");
  FileEdit = new QLineEdit(this);
  FileEdit->setObjectName("FileEdit");
  FileEdit->setToolTip(
      "One line per die: the 0-based indices of the dice it beats (\"-\" for none)");
  Browsebtn = new QPushButton("Browse...", this);
  Browsebtn->setObjectName("Browsebtn");
  auto* fileRow = new QHBoxLayout;
  fileRow->addWidget(FileRadio);
  fileRow->addWidget(FileEdit, 1);
  fileRow->addWidget(Browsebtn);

  TimeLimitSpin = new QSpinBox(this);
  TimeLimitSpin->setObjectName("TimeLimitSpin");
  TimeLimitSpin->setRange(0, 24 * 3600);
  TimeLimitSpin->setSuffix(" s");
  TimeLimitSpin->setSpecialValueText("none");
  TimeLimitSpin->setToolTip("The run ends with what it knows after this many seconds");

  // Errors as the Options dialog shows them, in dark red; both lines keep
  // room for three lines of text, as much as the longest of them takes at
  // the dialog's width (a matrix error quoting its pair).
  ErrorLabel = MessageLabel(this, "ErrorLabel", 3);
  QPalette red = ErrorLabel->palette();
  red.setColor(QPalette::WindowText, Qt::darkRed);
  ErrorLabel->setPalette(red);
  ProgressLabel = MessageLabel(this, "ProgressLabel", 3);
  ProgressLabel->setMinimumWidth(460);
  Runbtn = new QPushButton("Design", this);
  Runbtn->setObjectName("Runbtn");
  Runbtn->setDefault(true);
  Stopbtn = new QPushButton("Stop", this);
  Stopbtn->setObjectName("Stopbtn");
  Stopbtn->setEnabled(false);
  Closebtn = new QPushButton("Close", this);
  Closebtn->setObjectName("Closebtn");
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(Runbtn);
  buttons->addWidget(Stopbtn);
  buttons->addWidget(Closebtn);

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(form);
  layout->addWidget(StrongestRadio);
  layout->addLayout(atLeastRow);
  layout->addLayout(matrixRow);
  layout->addLayout(matrixUnitRow);
  layout->addLayout(playersRow);
  layout->addLayout(fileRow);
  auto* limitForm = new QFormLayout;
  limitForm->addRow("Time limit:", TimeLimitSpin);
  layout->addLayout(limitForm);
  layout->addWidget(ErrorLabel);
  layout->addWidget(ProgressLabel);
  layout->addLayout(buttons);

  PollTimer = new QTimer(this);
  // Ten looks a second at the worker; a finished run is noticed at most about one interval late.
  PollTimer->setInterval(100);
  connect(PollTimer, &QTimer::timeout, this, &TDesignDialog::Poll);
  connect(Runbtn, &QPushButton::clicked, this, &TDesignDialog::RunbtnClick);
  connect(Stopbtn, &QPushButton::clicked, this, &TDesignDialog::StopbtnClick);
  // The button goes through reject, as Escape does, so a run is stopped on either way out.
  connect(Closebtn, &QPushButton::clicked, this, &TDesignDialog::reject);
  connect(Browsebtn, &QPushButton::clicked, this, &TDesignDialog::BrowsebtnClick);
  connect(PlayersSpin, &QSpinBox::valueChanged, this, &TDesignDialog::UpdateChoice);
  for (QRadioButton* radio : {StrongestRadio, AtLeastRadio, MatrixRadio, PlayersRadio, FileRadio})
    connect(radio, &QRadioButton::toggled, this, &TDesignDialog::UpdateChoice);
  // Nothing was connected when the first radio button was checked, so the label and the enabled
  // state of the fields are set here once by hand.
  UpdateChoice();
}

bool TDesignDialog::TournamentChosen() const {
  return PlayersRadio->isChecked() || FileRadio->isChecked();
}

// Runs on each toggle, twice when the choice moves from one radio button to another. That does no
// harm, as it works everything out afresh from the controls.
void TDesignDialog::UpdateChoice() {
  const int p = PaleyPrimeForPlayers(PlayersSpin->value());
  // One arg call fills both places marked %1.
  PlayersUnit->setText(QString("the Paley tournament P%1 of %1 dice").arg(p));
  // Passing the present state on keeps the fields locked if a choice changes during a run.
  SetRunning(Running());
}

// Fills `request` from the Paley tournament or from the file. On false the request may be partly
// filled, so RunbtnClick reads into a local one and takes it over only on success.
bool TDesignDialog::ReadTournament(TTournamentRequest& request, QString& error) const {
  request = TTournamentRequest{};
  request.TimeLimit = TimeLimitSpin->value();
  std::string message;
  if (PlayersRadio->isChecked()) {
    auto t = PaleyTournament(PaleyPrimeForPlayers(PlayersSpin->value()), message);
    if (!t) {
      error = QString::fromStdString(message);
      return false;
    }
    request.Tournament = std::move(*t);
    return true;
  }
  const QString path = FileEdit->text().trimmed();
  if (path.isEmpty()) {
    error = "A tournament file: choose one with Browse...";
    return false;
  }
  QFile file(path);
  const QString name = QFileInfo(path).fileName();
  if (!file.open(QIODevice::ReadOnly)) {
    error = QString("%1: cannot be read: %2").arg(name, file.errorString());
    return false;
  }
  // The largest tournament has 4096 lines of at most 4095 indices: some
  // 80 MB. A larger file is none, and is not read into memory to find out.
  constexpr qint64 kLargest = qint64{kMaxTournamentDice} * kMaxTournamentDice * 6;
  // With 4096 dice the bound is 4096 * 4096 * 6 = 100663296 bytes. The shift by 20 gives whole
  // megabytes rounded down, so a file just over the bound is reported as 96 MB.
  if (file.size() > kLargest) {
    error = QString("%1: %2 MB is more than a tournament of %3 dice takes")
                .arg(name)
                .arg(file.size() >> 20)
                .arg(kMaxTournamentDice);
    return false;
  }
  const QByteArray text = file.readAll();
  int line = -1;
  auto t = ParseTournament(
      std::string_view(text.constData(), static_cast<std::size_t>(text.size())), message, line);
  if (!t) {
    error = name + ": " + QString::fromStdString(message);
    return false;
  }
  // The file's name without its folder becomes the tournament's name, the same name the errors
  // above begin with.
  t->Name = name.toStdString();
  request.Tournament = std::move(*t);
  return true;
}

void TDesignDialog::BrowsebtnClick() {
  const QString path =
      AskFileName ? AskFileName()
                  : QFileDialog::getOpenFileName(this, "A tournament file", FileEdit->text(),
                                                 "Tournament (*.txt);;Any file (*)");
  // A cancelled choice leaves both the path and the chosen radio button as they were.
  if (path.isEmpty()) return;
  FileEdit->setText(path);
  // Picking a file also chooses it as the target; the toggle runs UpdateChoice, which locks the
  // dice and faces fields.
  FileRadio->setChecked(true);
}

TDesignDialog::~TDesignDialog() {
  // The worker uses this dialog's members, so it must end before they are destroyed. Destroying a
  // std::thread that is still joinable would also end the program.
  Cancel = true;
  if (Worker.joinable()) Worker.join();
}

// Reads the three targets that use the dice and faces fields. Callers ask TournamentChosen first,
// because a chosen tournament would fall into the cycle branch here and give a request nobody
// asked for.
bool TDesignDialog::ReadRequest(TDesignRequest& request, QString& error) const {
  const int dice = DiceSpin->value(), faces = FacesSpin->value();
  std::string message;
  if (MatrixRadio->isChecked()) {
    request.Target = TDesignTarget::MakeMatrix(dice, faces);
    if (!ParseMatrixText(MatrixEdit->text().toStdString(), request.Target, message)) {
      error = "The target for pairs: " + QString::fromStdString(message);
      return false;
    }
  } else {
    request.Target = TDesignTarget::MakeCycle(dice, faces, 0);
    // Of the two cycle targets only the strongest maximizes; the other sets a least count for each
    // link instead.
    request.Target.Maximize = StrongestRadio->isChecked();
    if (AtLeastRadio->isChecked()) {
      const auto share = ParseShare(AtLeastEdit->text().trimmed().toStdString(), message);
      if (!share) {
        error = "Each link at least: " + QString::fromStdString(message);
        return false;
      }
      // The share typed becomes a count out of the face pairs, the unit the target works in, so it
      // depends on the number of faces.
      request.Target.CycleLeast = LeastCount(share->Num, share->Den, request.Target.Pairs());
    }
  }
  // Each face holds one value, so 3 dice of 6 faces have at most 18: 19 is refused, while 0, for
  // any number, passes.
  if (MaxValueSpin->value() > dice * faces) {
    error = QString("%1 dice of %2 faces have at most %3 values")
                .arg(dice)
                .arg(faces)
                .arg(dice * faces);
    return false;
  }
  request.Target.MaxValues = MaxValueSpin->value();
  request.TimeLimit = TimeLimitSpin->value();
  return true;
}

// Locks the fields for a run and frees them after it. Since the worker reads the stored request
// and not the controls, this is for the user's sake; Close stays enabled throughout.
void TDesignDialog::SetRunning(bool running) {
  for (QWidget* w : std::initializer_list<QWidget*>{
           StrongestRadio, AtLeastRadio, AtLeastEdit, MatrixRadio, MatrixEdit, PlayersRadio,
           PlayersSpin, FileRadio, FileEdit, Browsebtn, TimeLimitSpin, Runbtn})
    w->setEnabled(!running);
  // A tournament brings its own dice and faces.
  for (QWidget* w : std::initializer_list<QWidget*>{DiceSpin, FacesSpin, MaxValueSpin})
    w->setEnabled(!running && !TournamentChosen());
  Stopbtn->setEnabled(running);
}

void TDesignDialog::RunbtnClick() {
  // Assigning a new thread to Worker while the old one is joinable would end the program, and the
  // request must not change under a worker that reads it.
  if (Running()) return;
  QString error;
  if (TournamentChosen()) {
    TTournamentRequest request;
    if (!ReadTournament(request, error)) {
      ShowError(error);
      return;
    }
    // From here on the last run's request is replaced; a refusal above leaves it and its result as
    // they were.
    TournamentAsked = std::move(request);
    TournamentAsked.Cancel = &Cancel;
    // Called during the run, while Poll reads the same field from the window's thread, hence the
    // lock. Only the latest progress is kept, so reports between two polls are overwritten.
    TournamentAsked.Progress = [this](const TTournamentProgress& p) {
      std::lock_guard guard(Lock);
      TournamentLatest = p;
    };
    TournamentRun = true;
  } else {
    TDesignRequest request;
    if (!ReadRequest(request, error)) {
      ShowError(error);
      return;
    }
    Asked = request;
    Asked.Cancel = &Cancel;
    Asked.Progress = [this](const TDesignProgress& p) {
      std::lock_guard guard(Lock);
      Latest = p;
    };
    TournamentRun = false;
  }
  // Clears the refusal of an earlier try, now that the fields have been accepted.
  ShowError(QString());
  StartWorker();
}

// Expects the request and TournamentRun to be set and no thread to be joinable. The flags and the
// progress are reset before the thread and the timer start: an old Cancel could stop the new run
// at once, and an old Finished would make Poll end it on its first look.
void TDesignDialog::StartWorker() {
  Cancel = false;
  Finished = false;
  {
    std::lock_guard guard(Lock);
    Latest = TDesignProgress{};
    TournamentLatest = TTournamentProgress{};
  }
  ProgressLabel->setText("Designing...");
  SetRunning(true);
  Worker = std::thread([this] {
    if (TournamentRun) {
      TournamentAnswer = DesignTournament(TournamentAsked);
      // Cleared for each run, so an empty text tells something only when the run found a set;
      // without one the test is not made.
      TournamentWhy.clear();
      if (!TournamentAnswer.Set.Dice.empty())
        RealizesTournament(TournamentAnswer.Set, TournamentAsked.Tournament, TournamentWhy);
    } else
      Answer = RunDesign(Asked);
    // Must stay the last step: Poll takes it as the sign that the answer is complete and that
    // joining will not keep the window waiting.
    Finished = true;
  });
  PollTimer->start();
}

void TDesignDialog::ShowError(const QString& error) {
  // An error quotes what was typed, which can be longer than the room kept
  // for it: then it is cut to what fits, and the whole of it is the tooltip.
  ErrorLabel->setToolTip(error);
  const QFontMetrics metrics(ErrorLabel->font());
  const QSize room(ErrorLabel->contentsRect().width(), ErrorLabel->minimumHeight());
  const auto fits = [&](const QString& text) {
    // The rectangle is as wide as the label and practically without limit in height, so the text
    // wraps as it would there and its full height can be compared. An empty error fits, which is
    // how the line is cleared.
    const QRect need =
        metrics.boundingRect(QRect(0, 0, room.width(), 1 << 20), Qt::TextWordWrap, text);
    return need.width() <= room.width() && need.height() <= room.height();
  };
  if (fits(error)) {
    ErrorLabel->setText(error);
    return;
  }
  qsizetype keep = 0, over = error.size();  // error.left(keep) + "..." fits
  // Halves the range between a length that fits and one that does not. With 8 characters of which
  // 5 fit, mid is 4 (fits), 6 (too long), then 5 (fits), and the loop stops at keep 5, over 6. A
  // length of 0 is taken to fit without being tested.
  while (over - keep > 1) {
    const qsizetype mid = (keep + over) / 2;
    (fits(error.left(mid) + "...") ? keep : over) = mid;
  }
  ErrorLabel->setText(error.left(keep) + "...");
}

void TDesignDialog::showEvent(QShowEvent* event) {
  // The window system's own show (a window restored) keeps what is there.
  if (!event->spontaneous() && !Running()) {
    ErrorLabel->clear();
    ProgressLabel->clear();
  }
  QDialog::showEvent(event);
}

void TDesignDialog::StopbtnClick() {
  // Only asks the run to end. Poll then finishes it as it does any other, so a set found before
  // the stop is still shown and reported.
  Cancel = true;
}

void TDesignDialog::reject() {
  // Waits here, on the window's thread, until the worker has seen Cancel. With the timer stopped
  // Poll does not come for this run, so closing reports no set, not even one just found.
  if (Running()) {
    Cancel = true;
    Worker.join();
    PollTimer->stop();
    SetRunning(false);
  }
  QDialog::reject();
}

void TDesignDialog::Poll() {
  if (!Finished && TournamentRun) {
    TTournamentProgress p;
    {
      std::lock_guard guard(Lock);
      // Copied under the lock and turned into text outside it, so the worker's next report is not
      // held up by the label.
      p = TournamentLatest;
    }
    ProgressLabel->setText(TournamentProgressText(p));
    return;
  }
  // Only a design gets here unfinished: Finished never falls during a run, so a tournament that
  // passed the test above has ended.
  if (!Finished) {
    TDesignProgress p;
    {
      std::lock_guard guard(Lock);
      p = Latest;
    }
    const int pairs = Asked.Target.Pairs();
    QString text = QString::fromStdString(SecondsText(p.Seconds)) + ": ";
    if (p.Best >= 0)
      text += "best " + Of(p.Best, pairs);
    else
      text += "no set yet";
    // A bound below zero means none is known yet. A bound of 24 with 36 pairs reads "25/36 and
    // above impossible".
    if (p.Bound >= 0) text += "; " + Of(p.Bound + 1, pairs) + " and above impossible";
    ProgressLabel->setText(text);
    return;
  }
  PollTimer->stop();
  // The join comes before the answer and the request are touched, as the worker uses both until it
  // ends. It also makes Running() false, so a handler of the signals below can start another run.
  Worker.join();
  SetRunning(false);
  if (TournamentRun) {
    TournamentAsked.Cancel = nullptr;
    TournamentAsked.Progress = nullptr;
    ProgressLabel->setText(TournamentResultText(TournamentAsked, TournamentAnswer));
    // Emitted last, when the fields are free and the request no longer points into the dialog, so
    // a receiver finds a finished state.
    if (!TournamentAnswer.Set.Dice.empty()) emit TournamentDesigned();
    return;
  }
  // The run's callbacks point into this dialog; the copy kept is plain data.
  Asked.Cancel = nullptr;
  Asked.Progress = nullptr;
  // The final line stays until the dialog is closed or runs again; a set
  // goes to whoever shows it while the dialog stays open.
  ProgressLabel->setText(DesignResultText(Asked, Answer));
  // A run without a set shows its final line but sends no signal.
  if (!Answer.Words.empty()) emit Designed();
}
