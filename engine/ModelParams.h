#pragma once

#include <QString>
#include <array>
#include <cstdint>

// The parameter set of one fire calculation and the constants the engine derives from it.
// Gas arrays are indexed 0 = CO, 1 = CO2, 2 = HCl.

namespace qx {

enum TGorNagruzka : std::uint8_t { gnHard = 0, gnAqua = 1 };
enum TproizvodKol : std::uint8_t { tanaka = 0, mccefry = 1, NFPA92B = 2 };

struct TModelParams {
  double step = 0;             // s
  std::int32_t Tmodel = 0;     // s
  double Qn = 0;               // J/kg
  double Vlin = 0;             // m/s
  double PSIud_orig = 0;       // kg/(m2 s)
  double D = 0;                // Np m2/kg
  double Lo2 = 0;              // kg/kg
  std::array<double, 3> Li{};  // kg/kg
  double T0 = 0;               // K
  double Nu = 0;
  double Ro0 = 0;        // kg/m3, recomputed by every run
  double RoJid = 0;      // kg/m3, shown only
  double Dist2Evak = 0;  // m
  double DefaultRoomHr = 0;
  double FpMax = 0;  // m2, <= 0: no cap but the floor area
  TGorNagruzka GorNagruzka = gnHard;
  bool sredneobyem_ofp = false;
  TproizvodKol ProizvodKol = tanaka;
  double mf = 0;            // kg/m2
  double Mu = 0;            // Np/m
  QString GorNagruzkaText;  // at most 255 single-byte characters in the project file
  double DefaultRoomHeight = 0;
  double DefaultRoomStartLux = 0;
  double DefaultRoomGd = 0;
  double DefaultDoorHeight = 0;
  double DefaultDoorWidth = 0;
  double DefaultWindowBottom = 0;
  double DefaultTv = 0;
  double Defaulttz = 0;
  double Td = 0;                     // s
  double T_pred = 0;                 // K
  double RoO2_pred = 0;              // kg/m3
  std::array<double, 3> Roi_pred{};  // kg/m3
  double q_pred = 0;                 // W/m2
  double L_pred = 0;                 // m, recomputed by every run

  // The values a new plan document starts with.
  static TModelParams NewDocumentDefaults();

  bool operator==(const TModelParams&) const = default;
};

struct TCalcConstants {
  double NuMulPsi = 0;         // kg/(m2 s)
  double Ro0MulT0Mul1040 = 0;  // J/m3
  double Ro0MulT0 = 0;         // kg K/m3
  double Ro0 = 0;              // kg/m3
};

// Physical constants of the model.
inline constexpr double kGravity = 9.81;            // m/s2
inline constexpr double kAirHeatCapacity = 1040;    // J/(kg K)
inline constexpr double kAirGasConstant = 287;      // J/(kg K)
inline constexpr double kAirOxygenFraction = 0.23;  // kg/kg
inline constexpr double kAirRoT = 353.5138;         // kg K/m3 at normal pressure

}  // namespace qx
