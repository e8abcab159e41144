// The card types shared by the card control, the deck and the picture set,
// and the rule that turns a card's state into the name of its picture.
#pragma once

#include <QString>

#include <cstdint>

// A card's value: 1 is the ace, 2 to 10 the pip cards, 11 jack, 12 queen,
// 13 king. Writers clamp to that range; the type itself is a plain byte.
using TCardValue = std::uint8_t;

inline constexpr TCardValue kAce = 1;
inline constexpr TCardValue kJack = 11;
inline constexpr TCardValue kQueen = 12;
inline constexpr TCardValue kKing = 13;

enum TCardSuit : std::uint8_t {
  Spades = 0,
  Diamonds = 1,
  Clubs = 2,
  Hearts = 3,
};

inline constexpr int kSuitCount = 4;

// The back designs. The picture set carries one more back, "BEACHANIM",
// which has no value here and is reachable only by its name.
enum TDecks : std::uint8_t {
  Standard1 = 0,
  Standard2 = 1,
  Fishes1 = 2,
  Fishes2 = 3,
  Beach = 4,
  Leaves1 = 5,
  Leaves2 = 6,
  Robot = 7,
  Roses = 8,
  Shell = 9,
  Castle = 10,
  Hand = 11,
};

inline constexpr int kDeckTypeCount = 12;

// Size of every card picture and of the card control, in pixels.
inline constexpr int kCardWidth = 71;
inline constexpr int kCardHeight = 96;

// "S", "D", "C" or "H".
QString SuitLetter(TCardSuit suit);

// Suit letter followed by the value in decimal without leading zero: "S1",
// "D10", "H13". Values outside 1..13 are written as they are; the picture set
// has no such name, so looking one up fails.
QString FrontName(TCardSuit suit, int value);

// "STD1", "STD2", "FISHES1", ... "HAND". A byte beyond Hand gives an empty
// name, which no picture has.
QString BackName(TDecks deck);

// The picture a card shows: its back's name when the back is up, else its
// front's name.
QString CardPictureName(bool showDeck, TDecks deck, TCardSuit suit, TCardValue value);
