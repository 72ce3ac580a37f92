#include "results/ProjectRun.h"

#include "engine/EngineRun.h"
#include "engine/ZoneMath.h"
#include "plan/CalculationSetup.h"
#include "plan/GraphicQX.h"

namespace qx {

TProjectRun RunProjectCalculation(const TEngineInput& input) {
  TEngineResult result = RunEngine(input);
  TProjectRun run;
  if (!result.ok())
    run.Error = QStringLiteral("Ошибка при выполнении расчета на итерации №%1: %2")
                    .arg(result.Currstep)
                    .arg(result.Error);
  run.ZoneMath = TZoneMath::Holding(std::move(result));
  return run;
}

TProjectRun RunProjectCalculation(TGraphicQX& document) {
  return RunProjectCalculation(EngineInputFromDocument(document, document.FireRoom()));
}

}  // namespace qx
