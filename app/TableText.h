#pragma once

#include <QString>

class QTableWidget;

namespace qx {

// A table's selected cells as the clipboard takes them: in the order shown, tab between cells,
// one line per row; the whole table with its header when nothing is selected. A header cell
// gives its full name (Qt::UserRole) when it has one.
QString TableSelectionText(const QTableWidget& table);

}  // namespace qx
