#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>

#include "EngineFixtures.h"
#include "engine/CalcErrors.h"
#include "engine/ZoneMath.h"

namespace qx {
namespace {

using test::AddPlainRoom;
using test::FireLoadParams;
using test::Rec;
using test::TStepProbe;

constexpr double kBudget = 1800000000.0;
constexpr double kReservePerRoom = 1300000.0;
constexpr double kEntryBytes = 128.0;
constexpr int kTmodel = 2;
constexpr double kStep = 0.01;
constexpr int kSteps = 201;  // kTmodel / kStep + 1

// `rooms` rooms without openings or calculation points, 2 s of model time at 0.01 s steps:
// many rooms, small histories.
void FillBuilding(TZoneMath& engine, int rooms) {
  engine.ModelParams = FireLoadParams();
  engine.ModelParams.Tmodel = kTmodel;
  engine.ModelParams.step = kStep;
  for (int r = 0; r < rooms; ++r) AddPlainRoom(engine, r == 0);
}

// Runs the first step with `used` bytes in use, from 100 entries per second.
void RunFirstStep(TZoneMath& engine, std::uint64_t used) {
  engine.PpS = 100;
  engine.CommittedMemory = [used] { return used; };
  TStepProbe probe(engine, 1);
  ASSERT_TRUE(engine.iCalc());
}

// The history sizes of the sampling rate `pps`: entries, then, for a lowered rate, their
// correction to the number of steps.
struct TSampling {
  int resultPoints;
  int stepsInPoint;
};
TSampling SamplingOf(int pps) {
  const int stepsInPoint = static_cast<int>(std::nearbyint(1.0 / pps / kStep));
  const int m = kSteps / stepsInPoint + 1;
  const int rp = kTmodel * pps + 1;
  const bool lowered = pps < 100;
  return {(lowered && (rp < m || rp > m + stepsInPoint)) ? m : rp, stepsInPoint};
}

void ExpectSampling(const TZoneMath& engine, int pps) {
  EXPECT_EQ(engine.PpS, pps);
  const TSampling s = SamplingOf(pps);
  EXPECT_EQ(engine.ResultPoints, s.resultPoints);
  EXPECT_EQ(engine.StepsInPoint, s.stepsInPoint);
  const TRoomData& last = engine.Room.back()->GetItem(0);
  EXPECT_EQ(last.iParams_res.size(), static_cast<std::size_t>(s.resultPoints) + 1);
}

double Need(int rooms) { return rooms * (kTmodel * 100 + 1) * kEntryBytes; }

TEST(HistoryBudgetTest, WhileTheReserveLeavesRoomTheSamplingRateFollowsTheRule) {
  // 1,000 rooms reserve 1.3 GB; 20 MB remain beside it for 25.7 MB of histories.
  TZoneMath engine;
  FillBuilding(engine, 1000);
  const double used = kBudget - 1000 * kReservePerRoom - 20000000;
  RunFirstStep(engine, static_cast<std::uint64_t>(used));
  const int pps = static_cast<int>(std::nearbyint(100 * 20000000 / Need(1000)));
  ASSERT_EQ(pps, 78);
  ExpectSampling(engine, pps);

  RunFirstStep(engine, 0);  // fits beside the reserve: untouched
  ExpectSampling(engine, 100);
}

// A building whose reserve takes the whole budget: 1,400 rooms reserve 1.82 GB.
TEST(HistoryBudgetTest, ABuildingBeyondTheReserveGetsTheBudgetLeftWithoutIt) {
  constexpr int kRooms = 1400;
  TZoneMath engine;
  FillBuilding(engine, kRooms);
  const double needAtOnePerSecond = kRooms * (kTmodel + 1) * kEntryBytes;
  const struct {
    double left;  // budget minus the memory in use
    int pps;
  } cases[] = {
      {kBudget, 100},       // nothing in use: all fits
      {Need(kRooms), 100},  // exactly fits
      {20000000, static_cast<int>(std::nearbyint(100 * 20000000 / Need(kRooms)))},  // lowered
      {needAtOnePerSecond, 1},                                                      // just one entry a second
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.left);
    RunFirstStep(engine, static_cast<std::uint64_t>(kBudget - c.left));
    ExpectSampling(engine, c.pps);
    EXPECT_LE(engine.StepsInPoint * kStep, 1.0);  // at least one entry per second
    EXPECT_LE(kRooms * engine.ResultPoints * kEntryBytes, c.left);
  }
}

TEST(HistoryBudgetTest, AReserveEqualToTheBudgetNeitherFailsNorStopsSampling) {
  // 1,000 rooms with 500 MB in use: the reserve leaves exactly nothing.
  TZoneMath engine;
  FillBuilding(engine, 1000);
  RunFirstStep(engine, 500000000);
  ExpectSampling(engine, 100);
}

TEST(HistoryBudgetTest, TheReserveBeyondTheBudgetDoesNotWrapIntoAHugeSamplingRate) {
  // 1,400 rooms with 20 MB left: taken as an unsigned 32-bit number, the budget less memory
  // in use and reserve is about 2.5 GB, which would multiply the sampling rate by 69.
  constexpr int kRooms = 1400;
  TZoneMath engine;
  FillBuilding(engine, kRooms);
  const double used = kBudget - 20000000;
  const auto wrapped =
      static_cast<std::uint32_t>(static_cast<std::uint64_t>(kBudget) - static_cast<std::uint64_t>(used) -
                                 static_cast<std::uint64_t>(kRooms * kReservePerRoom));
  ASSERT_GT(100 * (wrapped / Need(kRooms)), 6900);
  RunFirstStep(engine, static_cast<std::uint64_t>(used));
  EXPECT_EQ(engine.PpS, 56);
  EXPECT_LE(kRooms * (engine.ResultPoints + 1) * kEntryBytes, kBudget - used);
}

TEST(HistoryBudgetTest, HistoriesThatDoNotFitAtOneEntryPerSecondStopTheRunBeforeItsFirstStep) {
  constexpr int kRooms = 1400;
  TZoneMath engine;
  FillBuilding(engine, kRooms);
  const double needAtOnePerSecond = kRooms * (kTmodel + 1) * kEntryBytes;
  for (const double used : {kBudget - needAtOnePerSecond + 1, kBudget, 1900000000.0}) {
    SCOPED_TRACE(used);
    engine.PpS = 100;
    engine.CommittedMemory = [used] { return static_cast<std::uint64_t>(used); };
    TStepProbe probe(engine);
    try {
      engine.iCalc();
      ADD_FAILURE() << "the run started";
    } catch (const ECalcError& e) {
      const std::string message = e.what();
      EXPECT_NE(message.find("do not fit in memory"), std::string::npos) << message;
      EXPECT_NE(message.find("Shorten the model time"), std::string::npos) << message;
    }
    EXPECT_EQ(engine.Currstep, 0);
    EXPECT_EQ(engine.PpS, 100);
    EXPECT_TRUE(Rec(engine, 0).iParams_res.empty());
  }
}

}  // namespace
}  // namespace qx
