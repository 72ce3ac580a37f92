#pragma once

#include <array>
#include <optional>
#include <span>

// The built-in reference rows, exactly as stored and in stored order. Texts are UTF-8.
namespace qx::fireparams {

// One typical fire load. Vl is the flame spread speed (m/s) for solid loads and the
// liquid's density (kg/m3) for loads that burn as a pool of liquid.
struct TavrinRow {
  int ID;
  const char* Name;
  double Q, Vl, Fud, Dm, Lo2, CO2, CO, HCl;
  int LiteraturaID;
};

// One named value of a single-parameter table.
struct NameValueRow {
  const char* Name;
  double Val;
};

// Maximum yields of CO2, CO, HCl, HCN, COCl2, NO2, H2S and SO2, in this order;
// an empty cell means the source gives no value for that gas.
struct ToxicGasRow {
  const char* Name;
  std::array<std::optional<double>, 8> Yields;
};

std::span<const TavrinRow> TavrinRows();
std::span<const NameValueRow> NizshTeplSgorRows();
std::span<const NameValueRow> LinSkRasprPlamRows();
std::span<const NameValueRow> SVRows();
std::span<const NameValueRow> UdRashKislRows();
std::span<const ToxicGasRow> UdVihodToksGazovRows();
std::span<const NameValueRow> KtDimoobrRows();
std::span<const NameValueRow> KtPolnGorRows();

}  // namespace qx::fireparams
