#pragma once

#include <QPoint>
#include <QPolygon>
#include <QRect>

namespace qx {

class TGraphicQX;

// Base of every plan object: a selection flag and the floor the object stands on.
class TQxGraphicObject {
 public:
  virtual ~TQxGraphicObject() = default;

  bool Selected() const { return FSelected; }
  virtual void SetSelected(bool value) { FSelected = value; }

  int Floor() const { return FFloor; }
  void SetFloor(int value) { FFloor = value; }

  // True on the object's own floor and on every floor up to its top floor.
  virtual bool InFloor(int floor) const {
    return floor == FFloor || (floor >= FFloor && floor <= GetTopFloor());
  }
  virtual int GetTopFloor() const { return FFloor; }

 protected:
  TQxGraphicObject() = default;
  TQxGraphicObject(const TQxGraphicObject&) = default;
  TQxGraphicObject& operator=(const TQxGraphicObject&) = default;

  bool FSelected = false;
  int FFloor = 0;
};

// An outline in plan pixels, closed implicitly. While it is drawn, Bounds may hold one more
// trailing vertex than AddPointNum: the one that follows the mouse.
class TQxPolygonObject : public TQxGraphicObject {
 public:
  QPolygon Bounds;

  int AddPointNum() const { return FAddPointNum; }
  void SetAddPointNum(int value) { FAddPointNum = value; }

  TGraphicQX* ParentGraphicQX() const { return FParentGraphicQX; }
  void SetParentGraphicQX(TGraphicQX* value) { FParentGraphicQX = value; }

  // Places one more vertex and drops a trailing mouse-following one.
  virtual void AddPoint(QPoint point);

  double CalcSquareWithPoints() const;
  double CalcSquareWithScale(double scale) const { return CalcSquareWithPoints() * scale * scale; }

  // Extreme coordinates themselves (right() and bottom() are the greatest X and Y);
  // an empty QRect when there is no vertex.
  QRect BoundsRect() const;

  // Four vertices in the order the rectangle tool produces them.
  bool IsRectangle() const;

 protected:
  TQxPolygonObject() = default;
  TQxPolygonObject(const TQxPolygonObject&) = default;
  TQxPolygonObject& operator=(const TQxPolygonObject&) = default;

  int FAddPointNum = 0;
  TGraphicQX* FParentGraphicQX = nullptr;  // not owned
};

}  // namespace qx
