#include "engine/RunSummary.h"

#include "engine/Room.h"

namespace qx {

TRecordTimes RecordTimesOf(const TRoomData& record) {
  TRecordTimes t;
  t.FullName = record.FullName();
  t.hr = record.hr;
  t.IsCalcPoint = record.IsCalcPoint;
  t.Times = {record.t_OFP_T,      record.t_OFP_L,      record.t_OFP_RoO2, record.t_OFP_Roi[0],
             record.t_OFP_Roi[1], record.t_OFP_Roi[2], record.t_OFP_q};
  t.t_OFP_max = record.t_OFP_max;
  t.MinTime = record.GetMinOFP_T();
  return t;
}

std::vector<std::vector<TRecordTimes>> RoomTimesOf(const std::vector<std::unique_ptr<TRoom>>& rooms) {
  std::vector<std::vector<TRecordTimes>> times;
  times.reserve(rooms.size());
  for (const auto& room : rooms) {
    std::vector<TRecordTimes>& records = times.emplace_back();
    for (const auto& record : room->DataList()) records.push_back(RecordTimesOf(*record));
  }
  return times;
}

}  // namespace qx
