#pragma once

#include <QPoint>
#include <QString>
#include <memory>
#include <vector>

#include "plan/QxGraphicObject.h"

namespace qx {

// A named place inside a room where the hazard factors are evaluated at their own working
// height. It belongs to the floors of its room; its own Floor is not used.
class TCalcPoint : public TQxGraphicObject {
 public:
  double Hr = 0;  // working-zone height, m
  int X = 0;      // top-left corner of the marker square, plan pixels
  int Y = 0;
  QString Name;

  QPoint Pos() const { return QPoint(X, Y); }
  void SetPos(QPoint p) {
    X = p.x();
    Y = p.y();
  }

  // Copies Hr, Name and position; never the selection or the floor.
  void Assign(const TCalcPoint& source);
};

// An owning list of calculation points: removing a point destroys it.
class TQxGraphicObjectList {
 public:
  TQxGraphicObjectList() = default;
  TQxGraphicObjectList(const TQxGraphicObjectList&) = delete;
  TQxGraphicObjectList& operator=(const TQxGraphicObjectList&) = delete;

  int Count() const { return int(FItems.size()); }
  TCalcPoint* operator[](int index) const { return FItems[std::size_t(index)].get(); }
  TCalcPoint* Add(std::unique_ptr<TCalcPoint> point);
  TCalcPoint* Add();  // a new default point
  void Delete(int index);
  void Clear() { FItems.clear(); }
  int IndexOf(const TCalcPoint* point) const;

  void SetSelectAll(bool isSelect);
  void SelectAll() { SetSelectAll(true); }
  void UnSelectAll() { SetSelectAll(false); }
  // From the last point to the first; returns how many were deleted.
  int DeleteSelected();
  bool HasSelected() const;

  auto begin() const { return FItems.begin(); }
  auto end() const { return FItems.end(); }

 private:
  std::vector<std::unique_ptr<TCalcPoint>> FItems;
};

class TCalcPointList : public TQxGraphicObjectList {
 public:
  // Replaces the content by unselected copies of the source's points, in order.
  void Assign(const TCalcPointList& source);
};

}  // namespace qx
