#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>
#include <vector>

#include "results/BlockingMap.h"
#include "results/ReportSources.h"

namespace qx {

class TGraphicQX;

// One storey of the blocking map as a picture: the rooms' paints, then under the plan a title
// line, the fire room's line and the legend. The plan part is the floor export's picture pixel for pixel (the
// same canvas part, the same origin); the legend strip lies below it.
struct TBlockingMapView {
  std::vector<TRoomPaint> Paints;
  std::vector<TMapLegendItem> Legend;
  QString Title;
  int FireRoom = -1;  // plan room index of the fire the map shows; -1: none
};

// "Очаг: помещение 3 \"Склад\"": the fire room by its 1-based number and name; empty without one.
QString FireRoomLine(const TGraphicQX& document, int fireRoom);
// The colour of a room left in its usual look, for the legend's swatch.
QColor UsualRoomFill(const TGraphicQX& document);

// The view of the states at `t` and the view of the blocking times.
TBlockingMapView StateView(const TBlockingMap& map, double t);
TBlockingMapView BlockingTimeView(const TBlockingMap& map);

// The document's paints and active floor are restored afterwards.
QImage BlockingMapPicture(TGraphicQX& document, int floor, const TBlockingMapView& view);
// The same picture as SVG: the rooms and openings as shapes, the names and times as text (a
// floor's background picture is left out).
QByteArray BlockingMapSvg(TGraphicQX& document, int floor, const TBlockingMapView& view);
// PNG, SVG or any other raster format by the file's extension; throws EFloorExportError.
void SaveBlockingMap(TGraphicQX& document, int floor, const TBlockingMapView& view, const QString& fileName);

// The map of blocking times of every floor, for the report.
class TBlockingMapPictures : public IFloorPictures {
 public:
  TBlockingMapPictures(TGraphicQX& document, const TBlockingMap& map) : FDocument(document), FMap(map) {}
  int FloorCount() const override;
  QString FloorName(int floor) const override;
  QImage FloorPicture(int floor, bool showFireSite) override;

 private:
  TGraphicQX& FDocument;
  const TBlockingMap& FMap;
};

}  // namespace qx
