// "Расчет эвакуации": the plan check and the evacuation's own checks, the fire calculation with
// blocking times only on the worker thread, then the routes and their check, for the panel.

#include "app/EvacuationRun.h"

#include <memory>

#include "app/ProjectCommands.h"
#include "engine/EngineRun.h"
#include "evac/EvacPreparation.h"

namespace qx {

void TProjectCommands::Evacuate() {
  const int fireRoom = FPlan->FireRoom();
  std::optional<TEngineInput> fire = PreparedRun(TRunFireRooms::One(fireRoom));
  if (!fire) return;
  TEvacPreparation evac = PrepareEvacuation(*FPlan);
  if (const auto* problem = std::get_if<TRunProblem>(&evac)) return ShowRunProblem(*problem);

  const std::optional<TEngineResult> result = RunWithProgress(std::move(*fire), {.BlockingTimesOnly = true});
  // A stopped run did not reach its blocking times: nothing is checked against it.
  if (!result || result->History.StoppedEarly) return;
  auto run = std::make_shared<TEvacuationRun>();
  run->Input = std::move(std::get<TEvacInput>(evac));
  run->Result = ComputeEvacuation(run->Input);
  run->Check =
      CheckEvacuation(run->Result, run->Input, BlockingOfRun(result->Summary(), result->ModelParams));
  run->FireRoom = fireRoom;
  run->Revision = FPlan->Revision();
  FWindow.EvacuationReady(run);
}

}  // namespace qx
