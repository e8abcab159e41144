#include "TCard.h"

#include "CardPictures.h"
#include "TRandom.h"

#include <QPaintEvent>
#include <QPainter>

#include <algorithm>

TCard::TCard(QWidget* owner) : QWidget(owner) {
  // The picture covers the whole widget: no background fill is needed.
  setAttribute(Qt::WA_OpaquePaintEvent);
  resize(kCardWidth, kCardHeight);
  ProgramRandom().SeedFromClock();
}

TCard::~TCard() = default;

void TCard::SetValue(TCardValue value) {
  value_ = std::clamp<TCardValue>(value, kAce, kKing);
  Paint();
}

void TCard::SetSuit(TCardSuit suit) {
  suit_ = suit;
  Paint();
}

void TCard::SetDeckType(TDecks deckType) {
  deckType_ = deckType;
  Paint();
}

void TCard::SetShowDeck(bool showDeck) {
  showDeck_ = showDeck;
  Paint();
}

QString TCard::PictureName() const {
  return CardPictureName(showDeck_, deckType_, suit_, value_);
}

void TCard::Paint() {
  repaint();
}

void TCard::paintEvent(QPaintEvent*) {
  // Looked up at every paint; an unknown name throws before anything is drawn.
  const QString name = PictureName();
  if (devicePixelRatioF() > 1) {
    // A high-density screen: the drawing at the device's resolution, not the
    // bitmap enlarged. DrawCardPicture also throws before drawing anything.
    QPainter painter(this);
    DrawCardPicture(painter, name, QRectF(0, 0, kCardWidth, kCardHeight));
  } else {
    const QImage picture = CardPicture(name);
    QPainter painter(this);
    painter.drawImage(0, 0, picture);
  }
  resize(kCardWidth, kCardHeight);
}
