#pragma once

#include <QList>
#include <QWidget>

#include "params/ui/NumberField.h"

class QGridLayout;
class QLabel;
class QLineEdit;
class QRadioButton;

namespace qx {

class TDataModule_FireParams;
class TReferenceComboBox;
struct TModelParams;

// The fire-load part of the parameters dialog: the typical fire load, solid or liquid, the
// area the load covers and the load's properties, most of them typed or picked from the
// reference lists.
class Tfr_FireParams : public QWidget {
  Q_OBJECT

 public:
  Tfr_FireParams(TDataModule_FireParams& data, QWidget* parent);

  void FillFrom(const TModelParams& params);
  // Writes the fields into the record; a field that does not convert throws the conversion
  // error before anything is written.
  void WriteTo(TModelParams& params) const;
  // The number fields that WriteTo reads as the choices stand now, top to bottom.
  QList<TParamField> FieldsInUse() const;

  TReferenceComboBox* GorNagruzkaField() const { return FDBLookupComboboxEh6; }
  QLineEdit* NuField() const;
  bool IsSolid() const;

 private:
  // A row of the field named `name`, with its caption and unit from kFireLoadFields.
  TReferenceComboBox* AddListField(const char* name, const QString& datasource, const QString& valueColumn,
                                   const QString& nameTitle = QString());
  QLineEdit* AddNumberField(const char* name);
  void AddRow(QWidget* field, QLineEdit* edit, TFieldKind kind, const QString& caption, const QString& unit);
  const TParamField& Field(const QString& name) const;
  // Copies the current typical fire load into the fields.
  void TavrinRowPicked();
  void ShowSolidOrLiquidFields();

  TDataModule_FireParams& FData;
  QGridLayout* FGrid = nullptr;
  QList<TParamField> FFields;
  TReferenceComboBox* FDBLookupComboboxEh6 = nullptr;
  QRadioButton* FRB1 = nullptr;
  QRadioButton* FRB2 = nullptr;
  QRadioButton* FRBFpMax = nullptr;
  QRadioButton* FRadioButton2 = nullptr;
  QLineEdit* FEditFpMax = nullptr;
  // Each row's label, field and unit, shown only for one kind of load.
  QList<QWidget*> FSolidRow;
  QList<QWidget*> FLiquidRow;
};

}  // namespace qx
