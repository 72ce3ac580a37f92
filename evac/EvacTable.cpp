#include "evac/EvacTable.h"

#include "evac/EvacCheck.h"
#include "evac/EvacResult.h"

namespace qx {

namespace {

QString OptionalTime(const std::optional<double>& seconds) {
  return seconds ? EvacTimeText(*seconds) : QStringLiteral("-");
}

QString NoRouteText() { return QStringLiteral("нет пути эвакуации"); }

}  // namespace

QString EvacTimeText(double seconds) { return QString::number(seconds, 'f', 2); }

QStringList EvacRoomTableHeader() {
  return {QStringLiteral("Помещение"), QStringLiteral("Людей"),         QStringLiteral("Выход"),
          QStringLiteral("t_р, с"),    QStringLiteral("t_нэ + t_р, с"), QStringLiteral("Запас, с"),
          QStringLiteral("Вывод")};
}

std::vector<QStringList> EvacRoomTableRows(const TEvacInput& input, const TEvacResult& result,
                                           const TEvacCheck* check) {
  std::vector<QStringList> rows;
  rows.reserve(result.Rooms.size());
  for (std::size_t i = 0; i < result.Rooms.size(); ++i) {
    const TEvacRoomResult& room = result.Rooms[i];
    QStringList row = {input.Rooms[std::size_t(room.Room)].Name, QString::number(room.People),
                       room.ExitDoor ? QString::number(*room.ExitDoor) : QStringLiteral("-"),
                       OptionalTime(room.EvacuationTime)};
    row << (room.EvacuationTime ? EvacTimeText(input.Params.StartDelay + *room.EvacuationTime)
                                : QStringLiteral("-"));
    if (check) {
      const TEvacRoomCheck& verdict = check->Rooms[i];
      row << OptionalTime(verdict.Margin) << verdict.VerdictText;
    } else {
      row << QStringLiteral("-") << (room.ExitDoor ? QStringLiteral("-") : NoRouteText());
    }
    rows.push_back(row);
  }
  return rows;
}

QString EvacClosingLine(const TEvacCheck& check) {
  if (check.Ensured) return QStringLiteral("Эвакуация обеспечена.");
  return QStringLiteral("Эвакуация не обеспечена: помещений %1, людей %2.")
      .arg(check.RoomsNotEnsured)
      .arg(check.PeopleNotEnsured);
}

}  // namespace qx
