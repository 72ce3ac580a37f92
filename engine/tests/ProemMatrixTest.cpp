#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/CalcErrors.h"
#include "engine/Proem.h"
#include "engine/ZoneMath.h"

namespace qx {
namespace {

// Adds an opening whose width tells it apart.
void Add(TArrayOfArrayOfProems& m, int r1, int r2, double width) {
  AddProemToMatrix(m, r1, r2, 2, width, 0, 0, 0, 100, 0);
}

TEST(ProemMatrixTest, CellsAreWalkedByRoomIndexAndTheirOpeningsInTheOrderAdded) {
  TArrayOfArrayOfProems m(4);
  Add(m, 1, 3, 0.1);
  Add(m, 1, 1, 0.2);
  Add(m, 1, 0, 0.3);
  Add(m, 1, 3, 0.4);
  Add(m, 1, 2, 0.5);

  std::vector<std::pair<int, double>> walked;
  for (const TProemRow::TCell& cell : m[1].Cells())
    for (const auto& proem : cell.Openings.proem) walked.emplace_back(cell.Room, proem->Width());
  const std::vector<std::pair<int, double>> expected = {{0, 0.3}, {1, 0.2}, {2, 0.5}, {3, 0.1}, {3, 0.4}};
  EXPECT_EQ(walked, expected);
  EXPECT_EQ(m[1][3].proem.size(), 2u);
  EXPECT_TRUE(m[3][1].proem.empty()) << "a cell never written reads as empty";
  EXPECT_TRUE(m[0].Cells().empty());

  m.RemoveLast(1, 3);
  ASSERT_EQ(m[1][3].proem.size(), 1u);
  EXPECT_EQ(m[1][3].proem[0]->Width(), 0.1);
  m.RemoveLast(1, 3);
  m.RemoveLast(1, 3);  // nothing left to remove
  EXPECT_EQ(m[1].Cells().size(), 3u) << "an emptied cell goes";
  EXPECT_THROW(Add(m, 1, 4, 1), std::out_of_range);
  EXPECT_THROW(Add(m, 4, 1, 1), std::out_of_range);
}

TEST(ProemMatrixTest, TheFirstPairGivenFromOneSideIsNamedWhicheverSideHoldsIt) {
  // One-sided pairs (2, 3) and (1, 3), the second held only in room 3's row: the pair named
  // is the first in the order of the lower index, then the higher, as a walk over every pair
  // of rooms finds it.
  TZoneMath engine;
  for (int r = 0; r < 4; ++r) engine.AddRoom(10, 13, 3, 50, 0, 1.7, "r", 0, false, r == 0, {});
  engine.AddProem(0, 1, 2, 0.8, 0, 0, 0, 100, 0);
  engine.AddProem(1, 0, 2, 0.8, 0, 0, 0, 100, 0);
  engine.AddProem(2, 3, 2, 0.8, 0, 0, 0, 100, 0);
  engine.AddProem(3, 1, 2, 0.8, 0, 0, 0, 100, 0);
  engine.ModelParams.step = 0.01;
  engine.ModelParams.Tmodel = 1;
  try {
    engine.iCalc();
    ADD_FAILURE() << "one-sided openings were taken";
  } catch (const ECalcError& e) {
    EXPECT_EQ(std::string(e.what()), "The openings between rooms 1 and 3 are not given from both sides");
  }
}

}  // namespace
}  // namespace qx
