#include "plan/CalculationSetup.h"

#include "engine/ZoneMath.h"
#include "params/DataModule_FireParams.h"
#include "plan/GraphicQX.h"

namespace qx {

void FillEngineFromDocument(TGraphicQX& document, TZoneMath& engine) {
  engine.ochag_room = document.FireRoom();
  engine.ModelParams = document.ModelParams;
  int gorNagruzkaId = document.GorNagruzkaId();
  engine.GorNagruzkaLiteratura = TDataModule_FireParams::Instance().GorNagruzkaLiteraturaText(
      document.ModelParams.GorNagruzkaText, gorNagruzkaId);
  document.SetGorNagruzkaId(gorNagruzkaId);
  document.RoomToQalvex(engine);
  document.DoorToQalvex(engine);
}

}  // namespace qx
