// A full deck of 52 cards laid on a window: all stacked at one position,
// hidden but the king of hearts, which lies back up.
#pragma once

#include <QPoint>
#include <QPointer>

#include <array>
#include <cstdint>

class QWidget;
class TCard;

class TDeck {
 public:
  static constexpr int kCardCount = 52;

  // Makes the 52 cards on `parent` at `position`, in value-major order: slot i
  // holds value i / 4 + 1 and suit i % 4.
  TDeck(QWidget* parent, QPoint position);
  // Deletes the cards in slot order 0 to 51, which takes each off its parent.
  ~TDeck();

  TDeck(const TDeck&) = delete;
  TDeck& operator=(const TDeck&) = delete;

  // The deck's cards. The parent window is their Qt parent, and the deck
  // deletes them itself in its destructor; a deck is meant to be destroyed
  // while its parent lives. Should the parent go first, it takes the cards
  // with it and these pointers turn null, so the deck's destructor then
  // deletes nothing.
  std::array<QPointer<TCard>, kCardCount> Cards;
  std::int32_t Left = 0;
  std::int32_t Top = 0;
};
