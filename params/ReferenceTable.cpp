#include "params/ReferenceTable.h"

#include <algorithm>
#include <stdexcept>

#include "common/FloatUtils.h"

namespace qx {

TReferenceTable::TReferenceTable(QString datasetName, QString dataSourceName, QList<TReferenceColumn> columns,
                                 QList<QVariantList> rows, QObject* parent)
    : QAbstractTableModel(parent),
      FDatasetName(std::move(datasetName)),
      FDataSourceName(std::move(dataSourceName)),
      FColumns(std::move(columns)),
      FRows(std::move(rows)) {
  for (const QVariantList& row : FRows)
    if (row.size() != FColumns.size())
      throw std::logic_error("reference table " + FDatasetName.toStdString() +
                             ": row width differs from its columns");
}

int TReferenceTable::ColumnIndex(const QString& name) const {
  for (int i = 0; i < FieldCount(); ++i)
    if (FColumns[i].Name.compare(name, Qt::CaseInsensitive) == 0) return i;
  return -1;
}

QVariant TReferenceTable::Value(int row, const QString& columnName) const {
  const int column = ColumnIndex(columnName);
  if (column < 0)
    throw std::out_of_range("Field '" + columnName.toStdString() + "' not found in " +
                            FDatasetName.toStdString());
  if (row < 0 || row >= RecordCount())
    throw std::out_of_range("Row " + std::to_string(row) + " is outside " + FDatasetName.toStdString());
  return FRows[row][column];
}

void TReferenceTable::SetCurrentRow(int row) {
  if (FRows.isEmpty()) return;
  row = std::clamp(row, 0, RecordCount() - 1);
  if (row == FCurrentRow) return;
  FCurrentRow = row;
  emit currentRowChanged(row);
}

int TReferenceTable::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : RecordCount();
}

int TReferenceTable::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : FieldCount();
}

QVariant TReferenceTable::data(const QModelIndex& index, int role) const {
  // Views ask for the invalid index when nothing is current: no cell, and no warning.
  if (!index.isValid() || !checkIndex(index, CheckIndexOption::IndexIsValid)) return {};
  const QVariant& cell = FRows[index.row()][index.column()];
  if (role == Qt::EditRole) return cell;
  if (role != Qt::DisplayRole) return {};
  if (!cell.isValid()) return QString();
  switch (FColumns[index.column()].Type) {
    case TFieldType::ftFloat:
      return FloatToShortText(cell.toDouble());
    case TFieldType::ftInteger:
      return QString::number(cell.toInt());
    case TFieldType::ftString:
      return cell.toString();
  }
  return {};
}

QVariant TReferenceTable::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 || section >= FieldCount())
    return QAbstractTableModel::headerData(section, orientation, role);
  const TReferenceColumn& column = FColumns[section];
  return column.Caption.isEmpty() ? column.Name : column.Caption;
}

}  // namespace qx
