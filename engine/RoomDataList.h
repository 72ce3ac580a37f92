#pragma once

#include <vector>

#include "engine/RoomData.h"

namespace qx {

// A non-owning list of records, gathered by the reports.
class TRoomDataList : public std::vector<TRoomData*> {
 public:
  using std::vector<TRoomData*>::vector;

  // Numeric point names compare by value, any other pair as texts without case by the locale.
  struct TByCalcPointNameComparer {
    static int Compare(const TRoomData* left, const TRoomData* right);
  };

  void SortByCalcPointName();
};

}  // namespace qx
