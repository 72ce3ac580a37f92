#include "plan/PlanCheck.h"

#include <QStringList>

#include "common/FloatUtils.h"
#include "plan/PlanData.h"
#include "plan/PlanHandOver.h"
#include "plan/RoomBoxes.h"

namespace qx {

namespace {

const QString kQuote = QStringLiteral("\"");

std::optional<TPlanProblem> Problem(TQxPolygonObject* object, const QString& text) {
  return TPlanProblem{object, text};
}

}  // namespace

std::optional<TPlanProblem> TPlanCheck::FirstProblem(int fireRoom) const {
  return FirstProblem(std::vector<int>{fireRoom});
}

std::optional<TPlanProblem> TPlanCheck::FirstProblem(const std::vector<int>& fireRooms) const {
  // A negative length typed into the scale dialog is no usable scale either.
  if (FData.Scale().Scale <= 0) return ScaleProblem();
  if (fireRooms.empty()) return FireRoomProblem(-1);
  if (auto problem = FireRoomProblem(fireRooms.front())) return problem;
  // The rest of the check reads no fire room: its answer for the first room is every room's,
  // so checking each room in turn comes to this.
  if (auto problem = RoomsOpeningsAndParametersProblem()) return problem;
  for (int room : fireRooms)
    if (auto problem = FireRoomProblem(room)) return problem;
  return std::nullopt;
}

std::optional<TPlanProblem> TPlanCheck::ScaleProblem() const {
  return Problem(nullptr, QStringLiteral("Ошибка, не задан масштаб схемы!"));
}

std::optional<TPlanProblem> TPlanCheck::FirstProblemWithoutFire() const {
  if (FData.Scale().Scale <= 0) return ScaleProblem();
  return RoomsOpeningsAndParametersProblem();
}

std::optional<TPlanProblem> TPlanCheck::FireRoomProblem(int fireRoom) const {
  if (fireRoom < 0 || fireRoom >= int(FData.Rooms.size()))
    return Problem(nullptr, QStringLiteral("Укажите помещение с очагом пожара!"));
  return std::nullopt;
}

std::optional<TPlanProblem> TPlanCheck::RoomsOpeningsAndParametersProblem() const {
  for (const auto& roomPtr : FData.Rooms) {
    TGraphicRoom* room = roomPtr.get();
    const QString name = room->GetName();
    if (room->Height < room->hr)
      return Problem(room, QStringLiteral("Ошибка, высота помещения \"") + name +
                               QStringLiteral("\" не может быть меньше высоты рабочей зоны!"));
    if (room->StartLux == 0 || room->Height == 0)
      return Problem(room, QStringLiteral("Ошибка, не задан один из параметров помещения \"") + name + "\"!");
    if (room->hr <= 0)
      return Problem(room, QStringLiteral("Ошибка, высота рабочей зоны для помещения \"") + name +
                               QStringLiteral("\" должна быть больше нуля!"));
    if (room->GetTopFloor() >= FData.FloorCount())
      return Problem(room, QStringLiteral("Ошибка, помещение \"") + name +
                               QStringLiteral("\" расположенное на ") +
                               QString::number(room->activeFloorCount) +
                               QStringLiteral(" этажах, расположено на этаже ") +
                               QString::number(room->GetTopFloor() + 1) +
                               QStringLiteral(" (по порядку), который выше самого верхнего этажа здания!"));
    for (const auto& point : room->CalcPointList()) {
      if (point->Hr >= room->Height)
        return Problem(
            room, QStringLiteral("Ошибка, высота рабочей зоны для расчетной точки для помещения \"") + name +
                      QStringLiteral("\" не может быть больше высоты помещения"));
      if (point->Hr <= 0)
        return Problem(
            room, QStringLiteral("Ошибка, высота рабочей зоны для расчетной точки для помещения \"") + name +
                      QStringLiteral("\" должна быть больше нуля"));
    }
  }

  const TRoomBoxes roomBoxes(FData.Rooms);
  for (const auto& doorPtr : FData.Doors) {
    TGraphicDoor* door = doorPtr.get();
    const TConnectingRooms joined = FHandOver.GetConnectingRooms(*door, roomBoxes);
    if (joined.empty())
      return Problem(door, QStringLiteral("Ошибка, одна из дверей не принадлежит ни одной комнате!"));
    if (joined.size() > 2)
      return Problem(
          door, QStringLiteral("Ошибка, одна из дверей соединяет более двух комнат!\r\nКомнаты: ") +
                    FData.GetRoomNameWithFloor(joined[0]) + ", " + FData.GetRoomNameWithFloor(joined[1]) +
                    ", " + FData.GetRoomNameWithFloor(joined[2]));
    if (door->Height == 0 || door->Width == 0) {
      QStringList names;
      for (int r : joined) names << kQuote + FData.GetRoomName(r) + kQuote;
      return Problem(door, QStringLiteral("Ошибка, не задан один из параметров двери") +
                               QStringLiteral(" между комнатами ") + names.join(QStringLiteral(", ")) + "!");
    }
    for (int r : joined) {
      if (door->Height > FData.Rooms[std::size_t(r)]->Height)
        return Problem(door, QStringLiteral("Ошибка, к комнате \"") + FData.GetRoomName(r) +
                                 QStringLiteral("\" прилегает дверной проем с большей высотой!"));
    }
  }

  if (auto problem = ManyFloorHeightProblem()) return problem;

  const TModelParams& p = FData.ModelParams;
  if (p.step <= 0) return Problem(nullptr, QStringLiteral("Ошибка, шаг должен быть больше 0!"));
  if (p.Tmodel <= p.step)
    return Problem(nullptr, QStringLiteral("Ошибка, время моделирования должно быть больше шага!"));
  if (p.T0 <= 0)
    return Problem(nullptr, QStringLiteral("Ошибка, начальная температура должна быть больше 0!"));
  if (p.Qn <= 0 || p.PSIud_orig <= 0 || p.D <= 0 || p.Nu <= 0 || p.Dist2Evak <= 0 || p.mf <= 0)
    return Problem(nullptr, QStringLiteral("Ошибка ввода одного из параметров горючей нагрузки!"));
  return std::nullopt;
}

std::optional<TPlanProblem> TPlanCheck::ManyFloorHeightProblem() const {
  for (std::size_t i = 0; i < FData.Rooms.size(); ++i) {
    TGraphicRoom* room = FData.Rooms[i].get();
    if (room->activeFloorCount <= 1) continue;
    double sum = 0;
    for (int f = room->Floor(); f <= room->GetTopFloor(); ++f)
      if (const TGraphicRoom* tallest = FData.FindOneFloorRoomWithMaxHeightOnFloor(f)) sum += tallest->Height;
    if (sum > room->Height)
      return Problem(
          room, QStringLiteral("Ошибка, высота комнаты \"%1\", расположенной на %2 этажах, должна быть "
                               "больше или равна %3 м (сумма максимальных высот этих этажей)!")
                    .arg(FData.GetRoomName(int(i)),
                         FloorRangeText(room->Floor() + 1, room->GetTopFloor() + 1), FloatToShortText(sum)));
  }
  return std::nullopt;
}

QString TPlanCheck::FloorRangeText(int a, int b) {
  QStringList numbers;
  for (int i = a; i <= b; ++i) numbers << QString::number(i);
  return numbers.join(QStringLiteral(", "));
}

}  // namespace qx
