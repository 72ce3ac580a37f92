// The check a plan must pass before it is calculated. It stops at the first problem, shows
// the object concerned and says what is wrong.

#include "common/FloatUtils.h"
#include "plan/GraphicQX.h"
#include "plan/RoomBoxes.h"

namespace qx {

namespace {
const QString kQuote = QStringLiteral("\"");
}

bool TGraphicQX::Refuse(TQxPolygonObject* located, const QString& text) {
  if (located) LocateAndSelectGraphicObject(located);
  ShowMessage(text);
  return false;
}

bool TGraphicQX::CheckErrors() {
  // A negative length typed into the scale dialog is no usable scale either.
  if (Scale().Scale <= 0) return Refuse(nullptr, QStringLiteral("Ошибка, не задан масштаб схемы!"));
  if (FFireRoom < 0 || FFireRoom >= int(Rooms.size()))
    return Refuse(nullptr, QStringLiteral("Укажите помещение с очагом пожара!"));

  for (const auto& roomPtr : Rooms) {
    TGraphicRoom* room = roomPtr.get();
    const QString name = room->GetName();
    if (room->Height < room->hr)
      return Refuse(room, QStringLiteral("Ошибка, высота помещения \"") + name +
                              QStringLiteral("\" не может быть меньше высоты рабочей зоны!"));
    if (room->StartLux == 0 || room->Height == 0)
      return Refuse(room, QStringLiteral("Ошибка, не задан один из параметров помещения \"") + name + "\"!");
    if (room->hr <= 0)
      return Refuse(room, QStringLiteral("Ошибка, высота рабочей зоны для помещения \"") + name +
                              QStringLiteral("\" должна быть больше нуля!"));
    if (room->GetTopFloor() >= FFloorCount)
      return Refuse(room, QStringLiteral("Ошибка, помещение \"") + name +
                              QStringLiteral("\" расположенное на ") +
                              QString::number(room->activeFloorCount) +
                              QStringLiteral(" этажах, расположено на этаже ") +
                              QString::number(room->GetTopFloor() + 1) +
                              QStringLiteral(" (по порядку), который выше самого верхнего этажа здания!"));
    for (const auto& point : room->CalcPointList()) {
      if (point->Hr >= room->Height)
        return Refuse(
            room, QStringLiteral("Ошибка, высота рабочей зоны для расчетной точки для помещения \"") + name +
                      QStringLiteral("\" не может быть больше высоты помещения"));
      if (point->Hr <= 0)
        return Refuse(
            room, QStringLiteral("Ошибка, высота рабочей зоны для расчетной точки для помещения \"") + name +
                      QStringLiteral("\" должна быть больше нуля"));
    }
  }

  const TRoomBoxes roomBoxes(Rooms);
  for (const auto& doorPtr : Doors) {
    TGraphicDoor* door = doorPtr.get();
    const TConnectingRooms joined = GetConnectingRooms(*door, roomBoxes);
    if (joined.empty())
      return Refuse(door, QStringLiteral("Ошибка, одна из дверей не принадлежит ни одной комнате!"));
    if (joined.size() > 2)
      return Refuse(door, QStringLiteral("Ошибка, одна из дверей соединяет более двух комнат!\r\nКомнаты: ") +
                              GetRoomNameWithFloor(joined[0]) + ", " + GetRoomNameWithFloor(joined[1]) +
                              ", " + GetRoomNameWithFloor(joined[2]));
    if (door->Height == 0 || door->Width == 0) {
      QStringList names;
      for (int r : joined) names << kQuote + GetRoomName(r) + kQuote;
      return Refuse(door, QStringLiteral("Ошибка, не задан один из параметров двери") +
                              QStringLiteral(" между комнатами ") + names.join(QStringLiteral(", ")) + "!");
    }
    for (int r : joined) {
      if (door->Height > Rooms[std::size_t(r)]->Height)
        return Refuse(door, QStringLiteral("Ошибка, к комнате \"") + GetRoomName(r) +
                                QStringLiteral("\" прилегает дверной проем с большей высотой!"));
    }
  }

  if (!CheckHeightOnManyFloorRooms()) return false;

  const TModelParams& p = ModelParams;
  if (p.step <= 0) return Refuse(nullptr, QStringLiteral("Ошибка, шаг должен быть больше 0!"));
  if (p.Tmodel <= p.step)
    return Refuse(nullptr, QStringLiteral("Ошибка, время моделирования должно быть больше шага!"));
  if (p.T0 <= 0)
    return Refuse(nullptr, QStringLiteral("Ошибка, начальная температура должна быть больше 0!"));
  if (p.Qn <= 0 || p.PSIud_orig <= 0 || p.D <= 0 || p.Nu <= 0 || p.Dist2Evak <= 0 || p.mf <= 0)
    return Refuse(nullptr, QStringLiteral("Ошибка ввода одного из параметров горючей нагрузки!"));
  return true;
}

bool TGraphicQX::CheckHeightOnManyFloorRooms() {
  for (std::size_t i = 0; i < Rooms.size(); ++i) {
    TGraphicRoom* room = Rooms[i].get();
    if (room->activeFloorCount <= 1) continue;
    double sum = 0;
    for (int f = room->Floor(); f <= room->GetTopFloor(); ++f)
      if (const TGraphicRoom* tallest = FindOneFloorRoomWithMaxHeightOnFloor(f)) sum += tallest->Height;
    if (sum > room->Height)
      return Refuse(room,
                    QStringLiteral("Ошибка, высота комнаты \"%1\", расположенной на %2 этажах, должна быть "
                                   "больше или равна %3 м (сумма максимальных высот этих этажей)!")
                        .arg(GetRoomName(int(i)), FloorRangeText(room->Floor() + 1, room->GetTopFloor() + 1),
                             FloatToShortText(sum)));
  }
  return true;
}

TGraphicRoom* TGraphicQX::FindOneFloorRoomWithMaxHeightOnFloor(int floor) const {
  TGraphicRoom* tallest = nullptr;
  for (const auto& room : Rooms) {
    if (room->Floor() != floor || room->activeFloorCount > 1 || room->Height <= 0) continue;
    if (!tallest || room->Height > tallest->Height) tallest = room.get();
  }
  return tallest;
}

QString TGraphicQX::FloorRangeText(int a, int b) {
  QStringList numbers;
  for (int i = a; i <= b; ++i) numbers << QString::number(i);
  return numbers.join(QStringLiteral(", "));
}

}  // namespace qx
