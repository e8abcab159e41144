// The window's questions beyond the percent: the "Options..." dialog, the
// line that shows the choice, runs with the box on and off, and "Save
// solutions..." in text, CSV and JSON.
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTemporaryDir>
#include <nlohmann/json.hpp>

#include "TQueryDialog.h"
#include "TSpinEdit.h"
#include "TWindowFixture.h"

class QueryWindowTest : public QObject {
  Q_OBJECT

  std::unique_ptr<TWindow> W;

  void SetFields(int faces, int maxFace, int percent, int maxSet) {
    const TMainControls ui = Ui(W->Form);
    ui.SpinEdit1->setValue(faces);
    ui.SpinEdit2->setValue(maxFace);
    ui.SpinEdit3->setValue(percent);
    ui.SpinEdit4->setValue(maxSet);
  }
  QStringList Lines() const {
    QStringList lines;
    for (std::int64_t i = 0; i < Ui(W->Form).Memo2->LineCount(); ++i)
      lines << Ui(W->Form).Memo2->LineText(i);
    return lines;
  }
  static void Click(QDialogButtonBox::StandardButton which, TQueryDialog* d) {
    auto* buttons = d->findChild<QDialogButtonBox*>(QStringLiteral("Buttons"));
    QTest::mouseClick(buttons->button(which), Qt::LeftButton);
  }

 private slots:
  void init() {
    W = std::make_unique<TWindow>();
    QVERIFY(W->Active());
    W->ShowSolvePage();
  }
  void cleanup() { W.reset(); }

  // The dialog turns its controls into the options, and refuses OK, saying
  // why, while they cannot be run.
  void dialogReadsAndRefuses() {
    TQueryDialog d(&W->Form);
    TSearchParams p = W->Form.Search().Params();
    d.SetQuery(TSetQuery{}, p);
    QVERIFY(!d.ShareEdit->isEnabled());
    d.RuleBox->setCurrentIndex(3);
    QVERIFY(d.ShareEdit->isEnabled());
    d.ShareEdit->setText(QStringLiteral("14/24"));
    d.RequiredEdit->setText(QStringLiteral("5,5,5,5,1,1 ; 4,4,4,4,4,4"));
    d.DisjointBox->setChecked(true);
    std::string error;
    TSetQuery q = d.Query(error);
    QCOMPARE(QString::fromStdString(error), QString());
    QCOMPARE(q.Rule.Name(), std::string("at-least:7/12"));
    QCOMPARE(q.Required, (std::vector<std::string>{"1,1,5,5,5,5", "4,4,4,4,4,4"}));
    QVERIFY(q.Disjoint && !q.UseAll && !q.Strongest);

    struct TCase {
      const char* share;
      const char* sum;
      const char* says;
    };
    const TCase cases[] = {{"abc", "", "not a percent"},
                           {"7/12", "50", "no die has face sum 50"},
                           {"7/12", "x", "whole number"}};
    for (const TCase& c : cases) {
      d.ShareEdit->setText(QString::fromLatin1(c.share));
      d.FaceSumEdit->setText(QString::fromLatin1(c.sum));
      d.show();
      Click(QDialogButtonBox::Ok, &d);
      QVERIFY2(d.ErrorLabel->text().contains(QString::fromLatin1(c.says)),
               qPrintable(d.ErrorLabel->text()));
      QVERIFY(d.isVisible());  // not accepted
    }
    d.FaceSumEdit->clear();
    d.ProperBox->setChecked(true);
    QVERIFY(!d.FaceSumEdit->isEnabled());
    d.Query(error);
    QVERIFY(error.find("adds up to 22") != std::string::npos);  // 1,1,5,5,5,5 is not proper
  }

  // "Options..." opens the dialog; OK keeps the choice and the line under
  // the button shows it; Cancel keeps the old one.
  void optionsButtonKeepsTheChoice() {
    TForm1& f = W->Form;
    QTimer::singleShot(0, [&] {
      TQueryDialog* d = f.OptionsDialog();
      d->RuleBox->setCurrentIndex(1);
      d->StrongestBox->setChecked(true);
      Click(QDialogButtonBox::Ok, d);
    });
    QTest::mouseClick(Ui(W->Form).OptionsBtn, Qt::LeftButton);
    QCOMPARE(f.Options().Rule.Kind, TBeatRuleKind::MoreWins);
    QVERIFY(f.Options().Strongest);
    QCOMPARE(Ui(W->Form).OptionsLabel->text(),
             QStringLiteral("Rule more-wins; strongest sets only (ignored: List every set once "
                            "is off)"));
    QTimer::singleShot(0, [&] {
      f.OptionsDialog()->RuleBox->setCurrentIndex(2);
      Click(QDialogButtonBox::Cancel, f.OptionsDialog());
    });
    QTest::mouseClick(Ui(W->Form).OptionsBtn, Qt::LeftButton);
    QCOMPARE(f.Options().Rule.Kind, TBeatRuleKind::MoreWins);
  }

  // With the box on, a run is asked the options; with it off, the same
  // options are ignored and the search is the start-die walk as before.
  void boxOnAsksTheOptionsBoxOffIgnoresThem() {
    TForm1& f = W->Form;
    TSetQuery q;
    std::string error;
    q.Rule = ParseBeatRule("more-wins", error).value();
    f.SetOptions(q);
    SetFields(4, 4, 66, 4);
    Ui(W->Form).EverySetOnceBox->setChecked(true);
    W->ClickSolve();
    QCOMPARE(Lines().size(), 4);
    QVERIFY(Lines()[1].contains(QStringLiteral("/16)>")));
    QCOMPARE(W->Status().last(),
             QStringLiteral("Every set found once. Sets found: 3 dice 1, 4 dice 1"));

    SetFields(6, 7, 66, 5);
    Ui(W->Form).Edit1->setText(QStringLiteral("1,1,5,5,5,5"));
    Ui(W->Form).EverySetOnceBox->setChecked(false);
    W->ClickSolve();
    QCOMPARE(Lines(), (QStringList{QStringLiteral("Solution set of 4 found: "), kPuzzleChain}));
  }

  // "Save solutions..." writes the listed sets: text as the box shows
  // them, CSV under its header, JSON that parses; offered only with sets.
  // The box's menu over a solution holds it.
  void saveSolutionsInEachFormat() {
    TForm1& f = W->Form;
    auto saveAction = [&] {
      std::unique_ptr<QMenu> menu(Ui(W->Form).Memo2->MakeContextMenu(0));
      for (QAction* a : menu->actions())
        if (a->text() == QString::fromLatin1(TSolutionsView::kSaveCaption)) return a->isEnabled();
      return false;
    };
    QVERIFY(!saveAction());
    SetFields(3, 6, 55, 4);
    Ui(W->Form).EverySetOnceBox->setChecked(true);
    W->ClickSolve();
    const QStringList shown = Lines();
    QVERIFY(shown.size() > 10);
    QVERIFY(saveAction());

    QTemporaryDir dir;
    QString error;
    const QString text = dir.filePath(QStringLiteral("sets.txt"));
    QVERIFY(f.SaveSolutions(text, TResultFormat::Text, error));
    QFile t(text);
    QVERIFY(t.open(QIODevice::ReadOnly));
    QCOMPARE(QString::fromUtf8(t.readAll()), shown.join(QLatin1Char('\n')) + QLatin1Char('\n'));

    const QString csv = dir.filePath(QStringLiteral("sets.csv"));
    QVERIFY(f.SaveSolutions(csv, TResultFormat::Csv, error));
    QFile c(csv);
    QVERIFY(c.open(QIODevice::ReadOnly));
    const QStringList rows =
        QString::fromUtf8(c.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    QCOMPARE(rows.size(), shown.size() / 2 + 1);
    QCOMPARE(rows[0], QStringLiteral("size,dice,wins,ties,losses,total"));

    const QString json = dir.filePath(QStringLiteral("sets.json"));
    QVERIFY(f.SaveSolutions(json, TResultFormat::Json, error));
    QFile j(json);
    QVERIFY(j.open(QIODevice::ReadOnly));
    int sets = 0;
    for (const QByteArray& line : j.readAll().split('\n')) {
      if (line.isEmpty()) continue;
      const auto set = nlohmann::json::parse(line.toStdString());
      QCOMPARE(set["dice"][0].get<std::string>() + "(",
               shown[2 * sets + 1]
                   .left(shown[2 * sets + 1].indexOf(QLatin1Char('(')) + 1)
                   .toStdString());
      ++sets;
    }
    QCOMPARE(sets, static_cast<int>(shown.size() / 2));

    QVERIFY(!f.SaveSolutions(dir.filePath(QStringLiteral("no/such/dir/x.txt")), TResultFormat::Text,
                             error));
    QVERIFY(error.contains(QStringLiteral("Could not write")));
    QCOMPARE(Lines(), shown);  // what is on screen stays
  }
};

QTEST_MAIN(QueryWindowTest)
#include "query_window_test.moc"
