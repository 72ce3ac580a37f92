#pragma once

// A generated building of realistic size for the tests and benchmarks of big plans: storeys of
// rooms on both sides of a corridor, and a stairwell through all storeys.

#include <QString>

#include "plan/GraphicQX.h"
#include "testsupport/FireLoad.h"
#include "testsupport/plan/PlanFakes.h"

namespace qx::test {

struct TBuildingSize {
  int storeys = 10;
  int roomsPerStorey = 200;  // the corridor included
};

// The generated building's layout, in plan pixels at 20 pixels per metre.
struct TBuildingLayout {
  static constexpr int kCellWidth = 80;     // 4 m a room, walls included
  static constexpr int kWall = 10;          // 0.5 m between rooms
  static constexpr int kUpperTop = 5;       // upper rooms: 4.5 m deep
  static constexpr int kCorridorTop = 105;  // corridor: 2 m wide
  static constexpr int kLowerTop = 155;     // lower rooms: 4.5 m deep
  static constexpr int kRoomDepth = 90;
  static constexpr int kCorridorWidth = 40;

  explicit TBuildingLayout(TBuildingSize s) : size(s), columns(s.roomsPerStorey / 2) {}

  TBuildingSize size;
  int columns;  // rooms in the upper row; the lower row has as many or one fewer

  int CorridorRight() const { return columns * kCellWidth - kWall / 2; }
  int RoomCount() const { return size.storeys * size.roomsPerStorey + 1; }
  // Plan order: each storey's rooms (the upper row, then the lower), then its corridor; the
  // stairwell last. The fire room is the first room of the ground storey.
  int CorridorIndex(int storey) const { return (storey + 1) * size.roomsPerStorey - 1; }
  int StairwellIndex() const { return size.storeys * size.roomsPerStorey; }
};

// Fills an empty document with the building: a door from every room into its storey's
// corridor and a window in its outer wall, a calculation point in every corridor, the
// stairwell beyond the corridors' ends with a door from each corridor, the scale set on every
// floor, the fire in the ground storey's first room, and a solid fire load.
inline void FillGeneratedBuilding(TGraphicQX& doc, TBuildingSize size = {}) {
  using L = TBuildingLayout;
  const L layout(size);
  doc.SetFloorCount(size.storeys);
  for (int f = 0; f < size.storeys; ++f) SetTwentyPixelsPerMetre(doc.FloorList()[f]->Scale());
  const int right = layout.CorridorRight();
  for (int storey = 0; storey < size.storeys; ++storey) {
    for (int i = 0; i + 1 < size.roomsPerStorey; ++i) {
      const bool upper = i < layout.columns;
      const int left = (upper ? i : i - layout.columns) * L::kCellWidth + L::kWall / 2;
      const int top = upper ? L::kUpperTop : L::kLowerTop;
      const int bottom = top + L::kRoomDepth;
      AddRoom(doc, RectOutline(left, top, left + L::kCellWidth - L::kWall, bottom), storey)
          .SetName(QStringLiteral("%1.%2").arg(storey + 1).arg(i + 1));
      const int mid = left + (L::kCellWidth - L::kWall) / 2;
      const int wall = upper ? bottom + L::kWall / 2 : top - L::kWall / 2;  // the corridor side
      AddRectDoor(doc, QRect(QPoint(mid - 8, wall - 10), QPoint(mid + 8, wall + 10)), storey);
      const int outside = upper ? top : bottom;
      AddRectDoor(doc, QRect(QPoint(mid - 15, outside - 3), QPoint(mid + 15, outside + 3)), storey, ptWindow)
          .Width = 1.5;
    }
    TGraphicRoom& corridor = AddRoom(
        doc, RectOutline(L::kWall / 2, L::kCorridorTop, right, L::kCorridorTop + L::kCorridorWidth), storey);
    corridor.SetName(QStringLiteral("Коридор %1").arg(storey + 1));
    TCalcPoint* point = corridor.CalcPointList().Add();
    point->X = right / 2;
    point->Y = L::kCorridorTop + L::kCorridorWidth / 2;
    point->Hr = 1.7;
    point->Name = QStringLiteral("К%1").arg(storey + 1);
    const int stairDoorY = L::kCorridorTop + L::kCorridorWidth / 2;
    AddRectDoor(doc, QRect(QPoint(right - 5, stairDoorY - 10), QPoint(right + 15, stairDoorY + 10)), storey);
  }
  TGraphicRoom& stairwell =
      AddRoom(doc, RectOutline(right + L::kWall, 65, right + L::kWall + 80, 185), 0, size.storeys);
  stairwell.Height = 3 * size.storeys;
  stairwell.SetName(QStringLiteral("Лестница"));
  doc.SetFireRoom(0);
  ApplyFireLoad(doc.ModelParams);
}

// People for the evacuation of the generated building: `people` in every room but the corridors
// and the stairwell, the stairwell a stair room, and its exit in its east wall on the ground
// storey.
inline void AddEvacuationToGeneratedBuilding(TGraphicQX& doc, TBuildingSize size = {}, int people = 10) {
  using L = TBuildingLayout;
  const L layout(size);
  for (int r = 0; r < layout.StairwellIndex(); ++r)
    if (r % size.roomsPerStorey != size.roomsPerStorey - 1) doc.Rooms[std::size_t(r)]->People = people;
  TGraphicRoom& stairwell = *doc.Rooms[std::size_t(layout.StairwellIndex())];
  stairwell.EvacKind = ekStair;
  const int east = layout.CorridorRight() + L::kWall + 80;
  AddRectDoor(doc, QRect(QPoint(east - 5, 115), QPoint(east + 5, 135))).Width = 1.2;
}

}  // namespace qx::test
