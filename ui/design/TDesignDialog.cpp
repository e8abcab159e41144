#include "TDesignDialog.h"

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
  MaxValueSpin->setRange(0, 320);
  MaxValueSpin->setSpecialValueText("any");
  form->addRow("At most distinct values:", MaxValueSpin);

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
  layout->addWidget(ErrorLabel);
  layout->addWidget(ProgressLabel);
  layout->addLayout(buttons);

  PollTimer = new QTimer(this);
  PollTimer->setInterval(100);
  connect(PollTimer, &QTimer::timeout, this, &TDesignDialog::Poll);
  connect(Runbtn, &QPushButton::clicked, this, &TDesignDialog::RunbtnClick);
  connect(Stopbtn, &QPushButton::clicked, this, &TDesignDialog::StopbtnClick);
  connect(Closebtn, &QPushButton::clicked, this, &TDesignDialog::reject);
}

TDesignDialog::~TDesignDialog() {
  Cancel = true;
  if (Worker.joinable()) Worker.join();
}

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
    request.Target.Maximize = StrongestRadio->isChecked();
    if (AtLeastRadio->isChecked()) {
      const auto share = ParseShare(AtLeastEdit->text().trimmed().toStdString(), message);
      if (!share) {
        error = "Each link at least: " + QString::fromStdString(message);
        return false;
      }
      request.Target.CycleLeast = LeastCount(share->Num, share->Den, request.Target.Pairs());
    }
  }
  if (MaxValueSpin->value() > dice * faces) {
    error = QString("%1 dice of %2 faces have at most %3 values")
                .arg(dice)
                .arg(faces)
                .arg(dice * faces);
    return false;
  }
  request.Target.MaxValues = MaxValueSpin->value();
  return true;
}

void TDesignDialog::SetRunning(bool running) {
  for (QWidget* w :
       std::initializer_list<QWidget*>{DiceSpin, FacesSpin, StrongestRadio, AtLeastRadio,
                                       AtLeastEdit, MatrixRadio, MatrixEdit, MaxValueSpin, Runbtn})
    w->setEnabled(!running);
  Stopbtn->setEnabled(running);
}

void TDesignDialog::RunbtnClick() {
  if (Running()) return;
  TDesignRequest request;
  QString error;
  if (!ReadRequest(request, error)) {
    ShowError(error);
    return;
  }
  ShowError(QString());
  Asked = request;
  Cancel = false;
  Finished = false;
  {
    std::lock_guard guard(Lock);
    Latest = TDesignProgress{};
  }
  Asked.Cancel = &Cancel;
  Asked.Progress = [this](const TDesignProgress& p) {
    std::lock_guard guard(Lock);
    Latest = p;
  };
  ProgressLabel->setText("Designing...");
  SetRunning(true);
  Worker = std::thread([this] {
    Answer = RunDesign(Asked);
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
    const QRect need =
        metrics.boundingRect(QRect(0, 0, room.width(), 1 << 20), Qt::TextWordWrap, text);
    return need.width() <= room.width() && need.height() <= room.height();
  };
  if (fits(error)) {
    ErrorLabel->setText(error);
    return;
  }
  qsizetype keep = 0, over = error.size();  // error.left(keep) + "..." fits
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
  Cancel = true;
}

void TDesignDialog::reject() {
  if (Running()) {
    Cancel = true;
    Worker.join();
    PollTimer->stop();
    SetRunning(false);
  }
  QDialog::reject();
}

void TDesignDialog::Poll() {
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
    if (p.Bound >= 0) text += "; " + Of(p.Bound + 1, pairs) + " and above impossible";
    ProgressLabel->setText(text);
    return;
  }
  PollTimer->stop();
  Worker.join();
  SetRunning(false);
  // The run's callbacks point into this dialog; the copy kept is plain data.
  Asked.Cancel = nullptr;
  Asked.Progress = nullptr;
  // The final line stays until the dialog is closed or runs again; a set
  // goes to whoever shows it while the dialog stays open.
  ProgressLabel->setText(DesignResultText(Asked, Answer));
  if (!Answer.Words.empty()) emit Designed();
}
