#include "app/tools/DrawingTools.h"

#include "app/tools/RoomSnap.h"
#include "plan/GraphicQX.h"

namespace qx {

// ---- both shapes ----

TQxPolygonObject* TDrawingTool::Pending() const {
  TPlanDrawing& drawing = FHost.Plan().Drawing();
  if (FKind == TDrawnKind::Room) return drawing.EditRoom.get();
  return drawing.EditDoor.get();
}

void TDrawingTool::Store() const {
  if (FKind == TDrawnKind::Room)
    FHost.Plan().SaveRoom();
  else
    FHost.Plan().SaveDoor();
}

QPoint TDrawingTool::VertexAt(QPoint viewPos) const {
  const TGraphicQX& plan = FHost.Plan();
  const QPoint canvas = plan.Selection().ToCanvas(viewPos);
  // Openings are not pulled onto walls: a narrow door's corners would all land on the wall
  // it crosses. Rooms that share their wall exactly are what lets it join both.
  const bool snaps = FKind == TDrawnKind::Room && FHost.SnapsToRooms();
  return snaps ? SnapToRooms(plan, canvas, kSnapPixels / FHost.Zoom()) : canvas;
}

// ---- polygons ----

TState TPolygonTool::State() const {
  switch (FKind) {
    case TDrawnKind::Room:
      return stAddNewRoom;
    case TDrawnKind::Door:
      return stAddNewDoor;
    case TDrawnKind::Window:
      return stAddNewWindow;
  }
  return stAddNewRoom;
}

void TPolygonTool::Press(const TToolEvent& event) {
  TGraphicQX& plan = FHost.Plan();
  TQxPolygonObject* pending = Pending();
  if (event.button == Qt::RightButton) {
    // The trailing vertex counts in the size check; storing drops it.
    if (pending && plan.CheckGraphicObjectSquare(*pending)) Store();
    return;
  }
  if (event.button != Qt::LeftButton) return;
  const bool opening = FKind != TDrawnKind::Room;
  if (pending && TPlanDrawing::AddVertex(*pending, VertexAt(event.pos), opening) &&
      plan.CheckGraphicObjectSquare(*pending))
    Store();
  plan.ReDraw();
}

void TPolygonTool::Move(const TToolEvent& event) {
  if (TQxPolygonObject* pending = Pending()) TPlanDrawing::TrackVertex(*pending, VertexAt(event.pos));
  FHost.Plan().ReDraw();
}

// ---- rectangles ----

TState TRectangleTool::State() const {
  switch (FKind) {
    case TDrawnKind::Room:
      return stAddNewRoomRect;
    case TDrawnKind::Door:
      return stAddNewDoorRect;
    case TDrawnKind::Window:
      return stAddNewWindowRect;
  }
  return stAddNewRoomRect;
}

void TRectangleTool::Press(const TToolEvent& event) {
  if (event.button != Qt::LeftButton) return;
  TGraphicQX& plan = FHost.Plan();
  TQxPolygonObject* pending = Pending();
  if (!pending) return;
  // A refused rectangle keeps its first corner; the next press tries another opposite one.
  if (!TPlanDrawing::PlaceCorner(*pending, VertexAt(event.pos)) || !plan.CheckGraphicObjectSquare(*pending))
    return plan.ReDraw();
  Store();
}

void TRectangleTool::Move(const TToolEvent& event) {
  if (TQxPolygonObject* pending = Pending()) TPlanDrawing::TrackCorner(*pending, VertexAt(event.pos));
  FHost.Plan().ReDraw();
}

}  // namespace qx
