#include "engine/ModelParams.h"

namespace qx {

TModelParams TModelParams::NewDocumentDefaults() {
  TModelParams p;
  p.step = 0.0001;
  p.Tmodel = 200;
  p.T0 = 293;
  p.Dist2Evak = 3;
  p.DefaultRoomHr = 1.7;
  p.GorNagruzka = gnHard;
  p.ProizvodKol = mccefry;
  p.mf = 10;
  p.Mu = 0.119;
  p.DefaultRoomHeight = 3;
  p.DefaultRoomStartLux = 50;
  p.DefaultRoomGd = 0;
  p.DefaultDoorHeight = 2;
  p.DefaultDoorWidth = 0.8;
  p.DefaultWindowBottom = 1.0;
  p.DefaultTv = 573;
  p.Defaulttz = 0;
  p.T_pred = 343;
  p.RoO2_pred = 0.226;
  p.Roi_pred = {0.00116, 0.11, 0.000023};
  p.q_pred = 1400;
  return p;
}

}  // namespace qx
