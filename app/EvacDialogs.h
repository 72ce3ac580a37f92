#pragma once

#include <QDialog>
#include <optional>

#include "plan/EvacData.h"

class QComboBox;
class QLineEdit;

namespace qx {

class IUserPrompts;

// "Параметры эвакуации": the project's evacuation settings; made for one edit.
class Tf_EvacParams : public QDialog {
  Q_OBJECT

 public:
  Tf_EvacParams(QWidget* parent, IUserPrompts& prompts);

  // Shows the dialog with `params` and gives what was accepted.
  std::optional<TEvacParams> Edit(const TEvacParams& params);
  void accept() override;

 private:
  IUserPrompts& FPrompts;
  QComboBox* FPersonArea;  // a listed projection or a typed one
  QLineEdit* FStartDelay;
  QLineEdit* FBlockingFactor;
  QLineEdit* FMaxCongestion;
  TEvacParams FResult;
};

// "Заполнить число людей по площади": the area per person, asked once for all the rooms filled.
class Tf_PeopleByArea : public QDialog {
  Q_OBJECT

 public:
  Tf_PeopleByArea(QWidget* parent, IUserPrompts& prompts);

  // The accepted area per person, m² (> 0).
  std::optional<double> Ask();
  void accept() override;

 private:
  IUserPrompts& FPrompts;
  QLineEdit* FAreaPerPerson;
  double FResult = 0;
};

}  // namespace qx
