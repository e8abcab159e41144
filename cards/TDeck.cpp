/*
 * Fills the slots with hidden child widgets, then shows only the last.
 */
#include "TDeck.h"

#include "TCard.h"

#include <QWidget>

TDeck::TDeck(QWidget* parent, QPoint position) : Left(position.x()), Top(position.y()) {
  int slot = 0;
  for (int value = kAce; value <= kKing; ++value) {
    for (int suit = Spades; suit <= Hearts; ++suit) {
      auto* card = new TCard(parent);  // owned by parent, deleted by ~TDeck
      Cards[static_cast<std::size_t>(slot)] = card;
      // Hidden explicitly, so showing the parent later does not reveal it.
      card->setVisible(false);
      card->SetValue(static_cast<TCardValue>(value));
      card->SetSuit(static_cast<TCardSuit>(suit));
      card->move(Left, Top);
      ++slot;
    }
  }
  // Slot 51 = 12 x 4 + 3, created last and so stacked topmost.
  TCard* top = Cards[kCardCount - 1];
  top->SetShowDeck(true);
  top->setVisible(true);
}

TDeck::~TDeck() {
  for (QPointer<TCard>& card : Cards) delete card.data();
}
