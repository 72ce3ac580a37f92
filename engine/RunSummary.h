#pragma once

#include <QString>
#include <array>
#include <memory>
#include <vector>

namespace qx {

class TRoom;
class TRoomData;

// The hazard factors in the order their blocking times are listed everywhere.
enum TBlockingFactor { bfT, bfL, bfO2, bfCO, bfCO2, bfHCl, bfQ };
constexpr int kBlockingFactorCount = 7;

// One record's blocking times, kept without its histories.
struct TRecordTimes {
  QString FullName;
  double hr = 0;
  bool IsCalcPoint = false;
  // t_OFP_T, t_OFP_L, t_OFP_RoO2, t_OFP_Roi[0..2], t_OFP_q, indexed by TBlockingFactor.
  std::array<double, kBlockingFactorCount> Times{};
  double t_OFP_max = 0;
  double MinTime = 0;  // GetMinOFP_T

  bool operator==(const TRecordTimes&) const = default;
};

// What a run reports once its histories are gone: how far it got and, per room and record
// (CpIdx order), the blocking times. Small enough to keep for many runs.
struct TRunSummary {
  bool ok = false;
  QString error;  // the engine's message when the run failed
  int Currstep = 0;
  int steps = 0;
  int StepsInPoint = 0;
  int ResultPoints = 0;
  int PpS = 0;
  std::vector<std::vector<TRecordTimes>> Rooms;

  bool operator==(const TRunSummary&) const = default;
};

TRecordTimes RecordTimesOf(const TRoomData& record);
// Per room, its records' blocking times in CpIdx order.
std::vector<std::vector<TRecordTimes>> RoomTimesOf(const std::vector<std::unique_ptr<TRoom>>& rooms);

}  // namespace qx
