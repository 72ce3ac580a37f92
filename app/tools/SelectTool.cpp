#include "app/tools/SelectTool.h"

#include <algorithm>

#include "plan/GraphicQX.h"

namespace qx {

void TSelectTool::Press(const TToolEvent& event) {
  TGraphicQX& plan = FHost.Plan();
  FMoved = false;
  if (event.button == Qt::LeftButton) {
    if (plan.Selection().SelectObjectUnderMouse(event.pos, event.ctrl)) return plan.ReDraw();
    if (FMoves) return;
    FSelecting = true;
    FPressPos = event.pos;
    FHost.ShowSelectionFrame(QRect(event.pos, event.pos));
  } else if (event.button == Qt::RightButton) {
    if (plan.Selection().SelectObjectUnderMouse(event.pos, event.ctrl)) plan.ReDraw();
    FHost.ShowEditMenu(event.pos);
  }
}

void TSelectTool::Move(const TToolEvent& event) {
  if (!event.buttons.testFlag(Qt::LeftButton)) return;
  if (FMoves)
    FMoved = FHost.Plan().MoveSelectedByMouse(event.last, event.pos) || FMoved;
  else if (FSelecting)
    PullBand(event);
}

void TSelectTool::PullBand(const TToolEvent& event) {
  const QPoint a = FPressPos;
  const QPoint b = event.pos;
  const QRect frame(QPoint(std::min(a.x(), b.x()), std::min(a.y(), b.y())),
                    QPoint(std::max(a.x(), b.x()), std::max(a.y(), b.y())));
  FHost.ShowSelectionFrame(frame);
  TPlanSelection& selection = FHost.Plan().Selection();
  const QRect canvas(selection.ToCanvas(frame.topLeft()), selection.ToCanvas(frame.bottomRight()));
  selection.SelectOnlyRoomInRect(canvas, event.ctrl);
  selection.SelectOnlyDoorInRect(canvas, event.ctrl);
}

void TSelectTool::Release(const TToolEvent&) {
  TGraphicQX& plan = FHost.Plan();
  if (FSelecting) {
    FSelecting = false;
    FHost.ShowSelectionFrame(QRect());
    plan.ReDraw();
  }
  // One undo step per drag, and none for a click that moved nothing.
  if (FMoved) plan.SetNeedSave(true);
  FMoved = false;
}

void TSelectTool::Cancel() {
  // The band goes with the mode; so does a drag, which then is no undo step, as a drag whose
  // release came in another mode never was.
  if (FSelecting) FHost.ShowSelectionFrame(QRect());
  FSelecting = false;
  FMoved = false;
}

}  // namespace qx
