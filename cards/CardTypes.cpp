/*
 * Builds the strings under which card pictures are looked up, giving an empty string instead of an
 * error for a suit or deck byte outside its enum.
 */
#include "CardTypes.h"

QString SuitLetter(TCardSuit suit) {
  switch (suit) {
    case Spades:
      return QStringLiteral("S");
    case Diamonds:
      return QStringLiteral("D");
    case Clubs:
      return QStringLiteral("C");
    case Hearts:
      return QStringLiteral("H");
  }
  return QString();
}

QString FrontName(TCardSuit suit, int value) {
  return SuitLetter(suit) + QString::number(value);
}

QString BackName(TDecks deck) {
  // Indexed by the enum value, so the order must follow TDecks: Leaves1 is 5 and takes the sixth
  // name.
  static const char* const kNames[kDeckTypeCount] = {"STD1",  "STD2",    "FISHES1", "FISHES2",
                                                     "BEACH", "LEAVES1", "LEAVES2", "ROBOT",
                                                     "ROSES", "SHELL",   "CASTLE",  "HAND"};
  if (deck >= kDeckTypeCount) return QString();
  return QString::fromLatin1(kNames[deck]);
}

QString CardPictureName(bool showDeck, TDecks deck, TCardSuit suit, TCardValue value) {
  return showDeck ? BackName(deck) : FrontName(suit, value);
}
