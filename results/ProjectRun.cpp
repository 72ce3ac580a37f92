#include "results/ProjectRun.h"

#include "engine/RunCapture.h"
#include "engine/ZoneMath.h"
#include "plan/CalculationSetup.h"

namespace qx {

TProjectRun RunProjectCalculation(TGraphicQX& document) {
  TProjectRun run;
  run.ZoneMath = std::make_unique<TZoneMath>();
  TZoneMath& zm = *run.ZoneMath;
  FillEngineFromDocument(document, zm);
  if (const QString error = RunCapturingError(zm); !error.isEmpty())
    run.Error =
        QStringLiteral("Ошибка при выполнении расчета на итерации №%1: %2").arg(zm.Currstep).arg(error);
  return run;
}

}  // namespace qx
