#include "results/ProemList.h"

namespace qx {

void ForEachProem(const TArrayOfArrayOfProems& proems,
                  const std::function<void(int, int, const TProem&)>& visit) {
  for (std::size_t i = 0; i < proems.size(); ++i)
    for (const TProemRow::TCell& cell : proems[i].Cells())
      if (cell.Room >= int(i))
        for (const auto& proem : cell.Openings.proem) visit(int(i), cell.Room, *proem);
}

QString ProemName(const QString& nameA, const QString& nameB, bool toOutside) {
  const QChar nbsp(0x00A0);
  QString text = QStringLiteral("из") + nbsp + '"' + nameA + '"' + nbsp;
  if (toOutside) return text + QStringLiteral("наружу");
  return text + QStringLiteral("в") + nbsp + '"' + nameB + '"';
}

}  // namespace qx
