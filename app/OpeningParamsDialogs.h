#pragma once

#include <QDialog>
#include <optional>

#include "params/ui/NumberField.h"
#include "plan/ElementParams.h"

class QCheckBox;
class QFormLayout;
class QLineEdit;
class QSpinBox;

namespace qx {

class IUserPrompts;
class TGraphicDoor;

// The door and window dialogs: created once with the window and reused.
class TOpeningParamsDialog : public QDialog {
  Q_OBJECT

 public:
  std::optional<TOpeningParamsEdit> Edit(const TGraphicDoor& door);
  void accept() override;

 protected:
  TOpeningParamsDialog(QWidget* parent, IUserPrompts& prompts, const QString& caption);
  virtual void Fill(const TGraphicDoor& door) = 0;
  // The number fields; an empty one reads as 0.
  virtual QList<TParamField> NumberFields() const = 0;
  // The checked numbers, in NumberFields order, into the result.
  virtual void Store(const QList<double>& values, TOpeningParamsEdit& result) const = 0;
  QSpinBox* OpenedSpin();

  IUserPrompts& FPrompts;
  QFormLayout* FForm;
  QLineEdit* EditHeight;
  QLineEdit* EditWidth;
  QSpinBox* Edit_Opened = nullptr;
  TOpeningParamsEdit FResult;
};

// "Параметры дверного проема".
class Tf_DoorParams : public TOpeningParamsDialog {
  Q_OBJECT

 public:
  Tf_DoorParams(QWidget* parent, IUserPrompts& prompts);

 protected:
  void Fill(const TGraphicDoor& door) override;
  QList<TParamField> NumberFields() const override;
  void Store(const QList<double>& values, TOpeningParamsEdit& result) const override;

 private:
  QLineEdit* Edit_tz;
  QCheckBox* CBNoEvac;
};

// "Параметры оконного проема".
class Tf_WindowParams : public TOpeningParamsDialog {
  Q_OBJECT

 public:
  Tf_WindowParams(QWidget* parent, IUserPrompts& prompts);

 protected:
  void Fill(const TGraphicDoor& door) override;
  QList<TParamField> NumberFields() const override;
  void Store(const QList<double>& values, TOpeningParamsEdit& result) const override;

 private:
  QLineEdit* EditBottom;
  QLineEdit* EditTv;
};

}  // namespace qx
