#pragma once

#include "app/tools/PlanTool.h"

namespace qx {

// The floor's scale from a segment of known length: two presses place its ends, the free end
// follows the mouse, and the length is asked when both are placed. Entering the mode on a
// floor that has a scale asks for its length at once. A length given ends the mode.
class TScaleTool : public IPlanTool {
 public:
  explicit TScaleTool(IPlanToolHost& host) : FHost(host) {}

  TState State() const override { return stSetScale; }
  void Activate() override;
  void Press(const TToolEvent& event) override;
  void Move(const TToolEvent& event) override;

 private:
  IPlanToolHost& FHost;
};

}  // namespace qx
