#include "plan/PlanCheck.h"

#include <QStringList>

#include "common/FloatUtils.h"
#include "engine/InputRanges.h"
#include "plan/PlanData.h"
#include "plan/PlanHandOver.h"
#include "plan/RoomBoxes.h"

namespace qx {

namespace {

const QString kQuote = QStringLiteral("\"");

std::optional<TPlanProblem> Problem(TQxPolygonObject* object, const QString& text) {
  return TPlanProblem{object, text};
}

// What the user is told of a broken range of the calculation parameters.
QString ParamRangeText(TInputRule rule) {
  switch (rule) {
    case TInputRule::Step:
      return QStringLiteral("Ошибка, шаг должен быть больше 0!");
    case TInputRule::ModelTime:
      return QStringLiteral("Ошибка, время моделирования должно быть больше шага!");
    case TInputRule::AirTemperature:
      return QStringLiteral("Ошибка, начальная температура должна быть больше 0!");
    default:
      return QStringLiteral("Ошибка ввода одного из параметров горючей нагрузки!");
  }
}

// ... and of a broken range of a room or one of its calculation points.
QString RoomRangeText(TInputRule rule, const QString& name) {
  switch (rule) {
    case TInputRule::RoomBelowWorkingZone:
      return QStringLiteral("Ошибка, высота помещения \"") + name +
             QStringLiteral("\" не может быть меньше высоты рабочей зоны!");
    case TInputRule::RoomValueMissing:
      return QStringLiteral("Ошибка, не задан один из параметров помещения \"") + name + "\"!";
    case TInputRule::WorkingZone:
      return QStringLiteral("Ошибка, высота рабочей зоны для помещения \"") + name +
             QStringLiteral("\" должна быть больше нуля!");
    case TInputRule::PointAboveRoom:
      return QStringLiteral("Ошибка, высота рабочей зоны для расчетной точки для помещения \"") + name +
             QStringLiteral("\" не может быть больше высоты помещения");
    default:
      return QStringLiteral("Ошибка, высота рабочей зоны для расчетной точки для помещения \"") + name +
             QStringLiteral("\" должна быть больше нуля");
  }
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
    if (const auto* broken = FirstBrokenRange(kRoomRanges, {room->Height, room->hr, room->StartLux}))
      return Problem(room, RoomRangeText(broken->Rule, name));
    if (room->GetTopFloor() >= FData.FloorCount())
      return Problem(room, QStringLiteral("Ошибка, помещение \"") + name +
                               QStringLiteral("\" расположенное на ") +
                               QString::number(room->activeFloorCount) +
                               QStringLiteral(" этажах, расположено на этаже ") +
                               QString::number(room->GetTopFloor() + 1) +
                               QStringLiteral(" (по порядку), который выше самого верхнего этажа здания!"));
    for (const auto& point : room->CalcPointList())
      if (const auto* broken = FirstBrokenRange(kCalcPointRanges, {point->Hr, room->Height}))
        return Problem(room, RoomRangeText(broken->Rule, name));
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
    for (int r : joined) {
      const auto* broken =
          FirstBrokenRange(kOpeningRanges, {door->Height, door->Width, FData.Rooms[std::size_t(r)]->Height});
      if (!broken) continue;
      if (broken->Rule == TInputRule::OpeningAboveRoom)
        return Problem(door, QStringLiteral("Ошибка, к комнате \"") + FData.GetRoomName(r) +
                                 QStringLiteral("\" прилегает дверной проем с большей высотой!"));
      QStringList names;
      for (int j : joined) names << kQuote + FData.GetRoomName(j) + kQuote;
      return Problem(door, QStringLiteral("Ошибка, не задан один из параметров двери") +
                               QStringLiteral(" между комнатами ") + names.join(QStringLiteral(", ")) + "!");
    }
  }

  if (auto problem = ManyFloorHeightProblem()) return problem;

  if (const auto* broken = FirstBrokenRange(kModelParamRanges, FData.ModelParams))
    return Problem(nullptr, ParamRangeText(broken->Rule));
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
