// Vector drawing of the card pictures. Every function here draws in card
// units: the painter maps the card's 71 x 96 rectangle, (0, 0) at its top left,
// onto whatever target it renders, so the same drawing serves the 71 x 96
// picture and a printer page. Clipping to the card outline and the black
// border are the caller's (CardPictures.cpp).
#pragma once

#include "CardTypes.h"

#include <QColor>
#include <QPainterPath>
#include <QPointF>

class QPainter;

namespace CardArt {

// Colours shared by the fronts and the court figures.
inline const QColor kRed{200, 16, 28};
inline const QColor kBlack{0, 0, 0};
inline const QColor kWhite{255, 255, 255};
inline const QColor kYellow{246, 200, 36};
inline const QColor kBlue{28, 56, 170};

// Centre of the card; turning a drawing upside down is a half turn about it.
inline constexpr QPointF kCentre{35.5, 48.0};

// Suit symbol in a box of 1 x 1 centred on the origin, point or stem down
// (spade, club), point down (heart) or on both ends (diamond).
QPainterPath SuitPath(TCardSuit suit);
QColor SuitColour(TCardSuit suit);

// The suit symbol `height` units tall centred on `centre`, upside down when
// `turned`.
void DrawSuit(QPainter& p, TCardSuit suit, QPointF centre, qreal height, bool turned = false);

// Outline of the index character of a value ("A", "2" ... "10", "J", "Q",
// "K"), filled, in a box with its top left at the origin, `height` units tall.
QPainterPath IndexGlyph(int value, qreal height);

// The corner index (value above a small suit) at the top left and, turned,
// at the bottom right; without the value's character when `characters` is
// false (the 71 x 96 picture sets those pixel by pixel).
void DrawIndices(QPainter& p, TCardSuit suit, int value, bool characters = true);

// A whole front: white face, indices and the picture for the value.
void DrawFront(QPainter& p, TCardSuit suit, int value, bool indexCharacters = true);

// The framed, double-ended court figure of a jack, queen or king.
void DrawCourt(QPainter& p, TCardSuit suit, int value);

// Backs. Each fills the whole card rectangle.
void DrawStandard1(QPainter& p);
void DrawStandard2(QPainter& p);
void DrawShell(QPainter& p);
void DrawRoses(QPainter& p);
void DrawFishes1(QPainter& p);
void DrawFishes2(QPainter& p);
void DrawBeach(QPainter& p);
void DrawBeachAnim(QPainter& p);
void DrawCastle(QPainter& p);
void DrawLeaves1(QPainter& p);
void DrawLeaves2(QPainter& p);
void DrawRobot(QPainter& p);
void DrawHand(QPainter& p);

// Small helpers for the drawings.

// Boolean operations on paths turn curves into polygons at a fixed tolerance
// in path units; in card units that would show as facets on a printed card.
// These work at a thousand times the size, so the polygons stay finer than
// any printer's dot.
QPainterPath Simplified(const QPainterPath& path);
QPainterPath United(const QPainterPath& a, const QPainterPath& b);
QPainterPath Subtracted(const QPainterPath& a, const QPainterPath& b);

QPainterPath EllipsePath(QPointF centre, qreal rx, qreal ry);
// Fills `path` and, when `lineWidth` > 0, outlines it.
void FillPath(QPainter& p, const QPainterPath& path, const QColor& fill,
              const QColor& line = QColor(), qreal lineWidth = 0);
void StrokePath(QPainter& p, const QPainterPath& path, const QColor& colour, qreal width);

}  // namespace CardArt
