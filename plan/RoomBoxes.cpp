#include "plan/RoomBoxes.h"

#include <algorithm>
#include <numeric>

#include "plan/GraphicRoom.h"

namespace qx {

TRoomBoxes::TRoomBoxes(const std::vector<std::unique_ptr<TGraphicRoom>>& rooms) : FByLeft(rooms.size()) {
  FBoxes.reserve(rooms.size());
  for (const auto& room : rooms) {
    FBoxes.push_back(room->BoundsRect());
    FWidest = std::max(FWidest, (long long)FBoxes.back().right() - FBoxes.back().left());
  }
  std::iota(FByLeft.begin(), FByLeft.end(), std::size_t(0));
  std::stable_sort(FByLeft.begin(), FByLeft.end(),
                   [this](std::size_t a, std::size_t b) { return FBoxes[a].left() < FBoxes[b].left(); });
}

std::vector<std::size_t> TRoomBoxes::Meeting(const QRect& box) const {
  // A box that meets `box` starts at most its own width left of it.
  const long long from = box.left() - FWidest;
  auto it = std::lower_bound(FByLeft.begin(), FByLeft.end(), from,
                             [this](std::size_t j, long long left) { return FBoxes[j].left() < left; });
  std::vector<std::size_t> meeting;
  for (; it != FByLeft.end() && FBoxes[*it].left() <= box.right(); ++it) {
    const QRect& room = FBoxes[*it];
    if (box.left() <= room.right() && room.top() <= box.bottom() && box.top() <= room.bottom())
      meeting.push_back(*it);
  }
  std::sort(meeting.begin(), meeting.end());
  return meeting;
}

}  // namespace qx
