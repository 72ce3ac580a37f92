#pragma once

#include <memory>
#include <vector>

#include "app/tools/PlanTool.h"

namespace qx {

// One tool for every editing mode, and the one that gets the mouse: the tool of the mode the
// document was last told to enter.
class TPlanTools {
 public:
  explicit TPlanTools(IPlanToolHost& host);
  ~TPlanTools();
  TPlanTools(const TPlanTools&) = delete;
  TPlanTools& operator=(const TPlanTools&) = delete;

  IPlanTool& Active() const { return *FActive; }
  IPlanTool& For(TState state) const;
  // The document entered `state` (also again): the tool of another mode is cancelled, then
  // the mode's tool activated.
  void Enter(TState state);

 private:
  std::vector<std::unique_ptr<IPlanTool>> FTools;
  IPlanTool* FActive;
};

}  // namespace qx
