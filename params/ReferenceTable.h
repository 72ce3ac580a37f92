#pragma once

#include <QAbstractTableModel>
#include <QList>
#include <QString>
#include <QVariant>

namespace qx {

enum class TFieldType { ftInteger, ftFloat, ftString };

struct TReferenceColumn {
  QString Name;
  TFieldType Type;
  QString Caption;   // empty: the column has no caption of its own and shows its name
  int DisplayWidth;  // in characters
};

// One read-only in-memory reference table with a current-row position, shown by list views
// through the item model. A cell holds an int, a double or a text; an empty cell holds an
// invalid QVariant, so that "no value" stays different from 0.
class TReferenceTable : public QAbstractTableModel {
  Q_OBJECT

 public:
  TReferenceTable(QString datasetName, QString dataSourceName, QList<TReferenceColumn> columns,
                  QList<QVariantList> rows, QObject* parent = nullptr);

  const QString& DatasetName() const { return FDatasetName; }
  const QString& DataSourceName() const { return FDataSourceName; }

  int RecordCount() const { return static_cast<int>(FRows.size()); }
  int FieldCount() const { return static_cast<int>(FColumns.size()); }
  const TReferenceColumn& Column(int column) const { return FColumns.at(column); }
  // Column names are matched without regard to case; -1 when there is no such column.
  int ColumnIndex(const QString& name) const;

  // Raw cell value; invalid QVariant for an empty cell. Throws std::out_of_range for an unknown
  // column name or a row outside the table.
  QVariant Value(int row, const QString& columnName) const;
  // The value of the named column in the current row.
  QVariant FieldByName(const QString& columnName) const { return Value(FCurrentRow, columnName); }

  // Current-row position moved by list controls; rows outside the table are clamped to it.
  int CurrentRow() const { return FCurrentRow; }
  void SetCurrentRow(int row);

  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  int columnCount(const QModelIndex& parent = QModelIndex()) const override;
  // DisplayRole: the cell as text (empty for an empty cell); EditRole: the raw value.
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  // Horizontal DisplayRole: the caption, or the column name when there is none.
  QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

 signals:
  void currentRowChanged(int row);

 private:
  QString FDatasetName;
  QString FDataSourceName;
  QList<TReferenceColumn> FColumns;
  QList<QVariantList> FRows;
  int FCurrentRow = 0;
};

}  // namespace qx
