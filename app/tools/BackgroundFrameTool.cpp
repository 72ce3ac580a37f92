/*
 * Turns mouse drags into new positions of the active floor's background frame. A press finds what
 * was grabbed and remembers the mouse position and the frame; each move then computes the frame
 * afresh from those two, so rounding does not add up during a drag. Hits are tested in view
 * pixels, while the frame itself is kept in canvas pixels. Release and Cancel just let go, leaving
 * the frame where the last move put it.
 */
#include "app/tools/BackgroundFrameTool.h"

#include <algorithm>
#include <cmath>

#include "plan/GraphicQX.h"

namespace qx {

namespace {

constexpr int kHandleReach = 6;  // view pixels around a frame corner that grab it

QRectF ToRect(const TFloatRect& r) { return QRectF(QPointF(r.Left, r.Top), QPointF(r.Right, r.Bottom)); }

}  // namespace

void TBackgroundFrameTool::Press(const TToolEvent& event) {
  const TGrip grip = GripAt(event.pos);
  FGrip = event.button == Qt::LeftButton ? grip : TGrip::None;
  if (FGrip != TGrip::None) {
    TGraphicQX& plan = FHost.Plan();
    FPressPos = event.pos;
    // The index is in range here, because GripAt gives None when the floor has no frame.
    FFrameAtPress = ToRect(plan.Background().Frames[std::size_t(plan.ActiveFloor())].Location);
    return;
  }
  if (grip != TGrip::None) return;  // another button on the frame
  // The placing mode ends first, so the default tool gets the press when the plan has already left
  // it.
  FHost.Plan().endEditBackgImg();   // back in stDraw
  FDefault.Press(event);
}

void TBackgroundFrameTool::Move(const TToolEvent& event) {
  if (event.buttons.testFlag(Qt::LeftButton) && FGrip != TGrip::None) Drag(event.pos);
}

void TBackgroundFrameTool::Release(const TToolEvent&) { FGrip = TGrip::None; }

void TBackgroundFrameTool::Cancel() { FGrip = TGrip::None; }

TBackgroundFrameTool::TGrip TBackgroundFrameTool::GripAt(QPoint pos) const {
  const TGraphicQX& plan = FHost.Plan();
  const std::vector<TRubberBandFrame>& frames = plan.Background().Frames;
  const auto floor = std::size_t(plan.ActiveFloor());
  if (floor >= frames.size() || !frames[floor].AcceptsMouse) return TGrip::None;
  const QRectF view = FHost.CanvasToView(ToRect(frames[floor].Location));
  // The reach is a square and includes its border: 6 pixels off on both axes still grabs, 7 on one
  // axis does not.
  auto near = [&](QPointF corner) {
    return std::abs(corner.x() - pos.x()) <= kHandleReach && std::abs(corner.y() - pos.y()) <= kHandleReach;
  };
  // Corners are tried before the inside, which overlaps them; on a tiny frame the first match
  // wins.
  if (near(view.topLeft())) return TGrip::TopLeft;
  if (near(view.topRight())) return TGrip::TopRight;
  if (near(view.bottomRight())) return TGrip::BottomRight;
  if (near(view.bottomLeft())) return TGrip::BottomLeft;
  return view.contains(pos) ? TGrip::Move : TGrip::None;
}

void TBackgroundFrameTool::Drag(QPoint pos) const {
  // View pixels become canvas pixels: 30 pixels of mouse travel at zoom 2 move the frame by 15.
  const QPointF step = QPointF(pos - FPressPos) / FHost.Zoom();
  QRectF r = FFrameAtPress;
  if (FGrip == TGrip::Move) {
    r.translate(step);
  } else {
    // The grabbed corner follows the mouse, the opposite one stays; the proportions are kept
    // and neither side gets shorter than the frame's minimum.
    const bool left = FGrip == TGrip::TopLeft || FGrip == TGrip::BottomLeft;
    const bool top = FGrip == TGrip::TopLeft || FGrip == TGrip::TopRight;
    const double width = std::max(1e-9, r.width());
    const double height = std::max(1e-9, r.height());
    // With a left or top grip, moving towards smaller coordinates enlarges the frame, hence the
    // minus.
    const double newWidth = width + (left ? -step.x() : step.x());
    const double newHeight = height + (top ? -step.y() : step.y());
    // The side that grew more decides: a 200x100 frame pulled by (20, 30) at its bottom right
    // gives 1.1 and 1.3, so it becomes 260x130.
    double factor = std::max(newWidth / width, newHeight / height);
    // The shorter side sets the limit; this also keeps the factor positive when the corner is
    // pulled past the opposite one.
    factor = std::max(factor, TRubberBandFrame::kMinSize / std::min(width, height));
    const QPointF anchor(left ? r.right() : r.left(), top ? r.bottom() : r.top());
    const QSizeF size(width * factor, height * factor);
    r = QRectF(
        QPointF(left ? anchor.x() - size.width() : anchor.x(), top ? anchor.y() - size.height() : anchor.y()),
        size);
  }
  FHost.Plan().Background().PlaceFrame(
      TFloatRect{float(r.left()), float(r.top()), float(r.right()), float(r.bottom())});
}

}  // namespace qx
