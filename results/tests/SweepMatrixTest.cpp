#include <gtest/gtest.h>

#include "results/BlockingTimeColour.h"
#include "results/Sweep.h"
#include "results/SweepDesignFire.h"
#include "results/SweepInput.h"
#include "results/SweepMatrix.h"
#include "results/SweepWorstCase.h"
#include "results/tests/SweepFixture.h"
#include "testsupport/QtPrinters.h"

using namespace qx;
using namespace qx::test;

namespace {

constexpr double kNone = 60;  // the fixture's modelled time: not reached

// Blocking times of the rooms in a row (BuildRoomsInARow), s, from the single calculation of
// each fire room; q heat flux, T temperature; — not reached in 60 s:
//
//                А / 1.7   Т1 / 1.2  Б / 1.7   Т2 / 1.2  В / 1.7   Т3 / 2.2
//   fire in А    0.127 q   0.127 q   29.904 T  —         41.375 T  32.631 T
//   fire in Б    42.657 T  —         0.127 q   0.127 q   41.345 T  27.626 T
//   fire in В    53.140 T  —         51.063 T  —         0.127 q   0.127 q
//
// Worst case: every place is blocked first by the fire in its own room (0.127 s, q).
// Worst fire elsewhere, the least of a column without its own room's row:
//   А: Б 42.657 T (В 53.140); Т1: none; Б: А 29.904 T (В 51.063); Т2: none;
//   В: Б 41.345 T (А 41.375); Т3: Б 27.626 T (А 32.631).
// Design fire, the least time at a calculation point outside the fire room:
//   А: Т3 32.631 (Т2 never); Б: Т3 27.626 (Т1 never); В: none (Т1, Т2 never) -> Б, 27.626 s at Т3.
//   (Counting the rooms instead would give А: Б at 29.904.)
const double kMatrix[3][6] = {
    {0.127, 0.127, 29.904, kNone, 41.375, 32.631},
    {42.657, kNone, 0.127, 0.127, 41.345, 27.626},
    {53.14, kNone, 51.063, kNone, 0.127, 0.127},
};

struct ExpectedElsewhere {
  const char* place;
  bool reached;
  double time;
  int fireRoom;
};
const ExpectedElsewhere kElsewhere[] = {
    {"А / 1.7 м", true, 42.657, 1}, {"Т1 / А / 1.2 м", false, kNone, -1},
    {"Б / 1.7 м", true, 29.904, 0}, {"Т2 / Б / 1.2 м", false, kNone, -1},
    {"В / 1.7 м", true, 41.345, 1}, {"Т3 / В / 2.2 м", true, 27.626, 1},
};

class RoomsInARow : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    fakes = new FakeSeams;
    doc = new TGraphicQX(nullptr, fakes->seams());
    BuildRoomsInARow(*doc);
    sweep = new TSweepResult(RunSweep(TSweepInput(*doc, {}), 2));
  }
  static void TearDownTestSuite() {
    delete sweep;
    delete doc;
    delete fakes;
  }
  static FakeSeams* fakes;
  static TGraphicQX* doc;
  static TSweepResult* sweep;
};
FakeSeams* RoomsInARow::fakes = nullptr;
TGraphicQX* RoomsInARow::doc = nullptr;
TSweepResult* RoomsInARow::sweep = nullptr;

}  // namespace

TEST_F(RoomsInARow, MatrixHoldsEveryScenarioAndEqualsTheSingleCalculations) {
  const TSweepMatrix matrix = SweepMatrix(*sweep);
  ASSERT_EQ(matrix.Places.size(), 6u);
  for (std::size_t p = 0; p < 6; ++p) {
    EXPECT_EQ(matrix.Places[p].Name, kElsewhere[p].place);
    EXPECT_EQ(matrix.Places[p].Room, int(p / 2));
    EXPECT_EQ(matrix.Places[p].CpIdx, int(p % 2));
  }
  ASSERT_EQ(matrix.Rows.size(), 3u);
  for (int r = 0; r < 3; ++r) {
    SCOPED_TRACE(r);
    const TSweepMatrix::TRow& row = matrix.Rows[std::size_t(r)];
    EXPECT_EQ(row.FireRoom, r);
    const TRunSummary single = SingleCalculation(*doc, r);
    ASSERT_TRUE(single.ok);
    ASSERT_EQ(row.Times.size(), 6u);
    for (std::size_t p = 0; p < 6; ++p) {
      EXPECT_EQ(row.Times[p], single.Rooms[p / 2][p % 2].MinTime) << "place " << p;
      EXPECT_NEAR(row.Times[p], kMatrix[r][p], 5e-4) << "place " << p;
    }
    EXPECT_EQ(sweep->FinishedRun(r), &sweep->Scenarios[std::size_t(r)].Run);
    EXPECT_EQ(*sweep->FinishedRun(r), single);
  }
  EXPECT_EQ(sweep->FinishedRun(3), nullptr);

  const QList<QByteArray> csv = SweepMatrixCsv(matrix).split('\n');
  ASSERT_EQ(csv.size(), 5);
  EXPECT_EQ(csv[0], "\xEF\xBB\xBF" +
                        QStringLiteral("\"Помещение с очагом\",\"А / 1.7 м\",\"Т1 / А / 1.2 м\","
                                       "\"Б / 1.7 м\",\"Т2 / Б / 1.2 м\",\"В / 1.7 м\",\"Т3 / В / 2.2 м\"")
                            .toUtf8());
  EXPECT_EQ(QString::fromUtf8(csv[2]),
            QStringLiteral("\"2 Б\",\"42.657\",\"\",\"0.127\",\"0.127\",\"41.345\",\"27.626\""));
}

TEST_F(RoomsInARow, WorstFireElsewhereLeavesOutThePlacesOwnRoom) {
  const std::vector<TWorstCaseRow> rows = WorstCase(*sweep);
  ASSERT_EQ(rows.size(), 6u);
  for (std::size_t p = 0; p < 6; ++p) {
    const TWorstCaseRow& row = rows[p];
    SCOPED_TRACE(row.Name.toStdString());
    EXPECT_EQ(row.Name, kElsewhere[p].place);
    // Overall, the own room's fire and its heat flux.
    EXPECT_TRUE(row.Worst.Reached);
    EXPECT_EQ(row.Worst.FireRoom, row.Room);
    EXPECT_NEAR(row.Worst.Time, 0.127, 5e-4);
    EXPECT_EQ(row.Worst.Factor, bfQ);

    EXPECT_EQ(row.Elsewhere.Reached, kElsewhere[p].reached);
    EXPECT_NEAR(row.Elsewhere.Time, kElsewhere[p].time, 5e-4);
    EXPECT_EQ(row.Elsewhere.FireRoom, kElsewhere[p].fireRoom);
    if (!row.Elsewhere.Reached) continue;
    EXPECT_EQ(row.Elsewhere.Factor, bfT);
    EXPECT_EQ(row.Elsewhere.FireRoomName, doc->GetRoomName(row.Elsewhere.FireRoom));
    EXPECT_EQ(row.Elsewhere.Time, sweep->FinishedRun(row.Elsewhere.FireRoom)
                                      ->Rooms[std::size_t(row.Room)][std::size_t(row.CpIdx)]
                                      .MinTime);
  }
}

TEST_F(RoomsInARow, DesignFireIsTheFireThatBlocksAPointElsewhereFirst) {
  const TDesignFire design = DesignFire(*sweep);
  ASSERT_TRUE(design.Found);
  EXPECT_EQ(design.FireRoom, 1);
  EXPECT_EQ(design.FireRoomName, QStringLiteral("Б"));
  EXPECT_EQ(design.Time, sweep->Scenarios[1].Run.Rooms[2][1].MinTime);
  EXPECT_NEAR(design.Time, 27.626, 5e-4);
  EXPECT_EQ(design.Factor, bfT);
  EXPECT_EQ(design.PlaceName, QStringLiteral("Т3 / В / 2.2 м"));
  EXPECT_EQ(design.BlockedPlaces, 5);
  EXPECT_FALSE(design.ByRooms);
  EXPECT_EQ(
      DesignFireText(design, 60),
      QStringLiteral("Расчетный пожар: помещение 2 \"Б\", 27.626 с (\"Т3 / В / 2.2 м\", температура; пути "
                     "эвакуации: расчетные точки вне помещения с очагом)"));
}

namespace {

// A record blocked by temperature at `t` (100: not reached in the tables below).
TRecordTimes At(double t, const char* name = "x") {
  TRecordTimes r;
  r.FullName = QString::fromUtf8(name);
  r.Times.fill(100);
  r.Times[bfT] = t;
  r.MinTime = t;
  return r;
}

// The fire in `room`; `times`: per room, its records' blocking times (room, then its points).
TSweepScenario Fire(int room, std::vector<std::vector<double>> times,
                    TSweepScenario::TState state = TSweepScenario::ssDone) {
  TSweepScenario s;
  s.FireRoom = room;
  s.FireRoomName = QString::number(room);
  s.State = state;
  for (std::size_t r = 0; r < times.size(); ++r) {
    s.Run.Rooms.emplace_back();
    for (std::size_t k = 0; k < times[r].size(); ++k)
      s.Run.Rooms.back().push_back(At(times[r][k], k == 0 ? "room" : "point"));
  }
  return s;
}

}  // namespace

// The design fire's rules, one case per rule; in every case other rules would pick another fire.
TEST(SweepDesignFire, SelectionRules) {
  using S = TSweepScenario;
  struct Case {
    const char* rule;
    std::vector<TSweepScenario> scenarios;
    bool found;
    int fireRoom;
    double time;
    int blocked;
  };
  const Case cases[] = {
      {"the earliest blocked point outside the fire room wins; rooms do not count when there are points",
       {Fire(0, {{1, 1}, {50, 20}, {100, 100}}), Fire(1, {{60, 15}, {1, 1}, {100, 100}}),
        Fire(2, {{5, 100}, {100, 30}, {1, 1}})},
       true,
       1,
       15,
       4},
      {"equal times: the fire that blocks more places",
       {Fire(0, {{1, 1}, {100, 20}, {100, 100}}), Fire(1, {{100, 20}, {1, 1}, {50, 100}})},
       true,
       1,
       20,
       4},
      {"equal times and places: the lower room number, not the candidate order",
       {Fire(2, {{100, 20}, {100, 100}, {1, 1}}), Fire(0, {{1, 1}, {100, 20}, {100, 100}})},
       true,
       0,
       20,
       3},
      {"without points the rooms other than the fire room count",
       {Fire(0, {{1}, {30}, {100}}), Fire(1, {{25}, {1}, {100}}), Fire(2, {{100}, {100}, {1}})},
       true,
       1,
       25,
       2},
      {"the fire room's own points and failed scenarios count for nothing",
       {Fire(0, {{1, 1}, {100, 100}, {100, 100}}), Fire(1, {{2, 2}, {1, 1}, {2, 2}}, S::ssFailed),
        Fire(2, {{100, 40}, {100, 100}, {1, 1}})},
       true,
       2,
       40,
       3},
      {"no fire blocks an escape place",
       {Fire(0, {{1, 1}, {100, 100}}), Fire(1, {{100, 100}, {1, 1}})},
       false,
       -1,
       0,
       0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rule);
    TSweepResult sweep;
    sweep.Tmodel = 100;
    sweep.Scenarios = c.scenarios;
    const TDesignFire design = DesignFire(sweep);
    EXPECT_EQ(design.Found, c.found);
    EXPECT_EQ(design.ByRooms, c.scenarios[0].Run.Rooms[0].size() == 1);
    if (!c.found) continue;
    EXPECT_EQ(design.FireRoom, c.fireRoom);
    EXPECT_EQ(design.Time, c.time);
    EXPECT_EQ(design.BlockedPlaces, c.blocked);
    EXPECT_EQ(design.PlaceName, design.ByRooms ? "room" : "point");
  }
}

// The worst fire elsewhere keeps the worst case's tie rules: equal times go to the first factor
// and to the first scenario in candidate order; a calculation point belongs to its room.
TEST(SweepWorstCase, ElsewhereRules) {
  auto record = [](double t, TBlockingFactor f) {
    TRecordTimes r = At(100);
    r.Times[f] = t;
    r.MinTime = std::min(t, 100.0);
    return r;
  };
  // Places: room 0 and its point, room 1, room 2 and its point, room 3; candidates 2, 0, 1, 3.
  auto scenario = [](int fire, std::vector<std::vector<TRecordTimes>> rooms) {
    TSweepScenario s;
    s.FireRoom = fire;
    s.State = TSweepScenario::ssDone;
    s.Run.Rooms = std::move(rooms);
    return s;
  };
  TSweepResult sweep;
  sweep.Tmodel = 100;
  const TRecordTimes never = At(100);
  sweep.Scenarios = {
      scenario(
          2,
          {{record(40, bfL), record(50, bfT)}, {record(30, bfT)}, {record(5, bfQ), record(8, bfT)}, {never}}),
      scenario(0, {{record(3, bfQ), record(6, bfT)},
                   {record(30, bfO2)},
                   {record(60, bfL), record(60, bfT)},
                   {never}}),
      scenario(1, {{never, record(45, bfL)}, {record(2, bfQ)}, {never, record(60, bfO2)}, {never}}),
      scenario(3, {{never, never}, {never}, {never, never}, {record(10, bfT)}}),
  };
  struct Expected {
    bool reached;
    double time;
    TBlockingFactor factor;
    int fireRoom;
  };
  const Expected expected[] = {
      {true, 40, bfL, 2},     // room 0: not the fire in 0 (3 s)
      {true, 45, bfL, 1},     // room 0's point: its room's fire (6 s) is left out too
      {true, 30, bfT, 2},     // room 1: 30 s from 2 (T) and 0 (O2): the first candidate
      {true, 60, bfL, 0},     // room 2
      {true, 60, bfT, 0},     // room 2's point: 60 s from 0 (T) and 1 (O2): the first candidate
      {false, 100, bfT, -1},  // room 3: only its own fire blocks it
  };
  const std::vector<TWorstCaseRow> rows = WorstCase(sweep);
  ASSERT_EQ(rows.size(), 6u);
  for (std::size_t i = 0; i < rows.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(rows[i].Elsewhere.Reached, expected[i].reached);
    EXPECT_EQ(rows[i].Elsewhere.Time, expected[i].time);
    EXPECT_EQ(rows[i].Elsewhere.FireRoom, expected[i].fireRoom);
    if (expected[i].reached) {
      EXPECT_EQ(rows[i].Elsewhere.Factor, expected[i].factor);
    }
  }
  EXPECT_EQ(rows[5].Worst.FireRoom, 3);
  EXPECT_EQ(rows[5].Worst.Time, 10);
}

// Red early, through orange, to yellow late; nothing for a place not reached.
TEST(BlockingTimeColour, RunsFromRedToYellowAndLeavesUnreachedPlain) {
  const QColor early = BlockingTimeColour(0, 60), middle = BlockingTimeColour(30, 60),
               late = BlockingTimeColour(59.9, 60);
  ASSERT_TRUE(early.isValid() && middle.isValid() && late.isValid());
  EXPECT_LT(early.hue(), middle.hue());
  EXPECT_LT(middle.hue(), late.hue());
  EXPECT_LE(early.hue(), 10);  // red
  EXPECT_GE(late.hue(), 45);   // yellow
  EXPECT_LE(late.hue(), 60);
  EXPECT_GT(late.lightness(), early.lightness());
  EXPECT_FALSE(BlockingTimeColour(60, 60).isValid());
  EXPECT_FALSE(BlockingTimeColour(75, 60).isValid());
  EXPECT_FALSE(BlockingTimeColour(1, 0).isValid());
}
