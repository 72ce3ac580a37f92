#include "plan/PlanLayers.h"

#include <QPainter>
#include <algorithm>
#include <cstdlib>
#include <optional>

#include "plan/PlanData.h"
#include "plan/PlanHandOver.h"
#include "plan/PlanRenderer.h"
#include "plan/PlanView.h"
#include "plan/RoomBoxes.h"

namespace qx {

namespace {

// A canvas-sized raster that starts fully transparent. Zeroed memory from calloc is
// transparent in premultiplied ARGB and costs nothing until drawn on, which keeps creating
// documents cheap.
QImage TransparentLayer(QSize size) {
  const qsizetype bytesPerLine = qsizetype(size.width()) * 4;
  void* pixels = std::calloc(std::size_t(bytesPerLine) * std::size_t(size.height()), 1);
  if (!pixels) throw std::bad_alloc();
  return QImage(
      static_cast<uchar*>(pixels), size.width(), size.height(), bytesPerLine,
      QImage::Format_ARGB32_Premultiplied, [](void* p) { std::free(p); }, pixels);
}

void clearLayer(QImage& layer, bool& dirty) {
  if (!dirty) return;
  layer.fill(Qt::transparent);
  dirty = false;
}

}  // namespace

TPlanLayers::TPlanLayers(QSize canvas, const TPlanData& data, const TPlanHandOver& handOver, IPlanView* view)
    : Main(TransparentLayer(canvas)),
      Overlay(TransparentLayer(canvas)),
      FData(data),
      FHandOver(handOver),
      FView(view) {}

void TPlanLayers::ClearOverlay() { clearLayer(Overlay, FOverlayDirty); }

QImage& TPlanLayers::DrawOnOverlay() {
  FOverlayDirty = true;
  return Overlay;
}

void TPlanLayers::Show() const {
  if (FView) FView->LayersChanged();
}

void TPlanLayers::DrawPlan() {
  clearLayer(Main, FMainDirty);
  const int floor = FData.ActiveFloor();
  const TRoomBoxes roomBoxes(FData.Rooms);
  for (std::size_t i = 0; i < FData.Rooms.size(); ++i)
    if (FData.Rooms[i]->InFloor(floor)) {
      FData.Rooms[i]->Draw(Main, nullptr, PaintOf(i));
      FMainDirty = true;
    }
  for (const auto& door : FData.Doors)
    if (door->InFloor(floor)) {
      door->Draw(Main, nullptr, int(FHandOver.GetConnectingRooms(*door, roomBoxes).size()));
      FMainDirty = true;
    }
  for (const auto& room : FData.Rooms)
    if (room->InFloor(floor)) room->DrawCalcPoints(Main);
}

void TPlanLayers::DrawPlanArea(const QRegion& area) {
  const TPlanInk ink(FData.GState(), &Main);
  // What each object covers; a room's exact cover measures its texts, so it is found only for
  // the rooms whose cheap reach meets the region in question.
  struct TObjectInk {
    const TGraphicRoom* room = nullptr;
    const TGraphicDoor* door = nullptr;
    const TRoomPaint* paint = nullptr;
    QRect reach;
    std::optional<QRect> exact;
    bool wholeInDirty = false;
  };
  std::vector<TObjectInk> inks;
  for (std::size_t i = 0; i < FData.Rooms.size(); ++i)
    if (const TGraphicRoom& room = *FData.Rooms[i]; room.InFloor(FData.ActiveFloor()))
      inks.push_back({&room, nullptr, PaintOf(i), ink.ReachOf(room), std::nullopt});
  for (const auto& door : FData.Doors)
    if (door->InFloor(FData.ActiveFloor())) {
      const QRect box = ink.Of(*door);
      inks.push_back({nullptr, door.get(), nullptr, box, box});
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
    QPainter p(&Main);
    p.setCompositionMode(QPainter::CompositionMode_Source);
    for (const QRect& rect : dirty) p.fillRect(rect, Qt::transparent);
  }
  const TRoomBoxes roomBoxes(FData.Rooms);
  std::vector<std::pair<const TGraphicRoom*, QRegion>> pointsToDraw;
  for (TObjectInk& object : inks) {
    const QRect* rect = touching(object, dirty);
    if (!rect) continue;
    // Clipped to the dirty part of the object's own box: a simple clip draws fastest.
    const QRegion clip = object.wholeInDirty ? QRegion(*rect) : dirty.intersected(*rect);
    if (object.room) {
      object.room->Draw(Main, &clip, object.paint);
      pointsToDraw.emplace_back(object.room, clip);
    } else {
      object.door->Draw(Main, &clip, int(FHandOver.GetConnectingRooms(*object.door, roomBoxes).size()));
    }
  }
  for (const auto& [room, clip] : pointsToDraw) room->DrawCalcPoints(Main, &clip);
  FMainDirty = true;
  if (FView) FView->LayersChangedIn(dirty);
}

std::vector<int> TPlanLayers::SetRoomPaints(std::vector<TRoomPaint> paints) {
  std::vector<int> changed;
  const TRoomPaint usual;
  for (std::size_t i = 0; i < std::max(paints.size(), FPaints.size()); ++i) {
    const TRoomPaint& was = i < FPaints.size() ? FPaints[i] : usual;
    const TRoomPaint& now = i < paints.size() ? paints[i] : usual;
    if (!(was == now)) changed.push_back(int(i));
  }
  FPaints = std::move(paints);
  return changed;
}

}  // namespace qx
