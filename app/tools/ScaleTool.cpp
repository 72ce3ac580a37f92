/*
 * Forwards presses and moves to the plan, keeping no state of the segment itself.
 */
#include "app/tools/ScaleTool.h"

#include "plan/GraphicQX.h"

namespace qx {

void TScaleTool::Activate() { FHost.Plan().AskScaleLength(FHost.ScaleDialog()); }

void TScaleTool::Press(const TToolEvent& event) {
  if (event.button != Qt::LeftButton) return;
  TGraphicQX& plan = FHost.Plan();
  // Placed before asking, so the second press can bring up the question.
  plan.PlaceScalePoint(event.pos);
  plan.AskScaleLength(FHost.ScaleDialog());  // only once both ends are placed
}

void TScaleTool::Move(const TToolEvent& event) { FHost.Plan().TrackScalePoint(event.pos); }

}  // namespace qx
