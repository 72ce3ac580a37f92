#pragma once

#include "app/tools/PlanTool.h"

namespace qx {

// The default tool and the move mode: a click (with Ctrl: added) selects what lies under the
// mouse, the right button also opens the edit menu. Without moving, a press on empty space
// pulls a rubber band that selects what it catches; in the move mode a drag moves the
// selection, one undo step per drag.
class TSelectTool : public IPlanTool {
 public:
  TSelectTool(IPlanToolHost& host, bool moves) : FHost(host), FMoves(moves) {}

  TState State() const override { return FMoves ? stEditPosition : stDraw; }
  void Press(const TToolEvent& event) override;
  void Move(const TToolEvent& event) override;
  void Release(const TToolEvent& event) override;
  void Cancel() override;

 private:
  void PullBand(const TToolEvent& event);

  IPlanToolHost& FHost;
  const bool FMoves;
  bool FSelecting = false;  // a rubber band is shown
  bool FMoved = false;      // the selection moved since the press
  QPoint FPressPos;
};

}  // namespace qx
