#include <gtest/gtest.h>

#include <QStringList>
#include <cmath>

#include "EngineFixtures.h"
#include "common/ElapsedTime.h"
#include "engine/CalcErrors.h"
#include "engine/ProcessMemory.h"
#include "testsupport/QtPrinters.h"

namespace qx {
namespace {

using test::AddDoor;
using test::AddPlainRoom;
using test::FireLoadParams;
using test::Rec;
using test::TStepProbe;

// Two rooms joined by a door, the fire in room 0, a window in room 1.
void FillTwoRooms(TZoneMath& engine) {
  engine.ModelParams = FireLoadParams();
  AddPlainRoom(engine, true, 3, 30, {{"1", 2.5}});
  AddPlainRoom(engine, false);
  AddDoor(engine, 0, 1);
  engine.AddProem(1, 1, 1.5, 1.2, 0.8, 573, 0, 100, 0);
  engine.CommittedMemory = [] { return std::uint64_t{0}; };
}

TEST(CalcDriverTest, DefaultStepAndSamplingGiveTheDocumentedCounts) {
  TZoneMath engine;
  FillTwoRooms(engine);
  engine.ModelParams.Tmodel = 200;
  TStepProbe probe(engine, 1);
  EXPECT_TRUE(engine.iCalc());
  EXPECT_EQ(engine.StepsInPoint, 100);
  EXPECT_EQ(engine.steps, 2000001);
  EXPECT_EQ(engine.ResultPoints, 20001);
  EXPECT_EQ(engine.Currstep, 1);
  EXPECT_EQ(probe.maximum, 2000001);
  for (int r = 0; r < 2; ++r)
    for (const auto& rec : engine.Room[r]->DataList()) EXPECT_EQ(rec->iParams_res.size(), 20002u);
}

TEST(CalcDriverTest, DerivedConstantsComeFromTheEnginesCopyAndHalveTheBurningRateWithExtinguishing) {
  for (const bool autoPAvl : {false, true}) {
    TZoneMath engine;
    engine.ModelParams = FireLoadParams();
    engine.ModelParams.Ro0 = 99;  // whatever a project held
    engine.ModelParams.L_pred = 99;
    engine.AddRoom(30, 22, 3, 50, 0, 1.7, "a", 0, autoPAvl, true, {});
    TStepProbe probe(engine, 1);
    engine.iCalc();
    // By hand: ro0 = 353.5138 / 293 = 1.2065317406 kg/m3, so ro0 T0 = 353.5138 and
    // ro0 T0 1040 = 367654.352; L_pred = 2.38 / 0.119 = 20 m; Nu psi = 0.95 * 0.0145 = 0.013775
    // kg/(m2 s), halved with extinguishing 0.0068875.
    const double ro0 = engine.ModelParams.Ro0;
    EXPECT_NEAR(ro0, 1.2065317406, 1e-10);
    EXPECT_NEAR(engine.ModelParams.L_pred, 20, 1e-12);
    EXPECT_NEAR(engine.CalcConstants.NuMulPsi, autoPAvl ? 0.0068875 : 0.013775, 1e-15) << autoPAvl;
    EXPECT_NEAR(engine.CalcConstants.Ro0MulT0, 353.5138, 1e-10);
    EXPECT_NEAR(engine.CalcConstants.Ro0MulT0Mul1040, 367654.352, 1e-8);
    EXPECT_EQ(engine.CalcConstants.Ro0, ro0);
  }
}

TEST(CalcDriverTest, HistoryEntriesAreMeansOfTheirStepsClampedAtZeroAndTheLastHoldsTheFinalStep) {
  TZoneMath engine;
  FillTwoRooms(engine);
  engine.ModelParams.step = 0.01;
  engine.ModelParams.Tmodel = 1;
  engine.PpS = 10;                                   // 10 steps per entry, 101 steps, entries 0..11
  std::vector<std::vector<TiParams>> stepValues(3);  // per record, index = step
  for (int i = 0; i < 3; ++i) stepValues[i].resize(101);
  TStepProbe probe(engine);
  probe.onStep = [&](const TZoneMath& e) {
    int i = 0;
    for (const auto& room : e.Room)
      for (const auto& rec : room->DataList()) stepValues[i++][e.Currstep] = rec->iParams_i1;
  };
  ASSERT_TRUE(engine.iCalc());
  ASSERT_EQ(engine.StepsInPoint, 10);
  ASSERT_EQ(engine.ResultPoints, 11);
  int i = 0;
  for (const auto& room : engine.Room)
    for (const auto& rec : room->DataList()) {
      stepValues[i][0] = rec->iParams_res[0];  // the initial state counts as step 0
      EXPECT_EQ(rec->iParams_res[0].Yk, rec->Height);
      for (int k = 1; k <= 10; ++k)
        for (int f = 0; f < TiParams::kFieldCount; ++f) {
          double sum = 0;
          for (int n = (k - 1) * 10; n < k * 10; ++n) sum += stepValues[i][n].Field(f);
          const double mean = std::max(0.0, sum / 10);
          ASSERT_EQ(rec->iParams_res[k].Field(f), mean) << "record " << i << " entry " << k << " field " << f;
        }
      EXPECT_EQ(rec->iParams_res[11], stepValues[i][100]);
      ++i;
    }
}

TEST(CalcDriverTest, CancellingKeepsThePartialSumAndTheStepReached) {
  TZoneMath engine;
  FillTwoRooms(engine);
  engine.ModelParams.step = 0.01;
  engine.PpS = 10;
  std::vector<TiParams> fireRoom(6);
  TStepProbe probe(engine, 5);
  probe.onStep = [&](const TZoneMath& e) { fireRoom[e.Currstep] = e.Room[0]->GetItem(0).iParams_i1; };
  EXPECT_TRUE(engine.iCalc());
  EXPECT_EQ(engine.Currstep, 5);
  EXPECT_EQ(probe.lastPosition, 4);  // step 5's update was the cancellation
  const TRoomData& rec = Rec(engine, 0);
  double sum = rec.iParams_res[0].Yk;
  for (int n = 1; n <= 5; ++n) sum += fireRoom[n].Yk;
  EXPECT_EQ(rec.iParams_res[1].Yk, sum);  // not yet divided
  for (std::size_t k = 2; k < rec.iParams_res.size(); ++k) EXPECT_EQ(rec.iParams_res[k], TiParams{}) << k;
}

TEST(CalcDriverTest, ACancelledRunShowsOnlyItsCompleteHistoryEntries) {
  // Ten steps an entry: stopped after step 25, entries 0 to 2 are averages, entry 3 holds the
  // undivided sum of steps 20 to 25 and would be drawn as a spike.
  TZoneMath engine;
  FillTwoRooms(engine);
  engine.ModelParams.step = 0.01;
  engine.PpS = 10;
  TStepProbe probe(engine, 25);
  ASSERT_TRUE(engine.iCalc());
  ASSERT_EQ(engine.Currstep, 25);
  EXPECT_NE(Rec(engine, 0).iParams_res[3], TiParams{});
  Rec(engine, 0).t_OFP_max = 0;  // never critical: the whole history would be shown
  for (const bool plus5 : {false, true}) EXPECT_EQ(engine.Get_step_ofp_max(0, 0, plus5), 3) << plus5;
  Rec(engine, 0).t_OFP_max = 0.1;  // critical within the first entry: that rule still holds
  EXPECT_EQ(engine.Get_step_ofp_max(0, 0, false), 1);

  TZoneMath finished;
  FillTwoRooms(finished);
  finished.ModelParams.step = 0.01;
  finished.PpS = 10;
  TStepProbe never(finished);
  ASSERT_TRUE(finished.iCalc());
  Rec(finished, 0).t_OFP_max = 0;
  EXPECT_EQ(finished.Get_step_ofp_max(0, 0, false), finished.ResultPoints);  // nothing to cut
}

TEST(CalcDriverTest, ProgressShowsStepModelTimeRoundedHalfToEvenAndTheTimeEstimates) {
  TZoneMath engine;
  FillTwoRooms(engine);
  engine.ModelParams.step = 0.5;
  engine.ModelParams.Tmodel = 4;
  engine.PpS = 1;
  QStringList times;
  TStepProbe probe(engine);
  probe.onStep = [&](const TZoneMath&) {
    if (probe.lastPosition > 0) times << probe.textTime;
  };
  ASSERT_TRUE(engine.iCalc());
  times << probe.textTime;
  // Tau 0.5, 1, 1.5, ..., 4: halves go to the even neighbour.
  EXPECT_EQ(times.join(" "), "0 1 2 2 2 3 4 4");
  EXPECT_EQ(probe.textIter, "8");
  EXPECT_EQ(probe.textIterAll, "9");
  EXPECT_EQ(probe.lastPosition, 8);
  // The fake clock reads 1001 ms per call: start 1001, step n at 1001 (n + 1).
  const std::uint32_t elapsed = 1001 * 8;
  const auto total = static_cast<std::uint32_t>(std::nearbyint(double(elapsed) * 9 / 8));
  EXPECT_EQ(probe.elapsed, FormatElapsedTime(elapsed));
  EXPECT_EQ(probe.total, FormatElapsedTime(total));
  EXPECT_EQ(probe.remaining, FormatElapsedTime(total - elapsed));
  EXPECT_EQ(probe.messageRounds, 8);
  EXPECT_EQ(engine.StartTickCount, 1001u);
  EXPECT_EQ(engine.EndTickCount, 1001u * 10);
}

TEST(CalcDriverTest, ProgressIsReportedOnlyAfterMoreThanASecond) {
  TZoneMath engine;
  FillTwoRooms(engine);
  engine.ModelParams.step = 0.01;
  engine.PpS = 10;
  std::uint32_t clock = 0;
  engine.TickCount = [&] { return clock += 250; };  // four readings per second
  TStepProbe probe(engine);
  engine.TickCount = [&] { return clock += 250; };
  std::vector<int> updates;
  probe.onStep = [&](const TZoneMath& e) { updates.push_back(e.Currstep); };
  engine.iCalc();
  ASSERT_GE(updates.size(), 3u);
  EXPECT_EQ(updates[0], 1);
  EXPECT_EQ(updates[1], 6);  // 1250 ms after step 1's update
  EXPECT_EQ(updates[2], 11);
}

TEST(CalcDriverTest, LeakOpeningExistsDuringTheRunAndIsRemovedAfterEveryOutcome) {
  enum Outcome { finished, cancelled, failed };
  for (const Outcome outcome : {finished, cancelled, failed}) {
    TZoneMath engine;
    FillTwoRooms(engine);
    engine.ModelParams.step = 0.01;
    engine.PpS = 10;
    if (outcome == failed) engine.Room[1]->GetItem(0).FS = 0;  // division by zero in its balance
    TStepProbe probe(engine, outcome == cancelled ? 3 : INT_MAX);
    std::vector<std::size_t> sizes;
    const TProem* leak = nullptr;
    probe.onStep = [&](const TZoneMath& e) {
      sizes = {e.Proems[0][0].proem.size(), e.Proems[1][1].proem.size()};
      leak = e.Proems[0][0].proem.back().get();
      EXPECT_EQ(leak->Height, 0.2);
      EXPECT_EQ(leak->Width(), 0.3 * 22 / 2);
      EXPECT_EQ(leak->Bottom, 0);
      EXPECT_EQ(leak->Mu(), 0.64);
    };
    if (outcome == failed)
      EXPECT_THROW(engine.iCalc(), EFloatingPointFault);
    else
      EXPECT_TRUE(engine.iCalc());
    if (outcome != failed) {
      EXPECT_EQ(sizes, (std::vector<std::size_t>{1, 2})) << outcome;
    }
    EXPECT_TRUE(engine.Proems[0][0].proem.empty()) << outcome;
    ASSERT_EQ(engine.Proems[1][1].proem.size(), 1u) << outcome;
    EXPECT_EQ(engine.Proems[1][1].proem[0]->Tv, 573) << outcome;
    EXPECT_EQ(engine.Proems[0][1].proem.size(), 1u);
    EXPECT_NE(engine.EndTickCount, 0u);
  }
}

struct TFaultCase {
  const char* name;
  std::function<void(TZoneMath&)> setUp;
  TFloatFault fault;
  const char* words;
  int step;  // Currstep when the run ends
};

TEST(CalcDriverTest, FloatingPointFaultsEndTheRunNamingTheFaultAndKeepTheResultsSoFar) {
  const TFaultCase cases[] = {
      {"fire without a burning area under McCaffrey", [](TZoneMath& e) { e.ModelParams.Vlin = 0; },
       TFloatFault::DivisionByZero, "division by zero", 1},
      {"negative illumination at a point inside the layer",
       [](TZoneMath& e) {
         e.Room[0]->GetItem(1).hr = 3;
         e.Room[0]->GetItem(1).Lux = -1;
       },
       TFloatFault::InvalidOperation, "Invalid floating point operation", 1},
      {"exhaust capacity beyond the double range once exhaust starts",
       [](TZoneMath& e) {
         e.ModelParams.Td = 0.045;
         e.Room[1]->GetItem(0).Gd = 1.7e308;
       },
       TFloatFault::Overflow, "overflow", 5},
      {"height factor beyond the double range at a point far above the layer means",
       [](TZoneMath& e) {
         e.ModelParams.sredneobyem_ofp = true;
         e.Room[0]->GetItem(1).hr = 1e6;
       },
       TFloatFault::Overflow, "overflow", 1},
      {"outside temperature 0 in the derived constants", [](TZoneMath& e) { e.ModelParams.T0 = 0; },
       TFloatFault::DivisionByZero, "division by zero", 0},
      {"more steps than an int counts", [](TZoneMath& e) { e.ModelParams.step = 1e-10; },
       TFloatFault::InvalidOperation, "Invalid floating point operation", 0},
  };
  for (const TFaultCase& c : cases) {
    TZoneMath engine;
    FillTwoRooms(engine);
    engine.ModelParams.step = 0.01;
    engine.PpS = 10;
    c.setUp(engine);
    TStepProbe probe(engine);
    try {
      engine.iCalc();
      ADD_FAILURE() << c.name << ": no fault";
    } catch (const EFloatingPointFault& e) {
      EXPECT_EQ(e.fault(), c.fault) << c.name;
      EXPECT_TRUE(QString(e.what()).contains(c.words)) << c.name << ": " << e.what();
    }
    EXPECT_EQ(engine.Currstep, c.step) << c.name;
    EXPECT_EQ(engine.Proems[0][0].proem.size(), 0u) << c.name;
    EXPECT_EQ(engine.Proems[1][1].proem.size(), 1u) << c.name;
    if (c.step == 0) {
      EXPECT_EQ(engine.EndTickCount, 0u) << c.name;  // failed before anything was added
    } else {
      // Steps before the fault stay in the history: entry 1 sums the initial state and them.
      const TRoomData& fire = Rec(engine, 0);
      EXPECT_EQ(fire.iParams_res[0].Yk, 3) << c.name;
      EXPECT_GT(fire.iParams_res[1].Yk, c.step * 2.9) << c.name;
      EXPECT_LT(fire.iParams_res[1].Yk, c.step * 3.0 + 1e-9) << c.name;
    }
  }
}

struct TInitCase {
  const char* name;
  double step;
  int tmodel;
  const char* error;
};

TEST(CalcDriverTest, SamplingThatCannotHoldTheRunFailsBeforeTheFirstStep) {
  const TInitCase cases[] = {
      {"more steps per second than entries", 0.00009, 200,
       "Чтобы влезало в iParams_res (graphics/u_Qalvex, line 1385)"},
      {"the last step one entry past the history", 0.000198022, 1,
       "Чтобы влезало в iParams_res (graphics/u_Qalvex, line 1385)"},
      {"a sampling interval rounding to no steps (0.5 to even)", 0.02, 200, "Division by zero"},
  };
  for (const TInitCase& c : cases) {
    TZoneMath engine;
    FillTwoRooms(engine);
    engine.ModelParams.step = c.step;
    engine.ModelParams.Tmodel = c.tmodel;
    TStepProbe probe(engine);
    try {
      engine.iCalc();
      ADD_FAILURE() << c.name;
    } catch (const ECalcError& e) {
      EXPECT_EQ(e.message(), QString::fromUtf8(c.error)) << c.name;
    }
    EXPECT_EQ(engine.Currstep, 0) << c.name;
    EXPECT_EQ(engine.EndTickCount, 0u) << c.name;
    EXPECT_EQ(probe.maximum, -1) << c.name;
    EXPECT_EQ(engine.Proems[1][1].proem.size(), 1u) << c.name;
  }
}

TEST(CalcDriverTest, MemoryBudgetLowersTheSamplingRateInsteadOfFailing) {
  TZoneMath engine;
  FillTwoRooms(engine);
  engine.ModelParams.Tmodel = 200;
  const std::uint64_t used = 1797000000;
  int reads = 0;
  engine.CommittedMemory = [&] { return ++reads, used; };
  TStepProbe probe(engine, 1);
  ASSERT_TRUE(engine.iCalc());
  EXPECT_EQ(reads, 2);  // once for the numbers, once anew for the comparison
  // Records: 2 in room 0, 1 in room 1; 20001 entries of 128 bytes at 100 per second.
  const double need = 3.0 * 20001 * 128;
  const double reserve = 2 * 1300000.0;
  const int pps = static_cast<int>(std::nearbyint(100 * (1800000000.0 - used - reserve) / need));
  EXPECT_EQ(engine.PpS, pps);
  EXPECT_EQ(engine.StepsInPoint, static_cast<int>(std::nearbyint(1.0 / pps / 0.0001)));
  const int m = 2000001 / engine.StepsInPoint + 1;
  const int rp = 200 * pps + 1;
  EXPECT_EQ(engine.ResultPoints, (rp < m || rp > m + engine.StepsInPoint) ? m : rp);
  EXPECT_LT(engine.PpS, 100);
  EXPECT_EQ(Rec(engine, 0).iParams_res.size(), static_cast<std::size_t>(engine.ResultPoints) + 1);
}

TEST(CalcDriverTest, MemoryAlreadyBeyondTheBudgetIsReportedNotWrappedAround) {
  TZoneMath engine;
  FillTwoRooms(engine);
  engine.CommittedMemory = [] { return std::uint64_t{1900000000}; };
  TStepProbe probe(engine);
  EXPECT_THROW(engine.iCalc(), ECalcError);
  EXPECT_EQ(engine.Currstep, 0);
}

// Every number a run leaves in the records: histories, blocking times and balances.
std::vector<double> RunResults(const TZoneMath& engine) {
  std::vector<double> values;
  for (const auto& room : engine.Room)
    for (const auto& rec : room->DataList()) {
      for (const TiParams& p : rec->iParams_res)
        for (int k = 0; k < TiParams::kFieldCount; ++k) values.push_back(p.Field(k));
      values.insert(values.end(), {rec->t_OFP_T, rec->t_OFP_L, rec->t_OFP_RoO2, rec->t_OFP_Roi[0],
                                   rec->t_OFP_Roi[1], rec->t_OFP_Roi[2], rec->t_OFP_q, rec->t_OFP_max});
    }
  return values;
}

// The same engine run again (after a first run that finished, was cancelled or failed) gives
// what a fresh engine gives: each run starts from the initial state, not from the last run's.
TEST(CalcDriverTest, ASecondRunOfTheSameEngineStartsFromTheInitialState) {
  TZoneMath fresh;
  FillTwoRooms(fresh);
  fresh.ModelParams.Tmodel = 3;
  fresh.iCalc();
  const std::vector<double> expected = RunResults(fresh);
  ASSERT_FALSE(expected.empty());

  for (const int firstRunSteps : {INT_MAX, 40}) {
    TZoneMath engine;
    FillTwoRooms(engine);
    engine.ModelParams.Tmodel = 3;
    {
      TStepProbe probe(engine, firstRunSteps);  // INT_MAX: the first run finishes
      engine.iCalc();
    }
    engine.Progress = nullptr;
    engine.TickCount = fresh.TickCount;
    engine.iCalc();
    EXPECT_EQ(engine.Currstep, fresh.Currstep);
    EXPECT_EQ(engine.ModelParams.Ro0, fresh.ModelParams.Ro0);
    EXPECT_EQ(engine.ModelParams.L_pred, fresh.ModelParams.L_pred);
    EXPECT_EQ(RunResults(engine), expected) << "first run stopped after " << firstRunSteps;
    for (int r = 0; r < engine.RoomCount(); ++r)
      EXPECT_EQ(engine.Proems[r][r].proem.size(), fresh.Proems[r][r].proem.size());
  }
}

TEST(CalcDriverTest, InputsTheModelCannotRunAreRefusedBeforeAnythingChanges) {
  TZoneMath empty;
  EXPECT_THROW(empty.iCalc(), ECalcError);

  TZoneMath badFireRoom;
  FillTwoRooms(badFireRoom);
  badFireRoom.ochag_room = 2;
  EXPECT_THROW(badFireRoom.iCalc(), ECalcError);

  TZoneMath oneSided;
  FillTwoRooms(oneSided);
  oneSided.AddProem(0, 1, 2, 0.8, 0, 0, 0, 100, 0);  // no counterpart in Proems[1][0]
  EXPECT_THROW(oneSided.iCalc(), ECalcError);
  EXPECT_EQ(oneSided.Proems[0][0].proem.size(), 0u);
}

TEST(CalcDriverTest, StepOfTheLastCriticalTimeIsWhereTheHistoryIsWorthShowing) {
  TZoneMath engine;
  engine.AddRoom(30, 22, 3, 50, 0, 1.7, "a", 0, false, true, {});
  engine.ModelParams.step = 0.0001;
  engine.StepsInPoint = 100;
  engine.ResultPoints = 20001;
  struct {
    double tMax;
    bool plus5;
    int expected;
  } cases[] = {
      {0, false, 20001},      // nothing reached: the whole history
      {12.34, false, 1234},   // 12.34 / 0.0001 / 100
      {12.34, true, 1296},    // 1233.9999.. * 1.05 = 1295.7
      {0.025, false, 2},      // 2.5 rounds to the even 2
      {199.99, true, 20001},  // beyond the last entry
  };
  for (const auto& c : cases) {
    Rec(engine, 0).t_OFP_max = c.tMax;
    EXPECT_EQ(engine.Get_step_ofp_max(0, 0, c.plus5), c.expected) << c.tMax << " " << c.plus5;
  }
}

TEST(CalcDriverTest, ClearRoomInReportUnmarksEveryRecord) {
  TZoneMath engine;
  engine.AddRoom(30, 22, 3, 50, 0, 1.7, "a", 0, false, true, {{"1", 1}});
  engine.AddRoom(30, 22, 3, 50, 0, 1.7, "b", 0, false, false, {});
  for (auto& room : engine.Room)
    for (auto& rec : room->DataList()) rec->in_report = true;
  engine.ClearRoomInReport();
  for (auto& room : engine.Room)
    for (auto& rec : room->DataList()) EXPECT_FALSE(rec->in_report);
}

}  // namespace
}  // namespace qx

namespace qx {
namespace {

TEST(ProcessMemoryTest, CommittedMemoryGrowsWithMemoryThatIsReallyUsed) {
  const std::uint64_t before = ProcessCommittedMemory();
  ASSERT_GT(before, 0u);
  std::vector<char> block(64u << 20);
  for (std::size_t i = 0; i < block.size(); i += 4096) block[i] = 1;  // touch every page
  EXPECT_GE(ProcessCommittedMemory(), before + (60u << 20));
}

}  // namespace
}  // namespace qx
