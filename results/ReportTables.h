#pragma once

#include <QString>
#include <memory>
#include <vector>

#include "results/RtfStream.h"

namespace qx {

class TEngineResult;

// A result set of the engine: room index and CpIdx (0 the room itself, k its k-th point).
struct TRoomCalcPointIndex {
  int RoomIdx = -1;
  int CpIdx = -1;
  bool operator==(const TRoomCalcPointIndex&) const = default;
};

class TRoomCalcPointIndexList : public std::vector<TRoomCalcPointIndex> {
 public:
  int Add(int RoomIdx, int CpIdx) {
    push_back({RoomIdx, CpIdx});
    return static_cast<int>(size()) - 1;
  }
};

// Table rows hold the cell texts exactly as printed: tables are compared and merged by them.
struct TAvgItem {
  QString Step, StepFrom = QStringLiteral("0");
  QString Fp, Gk, Ro2, T2, Yk, Gm;
  bool IsOchag = false;
  bool NeedUnion = false;
};

struct TOfpItem {
  QString Step, StepFrom = QStringLiteral("0");
  QString OFP_T, OFP_L, OFP_RoO2, OFP_Roi1, OFP_Roi2, OFP_Roi3, OFP_q;
  bool IsOchag = false;
  bool NeedUnion = false;
};

// "StepFrom-Step" for a folded span, otherwise "Step".
QString GetStepText(const TAvgItem& item);
QString GetStepText(const TOfpItem& item);

// Only the fire room's rows compare the fire area (average volume) or heat radiation (hazards).
bool IsEqualAvgItems(const TAvgItem& a, const TAvgItem& b, bool compareSteps);
bool IsEqualOfpItems(const TOfpItem& a, const TOfpItem& b, bool compareSteps);

template <class Item>
class TItemTable : public std::vector<Item> {
 public:
  TItemTable() { FIndexList.Add(-1, -1); }

  TRoomCalcPointIndexList& IndexList() { return FIndexList; }
  const TRoomCalcPointIndexList& IndexList() const { return FIndexList; }
  int RoomIdx() const { return FIndexList.front().RoomIdx; }
  int CpIdx() const { return FIndexList.front().CpIdx; }
  void SetRoomIdx(int value) { FIndexList.front().RoomIdx = value; }
  void SetCpIdx(int value) { FIndexList.front().CpIdx = value; }

  bool IsOchag = false;
  bool NeedRemove = false;

  bool IsEqual(const TItemTable& other) const;

 private:
  TRoomCalcPointIndexList FIndexList;
};

using TAvgItemTable = TItemTable<TAvgItem>;
using TOfpItemTable = TItemTable<TOfpItem>;
using TAvgItemTableList = std::vector<std::unique_ptr<TAvgItemTable>>;
using TOfpItemTableList = std::vector<std::unique_ptr<TOfpItemTable>>;

// One table per result set with in_report set, thinned to the table step (seconds) and with
// the opening stretch of unchanged values folded into one row.
void BuildAvgTables(const TEngineResult& result, int tableStep, TAvgItemTableList& tables);
void BuildOfpTables(const TEngineResult& result, int tableStep, TOfpItemTableList& tables);

// Tables that come out identical are written once, under the names of all their sets.
void Merge(TAvgItemTableList& tables);
void Merge(TOfpItemTableList& tables);

// Whole table sections of the reports: title, then caption, header and rows of every table.
void WriteAvgTables(const TEngineResult& result, RtfStream& stream, int tableStep);
void WriteOfpTables(const TEngineResult& result, RtfStream& stream, int tableStep);

}  // namespace qx
