#include "engine/Proem.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace qx {

namespace {

// The cell of room j in a row, or where it would go.
template <class Cells>
auto FindCell(Cells& cells, int j) {
  return std::lower_bound(cells.begin(), cells.end(), j,
                          [](const TProemRow::TCell& cell, int room) { return cell.Room < room; });
}

}  // namespace

const TProems& TProemRow::operator[](int j) const {
  static const TProems kNone;
  const auto cell = FindCell(FCells, j);
  return cell != FCells.end() && cell->Room == j ? cell->Openings : kNone;
}

TProems& TProemRow::CellFor(int j) {
  auto cell = FindCell(FCells, j);
  if (cell == FCells.end() || cell->Room != j) cell = FCells.insert(cell, TCell{j, {}});
  return cell->Openings;
}

TProem& TArrayOfArrayOfProems::Append(int r1, int r2, std::unique_ptr<TProem> proem) {
  auto& list = FRows.at(static_cast<std::size_t>(r1)).CellFor(r2).proem;
  list.push_back(std::move(proem));
  return *list.back();
}

void TArrayOfArrayOfProems::RemoveLast(int r1, int r2) {
  TProemRow& row = FRows.at(static_cast<std::size_t>(r1));
  const auto cell = FindCell(row.FCells, r2);
  if (cell == row.FCells.end() || cell->Room != r2 || cell->Openings.proem.empty()) return;
  cell->Openings.proem.pop_back();
  if (cell->Openings.proem.empty()) row.FCells.erase(cell);
}

std::optional<std::pair<int, int>> FirstOneSidedPair(const TOpeningSides& sides) {
  std::optional<std::pair<int, int>> first;
  for (const auto& [pair, count] : sides) {
    const auto opposite = sides.find({pair.second, pair.first});
    if (opposite != sides.end() && opposite->second == count) continue;
    const std::pair<int, int> ordered{std::min(pair.first, pair.second), std::max(pair.first, pair.second)};
    if (!first || ordered < *first) first = ordered;
  }
  return first;
}

TOpeningSides OpeningSides(const TArrayOfArrayOfProems& proems) {
  TOpeningSides sides;
  for (std::size_t r = 0; r < proems.size(); ++r)
    for (const TProemRow::TCell& cell : proems[r].Cells())
      if (cell.Room != int(r) && !cell.Openings.proem.empty())
        sides[{int(r), cell.Room}] = cell.Openings.proem.size();
  return sides;
}

TProem& AddProemToMatrix(TArrayOfArrayOfProems& proems, int r1, int r2, double height, double width,
                         double bottom, double tv, double tz, int openPercent, int floor) {
  const auto n = static_cast<int>(proems.size());
  if (r1 < 0 || r2 < 0 || r1 >= n || r2 >= n)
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
  return proems.Append(r1, r2, std::move(proem));
}

}  // namespace qx
