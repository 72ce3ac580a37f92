#include "results/ProjectRun.h"

#include "engine/CalcErrors.h"
#include "engine/ZoneMath.h"
#include "plan/CalculationSetup.h"

namespace qx {

TProjectRun RunProjectCalculation(TGraphicQX& document) {
  TProjectRun run;
  run.ZoneMath = std::make_unique<TZoneMath>();
  TZoneMath& zm = *run.ZoneMath;
  FillEngineFromDocument(document, zm);
  try {
    zm.iCalc();
  } catch (const std::exception& e) {
    run.Error = QStringLiteral("Ошибка при выполнении расчета на итерации №%1: %2")
                    .arg(zm.Currstep)
                    .arg(QString::fromUtf8(e.what()));
  }
  return run;
}

}  // namespace qx
