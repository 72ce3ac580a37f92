#pragma once

#include <QString>
#include <array>
#include <cmath>
#include <cstddef>
#include <vector>

namespace qx {

// One parameter set of a room; the position of a field is its index 0..15 (see Field()).
struct TiParams {
  double Fp = 0;                    // m2, burning area
  double Gk = 0;                    // kg/s, gas entering the layer at outside-air density
  double Yk = 0;                    // m, lower boundary of the smoke layer
  double Ro2 = 0;                   // kg/m3, layer density
  double T2 = 0;                    // K, layer temperature
  double Gm = 0;                    // kg/s, smoke leaving through openings
  double Gd = 0;                    // kg/s, smoke removed by exhaust
  double YkP = 0;                   // m, predicted boundary
  double OFP_T = 0;                 // K
  double OFP_L = 0;                 // m
  double OFP_RoO2 = 0;              // kg/m3
  double OFP_q = 0;                 // W/m2
  std::array<double, 3> OFP_Roi{};  // kg/m3 of CO, CO2, HCl
  double PSIud = 0;                 // kg/s, mass burning rate

  static constexpr int kFieldCount = 16;
  double Field(int index) const;
  double& Field(int index);

  bool operator==(const TiParams&) const = default;
};
static_assert(sizeof(TiParams) == 16 * sizeof(double), "a history entry is 128 bytes");

// Memory for histories: a run allocates megabytes per record and fills them in one pass, so
// blocks of a large page or more are mapped on their own with large pages allowed, which
// saves the processor most of the page faults of the first touch.
void* AllocateHistory(std::size_t bytes);
void FreeHistory(void* block, std::size_t bytes);

template <class T>
struct THistoryAllocator {
  using value_type = T;
  THistoryAllocator() = default;
  template <class U>
  THistoryAllocator(const THistoryAllocator<U>&) {}
  T* allocate(std::size_t n) { return static_cast<T*>(AllocateHistory(n * sizeof(T))); }
  void deallocate(T* block, std::size_t n) { FreeHistory(block, n * sizeof(T)); }
  template <class U>
  bool operator==(const THistoryAllocator<U>&) const {
    return true;
  }
};

using TiParamsArray = std::vector<TiParams, THistoryAllocator<TiParams>>;

// The first fifteen fields of TiParams for result consumers; the ordinal is the field index.
enum TParameters {
  prFp = 0,
  prGk,
  prYk,
  prRo2,
  prT2,
  prGm,
  prGd,
  prYkP,
  prOFP_T,
  prOFP_L,
  prOFP_RoO2,
  prOFP_q,
  prOFP_Roi1,
  prOFP_Roi2,
  prOFP_Roi3
};

// The state of one room at one evaluation height (the room itself or one calculation point).
class TRoomData {
 public:
  int floor = 0;
  QString name;
  double Height = 0;  // m
  double Lux = 0;     // lx
  double FS = 0;      // m2, floor area
  double Fp = 0;      // m, floor perimeter
  double FKe = 0;     // cached visibility coefficient
  double Gkm = 0;     // kg/s, running sum of inflows
  double Gmm = 0;     // kg/s, running sum of outflows
  double Qpozh = 0;   // W
  double Gd = 0;      // m3/h, exhaust capacity
  double hr = 0;      // m, evaluation height
  double T2P = 0;     // K
  double Ro2P = 0;    // kg/m3
  double Qw2 = 0;     // W
  double t_OFP_T = 0;
  double t_OFP_L = 0;
  double t_OFP_RoO2 = 0;
  std::array<double, 3> t_OFP_Roi{};
  double t_OFP_q = 0;
  double t_OFP_max = 0;
  double M = 0;     // Np/m
  double Sopt = 0;  // Np m2
  double xO2 = 0;
  double mO2 = 0;  // kg
  std::array<double, 3> xi{};
  std::array<double, 3> mi{};  // kg
  TiParams iParams_i0;
  TiParams iParams_i1;
  TiParamsArray iParams_res;
  bool in_report = false;
  bool IsOchag = false;
  bool IsCalcPoint = false;
  QString CalcPointName;

  double S() const { return FS; }
  double P() const { return Fp; }

  // ln(0.315 Lux) / 2.757, cached in FKe (a result of exactly 0 is recomputed).
  double Ke() {
    if (FKe == 0) FKe = std::log(0.315 * Lux) / 2.757;
    return FKe;
  }
  double GetMinOFP_T() const;
  double GetMinOFP_T_Need() const;
  // "Name / 1.7 м", with "Point / " in front for a calculation point.
  QString FullName() const;
  QString FullNameWithOchag() const;
};

// The name of a place as every list shows it: "room / 1.7 м" for a room at its working height,
// "point / room / 2.5 м" for a calculation point.
QString PlaceFullName(const QString& room, double hr, const QString& calcPoint, bool isCalcPoint);

}  // namespace qx
