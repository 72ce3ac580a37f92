#include "engine/RoomData.h"

#include <algorithm>
#include <cmath>

#include "common/FloatUtils.h"

namespace qx {

double TiParams::Field(int index) const { return const_cast<TiParams*>(this)->Field(index); }

double& TiParams::Field(int index) {
  switch (index) {
    case 0:
      return Fp;
    case 1:
      return Gk;
    case 2:
      return Yk;
    case 3:
      return Ro2;
    case 4:
      return T2;
    case 5:
      return Gm;
    case 6:
      return Gd;
    case 7:
      return YkP;
    case 8:
      return OFP_T;
    case 9:
      return OFP_L;
    case 10:
      return OFP_RoO2;
    case 11:
      return OFP_q;
    case 12:
      return OFP_Roi[0];
    case 13:
      return OFP_Roi[1];
    case 14:
      return OFP_Roi[2];
    case 15:
      return PSIud;
  }
  throw std::out_of_range("TiParams field index out of range");
}

double TRoomData::Ke() {
  if (FKe == 0) FKe = std::log(0.315 * Lux) / 2.757;
  return FKe;
}

double TRoomData::GetMinOFP_T() const {
  return std::min({t_OFP_T, t_OFP_L, t_OFP_RoO2, t_OFP_Roi[0], t_OFP_Roi[1], t_OFP_Roi[2], t_OFP_q});
}

double TRoomData::GetMinOFP_T_Need() const { return 0.8 * GetMinOFP_T(); }

QString TRoomData::FullName() const {
  QString text = name + " / " + FloatToShortText(hr) + QString::fromUtf8(" м");
  if (IsCalcPoint) text = CalcPointName + " / " + text;
  return text;
}

QString TRoomData::FullNameWithOchag() const {
  return IsOchag ? FullName() + QString::fromUtf8(" (очаг)") : FullName();
}

}  // namespace qx
