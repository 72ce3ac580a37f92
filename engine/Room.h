#pragma once

#include <QString>
#include <memory>
#include <vector>

#include "engine/RoomData.h"

namespace qx {

// A calculation point as the engine receives it: its name and its working-zone height.
struct TCalcPointInput {
  QString Name;
  double Hr = 0;  // m

  bool operator==(const TCalcPointInput&) const = default;
};
using TCalcPointInputList = std::vector<TCalcPointInput>;

// One room of the calculation: record 0 is the room at its working height, record k >= 1 the
// calculation point k - 1.
class TRoom {
 public:
  const TCalcPointInputList& CalcPointList() const { return FCalcPointList; }
  TCalcPointInputList& CalcPointList() { return FCalcPointList; }
  const std::vector<std::unique_ptr<TRoomData>>& DataList() const { return FDataList; }
  std::vector<std::unique_ptr<TRoomData>>& DataList() { return FDataList; }
  int DataListCount() const { return static_cast<int>(FDataList.size()); }
  int CalcPointCount() const { return static_cast<int>(FCalcPointList.size()); }
  TRoomData& GetItem(int index) const { return *FDataList.at(static_cast<std::size_t>(index)); }

  int calculated_step = 0;
  bool AutoPAvl = false;

 private:
  TCalcPointInputList FCalcPointList;
  std::vector<std::unique_ptr<TRoomData>> FDataList;
};

// The number of records of all rooms (sum of DataListCount).
int CountRecords(const std::vector<std::unique_ptr<TRoom>>& rooms);
// Every record of every room off the report list (in_report := false).
void ClearInReport(std::vector<std::unique_ptr<TRoom>>& rooms);

}  // namespace qx
