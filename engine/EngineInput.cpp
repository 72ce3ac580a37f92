#include "engine/EngineInput.h"

#include <stdexcept>
#include <string>

namespace qx {

std::unique_ptr<TRoom> TEngineRoomInput::MakeRoom() const {
  auto room = std::make_unique<TRoom>();
  room->AutoPAvl = AutoPAvl;
  for (std::size_t j = 0; j <= CalcPoints.size(); ++j) {
    auto rec = std::make_unique<TRoomData>();
    rec->FS = S;
    rec->Fp = P;
    rec->Height = Height;
    rec->Lux = Lux;
    rec->Gd = Gd;
    rec->name = Name;
    rec->floor = Floor;
    rec->IsOchag = IsOchag;
    if (j == 0) {
      rec->hr = hr;
    } else {
      rec->hr = CalcPoints[j - 1].Hr;
      rec->IsCalcPoint = true;
      rec->CalcPointName = CalcPoints[j - 1].Name;
    }
    room->DataList().push_back(std::move(rec));
  }
  room->CalcPointList() = CalcPoints;
  return room;
}

QString TEngineRoomInput::PlaceName(int CpIdx) const {
  if (CpIdx == 0) return PlaceFullName(Name, hr, {}, false);
  const TCalcPointInput& point = CalcPoints.at(std::size_t(CpIdx - 1));
  return PlaceFullName(Name, point.Hr, point.Name, true);
}

TEngineInput TEngineInput::WithFireRoom(int room) const {
  if (room < 0 || room >= RoomCount())
    throw std::out_of_range("room " + std::to_string(room + 1) + " does not exist; the building has " +
                            std::to_string(RoomCount()) + " rooms");
  TEngineInput scenario = *this;
  scenario.FireRoom = room;
  for (int r = 0; r < RoomCount(); ++r) scenario.Rooms[std::size_t(r)].IsOchag = r == room;
  return scenario;
}

}  // namespace qx
