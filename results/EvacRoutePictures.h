#pragma once

#include "results/ReportSources.h"

namespace qx {

class TGraphicQX;

// A floor's plan of an open document with lines drawn over it: the floor export's picture (the
// same canvas part, the fire room marked), each line a polyline of its colour with an arrow at
// its end when asked. The document's active floor is restored after every picture.
class TPlanRoutePictures : public IRoutePictures {
 public:
  explicit TPlanRoutePictures(TGraphicQX& document) : FDocument(document) {}

  QString FloorName(int floor) const override;
  QImage FloorWithLines(int floor, const std::vector<TPlanPolyline>& lines) override;

 private:
  TGraphicQX& FDocument;
};

}  // namespace qx
