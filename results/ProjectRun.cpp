#include "results/ProjectRun.h"

#include "engine/EngineRun.h"
#include "plan/CalculationSetup.h"
#include "plan/GraphicQX.h"

namespace qx {

TProjectRun RunProjectCalculation(const TEngineInput& input) {
  TProjectRun run{RunEngine(input), {}};
  if (!run.Result.ok())
    run.Error = QStringLiteral("Ошибка при выполнении расчета на итерации №%1: %2")
                    .arg(run.Result.Currstep)
                    .arg(run.Result.Error);
  return run;
}

TProjectRun RunProjectCalculation(TGraphicQX& document) {
  return RunProjectCalculation(EngineInputFromDocument(document, document.FireRoom()));
}

}  // namespace qx
