// One playing card on a window: shows the picture of its front or its back at
// 71 x 96 pixels. A child widget without a native window of its own.
#pragma once

#include "CardTypes.h"

#include <QWidget>

#include <cstdint>

class TCard : public QWidget {
  Q_OBJECT

 public:
  // A card of 71 x 96 showing the front of the ace of hearts. Re-seeds the
  // program's pseudo-random generator from the clock. Paints nothing.
  explicit TCard(QWidget* owner = nullptr);
  ~TCard() override;

  TCardValue Value() const { return value_; }
  TCardSuit Suit() const { return suit_; }
  TDecks DeckType() const { return deckType_; }
  bool ShowDeck() const { return showDeck_; }
  std::int32_t Rank() const { return rank_; }

  // Each of these stores its argument (the value clamped to 1..13) and paints
  // at once, also when the argument equals the stored value.
  void SetValue(TCardValue value);
  void SetSuit(TCardSuit suit);
  void SetDeckType(TDecks deckType);
  void SetShowDeck(bool showDeck);
  // A free number for the card's user: stores only, never paints.
  void SetRank(std::int32_t rank) { rank_ = rank; }

  // The name of the picture the card shows now ("H1", "STD1", ...).
  QString PictureName() const;

  // Paints the card synchronously (a hidden card or one without a visible
  // window has nothing to paint on, and the call does nothing).
  void Paint();

 protected:
  // Draws the picture at (0, 0) at its own size (from its vector drawing on a
  // screen of more than one device pixel per pixel), then restores the size to
  // 71 x 96, so a size set from outside lasts until the next paint.
  void paintEvent(QPaintEvent* event) override;

 private:
  TCardValue value_ = kAce;
  TCardSuit suit_ = Hearts;
  TDecks deckType_ = Standard1;
  bool showDeck_ = false;
  std::int32_t rank_ = 0;
};
