#include "plan/GraphicRoom.h"

#include "common/CodePage.h"
#include "plan/GraphicQX.h"
#include "plan/PointInPolygon.h"

namespace qx {

TGraphicRoom::TGraphicRoom(QImage* ascen, TGraphicQX* parentGraphicQX) : scen(ascen) {
  FParentGraphicQX = parentGraphicQX;
}

void TGraphicRoom::SetName(const QString& name) { FName = FromCp1251(ToCp1251(name)); }

double TGraphicRoom::activeScale() const { return FParentGraphicQX ? FParentGraphicQX->Scale().Scale : 0.0; }

double TGraphicRoom::GetS() const {
  if (FS != 0) return FS;
  return CalcSquareWithScale(activeScale());
}

double TGraphicRoom::CalcP() const { return PolygonPerimeter(Bounds) * activeScale(); }

int TGraphicRoom::MoveCalcPoints(int xOffset, int yOffset, bool onlySelected, int calcPointSize, bool force) {
  int moved = 0;
  for (const auto& point : FCalcPointList) {
    if (onlySelected && !point->Selected()) continue;
    const QPoint candidate(point->X - xOffset, point->Y - yOffset);
    const QPoint farCorner(candidate.x() + calcPointSize, candidate.y() + calcPointSize);
    if (force || (PointInPolygon(candidate, Bounds) && PointInPolygon(farCorner, Bounds))) {
      point->SetPos(candidate);
      ++moved;
    } else {
      NormalizeCalcPointPos(*point, calcPointSize);
    }
  }
  return moved;
}

void TGraphicRoom::NormalizeCalcPointPos(TCalcPoint& point, int calcPointSize) const {
  if (!IsRectangle()) return;
  const QRect b = BoundsRect();
  if (point.X + calcPointSize > b.right()) point.X = b.right() - calcPointSize;
  if (point.X < b.left()) point.X = b.left();
  if (point.Y + calcPointSize > b.bottom()) point.Y = b.bottom() - calcPointSize;
  if (point.Y < b.top()) point.Y = b.top();
}

void TGraphicRoom::assign(const TGraphicRoom& source) {
  if (&source == this) return;
  FS = source.FS;
  FName = source.FName;
  scen = source.scen;
  FParentGraphicQX = source.FParentGraphicQX;
  Bounds = source.Bounds;
  FAddPointNum = source.FAddPointNum;
  StartLux = source.StartLux;
  FSelected = source.FSelected;
  Height = source.Height;
  Fire = source.Fire;
  FFloor = source.FFloor;
  activeFloorCount = source.activeFloorCount;
  Gd = source.Gd;
  hr = source.hr;
  AutoPAvl = source.AutoPAvl;
  People = source.People;
  EvacKind = source.EvacKind;
  PathWidth = source.PathWidth;
  FlightLength = source.FlightLength;
  FCalcPointList.Assign(source.FCalcPointList);
}

}  // namespace qx
