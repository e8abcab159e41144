// From a set of dice to the cards of a sheet: which sets can be laid out,
// and the random back of each die.
#pragma once

#include "CardTypes.h"

#include <string>
#include <vector>

class TDeck;
class TRandom;

// The sheet's dice functions, apart from the card sheet window's members of
// the same names that call them.
namespace KelvaneSheet {

// Distinct backs are needed per die, and seven designs may be drawn.
inline constexpr int kMaxSheetDice = 7;

// The backs AssignBacks may give a die; the other five never reach a sheet.
bool IsSheetBack(int back);

// Why the dice (die texts as the search writes them, "1,1,5,5,5,5") cannot
// become a sheet of `faces` cards per die; empty when they can. Refused: more
// than 7 dice, more than 52 cards, a die without exactly `faces` faces, a
// face that is not a whole number from 1 to 12, faces out of rising order.
std::string SheetProblem(const std::vector<std::string>& dieTexts, int faces);

// Gives every die a distinct random back and writes the dice into the deck:
// card (d - 1) x faces + j gets die d's back and the value of its face j.
// `faceList` holds the faces of the last die afterwards. Returns the back of
// each die in order. Meant for dice that SheetProblem accepts; it never
// touches a card past the deck's 52, and with more than 7 dice it gives no
// backs at all rather than drawing for ever.
std::vector<TDecks> AssignBacks(TDeck& deck, const std::vector<std::string>& dieTexts, int faces,
                                TRandom& random, std::vector<std::string>& faceList);

}  // namespace KelvaneSheet
