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
  const QImage picture = CardPicture(PictureName());
  {
    QPainter painter(this);
    painter.drawImage(0, 0, picture);
  }
  resize(kCardWidth, kCardHeight);
}
