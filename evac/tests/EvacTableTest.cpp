// The segments' table of a route as the window shows it, on the hand-worked cases.
#include <gtest/gtest.h>

#include "evac/EvacResult.h"
#include "evac/EvacTable.h"
#include "evac/tests/EvacInputs.h"
#include "testsupport/QtPrinters.h"

namespace qx {
namespace {

using evac_test::DoorAt;
using evac_test::RectRoom;
using evac_test::TwoOfficesAndCorridor;

// The congested exit of EvacHandCase.OneRoomOneCongestedExit: the start's numbers rounded as
// the table shows them, the doorway without length, density or speed.
TEST(EvacSegmentTable, RowsInRouteOrderWithTheirUnitsAndNone) {
  TEvacInput input;
  input.Rooms = {RectRoom("Зал", 0, 0, 10, 4, 40)};
  input.Doors = {DoorAt(4, 10, 2, 0.8, {0})};
  const TEvacResult result = ComputeEvacuation(input);
  EXPECT_EQ(EvacSegmentTableHeader().size(), 10);
  const std::vector<QStringList> rows = EvacSegmentTableRows(result, result.Rooms[0]);
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0], QStringList({"1", "по помещению", "10.20", "4.00", "40", "0.098", "7.88", "80.78",
                                  "7.57", "0.00"}));
  EXPECT_EQ(rows[1], QStringList({"2", "проем", "-", "0.80", "40", "-", "39.42", "-", "0.00", "46.93"}));
}

// A shared segment (the exit doorway) is in both routes, numbered by its place in each; a leg
// through the corridor says so.
TEST(EvacSegmentTable, EachRouteNumbersItsOwnSegments) {
  const TEvacResult result = ComputeEvacuation(TwoOfficesAndCorridor(10, 6));
  ASSERT_EQ(result.Rooms.size(), 2u);
  for (const TEvacRoomResult& room : result.Rooms) {
    const std::vector<QStringList> rows = EvacSegmentTableRows(result, room);
    ASSERT_EQ(rows.size(), 4u);
    QStringList kinds;
    for (std::size_t i = 0; i < rows.size(); ++i) {
      EXPECT_EQ(rows[i][0], QString::number(i + 1));
      kinds << rows[i][1];
    }
    EXPECT_EQ(kinds, QStringList({"по помещению", "проем", "отрезок пути", "проем"}));
    EXPECT_EQ(rows[2][5], "-") << "a leg has no density of its own";
    EXPECT_EQ(rows[3][4], "16") << "the exit takes both offices' people";
  }
  EXPECT_EQ(EvacSegmentTableRows(result, result.Rooms[0])[2][2], "18.03");  // √(18² + 1) m
}

}  // namespace
}  // namespace qx
