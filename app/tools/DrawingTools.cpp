#include "app/tools/DrawingTools.h"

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

QPoint TDrawingTool::ToCanvas(QPoint viewPos) const { return FHost.Plan().Selection().ToCanvas(viewPos); }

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
  if (pending && TPlanDrawing::AddVertex(*pending, ToCanvas(event.pos), opening) &&
      plan.CheckGraphicObjectSquare(*pending))
    Store();
  plan.ReDraw();
}

void TPolygonTool::Move(const TToolEvent& event) {
  if (TQxPolygonObject* pending = Pending()) TPlanDrawing::TrackVertex(*pending, ToCanvas(event.pos));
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
  if (!TPlanDrawing::PlaceCorner(*pending, ToCanvas(event.pos)) || !plan.CheckGraphicObjectSquare(*pending))
    return plan.ReDraw();
  Store();
}

void TRectangleTool::Move(const TToolEvent& event) {
  if (TQxPolygonObject* pending = Pending()) TPlanDrawing::TrackCorner(*pending, ToCanvas(event.pos));
  FHost.Plan().ReDraw();
}

}  // namespace qx
