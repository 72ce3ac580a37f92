#include "results/SweepDesignFire.h"

#include <algorithm>

#include "results/SweepWorstCase.h"

namespace qx {

namespace {

bool HasCalcPoints(const TRunSummary& run) {
  return std::any_of(run.Rooms.begin(), run.Rooms.end(),
                     [](const auto& records) { return records.size() > 1; });
}

// The earliest blocking of a place on an escape route by this fire; not Found when none is
// blocked within the modelled time.
TDesignFire EscapeBlocking(const TSweepScenario& s, bool byRooms, int tmodel) {
  TDesignFire fire;
  fire.FireRoom = s.FireRoom;
  fire.FireRoomName = s.FireRoomName;
  fire.ByRooms = byRooms;
  for (std::size_t r = 0; r < s.Run.Rooms.size(); ++r)
    for (std::size_t k = 0; k < s.Run.Rooms[r].size(); ++k) {
      const TRecordTimes& record = s.Run.Rooms[r][k];
      if (record.MinTime >= tmodel) continue;
      ++fire.BlockedPlaces;
      const bool escape = int(r) != s.FireRoom && (byRooms ? k == 0 : k > 0);
      if (!escape || (fire.Found && record.MinTime >= fire.Time)) continue;
      fire.Found = true;
      fire.Time = record.MinTime;
      fire.Factor = FirstBlockingFactor(record);
      fire.PlaceName = record.FullName;
    }
  return fire;
}

bool MoreDangerous(const TDesignFire& a, const TDesignFire& b) {
  if (a.Time != b.Time) return a.Time < b.Time;
  if (a.BlockedPlaces != b.BlockedPlaces) return a.BlockedPlaces > b.BlockedPlaces;
  return a.FireRoom < b.FireRoom;
}

}  // namespace

TDesignFire DesignFire(const TSweepResult& sweep) {
  bool byRooms = true;
  for (const TSweepScenario& s : sweep.Scenarios)
    if (s.State == TSweepScenario::ssDone) {
      byRooms = !HasCalcPoints(s.Run);
      break;
    }
  TDesignFire design;
  design.ByRooms = byRooms;
  for (const TSweepScenario& s : sweep.Scenarios) {
    if (s.State != TSweepScenario::ssDone) continue;
    const TDesignFire fire = EscapeBlocking(s, byRooms, sweep.Tmodel);
    if (fire.Found && (!design.Found || MoreDangerous(fire, design))) design = fire;
  }
  return design;
}

QString DesignFireText(const TDesignFire& fire, int tmodel) {
  const QString routes = fire.ByRooms ? QStringLiteral("помещения вне очага (в плане нет расчетных точек)")
                                      : QStringLiteral("расчетные точки вне помещения с очагом");
  if (!fire.Found)
    return QStringLiteral("Расчетный пожар: нет; ни один очаг не блокирует %1 за %2 с")
        .arg(routes)
        .arg(tmodel);
  return QStringLiteral("Расчетный пожар: помещение %1 \"%2\", %3 с (\"%4\", %5; пути эвакуации: %6)")
      .arg(fire.FireRoom + 1)
      .arg(fire.FireRoomName, QString::number(fire.Time, 'g', 12), fire.PlaceName,
           BlockingFactorName(fire.Factor), routes);
}

}  // namespace qx
