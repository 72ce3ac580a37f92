#pragma once

#include <QGroupBox>
#include <functional>
#include <optional>

#include "params/ui/NumberField.h"
#include "plan/ElementParams.h"

class QCheckBox;
class QLineEdit;

namespace qx {

class IUserPrompts;
class TGraphicRoom;

// A number field with the values it may take (one of the IsAllowed* rules of EvacData.h).
struct TAllowedField {
  TParamField Field;
  std::function<bool(double)> Allowed;
};

// A whole number of people the room may hold.
bool IsAllowedPeopleValue(double value);

// Reads every field as ReadNumberFields does; a number the field may not take is refused the
// same way: named, the field focused with its text selected, nothing given.
std::optional<QList<double>> ReadAllowedFields(const QList<TAllowedField>& fields, IUserPrompts& prompts);

// The evacuation group of "Параметры помещения": the room's people and the way through it.
class TRoomEvacFields : public QGroupBox {
  Q_OBJECT

 public:
  explicit TRoomEvacFields(QWidget* parent);

  void Fill(const TGraphicRoom& room);
  // Nothing when a field is refused (the user has been told).
  std::optional<TRoomEvacEdit> Read(IUserPrompts& prompts) const;

 private:
  QLineEdit* FPeople;
  QCheckBox* FStair;
  QLineEdit* FPathWidth;
  QLineEdit* FFlightLength;
};

}  // namespace qx
