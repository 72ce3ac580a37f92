#include <gtest/gtest.h>

#include "evac/EvacCheck.h"
#include "results/EvacReport.h"
#include "results/Sweep.h"
#include "results/SweepEvacuation.h"
#include "results/SweepInput.h"
#include "results/tests/SweepFixture.h"
#include "testsupport/QtPrinters.h"

using namespace qx;
using namespace qx::test;

namespace {

// The rooms in a row (SweepFixture.h) with two people in В, the room with the exit: their
// route passes В alone and they have left it at τ ≈ 3.4 s (the walk across В and the doorway).
// В's blocking time B is the least of its records (results/tests/SweepMatrixTest.cpp):
//   fire in А: 32.631 s (Т3, temperature), limit 0.8 × B = 26.10 s > τ: ensured, margin 22.74 s;
//   fire in Б: 27.626 s (Т3, temperature), limit 22.10 s > τ: ensured, margin 18.74 s;
//   fire in В: 0.127 s (the heat flux beside the fire), limit 0.10 s < τ: the fire blocks В
//   before its people are out; not ensured for 2 people, margin −3.26 s.
// The worst fire for the evacuation is the one in В; without it, the one in Б (the lesser margin).
class PeopleInTheExitRoom : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    fakes = new FakeSeams;
    doc = new TGraphicQX(nullptr, fakes->seams());
    BuildRoomsInARow(*doc);
    doc->Rooms[2]->People = 2;
    sweep = new TSweepResult(RunSweep(TSweepInput(*doc, {}), 2));
    routes = new TReportEvacuation(*ReportEvacuationOf(*doc));
  }
  static void TearDownTestSuite() {
    delete routes;
    delete sweep;
    delete doc;
    delete fakes;
  }
  static TSweepEvacuation Checked(const TSweepResult& s) {
    return SweepEvacuation(s, *routes, doc->ModelParams);
  }
  static double LeaveTime() { return routes->Result.Rooms.at(0).Passes.at(0).LeaveTime; }

  static FakeSeams* fakes;
  static TGraphicQX* doc;
  static TSweepResult* sweep;
  static TReportEvacuation* routes;
};
FakeSeams* PeopleInTheExitRoom::fakes = nullptr;
TGraphicQX* PeopleInTheExitRoom::doc = nullptr;
TSweepResult* PeopleInTheExitRoom::sweep = nullptr;
TReportEvacuation* PeopleInTheExitRoom::routes = nullptr;

}  // namespace

TEST_F(PeopleInTheExitRoom, OnlyTheFireInTheirRoomFailsTheirEvacuation) {
  ASSERT_TRUE(routes->Input) << routes->Problem.toStdString();
  ASSERT_EQ(routes->Result.Rooms.size(), 1u);
  ASSERT_EQ(routes->Result.Rooms[0].Passes.size(), 1u);
  EXPECT_EQ(routes->Result.Rooms[0].Passes[0].Room, 2);
  EXPECT_GT(LeaveTime(), 2);
  EXPECT_LT(LeaveTime(), 5);

  const TSweepEvacuation checked = Checked(*sweep);
  ASSERT_EQ(checked.Scenarios.size(), 3u);
  const struct {
    bool ensured;
    double blocking;  // В's, s
  } expected[] = {{true, 32.631}, {true, 27.626}, {false, 0.127}};
  for (int fire = 0; fire < 3; ++fire) {
    SCOPED_TRACE(fire);
    ASSERT_TRUE(checked.Scenarios[std::size_t(fire)]);
    const TSweepEvacOutcome& outcome = *checked.Scenarios[std::size_t(fire)];
    EXPECT_EQ(checked.Of(fire), &outcome);
    EXPECT_EQ(outcome.FireRoom, fire);
    EXPECT_EQ(outcome.FireRoomName, doc->GetRoomName(fire));
    EXPECT_EQ(outcome.Ensured, expected[fire].ensured);
    EXPECT_EQ(outcome.RoomsNotEnsured, expected[fire].ensured ? 0 : 1);
    EXPECT_EQ(outcome.PeopleNotEnsured, expected[fire].ensured ? 0 : 2);
    ASSERT_TRUE(outcome.MinMargin);
    EXPECT_NEAR(*outcome.MinMargin, 0.8 * expected[fire].blocking - LeaveTime(), 5e-4);
    // The scenario's check is the evacuation's check against the single calculation of that fire.
    const TEvacCheck single = CheckEvacuation(routes->Result, *routes->Input,
                                              BlockingOfRun(SingleCalculation(*doc, fire), doc->ModelParams));
    EXPECT_EQ(outcome.MinMargin, single.Rooms.at(0).Margin);
    EXPECT_EQ(outcome.Ensured, single.Ensured);
  }
  EXPECT_EQ(checked.Of(3), nullptr);
  ASSERT_TRUE(checked.Worst);
  EXPECT_EQ(checked.Worst->FireRoom, 2);
  EXPECT_EQ(SweepEvacWorstText(*checked.Worst),
            QStringLiteral(
                "Худший пожар для эвакуации: помещение 3 \"В\", людей под угрозой 2, наименьший запас ") +
                QString::number(*checked.Worst->MinMargin, 'f', 2) + QStringLiteral(" с"));
  EXPECT_EQ(SweepEvacVerdictText(*checked.Scenarios[0]), QStringLiteral("обеспечена"));
  EXPECT_EQ(SweepEvacVerdictText(*checked.Scenarios[2]), QStringLiteral("не обеспечена: 2 чел."));
}

// The worst fire: the most people not ensured, then the least margin (none ranks last), then
// the lower room number, whatever the order of the scenarios; unfinished ones are not checked.
TEST_F(PeopleInTheExitRoom, WorstFireRanksPeopleThenMarginThenRoomNumber) {
  const TSweepScenario& inA = sweep->Scenarios[0];
  const TSweepScenario& inB = sweep->Scenarios[1];
  TSweepScenario quiet = inA;  // nothing is blocked within the model time
  for (auto& records : quiet.Run.Rooms)
    for (TRecordTimes& record : records) record.MinTime = sweep->Tmodel;
  TSweepScenario likeB = inB;  // the fire in Б's blocking times, the fire room А
  likeB.FireRoom = 0;
  likeB.FireRoomName = inA.FireRoomName;
  TSweepScenario failed = sweep->Scenarios[2];
  failed.State = TSweepScenario::ssFailed;
  TSweepScenario notRun;
  notRun.FireRoom = 2;

  const struct {
    const char* name;
    std::vector<TSweepScenario> scenarios;
    int worst;  // fire room; -1 none
    bool margin;
  } cases[] = {
      {"lesser margin", {inA, inB, failed}, 1, true},
      {"no margin ranks last", {quiet, inA}, 0, true},
      {"only no margin", {quiet}, 0, false},
      {"equal margins: lower room", {inB, likeB}, 0, true},
      {"people first", {inA, sweep->Scenarios[2], inB}, 2, true},
      {"nothing finished", {failed, notRun}, -1, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TSweepResult s;
    s.Tmodel = sweep->Tmodel;
    s.Scenarios = c.scenarios;
    const TSweepEvacuation checked = Checked(s);
    ASSERT_EQ(checked.Scenarios.size(), c.scenarios.size());
    for (std::size_t i = 0; i < c.scenarios.size(); ++i)
      EXPECT_EQ(checked.Scenarios[i].has_value(), c.scenarios[i].State == TSweepScenario::ssDone) << i;
    if (c.worst < 0) {
      EXPECT_FALSE(checked.Worst);
      continue;
    }
    ASSERT_TRUE(checked.Worst);
    EXPECT_EQ(checked.Worst->FireRoom, c.worst);
    EXPECT_EQ(checked.Worst->MinMargin.has_value(), c.margin);
    if (!c.margin) {
      EXPECT_TRUE(SweepEvacWorstText(*checked.Worst).endsWith(QStringLiteral("наименьший запас -")));
    }
  }
}

// A plan without people has no evacuation in its sweep; people that cannot be evacuated give
// the reason instead of the checks.
TEST(SweepEvacuationOf, NothingWithoutPeopleAndTheReasonWhenTheyCannotBeEvacuated) {
  FakeSeams fakes;
  TGraphicQX doc(nullptr, fakes.seams());
  BuildRoomsInARow(doc);
  TSweepResult sweep;
  sweep.Tmodel = doc.ModelParams.Tmodel;
  const TSweepEvacSummary none = SweepEvacuationOf(doc, sweep);
  EXPECT_FALSE(none.Checks);
  EXPECT_TRUE(none.Note.isEmpty());

  doc.Rooms[2]->People = 2;
  doc.Doors[2]->Width = 0;
  const TSweepEvacSummary refused = SweepEvacuationOf(doc, sweep);
  EXPECT_FALSE(refused.Checks);
  EXPECT_TRUE(refused.Note.startsWith(QStringLiteral("Ширина дверного проема")))
      << refused.Note.toStdString();

  doc.Doors[2]->Width = 0.8;
  const TSweepEvacSummary checked = SweepEvacuationOf(doc, sweep);
  ASSERT_TRUE(checked.Checks);
  EXPECT_TRUE(checked.Note.isEmpty());
}
