// The card unit: the card control TCard and the deck TDeck.
#pragma once

#include "TCard.h"
#include "TDeck.h"
