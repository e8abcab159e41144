// The set of 65 card pictures (52 fronts, 13 backs), built into the program
// as vector drawings and looked up by name.
#pragma once

#include "ECardPictureNotFound.h"

#include <QImage>
#include <QRectF>
#include <QStringList>

class QPainter;

// The 65 names: "S1" ... "S13", "D1" ... "H13", then the backs "STD1" ...
// "HAND" in the order of TDecks, then "BEACHANIM".
const QStringList& CardPictureNames();

bool HasCardPicture(const QString& name);

// The named picture at 71 x 96 pixels, opaque (QImage::Format_RGB32). The
// set is rendered once, on the first lookup, and never changes afterwards.
// Throws ECardPictureNotFound for a name the set lacks.
QImage CardPicture(const QString& name);

// Draws the named picture stretched into `target` at the painter's own
// resolution, so a card drawn large or on a printer page is sharp rather
// than an enlarged 71 x 96 bitmap. The painter's state is left as it was.
// Throws ECardPictureNotFound, before drawing anything, for an unknown name.
void DrawCardPicture(QPainter& painter, const QString& name, const QRectF& target);
