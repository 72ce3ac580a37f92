#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "engine/EngineRun.h"
#include "plan/CalculationSetup.h"
#include "plan/GraphicQX.h"
#include "testsupport/QtPrinters.h"
#include "testsupport/plan/GeneratedBuilding.h"

namespace qx {
namespace {

using test::TBuildingLayout;

std::size_t Openings(const TEngineInput& input, int from, int to) {
  return std::size_t(
      std::count_if(input.Openings.begin(), input.Openings.end(),
                    [&](const TEngineOpeningInput& o) { return o.Room1 == from && o.Room2 == to; }));
}

// Ten storeys of 200 rooms with their corridors and a stairwell through all of them: the plan
// check passes, the engine gets every room and opening, and a short calculation runs through
// although the engine's memory reserve for so many rooms is more than its history budget.
TEST(GeneratedBuildingTest, TenStoreysOf200RoomsPassTheCheckAndCalculate) {
  test::FakeSeams fakes;
  TGraphicQX doc(nullptr, fakes.seams());
  test::FillGeneratedBuilding(doc);
  const TBuildingLayout layout({});
  ASSERT_EQ(layout.RoomCount(), 2001);
  ASSERT_EQ(int(doc.Rooms.size()), layout.RoomCount());
  EXPECT_EQ(doc.Doors.size(), 10u * (199 + 199 + 1));  // a door and a window a room, a stairwell door
  EXPECT_TRUE(doc.CheckErrors()) << fakes.messages.shown.join('\n').toStdString();

  doc.ModelParams.Tmodel = 2;
  doc.ModelParams.step = 0.01;
  const TEngineInput input = EngineInputFromDocument(doc, doc.FireRoom());
  ASSERT_EQ(input.RoomCount(), 2001);
  std::size_t points = 0;
  for (const TEngineRoomInput& room : input.Rooms) points += room.CalcPoints.size();
  EXPECT_EQ(points, 10u);  // a calculation point in every corridor
  EXPECT_EQ(input.FireRoom, 0);
  const int stairwell = layout.StairwellIndex();
  EXPECT_EQ(input.Rooms[std::size_t(stairwell)].Height, 30);
  for (int storey = 0; storey < 10; ++storey) {
    SCOPED_TRACE(storey);
    const int corridor = layout.CorridorIndex(storey);
    EXPECT_EQ(input.Rooms[std::size_t(corridor)].CalcPoints.size(), 1u);
    EXPECT_EQ(Openings(input, corridor, stairwell), 1u);
    EXPECT_EQ(Openings(input, stairwell, corridor), 1u);
    for (const int room : {corridor - 199, corridor - 100, corridor - 99, corridor - 1}) {
      EXPECT_EQ(Openings(input, room, corridor), 1u) << room;  // the door
      EXPECT_EQ(Openings(input, room, room), 1u) << room;      // the window
    }
  }

  // The real memory in use, so the budget is met as a calculation in the program meets it.
  const TEngineResult result = RunEngine(input);
  ASSERT_TRUE(result.ok()) << result.Error.toStdString();
  EXPECT_EQ(result.Currstep, result.steps - 1);
  EXPECT_GE(result.PpS, 1);
  const TRoomData& fire = result.Room[0]->GetItem(0);
  EXPECT_EQ(fire.iParams_res.size(), std::size_t(result.ResultPoints) + 1);
  EXPECT_LT(fire.iParams_res[std::size_t(result.ResultPoints)].Yk, 3.0);  // its smoke layer came down
}

}  // namespace
}  // namespace qx
