#pragma once

#include <QComboBox>
#include <QString>

namespace qx {

class TReferenceTable;

// An editable field whose drop-down offers the rows of a reference table. With a value column
// the list shows the name and that value in two columns and picking a row puts the value in;
// without one it lists the names and picking puts the name in. Either way the pick moves the
// table's current row, and the user may type any text instead.
class TReferenceComboBox : public QComboBox {
  Q_OBJECT

 public:
  static constexpr int kNameColumnWidth = 170;
  static constexpr int kValueColumnWidth = 54;

  // `nameTitle` replaces the name column's own caption when not empty.
  TReferenceComboBox(TReferenceTable& table, const QString& valueColumn, QWidget* parent,
                     const QString& nameTitle = QString());

  QString text() const { return currentText(); }
  void setText(const QString& text);
  TReferenceTable& Table() const { return FTable; }
  // What picking this row does, as the drop-down does it.
  void PickRow(int row);

 signals:
  // After a picked row's text has been put in.
  void rowPicked(int row);

 protected:
  void wheelEvent(QWheelEvent* event) override;

 private:
  TReferenceTable& FTable;
};

}  // namespace qx
