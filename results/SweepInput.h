#pragma once

#include <QString>
#include <memory>
#include <vector>

#include "engine/EngineInput.h"

namespace qx {

class TGraphicQX;

// Everything the scenarios of a sweep need from the project, read once on the document's
// thread: the parameters, the rooms and the openings as the engine receives them, and the
// candidate fire rooms. Making a scenario's input only reads it, so any number of
// worker threads may do so at once while the document goes on living its own life.
class TSweepInput {
 public:
  // fireRooms: plan room indices in the order the scenarios are reported; empty means every
  // room. Throws std::out_of_range for an index that is no room of the plan.
  TSweepInput(TGraphicQX& document, std::vector<int> fireRooms);
  // The same from the project's input (PrepareRun's for every room).
  TSweepInput(TEngineInput project, std::vector<int> fireRooms);
  ~TSweepInput();
  TSweepInput(const TSweepInput&) = delete;
  TSweepInput& operator=(const TSweepInput&) = delete;

  int ScenarioCount() const { return int(FFireRooms.size()); }
  int RoomCount() const;
  int FireRoom(int scenario) const { return FFireRooms.at(std::size_t(scenario)); }
  QString RoomName(int room) const;
  int Tmodel() const;

  // A scenario the plan check refused: it is reported with this message and not run.
  void Refuse(int scenario, const QString& message) { FRefusals.at(std::size_t(scenario)) = message; }
  const QString& Refusal(int scenario) const { return FRefusals.at(std::size_t(scenario)); }

  // The project's input with this scenario's fire room.
  TEngineInput ScenarioInput(int scenario) const;

 private:
  TEngineInput FPlan;  // the document's, read once
  std::vector<int> FFireRooms;
  std::vector<QString> FRefusals;
};

}  // namespace qx
