#include "TDesignDialog.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTimer>
#include <QVBoxLayout>

#include "BeatRule.h"
#include "DesignStatus.h"

namespace {

QString Of(int wins, int pairs) {
  return QString("%1/%2").arg(wins).arg(pairs);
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
  MatrixRadio = new QRadioButton("A target for pairs:", this);
  MatrixRadio->setObjectName("MatrixRadio");
  MatrixEdit = new QLineEdit("A>B>=24, B>C>=24, C>A>=20", this);
  MatrixEdit->setObjectName("MatrixEdit");
  MatrixEdit->setToolTip("At least, exactly or at most: A>B>=24, A>C=20, B>C<=10");
  auto* atLeastRow = new QHBoxLayout;
  atLeastRow->addWidget(AtLeastRadio);
  atLeastRow->addWidget(AtLeastEdit);
  auto* matrixRow = new QHBoxLayout;
  matrixRow->addWidget(MatrixRadio);
  matrixRow->addWidget(MatrixEdit, 1);

  MaxValueSpin = new QSpinBox(this);
  MaxValueSpin->setObjectName("MaxValueSpin");
  MaxValueSpin->setRange(0, 320);
  MaxValueSpin->setSpecialValueText("any");
  form->addRow("At most values:", MaxValueSpin);

  ProgressLabel = new QLabel(this);
  ProgressLabel->setObjectName("ProgressLabel");
  ProgressLabel->setWordWrap(true);
  ProgressLabel->setMinimumWidth(420);
  Runbtn = new QPushButton("Design", this);
  Runbtn->setObjectName("Runbtn");
  Runbtn->setDefault(true);
  Stopbtn = new QPushButton("Stop", this);
  Stopbtn->setObjectName("Stopbtn");
  Stopbtn->setEnabled(false);
  auto* closeBtn = new QPushButton("Close", this);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(Runbtn);
  buttons->addWidget(Stopbtn);
  buttons->addWidget(closeBtn);

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(form);
  layout->addWidget(StrongestRadio);
  layout->addLayout(atLeastRow);
  layout->addLayout(matrixRow);
  layout->addWidget(ProgressLabel);
  layout->addLayout(buttons);

  PollTimer = new QTimer(this);
  PollTimer->setInterval(100);
  connect(PollTimer, &QTimer::timeout, this, &TDesignDialog::Poll);
  connect(Runbtn, &QPushButton::clicked, this, &TDesignDialog::RunbtnClick);
  connect(Stopbtn, &QPushButton::clicked, this, &TDesignDialog::StopbtnClick);
  connect(closeBtn, &QPushButton::clicked, this, &TDesignDialog::reject);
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
    ProgressLabel->setText(error);
    return;
  }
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
  ProgressLabel->setText(QString::fromStdString(DesignStatusText(Asked.Target, Asked, Answer)));
  if (!Answer.Words.empty()) accept();
}
