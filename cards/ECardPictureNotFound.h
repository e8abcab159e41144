// The error of looking up a card picture that the set does not have.
#pragma once

#include <QString>

#include <stdexcept>

class ECardPictureNotFound : public std::runtime_error {
 public:
  explicit ECardPictureNotFound(const QString& name);

  // The name that was looked up.
  const QString& Name() const { return name_; }

 private:
  QString name_;
};
