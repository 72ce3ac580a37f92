/*
 * Steers mouse input on the plan view: eventFilter watches both the viewport and the main window,
 * picks a handler by event type and turns a standard exception into a message. Presses, moves and
 * releases go on to the active tool, while zooming, panning and element dialogs are handled here.
 * The handlers share MouseCurrPos, which presses and moves store and which double click and wheel
 * read instead of their own event's position.
 */
#include "app/PlanMouse.h"

#include <QMenu>
#include <QMouseEvent>
#include <QScrollBar>
#include <QWheelEvent>
#include <cmath>

#include "app/CalcPointParamsDialog.h"
#include "app/MainWindow.h"
#include "app/OpeningParamsDialogs.h"
#include "app/PlanScen.h"
#include "app/RoomParamsDialog.h"
#include "app/SetScaleDialog.h"
#include "app/UserPrompts.h"
#include "app/tools/PlanTools.h"
#include "plan/GraphicQX.h"
#include "settings/GlobalState.h"

namespace qx {

namespace {

int RoundHalfEven(double value) { return int(std::lrint(value)); }

}  // namespace

TPlanMouse::TPlanMouse(Tf_main& window, TPlanScen& scen, IUserPrompts& prompts)
    : QObject(&window),
      FWindow(window),
      FScen(scen),
      FPrompts(prompts),
      FRoomDialog(std::make_unique<Tf_RoomParams>(&window, prompts)),
      FDoorDialog(std::make_unique<Tf_DoorParams>(&window, prompts)),
      FWindowDialog(std::make_unique<Tf_WindowParams>(&window, prompts)),
      FScaleDialog(std::make_unique<TFSetScale>(&window, prompts)),
      FTools(std::make_unique<TPlanTools>(static_cast<IPlanToolHost&>(*this))),
      FViewport(scen.viewport()) {
  scen.viewport()->installEventFilter(this);
  // Without tracking, Qt sends moves only while a button is held, and the shown cursor position
  // could not follow a hovering mouse.
  scen.viewport()->setMouseTracking(true);
  window.installEventFilter(this);
}

// Defined here because unique_ptr needs the complete dialog and tool types to delete them, and the
// header only forward-declares those.
TPlanMouse::~TPlanMouse() = default;

IScaleLengthDialog& TPlanMouse::ScaleDialog() { return *FScaleDialog; }

TGraphicQX& TPlanMouse::Plan() { return FWindow.Plan(); }

bool TPlanMouse::eventFilter(QObject* watched, QEvent* event) {
  // Compared by the pointer kept from the start: events also come while the view is destroyed.
  const bool onView = watched == FViewport;
  try {
    switch (event->type()) {
      case QEvent::MouseButtonPress:
        if (!onView) return false;
        ScenMouseDown(*static_cast<QMouseEvent*>(event));
        return true;
      case QEvent::MouseMove:
        if (!onView) return false;
        ScenMouseMove(*static_cast<QMouseEvent*>(event));
        FWindow.ShowCursorPosition(MouseCurrPos);
        return true;
      case QEvent::Leave:
        if (onView) FWindow.ShowCursorPosition(std::nullopt);
        return false;
      case QEvent::MouseButtonRelease:
        if (!onView) return false;
        ScenMouseUp(*static_cast<QMouseEvent*>(event));
        return true;
      case QEvent::MouseButtonDblClick:
        if (!onView) return false;
        // Qt sends this event in place of the second press, so the active tool gets no Press for
        // it, though the release that follows still reaches the tool.
        if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) ScenDblClick();
        return true;
      case QEvent::Wheel:
        // Anywhere over the window; the view itself must not scroll instead.
        MouseWheel(*static_cast<QWheelEvent*>(event));
        return true;
      default:
        return false;
    }
  } catch (const std::exception& error) {
    FWindow.ShowMessage(QString::fromUtf8(error.what()));
    return true;
  }
}

namespace {

TToolEvent ToolEvent(const QMouseEvent& event, QPoint last) {
  return {event.position().toPoint(), last, event.button(), event.buttons(),
          event.modifiers().testFlag(Qt::ControlModifier)};
}

}  // namespace

void TPlanMouse::ScenMouseDown(const QMouseEvent& event) {
  MouseDownPos = event.position().toPoint();
  // A press may come without a move to its place (a tablet, a touch screen); a drag must not
  // start with a jump from wherever the mouse was last seen.
  MouseCurrPos = MouseDownPos;
  FTools->Active().Press(ToolEvent(event, MouseCurrPos));
}

void TPlanMouse::ScenMouseMove(const QMouseEvent& event) {
  // Built before MouseCurrPos changes, so the tool receives the previous place as `last` and can
  // work out the step.
  const TToolEvent move = ToolEvent(event, MouseCurrPos);
  FTools->Active().Move(move);
  // Panning comes on top of the tool's own Move. A step of 10 pixels to the right lowers the
  // scroll value by 10, which shifts the content 10 pixels right.
  if (move.buttons.testFlag(Qt::MiddleButton)) {
    // The content follows the mouse.
    FScen.horizontalScrollBar()->setValue(FScen.horizontalScrollBar()->value() + MouseCurrPos.x() -
                                          move.pos.x());
    FScen.verticalScrollBar()->setValue(FScen.verticalScrollBar()->value() + MouseCurrPos.y() - move.pos.y());
  }
  MouseCurrPos = move.pos;
}

void TPlanMouse::ScenMouseUp(const QMouseEvent& event) {
  FTools->Active().Release(ToolEvent(event, MouseCurrPos));
}

void TPlanMouse::ScenDblClick() {
  // Elements are edited in the default mode only.
  if (FTools->Active().State() != stDraw) return;
  TGraphicQX& plan = Plan();
  TQxGraphicObject* object = plan.Selection().ObjectToEdit(MouseCurrPos);
  // A null object fails all three casts, so nothing opens. The point's dialog is handed the plan
  // itself, while the other dialogs return parameters that are applied here, or nothing to leave
  // the element unchanged.
  if (auto* point = dynamic_cast<TCalcPoint*>(object)) {
    Tf_CalcPointParams::Edit(*point, FWindow.mapToGlobal(MouseCurrPos), plan, FPrompts, &FWindow);
  } else if (auto* room = dynamic_cast<TGraphicRoom*>(object)) {
    if (const auto params = FRoomDialog->Edit(plan, *room)) plan.SetRoomParams(*room, *params);
  } else if (auto* door = dynamic_cast<TGraphicDoor*>(object)) {
    // Windows share the door class and differ by ProemType; the casts give both branches one
    // common type.
    TOpeningParamsDialog& dialog = door->ProemType == ptWindow
                                       ? static_cast<TOpeningParamsDialog&>(*FWindowDialog)
                                       : static_cast<TOpeningParamsDialog&>(*FDoorDialog);
    if (const auto params = dialog.Edit(*door)) plan.SetOpeningParams(*door, *params);
  }
}

void TPlanMouse::MouseWheel(const QWheelEvent& event) {
  TGraphicQX& plan = Plan();
  const double zoom = FScen.Zoom();
  const QPoint centre(FScen.viewport()->width() / 2, FScen.viewport()->height() / 2);
  const QPoint cb = plan.Selection().ToCanvas(centre);
  const QPoint mb = plan.Selection().ToCanvas(MouseCurrPos);
  // The offset from the mouse to the view's centre, in view pixels, taken before the zoom changes.
  // SetZoom holds the centre still, so a point 100 pixels right of it (d.x = -100) moves to 105 at
  // f = 1.05, and scrolling by -100 + 105 = 5 brings it back.
  const QPoint d(RoundHalfEven((cb.x() - mb.x()) * zoom), RoundHalfEven((cb.y() - mb.y()) * zoom));
  const int delta = event.angleDelta().y();
  const bool zoomIn = FWindow.GState().InvertMouseWheel() ? delta <= 0 : delta > 0;
  double f = 1;
  // The limits are tested before the step, so one step may pass them: 1.99 becomes about 2.09.
  // Beyond a limit f stays 1, SetZoom returns at once and the scroll correction is zero.
  if (zoomIn && zoom < 2) f = 1.05;
  if (!zoomIn && zoom > 0.3) f = 0.95;
  FScen.SetZoom(zoom * f);
  if (FWindow.GState().ZoomToMouse()) {
    // Keeps the plan point under the mouse where it was.
    FScen.horizontalScrollBar()->setValue(FScen.horizontalScrollBar()->value() +
                                          RoundHalfEven(d.x() - d.x() * f));
    FScen.verticalScrollBar()->setValue(FScen.verticalScrollBar()->value() +
                                        RoundHalfEven(d.y() - d.y() * f));
  }
}

// ---- what the tools reach ----

void TPlanMouse::ShowSelectionFrame(const QRect& frame) { FScen.SetSelectionFrame(frame); }

QRectF TPlanMouse::CanvasToView(const QRectF& canvas) const { return FScen.CanvasToControl(canvas); }

double TPlanMouse::Zoom() const { return FScen.Zoom(); }

bool TPlanMouse::SnapsToRooms() const { return FWindow.GState().SnapToRooms(); }

void TPlanMouse::ShowEditMenu(QPoint pos) {
  if (QMenu* edit = FWindow.EditMenu()) edit->popup(FScen.viewport()->mapToGlobal(pos));
}

}  // namespace qx
