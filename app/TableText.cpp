#include "app/TableText.h"

#include <QTableWidget>

namespace qx {

QString TableSelectionText(const QTableWidget& table) {
  QList<QTableWidgetSelectionRange> ranges = table.selectedRanges();
  QString text;
  if (ranges.isEmpty()) {
    for (int c = 0; c < table.columnCount(); ++c) {
      const QTableWidgetItem* header = table.horizontalHeaderItem(c);
      const QVariant full = header ? header->data(Qt::UserRole) : QVariant();
      text += (c ? "\t" : "") + (full.isValid() ? full.toString() : header ? header->text() : QString());
    }
    text += '\n';
    ranges << QTableWidgetSelectionRange(0, 0, table.rowCount() - 1, table.columnCount() - 1);
  }
  for (int r = 0; r < table.rowCount(); ++r) {
    QStringList cells;
    for (int c = 0; c < table.columnCount(); ++c)
      for (const auto& range : ranges)
        if (range.topRow() <= r && r <= range.bottomRow() && range.leftColumn() <= c &&
            c <= range.rightColumn()) {
          cells << table.item(r, c)->text();
          break;
        }
    if (!cells.isEmpty()) text += cells.join('\t') + '\n';
  }
  return text;
}

}  // namespace qx
