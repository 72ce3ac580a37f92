/*
 * Walks the records of all rooms, to count them or to clear their report flags; without rooms the
 * count is 0.
 */
#include "engine/Room.h"

namespace qx {

int CountRecords(const std::vector<std::unique_ptr<TRoom>>& rooms) {
  int count = 0;
  for (const auto& room : rooms) count += room->DataListCount();
  return count;
}

void ClearInReport(std::vector<std::unique_ptr<TRoom>>& rooms) {
  for (auto& room : rooms)
    for (auto& rec : room->DataList()) rec->in_report = false;
}

}  // namespace qx
