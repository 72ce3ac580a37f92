#include "engine/RoomDataList.h"

#include <QCollator>
#include <QLocale>
#include <algorithm>

#include "common/FloatUtils.h"

namespace qx {

int TRoomDataList::TByCalcPointNameComparer::Compare(const TRoomData* left, const TRoomData* right) {
  const QString& a = left->CalcPointName;
  const QString& b = right->CalcPointName;
  if (IsFloatText(a) && IsFloatText(b)) {
    const double x = TextToFloat(a);
    const double y = TextToFloat(b);
    return x < y ? -1 : (x > y ? 1 : 0);
  }
  QCollator collator{QLocale()};
  collator.setCaseSensitivity(Qt::CaseInsensitive);
  const int c = collator.compare(a, b);
  return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

void TRoomDataList::SortByCalcPointName() {
  // A stable sort keeps records with equal names in the order they were gathered.
  std::stable_sort(begin(), end(), [](const TRoomData* l, const TRoomData* r) {
    return TByCalcPointNameComparer::Compare(l, r) < 0;
  });
}

}  // namespace qx
