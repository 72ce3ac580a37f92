#include "results/SweepInput.h"

#include <stdexcept>
#include <string>

#include "plan/CalculationSetup.h"
#include "plan/GraphicQX.h"
#include "results/Sweep.h"

namespace qx {

TSweepInput::TSweepInput(TGraphicQX& document, std::vector<int> fireRooms)
    : TSweepInput(EngineInputFromDocument(document, document.FireRoom()), std::move(fireRooms)) {}

TSweepInput::TSweepInput(TEngineInput project, std::vector<int> fireRooms)
    : FPlan(std::move(project)), FFireRooms(std::move(fireRooms)) {
  const int rooms = FPlan.RoomCount();
  if (FFireRooms.empty())
    for (int r = 0; r < rooms; ++r) FFireRooms.push_back(r);
  for (int r : FFireRooms)
    if (r < 0 || r >= rooms)
      throw std::out_of_range("room " + std::to_string(r + 1) + " does not exist; the plan has " +
                              std::to_string(rooms) + " rooms");
  FRefusals.resize(FFireRooms.size());
}

TSweepInput::~TSweepInput() = default;

int TSweepInput::RoomCount() const { return FPlan.RoomCount(); }

int TSweepInput::Tmodel() const { return FPlan.ModelParams.Tmodel; }

QString TSweepInput::RoomName(int room) const { return FPlan.Rooms.at(std::size_t(room)).Name; }

TEngineInput TSweepInput::ScenarioInput(int scenario) const { return FPlan.WithFireRoom(FireRoom(scenario)); }

}  // namespace qx
