#include "plan/CalculationSetup.h"

#include "params/DataModule_FireParams.h"
#include "plan/GraphicQX.h"

namespace qx {

TEngineInput EngineInputFromDocument(TGraphicQX& document, int fireRoom) {
  TEngineInput input;
  input.FireRoom = fireRoom;
  input.ModelParams = document.ModelParams;
  int gorNagruzkaId = document.GorNagruzkaId();
  input.GorNagruzkaLiteratura = TDataModule_FireParams::Instance().GorNagruzkaLiteraturaText(
      document.ModelParams.GorNagruzkaText, gorNagruzkaId);
  document.SetGorNagruzkaId(gorNagruzkaId);
  document.RoomToQalvex(input);
  document.DoorToQalvex(input);
  return input;
}

}  // namespace qx
