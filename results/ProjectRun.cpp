#include "results/ProjectRun.h"

#include "engine/EngineRun.h"
#include "plan/CalculationSetup.h"
#include "plan/GraphicQX.h"

namespace qx {

TProjectRun RunProjectCalculation(TGraphicQX& document) {
  TProjectRun run{RunEngine(EngineInputFromDocument(document, document.FireRoom())), {}};
  if (!run.Result.ok())
    run.Error = QStringLiteral("Ошибка при выполнении расчета на итерации №%1: %2")
                    .arg(run.Result.Currstep)
                    .arg(run.Result.Error);
  return run;
}

}  // namespace qx
