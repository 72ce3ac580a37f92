#pragma once

#include <QTableWidgetItem>

namespace qx {

// A table cell whose numbers sort as numbers: the sort key, when there is one, sits in
// Qt::UserRole; cells without one sort by their text.
class TSortableItem : public QTableWidgetItem {
 public:
  using QTableWidgetItem::QTableWidgetItem;
  bool operator<(const QTableWidgetItem& other) const override {
    const QVariant a = data(Qt::UserRole), b = other.data(Qt::UserRole);
    if (a.isValid() && b.isValid()) return a.toDouble() < b.toDouble();
    return QTableWidgetItem::operator<(other);
  }
};

}  // namespace qx
