// A sweep scenario on the blocking map: the sweep keeps only blocking times, so the fire room
// is calculated once more in full for the smoke's way through the rooms.

#include "app/ProjectCommands.h"

namespace qx {

void TProjectCommands::ShowScenarioOnMap(int fireRoom) {
  if (fireRoom < 0 || fireRoom >= int(FPlan->Rooms.size())) return;
  std::optional<TEngineInput> input = PreparedRun(TRunFireRooms::One(fireRoom));
  if (!input) return;
  const std::optional<TEngineResult> result = RunWithProgress(std::move(*input));
  if (result) FWindow.BlockingMapReady(BlockingTimelineOf(*result), true, [this] { ReopenSweepResults(); });
}

}  // namespace qx
