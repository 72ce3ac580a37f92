// A run with BlockingTimesOnly keeps no histories and reports what a full run reports.
#include <gtest/gtest.h>

#include <QString>
#include <algorithm>
#include <climits>
#include <functional>
#include <iomanip>
#include <ostream>

#include "EngineFixtures.h"
#include "engine/RunCapture.h"
#include "engine/RunSummary.h"
#include "testsupport/QtPrinters.h"

namespace qx {

// A failed comparison shows the counters and every blocking time.
void PrintTo(const TRunSummary& run, std::ostream* os) {
  *os << std::setprecision(17) << "{ok " << run.ok << ", error \"" << run.error.toStdString() << "\", step "
      << run.Currstep << " of " << run.steps << ", " << run.StepsInPoint << " steps in each of "
      << run.ResultPoints << " entries at " << run.PpS << "/s";
  for (const auto& records : run.Rooms)
    for (const TRecordTimes& rec : records) {
      *os << "; " << rec.FullName.toStdString() << ":";
      for (const double t : rec.Times) *os << " " << t;
      *os << " max " << rec.t_OFP_max << " min " << rec.MinTime;
    }
  *os << "}";
}

namespace {

using test::AddDoor;
using test::AddPlainRoom;
using test::FillLiquidFire;
using test::TStepProbe;

using TFill = std::function<void(TZoneMath&)>;

// Two storeys joined by a stairwell: the fire room and a hall with two calculation points and
// exhaust from 10 s on the ground floor, a store room behind a door that closes at 30 s,
// rooms upstairs that the smoke reaches late, one with a window that breaks at 573 K, and a
// room shut off from all others. Entries close every ten steps.
void FillTwoStoreys(TZoneMath& engine) {
  engine.ModelParams = test::FireLoadParams();
  test::ApplyLiquidFire(engine.ModelParams);
  engine.ModelParams.Td = 10;
  engine.ModelParams.Tmodel = 60;
  engine.ModelParams.step = 0.01;
  engine.PpS = 10;
  engine.CommittedMemory = [] { return std::uint64_t{0}; };
  AddPlainRoom(engine, true, 3, 20);
  AddPlainRoom(engine, false, 3, 40, {{"1", 2.5}, {"2", 1.2}}, 50, 2000);
  AddPlainRoom(engine, false, 2.5, 15);
  engine.AddRoom(18, 18, 7, 50, 0, 1.7, "stairs", 0, false, false, {});
  engine.AddRoom(30, 22, 3, 50, 0, 1.7, "upstairs hall", 1, false, false, {{"3", 1.5}});
  engine.AddRoom(20, 18, 3, 50, 0, 1.7, "upstairs room", 1, false, false, {});
  engine.AddRoom(20, 18, 3, 50, 0, 1.7, "shut off", 1, false, false, {});
  AddDoor(engine, 0, 1);
  AddDoor(engine, 1, 2, 2, 0.8, 0, 30);
  AddDoor(engine, 1, 3);
  engine.AddProem(3, 4, 2, 0.9, 3.5, 0, 0, 100, 1);  // the upstairs door, 3.5 m up the stairwell
  engine.AddProem(4, 3, 2, 0.9, 0, 0, 0, 100, 1);
  engine.AddProem(4, 5, 2, 0.9, 0, 0, 0, 100, 1);
  engine.AddProem(5, 4, 2, 0.9, 0, 0, 0, 100, 1);
  engine.AddProem(1, 1, 1.5, 1.2, 0.9, 0, 0, 100, 0);
  engine.AddProem(5, 5, 1.5, 1.2, 0.9, 573, 0, 100, 1);
}

std::size_t HistoryBytes(const TZoneMath& engine) {
  std::size_t bytes = 0;
  for (const auto& room : engine.Room)
    for (const auto& rec : room->DataList()) bytes += rec->iParams_res.capacity() * sizeof(TiParams);
  return bytes;
}

struct TRun {
  TRunSummary summary;
  std::size_t peakHistoryBytes = 0;  // the most the histories held after a step
};

// Runs a fresh engine, stopped after `stopAfter` steps, and summarises it as the sweep does.
TRun RunEngine(const TFill& fill, bool blockingTimesOnly, int stopAfter = INT_MAX) {
  TZoneMath engine;
  fill(engine);
  engine.BlockingTimesOnly = blockingTimesOnly;
  TStepProbe probe(engine, stopAfter);
  TRun run;
  probe.onStep = [&](const TZoneMath& e) {
    run.peakHistoryBytes = std::max(run.peakHistoryBytes, HistoryBytes(e));
  };
  const QString error = RunCapturingError(engine);
  run.summary = engine.TakeResult(error).Summary();
  return run;
}

bool AnyBlockingReached(const TRunSummary& run) {
  for (const auto& records : run.Rooms)
    for (const TRecordTimes& rec : records)
      if (rec.t_OFP_max > 0) return true;
  return false;
}

struct TCase {
  const char* name;
  TFill fill;
  int stopAfter;
  bool ok;
};

TEST(BlockingTimesOnlyTest, TheSummaryIsTheFullRunsBitForBit) {
  const TCase cases[] = {
      {"fire room with calculation points",
       [](TZoneMath& e) {
         FillLiquidFire(e, 30, {{"low", 0.5}, {"mid", 1.7}, {"high", 2.5}});
       },
       INT_MAX, true},
      {"two storeys", FillTwoStoreys, INT_MAX, true},
      {"two storeys with the layer means",
       [](TZoneMath& e) {
         FillTwoStoreys(e);
         e.ModelParams.sredneobyem_ofp = true;
       },
       INT_MAX, true},
      {"two storeys cancelled within an entry", FillTwoStoreys, 2345, true},
      {"a fault in a balance part way",
       [](TZoneMath& e) {
         FillTwoStoreys(e);
         e.ModelParams.Td = 0.5;
         e.Room[1]->GetItem(0).Gd = 1.7e308;  // beyond the double range once exhaust starts
       },
       INT_MAX, false},
      {"refused before the first step",
       [](TZoneMath& e) {
         FillTwoStoreys(e);
         e.ModelParams.step = 0.02;  // an entry of 0.1 s rounds to no steps
         e.PpS = 100;
       },
       INT_MAX, false},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.name);
    const TRun full = RunEngine(c.fill, false, c.stopAfter);
    const TRun blocking = RunEngine(c.fill, true, c.stopAfter);
    EXPECT_EQ(full.summary.ok, c.ok) << full.summary.error.toStdString();
    EXPECT_EQ(blocking.summary, full.summary);
    if (c.ok) {
      EXPECT_TRUE(AnyBlockingReached(full.summary));
      EXPECT_GT(full.summary.Currstep, 100);
    }
  }
}

TEST(BlockingTimesOnlyTest, AFaultOnlyTheHistorySumsMeetEndsTheRunAtTheSameStep) {
  // The growing fire's heat flux seen from about 1e-152 m: the sum of an entry's ten steps
  // leaves the double range before any single step does, in the first entry or, from further
  // off, in the tenth after entries that fit.
  const struct {
    double distance;
    int failingStep;
  } cases[] = {{8.44e-153, 2}, {6.25e-152, 99}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.distance);
    const auto fill = [&c](int pps) {
      return [&c, pps](TZoneMath& e) {
        FillLiquidFire(e, 2);
        e.ModelParams.Dist2Evak = c.distance;
        e.PpS = pps;
      };
    };
    const TRun full = RunEngine(fill(10), false);
    EXPECT_TRUE(full.summary.error.contains("overflow")) << full.summary.error.toStdString();
    EXPECT_EQ(full.summary.Currstep, c.failingStep);
    EXPECT_EQ(RunEngine(fill(10), true).summary, full.summary);
    // An entry per step sums nothing: the run gets further.
    EXPECT_GT(RunEngine(fill(100), false).summary.Currstep, c.failingStep);
  }
}

TEST(BlockingTimesOnlyTest, TheRunHoldsOneEntryPerRecordAndLeavesNoHistory) {
  const TRun full = RunEngine(FillTwoStoreys, false);
  const TRun blocking = RunEngine(FillTwoStoreys, true);
  ASSERT_EQ(blocking.summary, full.summary);
  int records = 0;
  for (const auto& room : full.summary.Rooms) records += static_cast<int>(room.size());
  EXPECT_EQ(full.peakHistoryBytes, records * (full.summary.ResultPoints + 1) * sizeof(TiParams));
  EXPECT_EQ(blocking.peakHistoryBytes, records * sizeof(TiParams));

  TZoneMath engine;
  FillTwoStoreys(engine);
  engine.iCalc();  // a full run first: the next one frees its histories
  engine.BlockingTimesOnly = true;
  ASSERT_TRUE(engine.iCalc());
  EXPECT_EQ(HistoryBytes(engine), 0u);
  for (int r = 0; r < engine.RoomCount(); ++r)
    for (int k = 0; k < engine.Room[r]->DataListCount(); ++k)
      for (const bool plus5 : {false, true}) EXPECT_EQ(engine.Get_step_ofp_max(r, k, plus5), 0);
  // The mode belongs to the run: a full run of the same engine fills its histories again.
  engine.BlockingTimesOnly = false;
  ASSERT_TRUE(engine.iCalc());
  EXPECT_EQ(HistoryBytes(engine), full.peakHistoryBytes);
  EXPECT_GT(engine.Get_step_ofp_max(0, 0, false), 0);
}

TEST(BlockingTimesOnlyTest, TheHistoryMemoryBudgetNeitherRefusesNorResamplesTheRun) {
  const TRun roomy = RunEngine(FillTwoStoreys, false);
  const struct {
    const char* name;
    std::uint64_t used;
    bool refused;
  } cases[] = {
      {"a full run samples less often", 1790500000, false},
      {"a full run is refused", 1900000000, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const TFill crowded = [&c](TZoneMath& e) {
      FillTwoStoreys(e);
      e.CommittedMemory = [&c] { return c.used; };
    };
    const TRunSummary full = RunEngine(crowded, false).summary;
    EXPECT_EQ(full.ok, !c.refused) << full.error.toStdString();
    if (!c.refused) {
      EXPECT_LT(full.PpS, roomy.summary.PpS);
    }
    EXPECT_EQ(RunEngine(crowded, true).summary, roomy.summary);
  }
}

}  // namespace
}  // namespace qx
