#pragma once

#include <QRectF>

#include "app/tools/PlanTool.h"

namespace qx {

// Placing the floor's background picture: its frame is dragged by the inside and resized by
// a corner, keeping the proportions. A press outside the frame ends the placing and is then a
// press of the default tool.
class TBackgroundFrameTool : public IPlanTool {
 public:
  TBackgroundFrameTool(IPlanToolHost& host, IPlanTool& defaultTool) : FHost(host), FDefault(defaultTool) {}

  TState State() const override { return stBkg; }
  void Press(const TToolEvent& event) override;
  void Move(const TToolEvent& event) override;
  void Release(const TToolEvent& event) override;
  void Cancel() override;

 private:
  enum class TGrip { None, Move, TopLeft, TopRight, BottomRight, BottomLeft };

  TGrip GripAt(QPoint pos) const;
  void Drag(QPoint pos) const;

  IPlanToolHost& FHost;
  IPlanTool& FDefault;
  TGrip FGrip = TGrip::None;
  QPoint FPressPos;
  QRectF FFrameAtPress;  // canvas pixels
};

}  // namespace qx
