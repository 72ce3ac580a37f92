#pragma once

#include <QDialog>
#include <optional>

#include "plan/ElementParams.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QSpinBox;

namespace qx {

class IUserPrompts;
class TGraphicQX;
class TGraphicRoom;
class TRoomEvacFields;

// "Параметры помещения": created once with the window and reused, so it keeps its last state.
class Tf_RoomParams : public QDialog {
  Q_OBJECT

 public:
  Tf_RoomParams(QWidget* parent, IUserPrompts& prompts);

  TGraphicQX* GraphicQX = nullptr;  // set before showing
  TGraphicRoom* Room = nullptr;

  // Fills the fields from the room, shows the dialog and gives what was accepted.
  std::optional<TRoomParamsEdit> Edit(TGraphicQX& plan, TGraphicRoom& room);

  void accept() override;

 private:
  void UpdateStages();
  void UpdateAreaField();

  IUserPrompts& FPrompts;
  QLineEdit* EditName;
  QLineEdit* EditHeight;
  QSpinBox* seActiveFloorCount;
  QLabel* lblStages;
  QLineEdit* EditS;
  QCheckBox* CheckAuto;
  QLineEdit* EditLuxStart;
  QLineEdit* Edit_Gd;
  QLineEdit* Edit_Hr;
  QCheckBox* CBFireRoom;
  QCheckBox* CBAutoPAvl;
  TRoomEvacFields* FEvac;
  TRoomParamsEdit FResult;
};

}  // namespace qx
