// The document's redraw: which objects go on which layer in each editing state.

#include "plan/GraphicQX.h"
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

}  // namespace qx
