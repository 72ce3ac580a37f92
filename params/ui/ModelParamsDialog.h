#pragma once

#include <QDialog>
#include <QList>

#include "params/ui/NumberField.h"

class QButtonGroup;
class QCheckBox;
class QGridLayout;
class QLineEdit;
class QSpinBox;
class QTabWidget;

namespace qx {

class IUserPrompts;
class TDataModule_FireParams;
class TGraphicQX;
class Tfr_FireParams;
struct TModelParams;

// "Параметры расчета": the calculation parameters of the open project on four pages. The
// fields are filled on every opening and written back only when the user confirms; the ">>"
// buttons change the project's elements at once.
class Tf_ModelParams : public QDialog {
  Q_OBJECT

 public:
  Tf_ModelParams(TDataModule_FireParams& data, IUserPrompts& prompts, QWidget* parent);

  // Open on the completeness-of-combustion field; cleared when the dialog closes.
  bool IsNuSelect = false;

  // Fills every field from the parameters and puts the typical fire loads on the project's
  // load: its cached key when that names a row, else the row of that name.
  void FillFields(const TModelParams& params, int gorNagruzkaId);
  // The project whose rooms and openings the ">>" buttons change; not owned.
  void SetDocument(TGraphicQX* document) { FDocument = document; }
  // Writes the fields into the record. A field that does not convert throws the conversion
  // error and leaves the record as it was.
  void ParamsToQalvex(TModelParams& AModelParams) const;

  Tfr_FireParams& FireParams() const { return *FFireParams; }
  QTabWidget& Pages() const { return *FPages; }

  // "Принять": the checks, then closes as confirmed.
  void btnOkClick();
  // "По умолчанию": the critical values of the hazard factors back to their defaults.
  void btnDefaultPredClick();
  // A ">>" button: the default of its field for every existing room (tags 1 to 3 and 9) or
  // opening (4 to 8).
  void btnApplyDefaultClick(int tag);

  void done(int result) override;

 protected:
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QWidget* CreateInitialPage();
  QWidget* CreateDefaultsPage();
  QWidget* CreateAdditionalPage();
  QLineEdit* AddNumberRow(QWidget* page, QGridLayout* grid, const QString& name, const QString& caption);
  const TParamField& Field(const QString& name) const;
  QList<TParamField> FieldsInUse() const;
  void ShowPageOf(QWidget* control);
  // Shows the page holding the control, then tells and focuses.
  void Refuse(QWidget* control, const QString& message);

  TDataModule_FireParams& FData;
  IUserPrompts& FPrompts;
  TGraphicQX* FDocument = nullptr;
  QTabWidget* FPages = nullptr;
  Tfr_FireParams* FFireParams = nullptr;
  QLineEdit* FedtCalcStep = nullptr;
  QSpinBox* FEdit12 = nullptr;
  QButtonGroup* FProizvodKol = nullptr;
  QCheckBox* FSredneobyem = nullptr;
  // Number fields of the pages after the fire load, page by page.
  QList<TParamField> FFields;
};

}  // namespace qx
