/*
 * Decides for each room whether its people get out before fire blocks their way. BlockingOfRun
 * reduces a fire run to one blocking time per room; CheckEvacuation then compares every pass of an
 * evacuation result with those times through CheckPass, and Judge turns the checked passes into a
 * single verdict. Rooms are matched purely by index, so the run, the input and the passes must
 * number them alike. Any verdict but Ok counts against the building, Unknown included.
 */
#include "evac/EvacCheck.h"

#include <algorithm>

namespace qx {
namespace {

// A room beyond the end of the list gets the model time, which CheckPass reads as not blocked in
// the run.
double BlockingOfRoom(const TEvacBlocking& blocking, int room) {
  return room < int(blocking.RoomBlocking.size()) ? blocking.RoomBlocking[room] : blocking.Tmodel;
}

// With factor 0.8 and a model time of 200 s, a room blocked at 100 s has the limit 80 s: leaving
// at 70 s holds, at 90 s does not. In a room not blocked in the run, leaving at 150 s holds
// because it is within 160 s, while 170 s leaves Held empty.
TEvacPassCheck CheckPass(const TEvacPass& pass, const TEvacBlocking& blocking, double factor) {
  TEvacPassCheck check{pass.Room, pass.LeaveTime, std::nullopt, std::nullopt, std::nullopt};
  const double b = BlockingOfRoom(blocking, pass.Room);
  if (b < blocking.Tmodel) {
    check.BlockingTime = b;
    check.Limit = factor * b;
    check.Held = pass.LeaveTime <= *check.Limit;
  } else if (pass.LeaveTime <= factor * blocking.Tmodel) {
    check.Held = true;  // the room cannot block before the model time
  }
  return check;
}

// The first verdict that applies, with its text.
void Judge(const TEvacRoomResult& room, const TEvacInput& input, TEvacRoomCheck& check) {
  if (!room.ExitDoor) {
    check.Verdict = TEvacVerdict::NoRoute;
    check.VerdictText = QStringLiteral("нет пути эвакуации");
    return;
  }
  // Held can be dereferenced here because CheckPass sets it whenever it sets BlockingTime. The
  // first such pass in route order names the room in the text.
  const auto blocked = std::find_if(check.Passes.begin(), check.Passes.end(),
                                    [](const TEvacPassCheck& p) { return p.BlockingTime && !*p.Held; });
  if (blocked != check.Passes.end()) {
    check.Verdict = TEvacVerdict::Blocked;
    check.VerdictText =
        QStringLiteral("не обеспечена: блокирование в помещении \"") + input.Rooms[blocked->Room].Name + "\"";
  } else if (std::any_of(check.Passes.begin(), check.Passes.end(),
                         [](const TEvacPassCheck& p) { return !p.Held; })) {
    // The test above asks whether Held is empty, not whether it is false; passes with a false Held
    // were already caught as Blocked.
    check.Verdict = TEvacVerdict::Unknown;
    check.VerdictText = QStringLiteral("не определено: мало время моделирования");
  } else if (*room.CongestionTime > input.Params.MaxCongestion) {
    check.Verdict = TEvacVerdict::Congestion;
    check.VerdictText = QStringLiteral("не обеспечена: скопление");
  } else {
    check.Verdict = TEvacVerdict::Ok;
    check.VerdictText = QStringLiteral("обеспечена");
  }
}

}  // namespace

TEvacBlocking BlockingOfRun(const TRunSummary& run, const TModelParams& params) {
  TEvacBlocking blocking;
  blocking.Tmodel = params.Tmodel;
  for (const std::vector<TRecordTimes>& records : run.Rooms) {
    // A room without records counts as not blocked.
    double least = records.empty() ? blocking.Tmodel : records.front().MinTime;
    for (const TRecordTimes& record : records) least = std::min(least, record.MinTime);
    blocking.RoomBlocking.push_back(least);
  }
  return blocking;
}

TEvacCheck CheckEvacuation(const TEvacResult& result, const TEvacInput& input,
                           const TEvacBlocking& blocking) {
  TEvacCheck check;
  const double factor = input.Params.BlockingFactor;
  for (const TEvacRoomResult& room : result.Rooms) {
    TEvacRoomCheck& roomCheck = check.Rooms.emplace_back();
    roomCheck.Room = room.Room;
    for (const TEvacPass& pass : room.Passes) {
      const TEvacPassCheck& p = roomCheck.Passes.emplace_back(CheckPass(pass, blocking, factor));
      if (!p.Limit) continue;
      const double margin = *p.Limit - p.LeaveTime;
      // Negative when people are late: a limit of 80 s and leaving at 90 s give -10. Stays empty
      // if no pass has a limit.
      roomCheck.Margin = roomCheck.Margin ? std::min(*roomCheck.Margin, margin) : margin;
    }
    Judge(room, input, roomCheck);
    if (roomCheck.Verdict == TEvacVerdict::Ok) continue;
    check.Ensured = false;
    ++check.RoomsNotEnsured;
    check.PeopleNotEnsured += room.People;
  }
  return check;
}

QString VerdictCode(TEvacVerdict verdict) {
  switch (verdict) {
    case TEvacVerdict::Ok:
      return QStringLiteral("ok");
    case TEvacVerdict::Blocked:
      return QStringLiteral("blocked");
    case TEvacVerdict::Unknown:
      return QStringLiteral("unknown");
    case TEvacVerdict::Congestion:
      return QStringLiteral("congestion");
    case TEvacVerdict::NoRoute:
      return QStringLiteral("no_route");
  }
  return {};
}

}  // namespace qx
