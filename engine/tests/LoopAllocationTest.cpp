// The time loop allocates nothing: the histories and every working array are sized before
// the first step. Its own program, since it counts every allocation of the process.
#include <gtest/gtest.h>

#include "engine/tests/EngineFixtures.h"
#include "engine/tests/LoopAllocations.h"

namespace qx {
namespace {

TEST(TimeLoopTest, AllocatesNothingWhileSmokeSpreadsAndExhaustStarts) {
  // A fire room, a hall with a calculation point, exhaust and a window, a door that closes,
  // and rooms further on that the smoke reaches late; entries close every 0.1 s (ten steps).
  TZoneMath engine;
  engine.ModelParams = test::FireLoadParams();
  test::ApplyLiquidFire(engine.ModelParams);
  engine.ModelParams.Td = 10;
  engine.ModelParams.Tmodel = 120;
  engine.ModelParams.step = 0.01;
  engine.PpS = 10;
  test::AddPlainRoom(engine, true, 3, 20);
  test::AddPlainRoom(engine, false, 3, 40, {{"1", 2.5}}, 50, 2000);
  test::AddPlainRoom(engine, false, 2.5, 15);
  test::AddPlainRoom(engine, false, 3, 30);
  test::AddDoor(engine, 0, 1);
  test::AddDoor(engine, 1, 2, 2, 0.8, 0, 100);  // closes at 100 s
  test::AddDoor(engine, 2, 3);
  engine.AddProem(1, 1, 1.5, 1.2, 0.9, 0, 0, 100, 0);
  test::TFirstStepMark progress;
  engine.Progress = &progress;
  engine.TickCount = [] { return std::uint32_t{0}; };

  ASSERT_TRUE(engine.iCalc());
  const long long inLoop = progress.SinceMark();

  ASSERT_GE(progress.mark, 0) << "the first step reported no progress";
  EXPECT_EQ(engine.Currstep, engine.steps - 1);
  EXPECT_EQ(inLoop, 0);
  // The run did what the comment above says: the hall's exhaust ran after Td, and the layer
  // came down in every room, the last ones long after the first steps left them untouched.
  const auto last = static_cast<std::size_t>(engine.ResultPoints);
  EXPECT_GT(test::Rec(engine, 1).iParams_res[last].Gd, 0);
  EXPECT_LT(test::Rec(engine, 2).iParams_res[last].Yk, 2.5);
  EXPECT_LT(test::Rec(engine, 3).iParams_res[last].Yk, 3);
  EXPECT_EQ(test::Rec(engine, 3).iParams_res[20].Yk, 3);
}

}  // namespace
}  // namespace qx
