// A sweep scenario on the blocking map: the sweep keeps only blocking times, so the fire room
// is calculated once more in full for the smoke's way through the rooms.

#include "app/ProjectCommands.h"
#include "engine/ZoneMath.h"

namespace qx {

void TProjectCommands::ShowScenarioOnMap(int fireRoom) {
  if (fireRoom < 0 || fireRoom >= int(FPlan->Rooms.size())) return;
  const std::optional<TEngineInput> input = PreparedRun(TRunFireRooms::One(fireRoom));
  if (!input) return;
  std::optional<TEngineResult> result = RunWithProgress(*input);
  if (!result) return;
  FWindow.BlockingMapReady(BlockingTimelineOf(*TZoneMath::Holding(std::move(*result))), true);
}

}  // namespace qx
