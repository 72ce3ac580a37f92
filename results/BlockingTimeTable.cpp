/*
 * Shows the blocking times of every room and calculation point as a table model and as separated
 * text. SetResult copies names and times out of the run, so the rows do not refer to it
 * afterwards. Cell supplies the text for both the view and ToText, which keeps the two alike,
 * while sorting gets the raw numbers through Qt::UserRole.
 */
#include "results/BlockingTimeTable.h"

#include <limits>

#include "engine/EngineResult.h"

namespace qx {

namespace {

// Inner quotes are doubled before the cell is wrapped: a"b becomes "a""b".
QString Quoted(const QString& cell, QChar separator) {
  if (!cell.contains(separator) && !cell.contains('"') && !cell.contains('\n')) return cell;
  QString doubled = cell;
  doubled.replace(QStringLiteral("\""), QStringLiteral("\"\""));
  return '"' + doubled + '"';
}

}  // namespace

// The order must match BlockingTimeHeader, since the columns are paired by position alone.
std::array<double, kBlockingTimeColumns> BlockingTimesOf(const TRoomData& place) {
  return {place.t_OFP_T,      place.t_OFP_L,      place.t_OFP_RoO2, place.t_OFP_Roi[0],
          place.t_OFP_Roi[1], place.t_OFP_Roi[2], place.t_OFP_q,    place.GetMinOFP_T()};
}

QStringList BlockingTimeHeader() { return {"T", "L", "O2", "CO", "CO2", "HCl", "q", "мин."}; }

QString BlockingPlaceHeader() { return QStringLiteral("Помещение / расчетная точка"); }

QString BlockingTimeCell(double t, double tmodel) {
  return t >= tmodel ? QStringLiteral("-") : QString::number(t, 'f', 2);
}

// The change lies between the begin and end of a model reset, so attached views drop their old
// indexes, also when null empties the table.
void TBlockingTimeTableModel::SetResult(const TEngineResult* result) {
  beginResetModel();
  FRows.clear();
  FTmodel = result ? result->ModelParams.Tmodel : 0;
  if (result)
    for (int r = 0; r < result->RoomCount(); ++r) {
      const TRoom& room = *result->Room[std::size_t(r)];
      for (int k = 0; k < room.DataListCount(); ++k)
        FRows.push_back({r, k, room.GetItem(k).FullNameWithOchag(), BlockingTimesOf(room.GetItem(k))});
    }
  endResetModel();
}

int TBlockingTimeTableModel::rowCount(const QModelIndex& parent) const {
  // The table is flat: a valid parent is a cell, and cells have no children.
  return parent.isValid() ? 0 : int(FRows.size());
}

int TBlockingTimeTableModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : 1 + kBlockingTimeColumns;
}

QString TBlockingTimeTableModel::Cell(int row, int column) const {
  const TRow& r = FRows[std::size_t(row)];
  // Column 0 is the name, so time k stands in column k + 1.
  return column == 0 ? r.Name : BlockingTimeCell(r.Times[std::size_t(column - 1)], FTmodel);
}

QVariant TBlockingTimeTableModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= rowCount()) return {};
  switch (role) {
    case Qt::DisplayRole:
      return Cell(index.row(), index.column());
    case Qt::TextAlignmentRole:
      return int((index.column() == 0 ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignVCenter);
    case Qt::UserRole: {
      const TRow& r = FRows[std::size_t(index.row())];
      if (index.column() == 0) return r.Name;
      const double t = r.Times[std::size_t(index.column() - 1)];
      // Infinity puts unreached times last in ascending order, which the displayed "-" could not
      // do.
      return t >= FTmodel ? std::numeric_limits<double>::infinity() : t;
    }
    default:
      return {};
  }
}

QVariant TBlockingTimeTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
    return QAbstractTableModel::headerData(section, orientation, role);
  // value() returns an empty string for a section beyond the last heading instead of failing.
  return section == 0 ? BlockingPlaceHeader() : BlockingTimeHeader().value(section - 1);
}

// `rows` holds indexes into this model, so a caller with a sorted view has to pass source rows. An
// empty list gives the header line alone.
QString TBlockingTimeTableModel::ToText(QChar separator, bool quote, const std::vector<int>& rows) const {
  const auto line = [&](QStringList cells) {
    if (quote)
      for (QString& cell : cells) cell = Quoted(cell, separator);
    return cells.join(separator) + '\n';
  };
  QString text = line(QStringList{BlockingPlaceHeader()} + BlockingTimeHeader());
  for (int row : rows) {
    QStringList cells;
    for (int column = 0; column < columnCount(); ++column) cells << Cell(row, column);
    text += line(cells);
  }
  return text;
}

}  // namespace qx
