#include "app/OpeningParamsDialogs.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QSpinBox>
#include <QVBoxLayout>

#include "app/DialogLayout.h"
#include "plan/GraphicDoor.h"

namespace qx {

TOpeningParamsDialog::TOpeningParamsDialog(QWidget* parent, IUserPrompts& prompts, const QString& caption)
    : QDialog(parent),
      FPrompts(prompts),
      FForm(new QFormLayout),
      EditHeight(NamedEdit(this, "EditHeight")),
      EditWidth(NamedEdit(this, "EditWidth")) {
  setWindowTitle(caption);
  FForm->addRow(QStringLiteral("Высота, м:"), EditHeight);
  FForm->addRow(QStringLiteral("Ширина, м:"), EditWidth);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(FForm);
  layout->addWidget(AcceptCancelButtons(this));
  setMinimumWidth(CaptionWidth(*this));  // "Параметры дверного проема" whole in the title bar
}

QSpinBox* TOpeningParamsDialog::OpenedSpin() {
  Edit_Opened = new QSpinBox(this);
  Edit_Opened->setObjectName(QStringLiteral("Edit_Opened"));
  Edit_Opened->setRange(0, 100);
  auto* row = new QHBoxLayout;
  row->addWidget(Edit_Opened);
  row->addWidget(new QLabel(QStringLiteral("%"), this));
  row->addStretch();
  FForm->addRow(QStringLiteral("Открыт на"), row);
  return Edit_Opened;
}

std::optional<TOpeningParamsEdit> TOpeningParamsDialog::Edit(const TGraphicDoor& door) {
  EditHeight->setText(NumberFieldText(door.Height));
  EditWidth->setText(NumberFieldText(door.Width));
  Edit_Opened->setValue(door.opened_percent);
  Fill(door);
  EditHeight->setFocus();
  if (exec() != QDialog::Accepted) return std::nullopt;
  return FResult;
}

void TOpeningParamsDialog::accept() {
  const auto values = ReadNumberFields(NumberFields(), FPrompts);
  if (!values) return;
  FResult = TOpeningParamsEdit{};
  FResult.opened_percent = Edit_Opened->value();
  Store(*values, FResult);
  QDialog::accept();
}

// ---- door ----

Tf_DoorParams::Tf_DoorParams(QWidget* parent, IUserPrompts& prompts)
    : TOpeningParamsDialog(parent, prompts, QStringLiteral("Параметры дверного проема")),
      Edit_tz(NamedEdit(this, "Edit_tz")),
      CBNoEvac(new QCheckBox(QStringLiteral("Не использовать для эвакуации"), this)) {
  OpenedSpin();
  auto* tz = new QVBoxLayout;
  tz->addWidget(Edit_tz);
  tz->addWidget(new QLabel(QStringLiteral("(\"0\" - всегда открыт)"), this));
  FForm->addRow(QStringLiteral("Момент закрытия, с:"), tz);
  CBNoEvac->setObjectName(QStringLiteral("CBNoEvac"));
  FForm->addRow(CBNoEvac);
}

void Tf_DoorParams::Fill(const TGraphicDoor& door) {
  Edit_tz->setText(NumberFieldText(door.tz));
  CBNoEvac->setChecked(door.NoEvac);
}

QList<TParamField> Tf_DoorParams::NumberFields() const {
  return {NumberField(EditHeight, QStringLiteral("Высота, м:"), TEmptyField::Zero),
          NumberField(EditWidth, QStringLiteral("Ширина, м:"), TEmptyField::Zero),
          NumberField(Edit_tz, QStringLiteral("Момент закрытия, с:"), TEmptyField::Zero)};
}

void Tf_DoorParams::Store(const QList<double>& values, TOpeningParamsEdit& result) const {
  result.Height = values[0];
  result.Width = values[1];
  result.tz = values[2];
  result.NoEvac = CBNoEvac->isChecked();
}

// ---- window ----

Tf_WindowParams::Tf_WindowParams(QWidget* parent, IUserPrompts& prompts)
    : TOpeningParamsDialog(parent, prompts, QStringLiteral("Параметры оконного проема")),
      EditBottom(NamedEdit(this, "EditBottom")),
      EditTv(NamedEdit(this, "EditTv")) {
  FForm->addRow(QStringLiteral("Нижняя граница, м:"), EditBottom);
  FForm->addRow(QStringLiteral("Температура вскрытия, K:"), EditTv);
  OpenedSpin();
}

void Tf_WindowParams::Fill(const TGraphicDoor& door) {
  EditBottom->setText(NumberFieldText(door.Bottom));
  EditTv->setText(NumberFieldText(door.Tv));
}

QList<TParamField> Tf_WindowParams::NumberFields() const {
  return {NumberField(EditHeight, QStringLiteral("Высота, м:"), TEmptyField::Zero),
          NumberField(EditWidth, QStringLiteral("Ширина, м:"), TEmptyField::Zero),
          NumberField(EditBottom, QStringLiteral("Нижняя граница, м:"), TEmptyField::Zero),
          NumberField(EditTv, QStringLiteral("Температура вскрытия, K:"), TEmptyField::Zero)};
}

void Tf_WindowParams::Store(const QList<double>& values, TOpeningParamsEdit& result) const {
  result.Height = values[0];
  result.Width = values[1];
  result.Bottom = values[2];
  result.Tv = values[3];
}

}  // namespace qx
