/*
 * Formats evacuation results as rows of text, one function for each table's header and one for its
 * rows. A header and its rows are tied by position only, so a column must be added, moved or
 * removed in both. Missing values become a dash, and rounding happens only here, on the way to
 * text. The verdicts and the closing line come from a separate check, which the rooms' table can
 * do without.
 */
#include "evac/EvacTable.h"

#include "evac/EvacCheck.h"
#include "evac/EvacResult.h"

namespace qx {

namespace {

QString OptionalTime(const std::optional<double>& seconds) {
  return seconds ? EvacTimeText(*seconds) : QStringLiteral("-");
}

QString NoRouteText() { return QStringLiteral("нет пути эвакуации"); }

// Fixed notation keeps trailing zeros, so 1.5 reads 1.50 and columns line up; the decimal mark is
// a point whatever the locale.
QString Number(double value, int decimals = 2) { return QString::number(value, 'f', decimals); }

QString OptionalNumber(const std::optional<double>& value, int decimals = 2) {
  return value ? Number(*value, decimals) : QStringLiteral("-");
}

QString SegmentKindText(TEvacSegmentKind kind) {
  switch (kind) {
    case TEvacSegmentKind::Start:
      return QStringLiteral("по помещению");
    case TEvacSegmentKind::Doorway:
      return QStringLiteral("проем");
    case TEvacSegmentKind::Leg:
      // Legs leave the switch for the return below, which also gives the function a value on every
      // path.
      break;
  }
  return QStringLiteral("отрезок пути");
}

}  // namespace

QString EvacTimeText(double seconds) { return QString::number(seconds, 'f', 2); }

QStringList EvacRoomTableHeader() {
  return {QStringLiteral("Помещение"), QStringLiteral("Людей"),         QStringLiteral("Выход"),
          QStringLiteral("t_р, с"),    QStringLiteral("t_нэ + t_р, с"), QStringLiteral("Запас, с"),
          QStringLiteral("Вывод")};
}

// A null check stands for no fire. Otherwise its Rooms must run parallel to those of the result,
// because both are read with the same index.
std::vector<QStringList> EvacRoomTableRows(const TEvacInput& input, const TEvacResult& result,
                                           const TEvacCheck* check) {
  std::vector<QStringList> rows;
  rows.reserve(result.Rooms.size());
  for (std::size_t i = 0; i < result.Rooms.size(); ++i) {
    const TEvacRoomResult& room = result.Rooms[i];
    QStringList row = {input.Rooms[std::size_t(room.Room)].Name, QString::number(room.People),
                       room.ExitDoor ? QString::number(*room.ExitDoor) : QStringLiteral("-"),
                       OptionalTime(room.EvacuationTime)};
    // A start delay of 30 s and an evacuation time of 45.5 s give 75.50. Without a route there is
    // no time to add to, and the delay alone is not shown.
    row << (room.EvacuationTime ? EvacTimeText(input.Params.StartDelay + *room.EvacuationTime)
                                : QStringLiteral("-"));
    if (check) {
      const TEvacRoomCheck& verdict = check->Rooms[i];
      row << OptionalTime(verdict.Margin) << verdict.VerdictText;
    } else {
      // With no check to supply a verdict text, the missing route is reported from the result
      // itself.
      row << QStringLiteral("-") << (room.ExitDoor ? QStringLiteral("-") : NoRouteText());
    }
    rows.push_back(row);
  }
  return rows;
}

QStringList EvacSegmentTableHeader() {
  return {QStringLiteral("№"),          QStringLiteral("Участок"),  QStringLiteral("l, м"),
          QStringLiteral("δ, м"),       QStringLiteral("N, чел."),  QStringLiteral("D, м²/м²"),
          QStringLiteral("q, м/мин"),   QStringLiteral("v, м/мин"), QStringLiteral("t, с"),
          QStringLiteral("Задержка, с")};
}

// Segments are shared between routes. The number in the first column therefore belongs to this
// route alone, while the people count covers every route through the segment and can exceed the
// room's own.
std::vector<QStringList> EvacSegmentTableRows(const TEvacResult& result, const TEvacRoomResult& room) {
  std::vector<QStringList> rows;
  rows.reserve(room.Segments.size());
  for (std::size_t i = 0; i < room.Segments.size(); ++i) {
    const TEvacSegment& segment = result.Segments[std::size_t(room.Segments[i])];
    // A doorway's length is stored as a plain 0, so its dash has to be chosen by kind; density and
    // speed are optional and bring their own.
    const bool doorway = segment.Kind == TEvacSegmentKind::Doorway;
    rows.push_back({QString::number(i + 1), SegmentKindText(segment.Kind),
                    doorway ? QStringLiteral("-") : Number(segment.Length), Number(segment.Width),
                    QString::number(segment.People), OptionalNumber(segment.Density, 3),
                    Number(segment.Intensity), OptionalNumber(segment.Speed), EvacTimeText(segment.Time),
                    EvacTimeText(segment.Delay)});
  }
  return rows;
}

QString EvacClosingLine(const TEvacCheck& check) {
  if (check.Ensured) return QStringLiteral("Эвакуация обеспечена.");
  // Each arg call fills the lowest marker still open, so the rooms must be passed before the
  // people.
  return QStringLiteral("Эвакуация не обеспечена: помещений %1, людей %2.")
      .arg(check.RoomsNotEnsured)
      .arg(check.PeopleNotEnsured);
}

}  // namespace qx
