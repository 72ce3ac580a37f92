#include "results/PlanFloorPictures.h"

#include "plan/GraphicQX.h"

namespace qx {

int TPlanFloorPictures::FloorCount() const { return FDocument.FloorList().Count(); }

QString TPlanFloorPictures::FloorName(int floor) const { return FDocument.FloorList().GetFloorName(floor); }

QImage TPlanFloorPictures::FloorPicture(int floor, bool showFireSite) {
  return FDocument.ExportFloor(floor, showFireSite);
}

}  // namespace qx
