#include "app/RoomParamsDialog.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QSpinBox>
#include <QVBoxLayout>
#include <algorithm>

#include "app/DialogLayout.h"
#include "app/EvacFields.h"
#include "app/UserPrompts.h"
#include "params/ui/NumberField.h"
#include "plan/GraphicQX.h"

namespace qx {

Tf_RoomParams::Tf_RoomParams(QWidget* parent, IUserPrompts& prompts)
    : QDialog(parent),
      FPrompts(prompts),
      EditName(NamedEdit(this, "EditName")),
      EditHeight(NamedEdit(this, "EditHeight")),
      seActiveFloorCount(new QSpinBox(this)),
      lblStages(new QLabel(this)),
      EditS(NamedEdit(this, "EditS")),
      CheckAuto(new QCheckBox(QStringLiteral("Авто"), this)),
      EditLuxStart(NamedEdit(this, "EditLuxStart")),
      Edit_Gd(NamedEdit(this, "Edit_Gd")),
      Edit_Hr(NamedEdit(this, "Edit_Hr")),
      CBFireRoom(new QCheckBox(QStringLiteral("Очаг пожара"), this)),
      CBAutoPAvl(new QCheckBox(QStringLiteral("Имеется установка АП (?)"), this)),
      FEvac(new TRoomEvacFields(this)) {
  setWindowTitle(QStringLiteral("Параметры помещения"));
  seActiveFloorCount->setObjectName(QStringLiteral("seActiveFloorCount"));
  lblStages->setObjectName(QStringLiteral("lblStages"));
  CheckAuto->setObjectName(QStringLiteral("CheckAuto"));
  CBFireRoom->setObjectName(QStringLiteral("CBFireRoom"));
  CBAutoPAvl->setObjectName(QStringLiteral("CBAutoPAvl"));
  CBAutoPAvl->setToolTip(QStringLiteral(
      "В помещении очага пожара имеется установка автоматического пожаротушения, соответствующая требованиям "
      "нормативных документов по пожарной безопасности"));
  seActiveFloorCount->setMinimum(1);

  auto* form = new QFormLayout;
  form->addRow(QStringLiteral("Наименование помещения:"), EditName);
  form->addRow(QStringLiteral("Высота, м:"), EditHeight);
  auto* stages = new QHBoxLayout;
  stages->addWidget(seActiveFloorCount);
  stages->addWidget(lblStages, 1);
  form->addRow(QStringLiteral("Занимает этажей:"), stages);
  auto* area = new QHBoxLayout;
  area->addWidget(EditS, 1);
  area->addWidget(CheckAuto);
  form->addRow(QStringLiteral("Площадь, м2:"), area);
  form->addRow(QStringLiteral("Начальная освещенность, Лк:"), EditLuxStart);
  form->addRow(QStringLiteral("Производительность системы дымоудаления, м3/ч:"), Edit_Gd);
  form->addRow(QStringLiteral("Высота рабочей зоны, м"), Edit_Hr);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(form);
  layout->addWidget(CBFireRoom);
  layout->addWidget(CBAutoPAvl);
  layout->addWidget(FEvac);
  layout->addWidget(AcceptCancelButtons(this));

  connect(CheckAuto, &QCheckBox::toggled, this, &Tf_RoomParams::UpdateAreaField);
  connect(CBFireRoom, &QCheckBox::toggled, CBAutoPAvl, &QWidget::setVisible);
  KeepRoomWhenHidden(CBAutoPAvl);  // the buttons stay under the mouse
  connect(seActiveFloorCount, &QSpinBox::valueChanged, this, &Tf_RoomParams::UpdateStages);
}

void Tf_RoomParams::UpdateAreaField() { EditS->setReadOnly(CheckAuto->isChecked()); }

void Tf_RoomParams::UpdateStages() {
  if (!GraphicQX || !Room) return;
  const int n = seActiveFloorCount->value();
  if (n < seActiveFloorCount->minimum() || n > seActiveFloorCount->maximum()) return;
  const TFloorList& floors = GraphicQX->FloorList();
  QString text = floors.GetFloorName(Room->Floor());
  if (n > 1) text += QStringLiteral(" - ") + floors.GetFloorName(Room->Floor() + n - 1);
  lblStages->setText(text);
}

std::optional<TRoomParamsEdit> Tf_RoomParams::Edit(TGraphicQX& plan, TGraphicRoom& room) {
  GraphicQX = &plan;
  Room = &room;
  EditName->setText(plan.GetRoomName(plan.IndexOfRoom(&room)));
  EditHeight->setText(NumberFieldText(room.Height));
  {
    const QSignalBlocker blocker(seActiveFloorCount);
    seActiveFloorCount->setMaximum(std::max(1, plan.FloorCount() - room.Floor()));
    seActiveFloorCount->setValue(room.activeFloorCount);
  }
  EditS->setText(NumberFieldText(room.GetS()));
  CheckAuto->setChecked(room.AutoS());
  EditLuxStart->setText(NumberFieldText(room.StartLux));
  Edit_Gd->setText(NumberFieldText(room.Gd));
  Edit_Hr->setText(NumberFieldText(room.hr));
  CBFireRoom->setChecked(plan.FireRoom() >= 0 && plan.FireRoom() == plan.IndexOfRoom(&room));
  CBAutoPAvl->setChecked(room.AutoPAvl);
  CBAutoPAvl->setVisible(CBFireRoom->isChecked());
  FEvac->Fill(room);
  UpdateAreaField();
  UpdateStages();
  EditName->setFocus();
  const bool accepted = exec() == QDialog::Accepted;
  GraphicQX = nullptr;
  Room = nullptr;
  if (!accepted) return std::nullopt;
  return FResult;
}

void Tf_RoomParams::accept() {
  if (GraphicQX && GraphicQX->IsRoomExists(Room, EditName->text())) {
    FPrompts.Inform(QStringLiteral("Комната с названием \"%1\" уже существует!").arg(EditName->text()));
    return;
  }
  // Every number is checked before anything is written.
  // An empty field reads as 0.
  const auto field = [](QLineEdit* edit, const QString& label) {
    return NumberField(edit, label, TEmptyField::Zero);
  };
  QList<TParamField> fields = {
      field(EditHeight, QStringLiteral("Высота, м:")),
      field(EditLuxStart, QStringLiteral("Начальная освещенность, Лк:")),
      field(Edit_Gd, QStringLiteral("Производительность системы дымоудаления, м3/ч:")),
      field(Edit_Hr, QStringLiteral("Высота рабочей зоны, м"))};
  if (!CheckAuto->isChecked()) fields.append(field(EditS, QStringLiteral("Площадь, м2:")));
  const auto values = ReadNumberFields(fields, FPrompts);
  if (!values) return;
  const std::optional<TRoomEvacEdit> evac = FEvac->Read(FPrompts);
  if (!evac) return;
  FResult = TRoomParamsEdit{};
  FResult.Name = EditName->text();
  FResult.Height = (*values)[0];
  FResult.StartLux = (*values)[1];
  FResult.Gd = (*values)[2];
  FResult.hr = (*values)[3];
  FResult.S = CheckAuto->isChecked() ? 0.0 : (*values)[4];
  FResult.FireRoom = CBFireRoom->isChecked();
  FResult.activeFloorCount = seActiveFloorCount->value();
  FResult.AutoPAvl = CBAutoPAvl->isChecked();
  FResult.Evac = *evac;
  QDialog::accept();
}

}  // namespace qx
