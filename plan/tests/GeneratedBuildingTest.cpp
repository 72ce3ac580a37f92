#include <gtest/gtest.h>

#include <memory>

#include "engine/ZoneMath.h"
#include "plan/CalculationSetup.h"
#include "plan/GraphicQX.h"
#include "testsupport/QtPrinters.h"
#include "testsupport/plan/GeneratedBuilding.h"

namespace qx {
namespace {

using test::TBuildingLayout;

std::size_t Openings(const TZoneMath& engine, int from, int to) {
  return engine.Proems[std::size_t(from)][std::size_t(to)].proem.size();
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
  TZoneMath engine;
  FillEngineFromDocument(doc, engine);
  ASSERT_EQ(engine.RoomCount(), 2001);
  EXPECT_EQ(engine.RoomDataCount(), 2001 + 10);  // a calculation point in every corridor
  EXPECT_EQ(engine.ochag_room, 0);
  const int stairwell = layout.StairwellIndex();
  EXPECT_EQ(engine.Room[std::size_t(stairwell)]->GetItem(0).Height, 30);
  for (int storey = 0; storey < 10; ++storey) {
    SCOPED_TRACE(storey);
    const int corridor = layout.CorridorIndex(storey);
    EXPECT_EQ(engine.Room[std::size_t(corridor)]->DataListCount(), 2);
    EXPECT_EQ(Openings(engine, corridor, stairwell), 1u);
    EXPECT_EQ(Openings(engine, stairwell, corridor), 1u);
    for (const int room : {corridor - 199, corridor - 100, corridor - 99, corridor - 1}) {
      EXPECT_EQ(Openings(engine, room, corridor), 1u) << room;  // the door
      EXPECT_EQ(Openings(engine, room, room), 1u) << room;      // the window
    }
  }

  // The real memory in use, so the budget is met as a calculation in the program meets it.
  ASSERT_TRUE(engine.iCalc());
  EXPECT_EQ(engine.Currstep, engine.steps - 1);
  EXPECT_GE(engine.PpS, 1);
  const TRoomData& fire = engine.Room[0]->GetItem(0);
  EXPECT_EQ(fire.iParams_res.size(), std::size_t(engine.ResultPoints) + 1);
  EXPECT_LT(fire.iParams_res[std::size_t(engine.ResultPoints)].Yk, 3.0);  // its smoke layer came down
}

}  // namespace
}  // namespace qx
