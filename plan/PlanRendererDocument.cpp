// The document's redraw: which objects go on which layer in each editing state.

#include <QPainter>
#include <optional>

#include "plan/GraphicQX.h"
#include "plan/PlanRenderer.h"
#include "plan/PlanView.h"
#include "plan/RoomBoxes.h"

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
    default: {
      clearLayer(LayerMain, FMainDirty);
      const TRoomBoxes roomBoxes(Rooms);
      for (const auto& room : Rooms)
        if (room->InFloor(FActiveFloor)) {
          room->Draw(LayerMain);
          FMainDirty = true;
        }
      for (const auto& door : Doors)
        if (door->InFloor(FActiveFloor)) {
          door->Draw(LayerMain, nullptr, int(GetConnectingRooms(*door, roomBoxes).size()));
          FMainDirty = true;
        }
      for (const auto& room : Rooms)
        if (room->InFloor(FActiveFloor)) room->DrawCalcPoints(LayerMain);
      break;
    }
  }
  if (FSeams.View) FSeams.View->LayersChanged();
}

void TGraphicQX::ReDrawArea(const QRegion& area) {
  const bool planShown =
      Fstate == stDraw || Fstate == stEditPosition || Fstate == stAddNewCalcPoint || Fstate == stBkg;
  if (!planShown) return ReDraw();
  const TPlanInk ink(GState, &LayerMain);
  // What each object covers; a room's exact cover measures its texts, so it is found only for
  // the rooms whose cheap reach meets the region in question.
  struct TObjectInk {
    const TGraphicRoom* room = nullptr;
    const TGraphicDoor* door = nullptr;
    QRect reach;
    std::optional<QRect> exact;
    bool wholeInDirty = false;
  };
  std::vector<TObjectInk> inks;
  for (const auto& room : Rooms)
    if (room->InFloor(FActiveFloor)) inks.push_back({room.get(), nullptr, ink.ReachOf(*room), std::nullopt});
  for (const auto& door : Doors)
    if (door->InFloor(FActiveFloor)) {
      const QRect box = ink.Of(*door);
      inks.push_back({nullptr, door.get(), box, box});
    }
  const auto touching = [&ink](TObjectInk& object, const QRegion& region) -> const QRect* {
    if (!region.intersects(object.reach)) return nullptr;
    if (!object.exact) object.exact = ink.Of(*object.room);
    return region.intersects(*object.exact) ? &*object.exact : nullptr;
  };
  // An object touching the area may look different now (a door's colour follows the rooms it
  // joins), so it is drawn whole.
  std::vector<QRect> touched(area.begin(), area.end());
  for (TObjectInk& object : inks)
    if (const QRect* rect = touching(object, area)) {
      touched.push_back(*rect);
      object.wholeInDirty = true;
    }
  const QRegion dirty = UniteRects(touched);

  {
    QPainter p(&LayerMain);
    p.setCompositionMode(QPainter::CompositionMode_Source);
    for (const QRect& rect : dirty) p.fillRect(rect, Qt::transparent);
  }
  const TRoomBoxes roomBoxes(Rooms);
  std::vector<std::pair<const TGraphicRoom*, QRegion>> pointsToDraw;
  for (TObjectInk& object : inks) {
    const QRect* rect = touching(object, dirty);
    if (!rect) continue;
    // Clipped to the dirty part of the object's own box: a simple clip draws fastest.
    const QRegion clip = object.wholeInDirty ? QRegion(*rect) : dirty.intersected(*rect);
    if (object.room) {
      object.room->Draw(LayerMain, &clip);
      pointsToDraw.emplace_back(object.room, clip);
    } else {
      object.door->Draw(LayerMain, &clip, int(GetConnectingRooms(*object.door, roomBoxes).size()));
    }
  }
  for (const auto& [room, clip] : pointsToDraw) room->DrawCalcPoints(LayerMain, &clip);
  FMainDirty = true;
  if (FSeams.View) FSeams.View->LayersChangedIn(dirty);
}

}  // namespace qx
