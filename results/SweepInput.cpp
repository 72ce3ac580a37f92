#include "results/SweepInput.h"

#include <stdexcept>
#include <string>

#include "engine/ZoneMath.h"
#include "plan/CalculationSetup.h"
#include "plan/GraphicQX.h"
#include "results/Sweep.h"

namespace qx {

TSweepInput::TSweepInput(TGraphicQX& document, std::vector<int> fireRooms)
    : FPlan(std::make_unique<TZoneMath>()), FFireRooms(std::move(fireRooms)) {
  const int rooms = int(document.Rooms.size());
  if (FFireRooms.empty())
    for (int r = 0; r < rooms; ++r) FFireRooms.push_back(r);
  for (int r : FFireRooms)
    if (r < 0 || r >= rooms)
      throw std::out_of_range("room " + std::to_string(r + 1) + " does not exist; the plan has " +
                              std::to_string(rooms) + " rooms");
  FRefusals.resize(FFireRooms.size());
  FillEngineFromDocument(document, *FPlan);
}

TSweepInput::~TSweepInput() = default;

int TSweepInput::RoomCount() const { return FPlan->RoomCount(); }

int TSweepInput::Tmodel() const { return FPlan->ModelParams.Tmodel; }

QString TSweepInput::RoomName(int room) const { return FPlan->Room.at(std::size_t(room))->GetItem(0).name; }

// The same calls the document makes (rooms in plan order, then the openings of every cell in
// their order), with this scenario's fire room in place of the document's.
void TSweepInput::FillEngine(int scenario, TZoneMath& engine) const {
  const TZoneMath& plan = *FPlan;
  const int fire = FireRoom(scenario);
  engine.ochag_room = fire;
  engine.ModelParams = plan.ModelParams;
  engine.GorNagruzkaLiteratura = plan.GorNagruzkaLiteratura;
  for (int r = 0; r < plan.RoomCount(); ++r) {
    const TRoom& room = *plan.Room[std::size_t(r)];
    const TRoomData& d = room.GetItem(0);
    engine.AddRoom(d.FS, d.Fp, d.Height, d.Lux, d.Gd, d.hr, d.name, d.floor, room.AutoPAvl, r == fire,
                   room.CalcPointList());
  }
  for (int r1 = 0; r1 < plan.RoomCount(); ++r1)
    for (int r2 = 0; r2 < plan.RoomCount(); ++r2)
      for (const auto& p : plan.Proems[std::size_t(r1)][std::size_t(r2)].proem)
        AddProemToMatrix(engine.Proems, r1, r2, p->Height, p->FWidth, p->Bottom, p->Tv, p->Tz, p->OpenPercent,
                         p->floor);
}

}  // namespace qx
