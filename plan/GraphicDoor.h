#pragma once

#include <cstdint>

#include "plan/QxGraphicObject.h"

class QImage;
class QRegion;

namespace qx {

enum TProemType { ptDoor, ptWindow };

// A door or window opening: a small outline drawn across the walls of the rooms it joins.
// It always stands on exactly one floor.
class TGraphicDoor : public TQxPolygonObject {
 public:
  TGraphicDoor();  // a free-standing copy target: 2 m by 0.8 m, no surface, no document
  TGraphicDoor(QImage* ascen, TGraphicQX* parentGraphicQX, TProemType proemType);
  TGraphicDoor(const TGraphicDoor&) = delete;
  TGraphicDoor& operator=(const TGraphicDoor&) = delete;

  double Height = 0;  // m
  double Width = 0;   // m
  double Bottom = 0;  // lower edge above the floor of the room it belongs to, m
  double Tv = 0;      // window opening temperature, K
  double tz = 0;      // door closing moment, s; 0 = always open
  std::uint8_t opened_percent = 0;
  TProemType ProemType = ptDoor;
  bool NoEvac = false;     // a door people do not use (locked, service door)
  QImage* scen = nullptr;  // drawing surface, not owned

  // Lower edge above the floor of a room that may span several floors: an opening on an
  // upper storey of that room lies that many storey slices higher.
  double getBottom(double roomHeight, int roomFloor, int roomFloorCount) const;

  void assign(const TGraphicDoor& source);

  // Drawing with the colours of the document's settings (PlanRenderer.cpp).
  void Draw(QImage& surface, const QRegion* clip = nullptr) const;
  // The same with the number of rooms it joins already known.
  void Draw(QImage& surface, const QRegion* clip, int joinedRooms) const;
};

}  // namespace qx
