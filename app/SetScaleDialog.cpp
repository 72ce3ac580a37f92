#include "app/SetScaleDialog.h"

#include <QFormLayout>
#include <QVBoxLayout>

#include "app/DialogLayout.h"
#include "params/ui/NumberField.h"

namespace qx {

TFSetScale::TFSetScale(QWidget* parent, IUserPrompts& prompts)
    : QDialog(parent), FPrompts(prompts), EditLength(NamedEdit(this, "EditLength")) {
  setWindowTitle(QStringLiteral("Установка масштаба"));
  auto* form = new QFormLayout;
  form->addRow(QStringLiteral("Длина выбранного участка, м:"), EditLength);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(form);
  layout->addWidget(AcceptCancelButtons(this));
}

std::optional<QString> TFSetScale::AskLength(const QString& currentLength) {
  EditLength->setText(currentLength);
  EditLength->selectAll();
  EditLength->setFocus();
  if (exec() != QDialog::Accepted) return std::nullopt;
  return EditLength->text();
}

void TFSetScale::accept() {
  // A length with a unit or a stray character would silently give no scale: ask again.
  if (!ReadNumberFields(
          {NumberField(EditLength, QStringLiteral("Длина выбранного участка, м:"), TEmptyField::Zero)},
          FPrompts))
    return;
  QDialog::accept();
}

}  // namespace qx
