// The corner index characters of the fronts at 71 x 96, set pixel by pixel.
// Drawn as vectors at that size the strokes fall between pixels and come
// out blurred and pale; set on whole pixels they are sharp and in the
// suit's full colour.
#pragma once

#include "CardTypes.h"

#include <QImage>
#include <QRect>

// Sets the character of `value` (1 ace to 13 king) at the top left of a
// 71 x 96 front and, turned, at its bottom right, in the suit's colour.
void StampIndexCharacters(QImage& card, TCardSuit suit, int value);

// Where the top-left character lies on the card, one pixel of white
// around it included.
QRect IndexCharacterBox(int value);
