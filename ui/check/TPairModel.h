// The pair table of a large set as a model: each cell's text, tooltip and
// colour made when the view asks for it, so that a set of a thousand dice
// (a million cells) costs the view only the cells on screen. Reads the
// check result it is given; holds nothing of its own.
#pragma once

#include <QAbstractTableModel>
#include <QColor>
#include <string>

#include "CheckDice.h"

class TPairModel : public QAbstractTableModel {
  Q_OBJECT

 public:
  explicit TPairModel(QObject* parent = nullptr);

  // Shows `result` (null: nothing) from now on; the result must outlive
  // its use here. `separator` is the decimal point of the cells.
  void SetResult(const TCheckResult* result, std::string separator, QColor beats);

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

  // The widest cell text of the result: the cell of the most face pairs
  // whose fraction does not reduce, "9999/10000" over "0.9999".
  QString WidestText() const;

 private:
  const TCheckResult* Result = nullptr;
  std::string Separator = ".";
  QColor BeatsColour;
};
