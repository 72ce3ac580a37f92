#include "plan/GraphicDoor.h"

#include <algorithm>

namespace qx {

TGraphicDoor::TGraphicDoor() : Height(2.0), Width(0.8) {}

TGraphicDoor::TGraphicDoor(QImage* ascen, TGraphicQX* parentGraphicQX, TProemType proemType)
    : ProemType(proemType), scen(ascen) {
  FParentGraphicQX = parentGraphicQX;
}

double TGraphicDoor::getBottom(double roomHeight, int roomFloor, int roomFloorCount) const {
  // A room reaching this floor from below spans at least two floors; the guard only keeps a
  // damaged count from dividing by zero.
  if (FFloor > roomFloor) return Bottom + (roomHeight / std::max(roomFloorCount, 1)) * (FFloor - roomFloor);
  return Bottom;
}

void TGraphicDoor::assign(const TGraphicDoor& source) {
  if (&source == this) return;
  scen = source.scen;
  FParentGraphicQX = source.FParentGraphicQX;
  Bounds = source.Bounds;
  Height = source.Height;
  Width = source.Width;
  Bottom = source.Bottom;
  Tv = source.Tv;
  tz = source.tz;
  FSelected = source.FSelected;
  FAddPointNum = source.FAddPointNum;
  opened_percent = source.opened_percent;
  ProemType = source.ProemType;
  NoEvac = source.NoEvac;
  FFloor = source.FFloor;
}

}  // namespace qx
