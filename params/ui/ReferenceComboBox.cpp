#include "params/ui/ReferenceComboBox.h"

#include <QAbstractTableModel>
#include <QHeaderView>
#include <QLineEdit>
#include <QScrollBar>
#include <QTableView>
#include <QWheelEvent>

#include "params/ReferenceTable.h"

namespace qx {

namespace {

// The two columns a list shows: the table's name column and one of its value columns.
class TNameValueColumns : public QAbstractTableModel {
 public:
  TNameValueColumns(TReferenceTable& table, int valueColumn, QString nameTitle, QObject* parent)
      : QAbstractTableModel(parent),
        FTable(table),
        FColumns{table.ColumnIndex(QStringLiteral("Name")), valueColumn},
        FNameTitle(std::move(nameTitle)) {}

  int rowCount(const QModelIndex& parent = QModelIndex()) const override {
    return parent.isValid() ? 0 : FTable.rowCount();
  }
  int columnCount(const QModelIndex& parent = QModelIndex()) const override {
    return parent.isValid() ? 0 : 2;
  }
  QVariant data(const QModelIndex& index, int role) const override {
    if (!index.isValid() || !checkIndex(index, CheckIndexOption::IndexIsValid)) return {};
    return FTable.data(FTable.index(index.row(), FColumns[index.column()]), role);
  }
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 || section > 1)
      return QAbstractTableModel::headerData(section, orientation, role);
    if (section == 1) return QStringLiteral("Значение");
    return FNameTitle.isEmpty() ? FTable.headerData(FColumns[0], orientation, role) : FNameTitle;
  }

 private:
  TReferenceTable& FTable;
  int FColumns[2];
  QString FNameTitle;
};

}  // namespace

TReferenceComboBox::TReferenceComboBox(TReferenceTable& table, const QString& valueColumn, QWidget* parent,
                                       const QString& nameTitle)
    : QComboBox(parent), FTable(table) {
  setEditable(true);
  // Only a pick from the list may put a value in: no completion of typed text, and Enter
  // does not look the text up in the list.
  setCompleter(nullptr);
  setInsertPolicy(QComboBox::NoInsert);
  setDuplicatesEnabled(true);
  setFocusPolicy(Qt::StrongFocus);

  if (valueColumn.isEmpty()) {
    setModel(&table);
    setModelColumn(table.ColumnIndex(QStringLiteral("Name")));
  } else {
    setModel(new TNameValueColumns(table, table.ColumnIndex(valueColumn), nameTitle, this));
    auto* view = new QTableView(this);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    view->verticalHeader()->hide();
    view->verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 4);
    view->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    view->horizontalHeader()->setStretchLastSection(false);
    view->setWordWrap(false);
    view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setView(view);
    view->setColumnWidth(0, kNameColumnWidth);
    view->setColumnWidth(1, kValueColumnWidth);
    view->setMinimumWidth(kNameColumnWidth + kValueColumnWidth + 2 * view->frameWidth() +
                          view->verticalScrollBar()->sizeHint().width());
    setModelColumn(1);
  }
  connect(this, &QComboBox::activated, this, &TReferenceComboBox::PickRow);
}

void TReferenceComboBox::setText(const QString& text) {
  // The list opens on the row that gave this text, if one did; nothing is picked by this.
  setCurrentIndex(findText(text, Qt::MatchExactly));
  setEditText(text);
}

void TReferenceComboBox::PickRow(int row) {
  if (row < 0 || row >= count()) return;
  FTable.SetCurrentRow(row);
  setEditText(itemText(row));
  emit rowPicked(row);
}

void TReferenceComboBox::wheelEvent(QWheelEvent* event) {
  // Scrolling over the dialog must not silently replace a value.
  event->ignore();
}

}  // namespace qx
