#include "results/ProjectRun.h"

#include "engine/CalcErrors.h"
#include "engine/ZoneMath.h"
#include "params/DataModule_FireParams.h"
#include "plan/GraphicQX.h"

namespace qx {

TProjectRun RunProjectCalculation(TGraphicQX& document) {
  TProjectRun run;
  run.ZoneMath = std::make_unique<TZoneMath>();
  TZoneMath& zm = *run.ZoneMath;
  zm.ochag_room = document.FireRoom();
  zm.ModelParams = document.ModelParams;
  int gorNagruzkaId = document.GorNagruzkaId();
  zm.GorNagruzkaLiteratura =
      TDataModule_FireParams().GorNagruzkaLiteraturaText(document.ModelParams.GorNagruzkaText, gorNagruzkaId);
  document.SetGorNagruzkaId(gorNagruzkaId);
  document.RoomToQalvex(zm);
  document.DoorToQalvex(zm);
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
