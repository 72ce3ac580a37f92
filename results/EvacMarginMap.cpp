/*
 * Colours the plan's rooms by how much time evacuees have to spare. The checked passes of all
 * routes are first folded into one margin per room, and that list is then turned into paints and
 * labels in the same room order.
 */
#include "results/EvacMarginMap.h"

#include <algorithm>

#include "evac/EvacCheck.h"
#include "evac/EvacResult.h"

namespace qx {

namespace {

const QColor kShort(210, 20, 20);
const QColor kTight(255, 176, 0);
const QColor kAmple(60, 170, 60);
// The comparison is strict, so exactly 30 s is already ample. The legend texts spell out 0 and 30
// and must change with this value.
constexpr double kTightMargin = 30;  // s

}  // namespace

std::vector<TRoomMargin> RoomMargins(int roomCount, const TEvacResult& result, const TEvacCheck& check) {
  std::vector<TRoomMargin> margins(std::size_t(std::max(roomCount, 0)));
  for (std::size_t r = 0; r < result.Rooms.size() && r < check.Rooms.size(); ++r)
    for (const TEvacPassCheck& pass : check.Rooms[r].Passes) {
      // A pass names the plan room it crosses, which need not be the room its route starts from,
      // so r cannot serve as the index.
      if (pass.Room < 0 || pass.Room >= roomCount) continue;
      TRoomMargin& room = margins[std::size_t(pass.Room)];
      room.Passed = true;
      if (pass.Limit) {
        const double margin = *pass.Limit - pass.LeaveTime;
        // The worst pass decides: margins of 20 s and 40 s leave 20 s.
        room.Margin = room.Margin ? std::min(*room.Margin, margin) : margin;
      } else if (!pass.Held) {
        room.Undecided = true;
      }
    }
  return margins;
}

TBlockingMapView EvacMarginView(int roomCount, const TEvacResult& result, const TEvacCheck& check,
                                int fireRoom) {
  TBlockingMapView view;
  view.Title = QStringLiteral("Запас времени эвакуации");
  view.FireRoom = fireRoom;
  view.Legend = {{kShort, QStringLiteral("запас меньше 0 с: люди не успевают")},
                 {kTight, QStringLiteral("запас от 0 до 30 с или не определен")},
                 {kAmple, QStringLiteral("запас 30 с и больше")},
                 {QColor(), QStringLiteral("пути эвакуации не проходят")}};
  for (const TRoomMargin& room : RoomMargins(roomCount, result, check)) {
    // The paint is added before the test for passage, so Paints keeps one entry per room and its
    // indices match the plan.
    TRoomPaint& paint = view.Paints.emplace_back();
    if (!room.Passed) continue;
    if (room.Margin) {
      paint.Fill = *room.Margin < 0 ? kShort : *room.Margin < kTightMargin ? kTight : kAmple;
      paint.Label = TBlockingMap::TimeText(*room.Margin);
    } else {
      // Undecided counts only when no pass gave a margin; a known margin takes precedence above.
      paint.Fill = room.Undecided ? kTight : kAmple;
    }
  }
  return view;
}

}  // namespace qx
