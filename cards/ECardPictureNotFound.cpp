/*
 * Builds the lookup error's message and keeps the name beside it.
 */
#include "ECardPictureNotFound.h"

ECardPictureNotFound::ECardPictureNotFound(const QString& name)
    : std::runtime_error("card picture not found: \"" + name.toStdString() + "\""), name_(name) {}
