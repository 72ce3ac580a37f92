#pragma once

#include "app/tools/PlanTool.h"

namespace qx {

// A calculation point where the left button is pressed inside a room; outside every room the
// press does nothing. In a room of several floors the point's working height is the room's
// floor level, and the user is told so.
class TCalcPointTool : public IPlanTool {
 public:
  explicit TCalcPointTool(IPlanToolHost& host) : FHost(host) {}

  TState State() const override { return stAddNewCalcPoint; }
  void Press(const TToolEvent& event) override;
  void Release(const TToolEvent& event) override;

 private:
  IPlanToolHost& FHost;
};

}  // namespace qx
