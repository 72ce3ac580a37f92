#pragma once

#include <QString>
#include <functional>

#include "engine/Proem.h"

// The openings of a plan in report order and their names in report texts.
namespace qx {

// Every opening of the matrix: rooms i in order, j from i on, the entries of cell (i, j);
// a cell with j = i holds the openings of room i to the outside.
void ForEachProem(const TArrayOfArrayOfProems& proems,
                  const std::function<void(int i, int j, const TProem&)>& visit);

// "из "A" в "B"" (or "из "A" наружу" when j = i), with no-break spaces, names not escaped.
QString ProemName(const QString& nameA, const QString& nameB, bool toOutside);

}  // namespace qx
