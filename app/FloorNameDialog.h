#pragma once

#include <QDialog>
#include <optional>

class QLineEdit;

namespace qx {

// The floor name dialog: caption "Этаж № n", one field "Название:".
class TfrmEtagParam : public QDialog {
  Q_OBJECT

 public:
  explicit TfrmEtagParam(QWidget* parent);
  // Shows the dialog for the floor with this 0-based index; the name as typed on "Принять"
  // (blank allowed), nothing on "Отменить".
  std::optional<QString> Edit(int AFloorIndex, const QString& name);
  QLineEdit* edtName() const { return FedtName; }

 private:
  QLineEdit* FedtName;
};

}  // namespace qx
