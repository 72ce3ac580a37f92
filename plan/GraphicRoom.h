#pragma once

#include <QString>

#include "plan/CalcPoint.h"
#include "plan/EvacData.h"
#include "plan/QxGraphicObject.h"

class QImage;
class QRegion;

namespace qx {

struct TRoomPaint;

// A room: a closed outline with the physical parameters the calculation needs. A room may
// span several floors upwards from Floor.
class TGraphicRoom : public TQxPolygonObject {
 public:
  TGraphicRoom() = default;
  TGraphicRoom(QImage* ascen, TGraphicQX* parentGraphicQX);
  TGraphicRoom(const TGraphicRoom&) = delete;
  TGraphicRoom& operator=(const TGraphicRoom&) = delete;

  double Height = 0;    // m
  double StartLux = 0;  // initial illuminance, lx
  double Gd = 0;        // smoke exhaust capacity, m³/h
  double hr = 0;        // working-zone height, m
  bool Fire = false;    // kept in step with the document's FireRoom by the document
  int activeFloorCount = 1;
  bool AutoPAvl = false;  // automatic extinguishing that meets the norms
  // Evacuation: people when the fire starts, and the way through the room.
  int People = 0;               // 0..kMaxRoomPeople
  TEvacKind EvacKind = ekRoom;  // ekStair: storeys joined by flights
  double PathWidth = 0;         // m; 0 = the shorter side of the room's bounds
  double FlightLength = 0;      // m per storey; 0 = √5 × Height / activeFloorCount
  QImage* scen = nullptr;       // drawing surface, not owned

  // Room names are single-byte Windows-1251 text in project files; the name is kept as the
  // text that form can hold, so what is shown is what will be saved.
  QString GetName() const { return FName; }
  void SetName(const QString& name);

  // Area in m²: the hand-entered one, or the outline with the active floor's scale.
  double GetS() const;
  void SetS(double value) { FS = value; }
  double EnteredS() const { return FS; }  // 0 when automatic
  bool AutoS() const { return FS == 0; }
  bool SinAuto() const { return AutoS(); }

  // Perimeter in m with the active floor's scale.
  double CalcP() const;

  int GetTopFloor() const override { return FFloor + activeFloorCount - 1; }

  TCalcPointList& CalcPointList() { return FCalcPointList; }
  const TCalcPointList& CalcPointList() const { return FCalcPointList; }

  // Moves points by minus the offsets; a move is accepted when forced or when both corners
  // of the marker square stay inside the outline. Returns the number of points moved.
  int MoveCalcPoints(int xOffset, int yOffset, bool onlySelected, int calcPointSize, bool force);
  // Keeps the marker square inside the bounding rectangle of a rectangular room.
  void NormalizeCalcPointPos(TCalcPoint& point, int calcPointSize) const;

  // Drawing with the colours and fonts of the document's settings (PlanRenderer.cpp).
  // With a clip only that part of the surface is touched; a paint replaces the fill and adds
  // its label, kept inside the room's box.
  void Draw(QImage& surface, const QRegion* clip = nullptr, const TRoomPaint* paint = nullptr) const;
  void DrawCalcPoints(QImage& surface, const QRegion* clip = nullptr) const;

  // Deep copy of everything the plan keeps about a room, including its points.
  void assign(const TGraphicRoom& source);

 private:
  double activeScale() const;

  QString FName;
  double FS = 0;
  TCalcPointList FCalcPointList;
};

}  // namespace qx
