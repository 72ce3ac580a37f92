#pragma once

#include <QAbstractTableModel>
#include <QList>
#include <QPointF>

#include "engine/RoomData.h"

namespace qx {

// The header of the value column of the viewer's table for a quantity.
QString TableValueHeader(TParameters parameter);

// The viewer's two-column table: time and value of every point of the drawn curve, in general
// number format. Texts are made when a cell is shown, so a long history costs nothing upfront.
class TResultTableModel : public QAbstractTableModel {
  Q_OBJECT

 public:
  using QAbstractTableModel::QAbstractTableModel;

  void SetPoints(const QString& valueHeader, QList<QPointF> points);

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

  // The header line and rows [firstRow, lastRow] (every row when lastRow < 0), cells joined
  // by `separator`, lines ended by "\n". With quoting, cells holding the separator, a quote
  // or a line break are quoted the CSV way.
  QString ToText(QChar separator, bool quote, int firstRow = 0, int lastRow = -1) const;

 private:
  QString Cell(int row, int column) const;

  QString FValueHeader;
  QList<QPointF> FPoints;
};

}  // namespace qx
