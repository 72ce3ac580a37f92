#include "app/PlanMouse.h"

#include <QMenu>
#include <QMouseEvent>
#include <QScrollBar>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>

#include "app/CalcPointParamsDialog.h"
#include "app/MainWindow.h"
#include "app/OpeningParamsDialogs.h"
#include "app/PlanScen.h"
#include "app/RoomParamsDialog.h"
#include "app/SetScaleDialog.h"
#include "app/UserPrompts.h"
#include "common/Rounding.h"
#include "plan/GraphicQX.h"
#include "settings/GlobalState.h"

namespace qx {

namespace {

constexpr int kHandleReach = 6;  // view pixels around a frame corner that grab it

bool IsPolygonMode(TState s) { return s == stAddNewRoom || s == stAddNewDoor || s == stAddNewWindow; }
bool IsRectMode(TState s) {
  return s == stAddNewRoomRect || s == stAddNewDoorRect || s == stAddNewWindowRect;
}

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
      FViewport(scen.viewport()) {
  scen.viewport()->installEventFilter(this);
  scen.viewport()->setMouseTracking(true);
  window.installEventFilter(this);
}

TPlanMouse::~TPlanMouse() = default;

IScaleLengthDialog& TPlanMouse::ScaleDialog() { return *FScaleDialog; }

TGraphicQX& TPlanMouse::Plan() const { return FWindow.Plan(); }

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
        return true;
      case QEvent::MouseButtonRelease:
        if (!onView) return false;
        ScenMouseUp();
        return true;
      case QEvent::MouseButtonDblClick:
        if (!onView) return false;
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

void TPlanMouse::ScenMouseDown(const QMouseEvent& event) {
  const QPoint pos = event.position().toPoint();
  const bool ctrl = event.modifiers().testFlag(Qt::ControlModifier);
  MouseDownPos = pos;
  // A press may come without a move to its place (a tablet, a touch screen); a drag must not
  // start with a jump from wherever the mouse was last seen.
  MouseCurrPos = pos;
  FMoved = false;
  TGraphicQX& plan = Plan();
  if (plan.state() == stBkg) {
    FFrameDrag = event.button() == Qt::LeftButton ? FrameHit(pos) : TFrameDrag::None;
    if (FFrameDrag != TFrameDrag::None) {
      const TFloatRect& r = plan.Background().Frames[std::size_t(plan.ActiveFloor())].Location;
      FFrameAtPress = QRectF(QPointF(r.Left, r.Top), QPointF(r.Right, r.Bottom));
      return;
    }
    if (FrameHit(pos) == TFrameDrag::None) plan.endEditBackgImg();
  }
  const TState state = plan.state();
  if (event.button() == Qt::LeftButton) {
    if (state == stDraw || state == stEditPosition)
      StartSelectionOrRedraw(plan.Selection().SelectObjectUnderMouse(pos, ctrl) != nullptr);
    else if (IsPolygonMode(state))
      plan.AddPendingVertex(pos);
    else if (IsRectMode(state))
      plan.SetPendingCorner(pos);
    else if (state == stAddNewCalcPoint)
      AddCalcPoint(pos);
    else if (state == stSetScale)
      plan.PlaceScalePoint(pos);
  } else if (event.button() == Qt::RightButton) {
    if (state == stDraw || state == stEditPosition) {
      if (plan.Selection().SelectObjectUnderMouse(pos, ctrl)) plan.ReDraw();
      if (QMenu* edit = FWindow.EditMenu()) edit->popup(FScen.viewport()->mapToGlobal(pos));
    } else if (IsPolygonMode(state)) {
      plan.FinishPendingPolygon();
    }
  }
}

void TPlanMouse::StartSelectionOrRedraw(bool hit) {
  if (hit) {
    Plan().ReDraw();
    return;
  }
  if (Plan().state() != stDraw) return;
  FSelecting = true;
  FScen.SetSelectionFrame(QRect(MouseDownPos, MouseDownPos));
}

void TPlanMouse::AddCalcPoint(QPoint pos) {
  TGraphicQX& plan = Plan();
  if (!plan.AddCalcPoint(pos)) return;  // outside every room: nothing, not even a word
  plan.ReDraw();
  const TGraphicRoom* room = plan.Selection().MouseInRoom(pos);
  if (room && room->activeFloorCount > 1)
    FPrompts.Ask(
        QStringLiteral("Установка расчетной точки"),
        QStringLiteral("Внимание! Высота рабочей зоны в расчетной точке принимается равной относительного "
                       "нулевого уровня помещения."),
        QMessageBox::Warning, QMessageBox::Ok);
}

void TPlanMouse::ScenMouseMove(const QMouseEvent& event) {
  const QPoint pos = event.position().toPoint();
  const Qt::MouseButtons buttons = event.buttons();
  TGraphicQX& plan = Plan();
  const TState state = plan.state();
  if (IsPolygonMode(state) || IsRectMode(state))
    plan.TrackPending(pos);
  else if (state == stSetScale)
    plan.TrackScalePoint(pos);
  else if (state == stEditPosition && buttons.testFlag(Qt::LeftButton))
    FMoved = plan.MoveSelectedByMouse(MouseCurrPos, pos) || FMoved;
  else if (state == stBkg && buttons.testFlag(Qt::LeftButton) && FFrameDrag != TFrameDrag::None)
    DragFrame(pos);

  if (buttons.testFlag(Qt::MiddleButton)) {
    // The content follows the mouse.
    FScen.horizontalScrollBar()->setValue(FScen.horizontalScrollBar()->value() + MouseCurrPos.x() - pos.x());
    FScen.verticalScrollBar()->setValue(FScen.verticalScrollBar()->value() + MouseCurrPos.y() - pos.y());
  }
  if (buttons.testFlag(Qt::LeftButton) && state == stDraw && FSelecting) {
    const QRect frame(QPoint(std::min(MouseDownPos.x(), pos.x()), std::min(MouseDownPos.y(), pos.y())),
                      QPoint(std::max(MouseDownPos.x(), pos.x()), std::max(MouseDownPos.y(), pos.y())));
    FScen.SetSelectionFrame(frame);
    const QRect canvas(plan.Selection().ToCanvas(frame.topLeft()),
                       plan.Selection().ToCanvas(frame.bottomRight()));
    const bool ctrl = event.modifiers().testFlag(Qt::ControlModifier);
    plan.Selection().SelectOnlyRoomInRect(canvas, ctrl);
    plan.Selection().SelectOnlyDoorInRect(canvas, ctrl);
  }
  MouseCurrPos = pos;
}

void TPlanMouse::ScenMouseUp() {
  TGraphicQX& plan = Plan();
  FFrameDrag = TFrameDrag::None;
  if (FSelecting) {
    FSelecting = false;
    FScen.SetSelectionFrame(QRect());
    plan.ReDraw();
  }
  if (plan.state() == stAddNewCalcPoint) plan.ReDraw();
  // One undo step per drag, and none for a click that moved nothing.
  if (plan.state() == stEditPosition && FMoved) plan.SetNeedSave(true);
  FMoved = false;
}

void TPlanMouse::ScenDblClick() {
  TGraphicQX& plan = Plan();
  if (plan.state() != stDraw) return;
  TQxGraphicObject* object = plan.Selection().ObjectToEdit(MouseCurrPos);
  if (auto* point = dynamic_cast<TCalcPoint*>(object)) {
    Tf_CalcPointParams::Edit(*point, FWindow.mapToGlobal(MouseCurrPos), plan, FPrompts, &FWindow);
  } else if (auto* room = dynamic_cast<TGraphicRoom*>(object)) {
    if (const auto params = FRoomDialog->Edit(plan, *room)) plan.SetRoomParams(*room, *params);
  } else if (auto* door = dynamic_cast<TGraphicDoor*>(object)) {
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
  const QPoint d(RoundHalfEven((cb.x() - mb.x()) * zoom), RoundHalfEven((cb.y() - mb.y()) * zoom));
  const int delta = event.angleDelta().y();
  const bool zoomIn = FWindow.GState().InvertMouseWheel() ? delta <= 0 : delta > 0;
  double f = 1;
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

// ---- the background frame ----

TPlanMouse::TFrameDrag TPlanMouse::FrameHit(QPoint pos) const {
  const TGraphicQX& plan = Plan();
  const auto floor = std::size_t(plan.ActiveFloor());
  if (floor >= plan.Background().Frames.size() || !plan.Background().Frames[floor].AcceptsMouse)
    return TFrameDrag::None;
  const TFloatRect& r = plan.Background().Frames[floor].Location;
  const QRectF view = FScen.CanvasToControl(QRectF(QPointF(r.Left, r.Top), QPointF(r.Right, r.Bottom)));
  auto near = [&](QPointF corner) {
    return std::abs(corner.x() - pos.x()) <= kHandleReach && std::abs(corner.y() - pos.y()) <= kHandleReach;
  };
  if (near(view.topLeft())) return TFrameDrag::TopLeft;
  if (near(view.topRight())) return TFrameDrag::TopRight;
  if (near(view.bottomRight())) return TFrameDrag::BottomRight;
  if (near(view.bottomLeft())) return TFrameDrag::BottomLeft;
  return view.contains(pos) ? TFrameDrag::Move : TFrameDrag::None;
}

void TPlanMouse::DragFrame(QPoint pos) {
  const double zoom = FScen.Zoom();
  const QPointF step = QPointF(pos - MouseDownPos) / zoom;
  QRectF r = FFrameAtPress;
  if (FFrameDrag == TFrameDrag::Move) {
    r.translate(step);
  } else {
    // The grabbed corner follows the mouse, the opposite one stays; the proportions are kept
    // and neither side gets shorter than the frame's minimum.
    const bool left = FFrameDrag == TFrameDrag::TopLeft || FFrameDrag == TFrameDrag::BottomLeft;
    const bool top = FFrameDrag == TFrameDrag::TopLeft || FFrameDrag == TFrameDrag::TopRight;
    const double width = std::max(1e-9, r.width());
    const double height = std::max(1e-9, r.height());
    const double newWidth = width + (left ? -step.x() : step.x());
    const double newHeight = height + (top ? -step.y() : step.y());
    double factor = std::max(newWidth / width, newHeight / height);
    factor = std::max(factor, TRubberBandFrame::kMinSize / std::min(width, height));
    const QPointF anchor(left ? r.right() : r.left(), top ? r.bottom() : r.top());
    const QSizeF size(width * factor, height * factor);
    r = QRectF(
        QPointF(left ? anchor.x() - size.width() : anchor.x(), top ? anchor.y() - size.height() : anchor.y()),
        size);
  }
  Plan().Background().PlaceFrame(
      TFloatRect{float(r.left()), float(r.top()), float(r.right()), float(r.bottom())});
}

}  // namespace qx
