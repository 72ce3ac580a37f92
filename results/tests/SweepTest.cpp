#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>

#include "engine/RunSummary.h"
#include "engine/ZoneMath.h"
#include "plan/CalculationSetup.h"
#include "plan/GraphicQX.h"
#include "plan/ProjectFile.h"
#include "results/Sweep.h"
#include "results/SweepInput.h"
#include "results/SweepWorstCase.h"
#include "results/tests/SweepFixture.h"
#include "testsupport/QtPrinters.h"
#include "testsupport/plan/PlanFakes.h"

using namespace qx;
using namespace qx::test;

namespace {

bool AnyBlockingReached(const TRunSummary& run, int tmodel) {
  for (const auto& records : run.Rooms)
    for (const TRecordTimes& rec : records)
      if (rec.MinTime < tmodel) return true;
  return false;
}

// An example project, shortened so that a sanitizer build runs all its scenarios quickly;
// 30 s is still long enough for the blocking times to be reached.
std::unique_ptr<TGraphicQX> ShortExample(const char* name, FakeSeams& fakes) {
  auto doc = std::make_unique<TGraphicQX>(nullptr, fakes.seams());
  LoadProject2File(*doc, QStringLiteral(QX_EXAMPLES_DIR "/") + QString::fromLatin1(name));
  doc->ModelParams.Tmodel = 30;
  doc->ModelParams.step = 0.001;
  return doc;
}

// Asks to stop as soon as one scenario is finished.
class StopAfterFirst : public ISweepProgress {
 public:
  int updates = 0;
  void Update(const TSweepStatus& status) override {
    ++updates;
    finished = status.Finished;
  }
  bool ShouldStop() override { return finished >= 1; }

 private:
  int finished = 0;
};

}  // namespace

TEST(Sweep, EveryScenarioEqualsTheSingleCalculationWithThatFireRoom) {
  FakeSeams fakes;
  const auto doc = ShortExample("office.qxt", fakes);
  const int marked = doc->FireRoom();
  const TSweepInput input(*doc, {});
  ASSERT_EQ(input.ScenarioCount(), int(doc->Rooms.size()));
  const TSweepResult sweep = RunSweep(input, 2);
  ASSERT_EQ(sweep.Scenarios.size(), doc->Rooms.size());
  for (int r = 0; r < int(doc->Rooms.size()); ++r) {
    const TSweepScenario& s = sweep.Scenarios[std::size_t(r)];
    SCOPED_TRACE(r);
    EXPECT_EQ(s.FireRoom, r);
    EXPECT_EQ(s.FireRoomName, doc->GetRoomName(r));
    ASSERT_EQ(s.State, TSweepScenario::ssDone) << s.Error.toStdString();
    const TRunSummary single = SingleCalculation(*doc, r);
    ASSERT_TRUE(single.ok);
    ASSERT_TRUE(AnyBlockingReached(single, doc->ModelParams.Tmodel)) << "nothing to compare";
    EXPECT_EQ(s.Run.Currstep, single.Currstep);
    ASSERT_EQ(s.Run.Rooms.size(), single.Rooms.size());
    for (std::size_t i = 0; i < single.Rooms.size(); ++i)
      for (std::size_t k = 0; k < single.Rooms[i].size(); ++k) {
        const TRecordTimes& a = s.Run.Rooms[i].at(k);
        const TRecordTimes& b = single.Rooms[i][k];
        EXPECT_EQ(a.FullName, b.FullName);
        for (int f = 0; f < kBlockingFactorCount; ++f)
          EXPECT_EQ(a.Times[std::size_t(f)], b.Times[std::size_t(f)])
              << "room " << i << " record " << k << " factor " << f;
        EXPECT_EQ(a.t_OFP_max, b.t_OFP_max);
      }
    EXPECT_EQ(s.Run, single);  // and every other field
  }
  EXPECT_EQ(doc->FireRoom(), marked) << "the sweep leaves the project's fire room alone";
}

TEST(Sweep, OneAndTwoThreadsGiveTheSameResult) {
  FakeSeams fakes;
  const auto doc = ShortExample("atrium.qxt", fakes);
  const TSweepInput input(*doc, {4, 0, 2});  // any order the user asks for is kept
  const TSweepResult one = RunSweep(input, 1);
  const TSweepResult two = RunSweep(input, 2);
  ASSERT_EQ(one.Scenarios.size(), 3u);
  ASSERT_EQ(two.Scenarios.size(), 3u);
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(one.Scenarios[i].FireRoom, input.FireRoom(int(i)));
    EXPECT_EQ(one.Scenarios[i].State, TSweepScenario::ssDone);
    EXPECT_EQ(two.Scenarios[i].FireRoom, one.Scenarios[i].FireRoom);
    EXPECT_EQ(two.Scenarios[i].State, one.Scenarios[i].State);
    EXPECT_EQ(two.Scenarios[i].Run, one.Scenarios[i].Run);
  }
  EXPECT_EQ(WorstCaseCsv(WorstCase(two)), WorstCaseCsv(WorstCase(one)));
}

TEST(Sweep, AFailingScenarioIsReportedAndTheOthersAreComplete) {
  FakeSeams fakes;
  TGraphicQX doc(nullptr, fakes.seams());
  BuildThreeRooms(doc);
  doc.Rooms[2]->StartLux = -50;  // visibility is undefined once smoke reaches the working height
  TSweepInput input(doc, {});
  input.Refuse(1, QStringLiteral("план не годится"));
  const TSweepResult sweep = RunSweep(input, 2);

  ASSERT_EQ(sweep.Scenarios.size(), 3u);
  const TSweepScenario& fine = sweep.Scenarios[0];
  ASSERT_EQ(fine.State, TSweepScenario::ssDone) << fine.Error.toStdString() << " at " << fine.Run.Currstep;
  EXPECT_EQ(fine.Run, SingleCalculation(doc, 0));

  const TSweepScenario& refused = sweep.Scenarios[1];
  EXPECT_EQ(refused.State, TSweepScenario::ssFailed);
  EXPECT_EQ(refused.Error, QStringLiteral("план не годится"));
  EXPECT_TRUE(refused.Run.Rooms.empty()) << "a refused scenario is not run";

  const TSweepScenario& faulty = sweep.Scenarios[2];
  EXPECT_EQ(faulty.State, TSweepScenario::ssFailed);
  EXPECT_FALSE(faulty.Error.isEmpty());
  EXPECT_EQ(faulty.Error, faulty.Run.error);
  EXPECT_GT(faulty.Run.Currstep, 1);
  EXPECT_LT(faulty.Run.Currstep, faulty.Run.steps - 1);
  EXPECT_EQ(faulty.Run, SingleCalculation(doc, 2)) << "the failure is the one the single calculation has";
  EXPECT_EQ(sweep.FailedCount(), 2);
  EXPECT_FALSE(sweep.Stopped);

  // Only the finished scenario counts for the worst case.
  for (const TWorstCaseRow& row : WorstCase(sweep)) {
    if (row.Worst.Reached) {
      EXPECT_EQ(row.Worst.FireRoom, 0) << row.Name.toStdString();
    }
  }
}

TEST(Sweep, StoppingKeepsTheFinishedScenariosAndStartsNoMoreAndAContinuationEndsIt) {
  FakeSeams fakes;
  TGraphicQX doc(nullptr, fakes.seams());
  BuildThreeRooms(doc);
  doc.ModelParams.Tmodel = 60;
  const TSweepInput input(doc, {0, 1, 2, 0, 1, 2});
  StopAfterFirst stopper;
  const TSweepResult sweep = RunSweep(input, 1, &stopper);

  EXPECT_TRUE(sweep.Stopped);
  EXPECT_GT(stopper.updates, 0);
  // With one worker the scenario under way when the stop came finishes too; none after it.
  ASSERT_EQ(sweep.Scenarios.size(), 6u);
  int done = 0;
  for (const TSweepScenario& s : sweep.Scenarios) {
    if (s.State == TSweepScenario::ssNotRun) {
      EXPECT_TRUE(s.Run.Rooms.empty());
      continue;
    }
    EXPECT_EQ(s.State, TSweepScenario::ssDone);
    EXPECT_EQ(&s - sweep.Scenarios.data(), done) << "the finished scenarios are the first ones";
    EXPECT_EQ(s.Run, SingleCalculation(doc, s.FireRoom)) << "a kept scenario is complete";
    ++done;
  }
  EXPECT_GE(done, 1);
  EXPECT_LE(done, 3);
  EXPECT_EQ(sweep.NotRunCount(), 6 - done);

  // Continued, it computes only the scenarios not run, hands each on as it is done, and ends
  // as a sweep that was never stopped.
  std::vector<int> handed;
  const TSweepResult continued = RunSweep(
      input, 2, nullptr, {&sweep, [&](int index, const TSweepScenario&) { handed.push_back(index); }});
  std::sort(handed.begin(), handed.end());
  std::vector<int> notRun;
  for (int i = done; i < 6; ++i) notRun.push_back(i);
  EXPECT_EQ(handed, notRun);
  EXPECT_FALSE(continued.Stopped);
  const TSweepResult whole = RunSweep(input, 1);
  ASSERT_EQ(continued.Scenarios.size(), whole.Scenarios.size());
  for (std::size_t i = 0; i < whole.Scenarios.size(); ++i) {
    EXPECT_EQ(continued.Scenarios[i].State, whole.Scenarios[i].State) << i;
    EXPECT_EQ(continued.Scenarios[i].Run, whole.Scenarios[i].Run) << i;
  }
}

TEST(Sweep, UnknownFireRoomsAreRefusedUpFront) {
  FakeSeams fakes;
  TGraphicQX doc(nullptr, fakes.seams());
  BuildThreeRooms(doc);
  for (const std::vector<int>& rooms : {std::vector<int>{3}, std::vector<int>{0, -1}})
    EXPECT_THROW(TSweepInput(doc, rooms), std::out_of_range);
}

// The worst case of a real three-room sweep agrees with the single calculations: for each
// place, no fire room blocks it earlier than the one named, and the one named does so at the
// time and by the factor shown.
TEST(SweepWorstCase, ThreeRoomPlanNamesTheFireRoomThatBlocksEachPlaceFirst) {
  FakeSeams fakes;
  TGraphicQX doc(nullptr, fakes.seams());
  BuildThreeRooms(doc);
  const TSweepResult sweep = RunSweep(TSweepInput(doc, {}), 2);
  std::vector<TRunSummary> single;
  for (int r = 0; r < 3; ++r) single.push_back(SingleCalculation(doc, r));

  const std::vector<TWorstCaseRow> rows = WorstCase(sweep);
  ASSERT_EQ(rows.size(), 4u);  // A, Б, Б's point, В
  int reached = 0;
  for (const TWorstCaseRow& row : rows) {
    SCOPED_TRACE(row.Name.toStdString());
    double earliest = sweep.Tmodel;
    for (const TRunSummary& run : single)
      earliest = std::min(earliest, run.Rooms[std::size_t(row.Room)][std::size_t(row.CpIdx)].MinTime);
    EXPECT_EQ(row.Worst.Reached, earliest < sweep.Tmodel);
    EXPECT_EQ(row.Worst.Time, earliest);
    if (!row.Worst.Reached) continue;
    ++reached;
    const TRecordTimes& named =
        single[std::size_t(row.Worst.FireRoom)].Rooms[std::size_t(row.Room)][std::size_t(row.CpIdx)];
    EXPECT_EQ(named.Times[std::size_t(row.Worst.Factor)], row.Worst.Time);
    EXPECT_EQ(row.Worst.FireRoomName, doc.GetRoomName(row.Worst.FireRoom));
  }
  EXPECT_GE(reached, 3) << "too short a run to tell fire rooms apart";
  // В is shut off: only a fire in В itself can block it, no fire elsewhere.
  EXPECT_EQ(rows[3].Worst.FireRoom, 2);
  EXPECT_FALSE(rows[3].Elsewhere.Reached);
}

namespace {

TRecordTimes Times(double t, double l, double o2, double q = 100) {
  TRecordTimes r;
  r.FullName = QStringLiteral("x");
  r.Times = {t, l, o2, 100, 100, 100, q};
  r.MinTime = std::min({t, l, o2, q, 100.0});
  return r;
}

TSweepScenario Scenario(int fireRoom, TSweepScenario::TState state, std::vector<TRecordTimes> records) {
  TSweepScenario s;
  s.FireRoom = fireRoom;
  s.FireRoomName = QString::number(fireRoom);
  s.State = state;
  for (TRecordTimes& r : records) s.Run.Rooms.push_back({r});
  return s;
}

}  // namespace

// The selection rules, one row per rule: earliest time wins, ties go to the first factor and
// the first scenario, failed scenarios count for nothing, a time equal to Tmodel is no blocking.
TEST(SweepWorstCase, SelectionRules) {
  using S = TSweepScenario;
  TSweepResult sweep;
  sweep.Tmodel = 100;
  sweep.Scenarios = {
      Scenario(0, S::ssDone, {Times(50, 40, 60), Times(30, 30, 90), Times(100, 100, 100), Times(70, 80, 90)}),
      Scenario(1, S::ssDone, {Times(20, 90, 90), Times(90, 30, 30), Times(100, 100, 100), Times(90, 80, 70)}),
      Scenario(2, S::ssFailed, {Times(1, 1, 1), Times(1, 1, 1), Times(1, 1, 1), Times(1, 1, 1)}),
      Scenario(3, S::ssDone,
               {Times(90, 90, 90), Times(99, 99, 99), Times(100, 100, 100), Times(90, 90, 90, 70)}),
  };
  struct Expected {
    bool reached;
    double time;
    TBlockingFactor factor;
    int fireRoom;
  };
  const Expected expected[] = {
      {true, 20, bfT, 1},  // the earliest of all scenarios
      {true, 30, bfT, 0},  // same time in two scenarios and two factors: first of each
      {false, 100, bfT, -1},
      {true, 70, bfT, 0},  // scenario 0 ties at 70 with 1 (O2) and 3 (q): the first keeps it
  };
  const std::vector<TWorstCaseRow> rows = WorstCase(sweep);
  ASSERT_EQ(rows.size(), 4u);
  for (std::size_t i = 0; i < rows.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(rows[i].Room, int(i));
    EXPECT_EQ(rows[i].Worst.Reached, expected[i].reached);
    EXPECT_EQ(rows[i].Worst.Time, expected[i].time);
    if (!expected[i].reached) continue;
    EXPECT_EQ(rows[i].Worst.Factor, expected[i].factor);
    EXPECT_EQ(rows[i].Worst.FireRoom, expected[i].fireRoom);
  }

  sweep.Scenarios[0].State = S::ssNotRun;
  sweep.Scenarios[1].State = S::ssNotRun;
  sweep.Scenarios[3].State = S::ssFailed;
  EXPECT_TRUE(WorstCase(sweep).empty()) << "nothing finished, nothing to show";
}

TEST(SweepWorstCase, CsvQuotesEveryCellAndLeavesUnreachedTimesEmpty) {
  TWorstCaseRow blocked{{1, 2, QStringLiteral("Т1 / \"Зал\" / 1.7 м")},
                        {true, 12.3456, bfL, 0, QStringLiteral("Склад")},
                        {true, 20.5, bfCO, 2, QStringLiteral("Коридор")}};
  TWorstCaseRow own{{3, 0, QStringLiteral("Кладовая / 1.7 м")},
                    {true, 7, bfQ, 3, QStringLiteral("Кладовая")},
                    {false, 200, bfT, -1, {}}};
  TWorstCaseRow safe{
      {2, 0, QStringLiteral("Тамбур / 1.7 м")}, {false, 200, bfT, -1, {}}, {false, 200, bfT, -1, {}}};
  const QByteArray csv = WorstCaseCsv({blocked, own, safe});
  const QList<QByteArray> lines = csv.split('\n');
  ASSERT_EQ(lines.size(), 5);  // header, three rows, nothing after the last line break
  EXPECT_TRUE(lines[0].startsWith("\xEF\xBB\xBF\"№\","));
  EXPECT_EQ(
      QString::fromUtf8(lines[1]),
      QStringLiteral("\"2.2\",\"Т1 / \"\"Зал\"\" / 1.7 м\",\"12.3456\",\"потеря видимости\",\"1 Склад\","
                     "\"20.5\",\"угарный газ\",\"3 Коридор\""));
  EXPECT_EQ(
      QString::fromUtf8(lines[2]),
      QStringLiteral("\"4\",\"Кладовая / 1.7 м\",\"7\",\"тепловой поток\",\"4 Кладовая\",\"\",\"\",\"\""));
  EXPECT_EQ(QString::fromUtf8(lines[3]),
            QStringLiteral("\"3\",\"Тамбур / 1.7 м\",\"\",\"\",\"\",\"\",\"\",\"\""));
  EXPECT_TRUE(lines[4].isEmpty());
}
