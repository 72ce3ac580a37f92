#include "plan/PlanData.h"

namespace qx {

TPlanData::TPlanData(TGlobalState* state)
    : ModelParams(TModelParams::NewDocumentDefaults()), FGState(state) {}

void TPlanData::SetFireRoom(int value) {
  if (FFireRoom >= 0 && FFireRoom < int(Rooms.size())) Rooms[std::size_t(FFireRoom)]->Fire = false;
  if (value >= 0 && value < int(Rooms.size())) {
    Rooms[std::size_t(value)]->Fire = true;
    FFireRoom = value;
  } else {
    FFireRoom = -1;
  }
}

bool TPlanData::ResizeFloors(int count) {
  if (count < 1) return false;  // a plan always has a floor
  FFloorCount = count;
  if (FFloorCount - 1 < FActiveFloor) FActiveFloor = 0;
  while (FFloorList.Count() < FFloorCount) FFloorList.Add(std::make_unique<TFloor>(FFloorList[0]->Scale()));
  return true;
}

// ---- names ----

bool TPlanData::IsRoomExists(const TGraphicRoom* ignore, const QString& name) const {
  for (const auto& room : Rooms)
    if (room.get() != ignore && room->GetName().compare(name, Qt::CaseInsensitive) == 0) return true;
  return false;
}

QString TPlanData::GetNewRoomName() {
  if (RoomCounter <= 0) RoomCounter = 1;
  while (IsRoomExists(nullptr, QString::number(RoomCounter))) ++RoomCounter;
  return QString::number(RoomCounter);
}

bool TPlanData::IsCalcPointExists(const TCalcPoint* ignore, const QString& name) const {
  for (const auto& room : Rooms)
    for (const auto& point : room->CalcPointList())
      if (point.get() != ignore && point->Name.compare(name, Qt::CaseInsensitive) == 0) return true;
  return false;
}

QString TPlanData::GetNewCalcPointName() {
  if (CalcPointCounter <= 0) CalcPointCounter = 1;
  while (IsCalcPointExists(nullptr, QString::number(CalcPointCounter))) ++CalcPointCounter;
  return QString::number(CalcPointCounter);
}

QString TPlanData::GetRoomName(int roomnum) const {
  if (roomnum >= 0 && roomnum < int(Rooms.size())) {
    QString name = Rooms[std::size_t(roomnum)]->GetName();
    if (!name.isEmpty()) return name;
  }
  return QString::number(roomnum);
}

QString TPlanData::GetRoomNameWithFloor(int roomnum) const {
  QString text = GetRoomName(roomnum);
  if (roomnum < 0 || roomnum >= int(Rooms.size())) return text;
  const TGraphicRoom& room = *Rooms[std::size_t(roomnum)];
  text += QStringLiteral(" (этаж ") + QString::number(room.Floor());
  if (room.activeFloorCount > 1) text += '-' + QString::number(room.GetTopFloor());
  return text + ')';
}

int TPlanData::CalcPointCount() const {
  int count = 0;
  for (const auto& room : Rooms) count += room->CalcPointList().Count();
  return count;
}

int TPlanData::IndexOfRoom(const TGraphicRoom* room) const {
  for (std::size_t i = 0; i < Rooms.size(); ++i)
    if (Rooms[i].get() == room) return int(i);
  return -1;
}

int TPlanData::IndexOfDoor(const TGraphicDoor* door) const {
  for (std::size_t i = 0; i < Doors.size(); ++i)
    if (Doors[i].get() == door) return int(i);
  return -1;
}

TGraphicRoom* TPlanData::FindOneFloorRoomWithMaxHeightOnFloor(int floor) const {
  TGraphicRoom* tallest = nullptr;
  for (const auto& room : Rooms) {
    if (room->Floor() != floor || room->activeFloorCount > 1 || room->Height <= 0) continue;
    if (!tallest || room->Height > tallest->Height) tallest = room.get();
  }
  return tallest;
}

// ---- removing ----

bool TPlanData::RemoveSelectedRooms() {
  bool removed = false;
  std::size_t i = 0;
  while (i < Rooms.size()) {
    if (!Rooms[i]->Selected()) {
      ++i;
      continue;
    }
    Rooms.erase(Rooms.begin() + std::ptrdiff_t(i));
    removed = true;
    RoomCounter = int(Rooms.size());
    if (int(i) == FFireRoom)
      FFireRoom = -1;
    else if (int(i) < FFireRoom)
      --FFireRoom;
  }
  return removed;
}

bool TPlanData::RemoveSelectedDoors() {
  bool removed = false;
  for (std::size_t i = 0; i < Doors.size();) {
    if (Doors[i]->Selected()) {
      Doors.erase(Doors.begin() + std::ptrdiff_t(i));
      removed = true;
    } else {
      ++i;
    }
  }
  return removed;
}

int TPlanData::RemoveSelectedCalcPoints() {
  int deleted = 0;
  for (const auto& room : Rooms) deleted += room->CalcPointList().DeleteSelected();
  if (deleted > 0) CalcPointCounter = CalcPointCount();
  return deleted;
}

// ---- defaults ----

namespace {

double* RoomProperty(TGraphicRoom& room, TElementDefault which) {
  switch (which) {
    case TElementDefault::RoomHeight:
      return &room.Height;
    case TElementDefault::RoomStartLux:
      return &room.StartLux;
    case TElementDefault::RoomGd:
      return &room.Gd;
    case TElementDefault::RoomHr:
      return &room.hr;
    default:
      return nullptr;
  }
}

double* OpeningProperty(TGraphicDoor& door, TElementDefault which) {
  switch (which) {
    case TElementDefault::OpeningWidth:
      return &door.Width;
    case TElementDefault::OpeningHeight:
      return &door.Height;
    case TElementDefault::OpeningBottom:
      return &door.Bottom;
    case TElementDefault::OpeningTz:
      return &door.tz;
    case TElementDefault::OpeningTv:
      return &door.Tv;
    default:
      return nullptr;
  }
}

}  // namespace

int TPlanData::ApplyDefaultToExisting(TElementDefault which, double value) {
  int changed = 0;
  const auto set = [&](double* property) {
    if (!property || *property == value) return;
    *property = value;
    ++changed;
  };
  for (const auto& room : Rooms) set(RoomProperty(*room, which));
  for (const auto& door : Doors) set(OpeningProperty(*door, which));
  return changed;
}

}  // namespace qx
