#include "params/ui/FireParamsPanel.h"

#include <QAbstractItemView>
#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTextDocumentFragment>
#include <QVBoxLayout>
#include <stdexcept>

#include "common/CodePage.h"
#include "common/FloatUtils.h"
#include "engine/ModelParams.h"
#include "params/DataModule_FireParams.h"
#include "params/FireLoadFields.h"
#include "params/ui/ReferenceComboBox.h"

namespace qx {

namespace {

constexpr int kGorNagruzkaTextBytes = 255;
constexpr int kTypicalLoadRows = 20;
constexpr int kFieldWidth = 120;

const TFireLoadField& FieldOfEdit(const char* edit) {
  const TFireLoadField* field = FireLoadFieldOfEdit(edit);
  if (!field) throw std::logic_error(std::string("no fire-load field ") + edit);
  return *field;
}

const double kJoulesPerMegajoule = FieldOfEdit("Edit_Q").EngineFactor;

QLabel* NewLabel(const QString& text, QWidget* parent) {
  auto* label = new QLabel(text, parent);
  label->setTextFormat(Qt::RichText);
  label->setWordWrap(true);
  return label;
}

}  // namespace

Tfr_FireParams::Tfr_FireParams(TDataModule_FireParams& data, QWidget* parent) : QWidget(parent), FData(data) {
  setObjectName(QStringLiteral("fr_FireParams"));
  auto* group = new QGroupBox(QStringLiteral(" Параметры горючей нагрузки "), this);
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  outer->addWidget(group);
  FGrid = new QGridLayout(group);
  FGrid->setColumnStretch(0, 1);

  FGrid->addWidget(NewLabel(QStringLiteral("Типовая горючая нагрузка"), group), 0, 0, 1, 3);
  FDBLookupComboboxEh6 = new TReferenceComboBox(data.DSTavrin(), QString(), group);
  FDBLookupComboboxEh6->setObjectName(QStringLiteral("DBLookupComboboxEh6"));
  FDBLookupComboboxEh6->setToolTip(QStringLiteral("Выберите типовую горючую нагрузку"));
  FDBLookupComboboxEh6->setMaxVisibleItems(kTypicalLoadRows);
  FDBLookupComboboxEh6->view()->setMinimumWidth(520);
  FGrid->addWidget(FDBLookupComboboxEh6, 1, 0, 1, 3);
  connect(FDBLookupComboboxEh6, &TReferenceComboBox::rowPicked, this, &Tfr_FireParams::TavrinRowPicked);

  FRB1 = new QRadioButton(QStringLiteral("Горение твердых горючих материалов"), group);
  FRB1->setObjectName(QStringLiteral("RB1"));
  FRB2 = new QRadioButton(QStringLiteral("Случай горения жидкости"), group);
  FRB2->setObjectName(QStringLiteral("RB2"));
  FRB1->setChecked(true);
  auto* kind = new QHBoxLayout;
  kind->addWidget(FRB1);
  kind->addWidget(FRB2);
  kind->addStretch();
  FGrid->addLayout(kind, 2, 0, 1, 3);
  connect(FRB1, &QRadioButton::toggled, this, &Tfr_FireParams::ShowSolidOrLiquidFields);

  auto* area = new QGroupBox(QStringLiteral(" Площадь, занимаемая горючей нагрузкой"), group);
  auto* areaLayout = new QHBoxLayout(area);
  FRBFpMax = new QRadioButton(QStringLiteral("Ограничена размером помещения"), area);
  FRBFpMax->setObjectName(QStringLiteral("RBFpMax"));
  FRadioButton2 = new QRadioButton(area);
  FRadioButton2->setObjectName(QStringLiteral("RadioButton2"));
  FEditFpMax = NewNumberEdit(QStringLiteral("EditFpMax"), area);
  FEditFpMax->setText(QStringLiteral("0"));
  FEditFpMax->setFixedWidth(kFieldWidth);
  FRBFpMax->setChecked(true);
  areaLayout->addWidget(FRBFpMax);
  areaLayout->addSpacing(20);
  areaLayout->addWidget(FRadioButton2);
  areaLayout->addWidget(FEditFpMax);
  const TFireLoadField& areaField = FieldOfEdit("EditFpMax");
  areaLayout->addWidget(new QLabel(QString::fromUtf8(areaField.Unit), area));
  areaLayout->addStretch();
  FGrid->addWidget(area, 3, 0, 1, 3);
  // Typing an area means the area is limited by that number.
  connect(FEditFpMax, &QLineEdit::textEdited, FRadioButton2, [this] { FRadioButton2->setChecked(true); });
  FFields.append(NumberField(FEditFpMax, QString::fromUtf8(areaField.Caption), TEmptyField::Refused));

  AddNumberField("Edit_Dist2Evak");
  AddListField("Edit_Dm", QStringLiteral("KtDimoobr"), QStringLiteral("Val"));
  AddListField("Edit_Lhcl", QStringLiteral("UdVihodToksGazov"), QStringLiteral("HCl"));
  const int liquidRow = FGrid->rowCount();
  AddNumberField("Edit_Rojid");
  AddListField("Edit_Fud", QStringLiteral("SkorVig"), QStringLiteral("Val"));
  AddListField("Edit_Nu", QStringLiteral("ktPolnGor"), QStringLiteral("Val"),
               QStringLiteral("Горючий материал"));
  AddListField("Edit_Q", QStringLiteral("NizshTeplSgor"), QStringLiteral("Val"));
  const int solidRow = FGrid->rowCount();
  AddListField("Edit_Vl", QStringLiteral("LinSkRasprPlam"), QStringLiteral("Val"));
  AddListField("Edit_Lo2", QStringLiteral("UdRashKisl"), QStringLiteral("Val"));
  AddListField("Edit_Lco2", QStringLiteral("UdVihodToksGazov"), QStringLiteral("CO2"));
  AddListField("Edit_Lco", QStringLiteral("UdVihodToksGazov"), QStringLiteral("CO"));
  AddNumberField("Edit_mf");

  for (int column = 0; column < 3; ++column) {
    FLiquidRow << FGrid->itemAtPosition(liquidRow, column)->widget();
    FSolidRow << FGrid->itemAtPosition(solidRow, column)->widget();
  }
  ShowSolidOrLiquidFields();
}

void Tfr_FireParams::AddRow(QWidget* field, QLineEdit* edit, TFieldKind kind, const QString& caption,
                            const QString& unit) {
  const int row = FGrid->rowCount();
  FGrid->addWidget(NewLabel(caption, this), row, 0);
  field->setFixedWidth(kFieldWidth);
  FGrid->addWidget(field, row, 1);
  FGrid->addWidget(new QLabel(unit, this), row, 2);
  // A list field left empty reads as 0 like a word; a number field must be filled in.
  FFields.append({edit, field, kind, QTextDocumentFragment::fromHtml(caption).toPlainText(),
                  kind == TFieldKind::Text ? TEmptyField::Zero : TEmptyField::Refused});
}

TReferenceComboBox* Tfr_FireParams::AddListField(const char* name, const QString& datasource,
                                                 const QString& valueColumn, const QString& nameTitle) {
  TReferenceTable* table = FData.TableByDataSource(datasource);
  if (!table) throw std::logic_error("no reference table " + datasource.toStdString());
  auto* field = new TReferenceComboBox(*table, valueColumn, this, nameTitle);
  field->setObjectName(QString::fromLatin1(name));
  const TFireLoadField& f = FieldOfEdit(name);
  AddRow(field, field->lineEdit(), TFieldKind::Text, QString::fromUtf8(f.Caption), QString::fromUtf8(f.Unit));
  return field;
}

QLineEdit* Tfr_FireParams::AddNumberField(const char* name) {
  QLineEdit* edit = NewNumberEdit(QString::fromLatin1(name), this);
  const TFireLoadField& f = FieldOfEdit(name);
  AddRow(edit, edit, TFieldKind::Number, QString::fromUtf8(f.Caption), QString::fromUtf8(f.Unit));
  return edit;
}

const TParamField& Tfr_FireParams::Field(const QString& name) const {
  for (const TParamField& field : FFields)
    if (field.Control->objectName() == name) return field;
  throw std::logic_error("no field " + name.toStdString());
}

QLineEdit* Tfr_FireParams::NuField() const { return Field(QStringLiteral("Edit_Nu")).Edit; }

bool Tfr_FireParams::IsSolid() const { return FRB1->isChecked(); }

QList<TParamField> Tfr_FireParams::FieldsInUse() const {
  QList<TParamField> fields;
  for (const TParamField& field : FFields) {
    const QString name = field.Control->objectName();
    if (name == QLatin1String("EditFpMax") && FRBFpMax->isChecked()) continue;
    if (name == QLatin1String("Edit_Vl") && !IsSolid()) continue;
    if (name == QLatin1String("Edit_Rojid") && IsSolid()) continue;
    fields.append(field);
  }
  return fields;
}

void Tfr_FireParams::FillFrom(const TModelParams& p) {
  FDBLookupComboboxEh6->setText(p.GorNagruzkaText);
  const auto show = [this](const char* name, double value) {
    Field(QString::fromLatin1(name)).Edit->setText(FloatToText(value));
  };
  show("Edit_Q", p.Qn / kJoulesPerMegajoule);
  show("Edit_Fud", p.PSIud_orig);
  show("Edit_Dm", p.D);
  show("Edit_Lo2", p.Lo2);
  show("Edit_Lco", p.Li[0]);
  show("Edit_Lco2", p.Li[1]);
  show("Edit_Lhcl", p.Li[2]);
  show("Edit_Nu", p.Nu);
  show("Edit_Dist2Evak", p.Dist2Evak);
  show("Edit_mf", p.mf);
  if (p.GorNagruzka != gnHard) {
    FRB2->setChecked(true);
    show("Edit_Rojid", p.RoJid);
    show("Edit_Vl", 0);
  } else {
    FRB1->setChecked(true);
    show("Edit_Vl", p.Vlin);
    show("Edit_Rojid", 0);
  }
  // Without a limit the area number keeps what it showed before.
  if (p.FpMax != 0) {
    FRadioButton2->setChecked(true);
    show("EditFpMax", p.FpMax);
  } else {
    FRBFpMax->setChecked(true);
  }
}

void Tfr_FireParams::WriteTo(TModelParams& params) const {
  const auto value = [this](const char* name) { return Field(QString::fromLatin1(name)).ValueOrThrow(); };
  TModelParams p = params;
  p.GorNagruzkaText = FromCp1251(ToCp1251(FDBLookupComboboxEh6->text()).left(kGorNagruzkaTextBytes));
  p.Qn = value("Edit_Q") * kJoulesPerMegajoule;
  p.PSIud_orig = value("Edit_Fud");
  p.D = value("Edit_Dm");
  p.Lo2 = value("Edit_Lo2");
  p.Li[0] = value("Edit_Lco");
  p.Li[1] = value("Edit_Lco2");
  p.Li[2] = value("Edit_Lhcl");
  p.Nu = value("Edit_Nu");
  p.Dist2Evak = value("Edit_Dist2Evak");
  p.mf = value("Edit_mf");
  if (IsSolid()) {
    p.GorNagruzka = gnHard;
    p.Vlin = value("Edit_Vl");
    p.RoJid = 0;
  } else {
    p.GorNagruzka = gnAqua;
    p.RoJid = value("Edit_Rojid");
    p.Vlin = 0;
  }
  p.FpMax = FRBFpMax->isChecked() ? 0 : value("EditFpMax");
  params = p;
}

void Tfr_FireParams::TavrinRowPicked() {
  const TReferenceTable& tavrin = FData.DSTavrin();
  const int row = tavrin.CurrentRow();
  const auto cellText = [&](int column) { return tavrin.data(tavrin.index(row, column)).toString(); };
  const auto copy = [&](const char* column, const char* field) {
    Field(QString::fromLatin1(field))
        .Edit->setText(cellText(tavrin.ColumnIndex(QString::fromLatin1(column))));
  };
  // Vl is the flame speed of a solid load and the density of a liquid: both fields get it.
  copy("Q", "Edit_Q");
  copy("Vl", "Edit_Vl");
  copy("Vl", "Edit_Rojid");
  copy("Dm", "Edit_Dm");
  copy("Fud", "Edit_Fud");
  copy("LO2", "Edit_Lo2");
  // The gas yields go to the fields named after their columns: Edit_LCO2, Edit_LCO, Edit_LHCl.
  for (int column = 0; column < tavrin.FieldCount(); ++column) {
    const QString fieldName = QStringLiteral("Edit_L") + tavrin.Column(column).Name;
    for (const TParamField& field : FFields)
      if (field.Control->objectName().compare(fieldName, Qt::CaseInsensitive) == 0)
        field.Edit->setText(cellText(column));
  }
}

void Tfr_FireParams::ShowSolidOrLiquidFields() {
  const bool solid = IsSolid();
  for (QWidget* widget : FSolidRow) widget->setVisible(solid);
  for (QWidget* widget : FLiquidRow) widget->setVisible(!solid);
}

}  // namespace qx
