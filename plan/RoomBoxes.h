#pragma once

#include <QRect>
#include <cstddef>
#include <memory>
#include <vector>

namespace qx {

class TGraphicRoom;

// The outline boxes of the plan's rooms, kept in the order of their left edges as well, so that
// the rooms an opening's box meets are found without visiting every room of a large plan.
class TRoomBoxes {
 public:
  explicit TRoomBoxes(const std::vector<std::unique_ptr<TGraphicRoom>>& rooms);

  // The rooms whose box meets `box`, edges included, in the order of the plan's rooms.
  std::vector<std::size_t> Meeting(const QRect& box) const;

 private:
  std::vector<QRect> FBoxes;         // in the order of the rooms
  std::vector<std::size_t> FByLeft;  // room indices by the left edge of their box
  long long FWidest = 0;             // the largest right minus left edge of a box
};

}  // namespace qx
