#pragma once

#include "results/ReportSources.h"

namespace qx {

class TGraphicQX;

// Floor pictures of an open plan document; the document's active floor is restored after
// every picture.
class TPlanFloorPictures : public IFloorPictures {
 public:
  explicit TPlanFloorPictures(TGraphicQX& document) : FDocument(document) {}

  int FloorCount() const override;
  QString FloorName(int floor) const override;
  QImage FloorPicture(int floor, bool showFireSite) override;

 private:
  TGraphicQX& FDocument;
};

}  // namespace qx
