#include "engine/Proem.h"

#include <stdexcept>
#include <string>

namespace qx {

TProem& AddProemToMatrix(TArrayOfArrayOfProems& proems, int r1, int r2, double height, double width,
                         double bottom, double tv, double tz, int openPercent, int floor) {
  const auto n = static_cast<int>(proems.size());
  if (r1 < 0 || r2 < 0 || r1 >= n || r2 >= n || static_cast<int>(proems[r1].size()) <= r2)
    throw std::out_of_range("Opening between rooms " + std::to_string(r1) + " and " + std::to_string(r2) +
                            ": there are only " + std::to_string(n) + " rooms");
  auto proem = std::make_unique<TProem>();
  proem->FWidth = width;
  proem->Height = height;
  proem->Bottom = bottom;
  proem->Tv = tv;
  proem->Tz = tz;
  proem->OpenPercent = openPercent;
  proem->floor = floor;
  proem->FMu = 0.64 * openPercent / 100;
  auto& list = proems[r1][r2].proem;
  list.push_back(std::move(proem));
  return *list.back();
}

}  // namespace qx
