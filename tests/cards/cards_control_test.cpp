// The card control, the deck and the program's pseudo-random generator.
#include "CardPictures.h"
#include "TRandom.h"
#include "UCardComponentV2.h"

#include <QEvent>
#include <QTest>

#include <memory>

namespace {

QImage Shown(TCard* card) {
  return card->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// Counts the paint events a widget receives.
class PaintCounter : public QObject {
 public:
  int count = 0;

 protected:
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::Paint) ++count;
    return false;
  }
};

}  // namespace

class CardControlTest : public QObject {
  Q_OBJECT

 private:
  std::unique_ptr<QWidget> host_;

 private slots:
  void init() {
    host_ = std::make_unique<QWidget>();
    host_->resize(300, 200);
    host_->show();
    QVERIFY(QTest::qWaitForWindowExposed(host_.get()));
  }
  void cleanup() { host_.reset(); }

  // Catches wrong initial state or a card that owns a native window.
  void newCardShowsAceOfHearts() {
    auto* card = new TCard(host_.get());
    QCOMPARE(card->Value(), TCardValue{1});
    QCOMPARE(card->Suit(), Hearts);
    QCOMPARE(card->DeckType(), Standard1);
    QCOMPARE(card->ShowDeck(), false);
    QCOMPARE(card->Rank(), 0);
    QCOMPARE(card->size(), QSize(71, 96));
    QCOMPARE(card->PictureName(), QString("H1"));
    QCOMPARE(Shown(card), CardPicture("H1"));
    QVERIFY(!card->testAttribute(Qt::WA_NativeWindow));
    QCOMPARE(card->internalWinId(), WId(0));
  }

  // Catches a card that paints another picture than its state names.
  void paintsThePictureItsStateNames() {
    auto* card = new TCard(host_.get());
    card->show();
    card->SetValue(12);
    card->SetSuit(Spades);
    QCOMPARE(Shown(card), CardPicture("S12"));
    card->SetSuit(Diamonds);
    card->SetValue(10);
    QCOMPARE(Shown(card), CardPicture("D10"));
    card->SetDeckType(Hand);
    QCOMPARE(Shown(card), CardPicture("D10"));
    card->SetShowDeck(true);
    QCOMPARE(Shown(card), CardPicture("HAND"));
    card->SetDeckType(Fishes2);
    QCOMPARE(Shown(card), CardPicture("FISHES2"));
    card->SetShowDeck(false);
    QCOMPARE(card->Value(), TCardValue{10});
    QCOMPARE(card->Suit(), Diamonds);
    QCOMPARE(Shown(card), CardPicture("D10"));
  }

  // Catches a missing or off-by-one clamp of the value.
  void valueClamps_data() {
    QTest::addColumn<int>("written");
    QTest::addColumn<int>("stored");
    for (auto [w, s] : {std::pair{0, 1}, {1, 1}, {7, 7}, {13, 13}, {14, 13}, {255, 13}})
      QTest::addRow("%d", w) << w << s;
  }
  void valueClamps() {
    QFETCH(int, written);
    QFETCH(int, stored);
    TCard card(host_.get());
    card.SetValue(static_cast<TCardValue>(written));
    QCOMPARE(int(card.Value()), stored);
  }

  // Catches a write that only schedules a paint (or none), and a Rank write
  // that paints or changes the picture.
  void writesPaintAtOnceRankNever() {
    auto* card = new TCard(host_.get());
    card->show();
    QCoreApplication::processEvents();
    PaintCounter counter;
    card->installEventFilter(&counter);
    card->SetValue(1);  // the value it already has
    QCOMPARE(counter.count, 1);
    card->SetSuit(Hearts);
    QCOMPARE(counter.count, 2);
    card->SetDeckType(Standard1);
    QCOMPARE(counter.count, 3);
    card->SetShowDeck(false);
    QCOMPARE(counter.count, 4);
    card->SetRank(-77);
    QCoreApplication::processEvents();
    QCOMPARE(counter.count, 4);
    QCOMPARE(card->Rank(), -77);
    card->removeEventFilter(&counter);
    QCOMPARE(Shown(card), CardPicture("H1"));
  }

  // Catches a size set from outside that outlives the next paint.
  void paintRestoresSize() {
    auto* card = new TCard(host_.get());
    card->show();
    card->resize(100, 50);
    QCOMPARE(card->width(), 100);
    card->SetValue(5);
    QCOMPARE(card->size(), QSize(71, 96));
  }

  // Catches a card that does not re-seed the generator from the clock.
  void newCardReseedsFromClock() {
    ProgramRandom().Seed(0xFFFFFFFFu);  // beyond any time of day in ms
    TCard card(host_.get());
    QVERIFY(ProgramRandom().State() < 24u * 60 * 60 * 1000);
  }

  // Catches draws that a seed does not repeat, out-of-range draws, values that
  // are never drawn, and a failure for n <= 0.
  void randomIsRepeatableAndInRange() {
    TRandom a, b;
    a.Seed(20240601);
    b.Seed(20240601);
    QList<int> first, second;
    for (int i = 0; i < 50; ++i) {
      first << a.Next(11);
      second << b.Next(11);
    }
    QCOMPARE(first, second);
    b.Seed(20240602);
    QList<int> other;
    for (int i = 0; i < 50; ++i) other << b.Next(11);
    QVERIFY(other != first);
    int seen[11] = {};
    for (int i = 0; i < 2200; ++i) {
      const int r = a.Next(11);
      QVERIFY(r >= 0 && r < 11);
      ++seen[r];
    }
    for (int c : seen) QVERIFY(c > 100 && c < 300);
    QCOMPARE(a.Next(1), 0);
    QCOMPARE(a.Next(0), 0);
    QCOMPARE(a.Next(-5), 0);
  }

  // Catches a wrong slot order, visibility, back or position of the deck.
  void deckLayout() {
    TDeck deck(host_.get(), QPoint(10, 10));
    QCOMPARE(deck.Left, 10);
    QCOMPARE(deck.Top, 10);
    for (int i = 0; i < TDeck::kCardCount; ++i) {
      TCard* card = deck.Cards[i];
      QVERIFY(card != nullptr);
      QCOMPARE(card->parentWidget(), host_.get());
      QCOMPARE(int(card->Value()), i / 4 + 1);
      QCOMPARE(int(card->Suit()), i % 4);
      QCOMPARE(card->DeckType(), Standard1);
      QCOMPARE(card->ShowDeck(), i == 51);
      QCOMPARE(card->isVisible(), i == 51);
      QCOMPARE(card->pos(), QPoint(10, 10));
      QCOMPARE(card->size(), QSize(71, 96));
    }
    QCOMPARE(Shown(deck.Cards[51]), CardPicture("STD1"));
    QCOMPARE(Shown(deck.Cards[0]), CardPicture("S1"));
    TDeck elsewhere(host_.get(), QPoint(25, 40));
    QCOMPARE(elsewhere.Cards[7]->pos(), QPoint(25, 40));
  }

  // Catches a deck that leaks cards, frees others' widgets or frees out of
  // slot order.
  void freeingTheDeckFreesItsCards() {
    auto* other = new QWidget(host_.get());
    auto deck = std::make_unique<TDeck>(host_.get(), QPoint(10, 10));
    QCOMPARE(host_->findChildren<TCard*>().size(), 52);
    QList<int> freed;
    for (int i = 0; i < TDeck::kCardCount; ++i)
      connect(deck->Cards[i], &QObject::destroyed, this, [&freed, i] { freed << i; });
    deck.reset();
    QList<int> order;
    for (int i = 0; i < 52; ++i) order << i;
    QCOMPARE(freed, order);
    QVERIFY(host_->findChildren<TCard*>().isEmpty());
    QCOMPARE(other->parentWidget(), host_.get());
  }

  // Catches a double free when the parent window goes before the deck.
  void parentFreedBeforeDeck() {
    auto deck = std::make_unique<TDeck>(host_.get(), QPoint(0, 0));
    host_.reset();
    for (const auto& card : deck->Cards) QVERIFY(card.isNull());
    deck.reset();
  }
};

QTEST_MAIN(CardControlTest)
#include "cards_control_test.moc"
