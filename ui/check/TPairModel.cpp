/*
 * Serves a check result to a table view as a square grid, with a row and a column per die in the
 * order of the set. SetResult swaps the borrowed result inside a model reset, and the other
 * methods read through that pointer when the view calls them. With no result the table has no rows
 * and no columns.
 */
#include "TPairModel.h"

#include <algorithm>

#include "CheckText.h"

TPairModel::TPairModel(QObject* parent) : QAbstractTableModel(parent) {}

void TPairModel::SetResult(const TCheckResult* result, std::string separator, QColor beats) {
  beginResetModel();
  // A result that carries a problem counts as none, so the table is empty rather than filled from
  // a refused check.
  Result = result != nullptr && result->Problem.empty() ? result : nullptr;
  Separator = std::move(separator);
  BeatsColour = beats;
  endResetModel();
}

int TPairModel::rowCount(const QModelIndex& parent) const {
  // Cells have no children, so a valid parent has no rows.
  return parent.isValid() || Result == nullptr ? 0 : Result->Count();
}

int TPairModel::columnCount(const QModelIndex& parent) const {
  return rowCount(parent);
}

QVariant TPairModel::data(const QModelIndex& index, int role) const {
  if (Result == nullptr || !index.isValid()) return {};
  const int a = index.row(), b = index.column();
  switch (role) {
    case Qt::DisplayRole: {
      // A die is not compared with itself: the diagonal shows a dash, without tooltip or colour.
      if (a == b) return QStringLiteral("-");
      const TPairCounts& c = Result->Pairs.At(a, b);
      return QString::fromStdString(WinFractionText(c) + "\n" + WinDecimalText(c, Separator));
    }
    case Qt::ToolTipRole: {
      if (a == b) return {};
      const TPairCounts& c = Result->Pairs.At(a, b);
      return QStringLiteral("%1 against %2: %3 wins, %4 ties, %5 losses of %6")
          .arg(QString::fromStdString(Result->Set.Dice[a].Name),
               QString::fromStdString(Result->Set.Dice[b].Name))
          .arg(c.Wins)
          .arg(c.Ties)
          .arg(c.Losses)
          .arg(c.Total());
    }
    case Qt::BackgroundRole:
      if (a != b && Result->Pairs.BeatsAt(a, b)) return BeatsColour;
      return {};
    case Qt::TextAlignmentRole:
      return int(Qt::AlignCenter);
    default:
      return {};
  }
}

QVariant TPairModel::headerData(int section, Qt::Orientation orientation, int role) const {
  // Sections outside the result get the base class's default header, which keeps the index into
  // Dice in range.
  if (Result == nullptr || section < 0 || section >= Result->Count())
    return QAbstractTableModel::headerData(section, orientation, role);
  const TDie& die = Result->Set.Dice[section];
  if (role == Qt::DisplayRole) return QString::fromStdString(die.Name);
  if (role == Qt::ToolTipRole) return QString::fromStdString(DieLine(die));
  return {};
}

QString TPairModel::WidestText() const {
  // Starting at 1 keeps pairs - 1 from wrapping below zero when there is no result.
  std::size_t faces = 1;
  if (Result != nullptr)
    for (const TDie& die : Result->Set.Dice) faces = std::max(faces, die.Faces.size());
  // Neighbouring numbers share no factor, so the fraction never reduces: 6 faces give 35/36.
  const std::size_t pairs = faces * faces;
  return QStringLiteral("%1/%2\n0%30000")
      .arg(pairs - 1)
      .arg(pairs)
      .arg(QString::fromStdString(Separator));
}
