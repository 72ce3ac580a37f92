// The document's redraw: which objects go on which layer in each editing state.

#include <QPainter>

#include "plan/GraphicQX.h"
#include "plan/PlanRenderer.h"
#include "plan/PlanView.h"

namespace qx {

namespace {

void clearLayer(QImage& layer, bool& dirty) {
  if (!dirty) return;
  layer.fill(Qt::transparent);
  dirty = false;
}

}  // namespace

void TGraphicQX::ReDraw() {
  clearLayer(LayerNewObj, FOverlayDirty);
  switch (Fstate) {
    case stAddNewRoom:
    case stAddNewRoomRect:
      // The plan layer stays as last drawn; only the new outline follows the mouse.
      if (EditRoom) {
        EditRoom->Draw(LayerNewObj);
        FOverlayDirty = true;
      }
      break;
    case stAddNewDoor:
    case stAddNewDoorRect:
    case stAddNewWindow:
    case stAddNewWindowRect:
      if (EditDoor) {
        EditDoor->Draw(LayerNewObj);
        FOverlayDirty = true;
      }
      break;
    case stSetScale:
      // Floors read from a file or copied by the undo history may not know the overlay.
      Scale().scen = &LayerNewObj;
      FOverlayDirty = true;
      UpdateScale();  // draws the segment and, with both ends placed, asks for the length
      if (Scale().inSet) {
        SetOverlayVisible(false);
        Setstate(stDraw);
        return;
      }
      break;
    default:
      clearLayer(LayerMain, FMainDirty);
      for (const auto& room : Rooms)
        if (room->InFloor(FActiveFloor)) {
          room->Draw(LayerMain);
          FMainDirty = true;
        }
      for (const auto& door : Doors)
        if (door->InFloor(FActiveFloor)) {
          door->Draw(LayerMain);
          FMainDirty = true;
        }
      for (const auto& room : Rooms)
        if (room->InFloor(FActiveFloor)) room->DrawCalcPoints(LayerMain);
      break;
  }
  if (FSeams.View) FSeams.View->LayersChanged();
}

void TGraphicQX::ReDrawArea(const QRegion& area) {
  const bool planShown =
      Fstate == stDraw || Fstate == stEditPosition || Fstate == stAddNewCalcPoint || Fstate == stBkg;
  if (!planShown) return ReDraw();
  const TPlanInk ink(GState, &LayerMain);
  std::vector<std::pair<const TQxPolygonObject*, QRect>> inks;
  for (const auto& room : Rooms)
    if (room->InFloor(FActiveFloor)) inks.emplace_back(room.get(), ink.Of(*room));
  for (const auto& door : Doors)
    if (door->InFloor(FActiveFloor)) inks.emplace_back(door.get(), ink.Of(*door));
  // An object touching the area may look different now (a door's colour follows the rooms it
  // joins), so it is drawn whole.
  QRegion dirty = area;
  for (const auto& [object, rect] : inks)
    if (area.intersects(rect)) dirty += rect;

  {
    QPainter p(&LayerMain);
    p.setCompositionMode(QPainter::CompositionMode_Source);
    for (const QRect& rect : dirty) p.fillRect(rect, Qt::transparent);
  }
  std::vector<std::pair<const TGraphicRoom*, QRegion>> pointsToDraw;
  for (const auto& [object, rect] : inks) {
    if (!dirty.intersects(rect)) continue;
    // Clipped to the dirty part of the object's own box: a simple clip draws fastest.
    const QRegion clip = dirty.intersected(rect);
    if (const auto* room = dynamic_cast<const TGraphicRoom*>(object)) {
      room->Draw(LayerMain, &clip);
      pointsToDraw.emplace_back(room, clip);
    } else {
      static_cast<const TGraphicDoor*>(object)->Draw(LayerMain, &clip);
    }
  }
  for (const auto& [room, clip] : pointsToDraw) room->DrawCalcPoints(LayerMain, &clip);
  FMainDirty = true;
  if (FSeams.View) FSeams.View->LayersChanged();
}

}  // namespace qx
