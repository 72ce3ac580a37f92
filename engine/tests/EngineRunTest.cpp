// RunEngine is the solver loaded with the input and run once: the same numbers bit for bit, a
// failure of the time loop as the result's error, and the input left as it was given.
#include <gtest/gtest.h>

#include <QCoreApplication>

#include "EngineFixtures.h"
#include "common/WorkerPool.h"
#include "engine/CalcProgress.h"
#include "engine/CalcThread.h"
#include "engine/EngineRun.h"
#include "engine/RunCapture.h"
#include "testsupport/QtPrinters.h"
#include "testsupport/RefusedThreads.h"

namespace qx {
namespace {

const auto kNoMemoryInUse = [] { return std::uint64_t{0}; };

// A fire room with a calculation point, a door to a hall with a window and exhaust, over 5 s.
// Ro0 and L_pred are left at values the solver replaces, so a run that wrote them back into
// its input would show.
TEngineInput FireRoomAndHall() {
  TEngineInput input;
  input.ModelParams = test::FireLoadParams();
  test::ApplyLiquidFire(input.ModelParams);
  input.ModelParams.step = 0.01;
  input.ModelParams.Tmodel = 5;
  input.ModelParams.Td = 2;
  input.ModelParams.Ro0 = 0;
  input.ModelParams.L_pred = 0;
  input.GorNagruzkaLiteratura = QStringLiteral("источник");
  input.FireRoom = 0;
  input.Rooms = {{20, 18, 3, 50, 0, 1.7, "fire", 0, false, true, {{"1", 2.5}}},
                 {40, 26, 3.2, 60, 1500, 1.5, "hall", 0, false, false, {}}};
  input.Openings = {
      {0, 1, 2, 0.8, 0, 0, 0, 100, 0}, {1, 0, 2, 0.8, 0, 0, 0, 100, 0}, {1, 1, 1.5, 1.2, 0.9, 0, 0, 100, 0}};
  return input;
}

TEngineResult LoadAndCalculate(const TEngineInput& input) {
  TZoneMath solver;
  solver.Load(input);
  solver.CommittedMemory = kNoMemoryInUse;
  return solver.TakeResult(RunCapturingError(solver));
}

void ExpectSameRun(const TEngineResult& run, const TEngineResult& direct) {
  EXPECT_EQ(run.Summary(), direct.Summary());
  EXPECT_EQ(run.ModelParams, direct.ModelParams);
  ASSERT_EQ(run.RoomCount(), direct.RoomCount());
  for (int r = 0; r < run.RoomCount(); ++r)
    for (int k = 0; k < run.Room[std::size_t(r)]->DataListCount(); ++k) {
      const TRoomData& a = run.Room[std::size_t(r)]->GetItem(k);
      const TRoomData& b = direct.Room[std::size_t(r)]->GetItem(k);
      EXPECT_EQ(a.iParams_res, b.iParams_res) << "room " << r << ", record " << k;
      EXPECT_EQ(a.iParams_i1, b.iParams_i1) << "room " << r << ", record " << k;
    }
}

TEST(EngineRunTest, RunsAsTheSolverLoadedWithTheInputAndLeavesTheInputAsGiven) {
  const TEngineInput input = FireRoomAndHall();
  const TEngineInput given = input;

  const TEngineResult run = RunEngine(input, {.CommittedMemory = kNoMemoryInUse});
  const TEngineResult direct = LoadAndCalculate(input);

  ASSERT_TRUE(run.ok()) << run.Error.toStdString();
  EXPECT_EQ(run.Currstep, run.steps - 1);
  ExpectSameRun(run, direct);
  EXPECT_GT(run.ResultPoints, 0);
  EXPECT_NE(run.Room[0]->GetItem(1).iParams_res[std::size_t(run.ResultPoints)],
            run.Room[0]->GetItem(1).iParams_res[0]);  // the point's history moved
  // The solver worked out its own Ro0 and L_pred and added leak openings; none of it reached
  // the input.
  EXPECT_NE(run.ModelParams.Ro0, 0);
  EXPECT_NE(run.ModelParams.L_pred, 0);
  EXPECT_EQ(input, given);
  EXPECT_EQ(run.GorNagruzkaLiteratura, input.GorNagruzkaLiteratura);
  EXPECT_EQ(run.Proems[1][1].proem.size(), 1u);  // the leak opening is gone with the run
}

TEST(EngineRunTest, AFailureOfTheTimeLoopIsTheResultsErrorWithWhatWasComputedUpToIt) {
  TEngineInput input = FireRoomAndHall();
  // A solid load that does not spread: no burning area, division by zero in the first step.
  input.ModelParams = test::FireLoadParams();
  input.ModelParams.step = 0.01;
  input.ModelParams.ProizvodKol = mccefry;
  input.ModelParams.Vlin = 0;
  const TEngineInput given = input;

  const TEngineResult run = RunEngine(input, {.CommittedMemory = kNoMemoryInUse});
  const TEngineResult direct = LoadAndCalculate(input);

  EXPECT_FALSE(run.ok());
  EXPECT_EQ(run.Error, direct.Error);
  EXPECT_EQ(run.Currstep, 1);
  ExpectSameRun(run, direct);
  EXPECT_EQ(input, given);
}

TEST(EngineRunTest, AnOpeningOfNoRoomIsRefusedBeforeTheRun) {
  TEngineInput input = FireRoomAndHall();
  input.Openings.push_back({0, 2, 2, 0.8, 0, 0, 0, 100, 0});
  EXPECT_THROW(RunEngine(input), std::out_of_range);
}

TEST(EngineRunTest, TheOptionsClockTimesTheRun) {
  const TEngineResult run =
      RunEngine(FireRoomAndHall(),
                {.TickCount = [ms = 0u]() mutable { return ms += 250; }, .CommittedMemory = kNoMemoryInUse});
  EXPECT_EQ(run.StartTickCount, 250u);
  EXPECT_EQ(run.EndTickCount, 500u);
}

class TSilentProgress : public ICalcProgress {
 public:
  void SetMaximum(int) override {}
  bool ShouldStop() override { return false; }
  void SetStep(int, const QString&, const QString&, const QString&) override {}
  void SetTimes(const QString&, const QString&, const QString&) override {}
  void ProcessMessages() override {}
};

// The window's run on its worker thread gives the same numbers; a thread the system refuses is
// an error at once (the window's loop would otherwise wait for its end for ever).
TEST(EngineRunTest, OnAWorkerThreadTheRunIsTheSameAndARefusedThreadIsAnError) {
  int argc = 1;
  char name[] = "engine_tests";
  char* argv[] = {name, nullptr};
  const QCoreApplication app(argc, argv);
  const TEngineInput input = FireRoomAndHall();
  TSilentProgress progress;
  {
    const test::TRefusedThreads refused;
    EXPECT_THROW(RunOnWorkerThread(input, {.CommittedMemory = kNoMemoryInUse}, progress), ENoThread);
  }
  ExpectSameRun(RunOnWorkerThread(input, {.CommittedMemory = kNoMemoryInUse}, progress),
                LoadAndCalculate(input));
}

}  // namespace
}  // namespace qx
