#include <gtest/gtest.h>

#include "evac/EvacCheck.h"
#include "evac/tests/EvacInputs.h"

namespace qx {
namespace {

using evac_test::RectRoom;
using evac_test::TwoOfficesAndCorridor;

// The check of the two offices' routes (office, then corridor) against blocking times given per
// room. A room given no time is not blocked within the model time.
class EvacCheckTest : public ::testing::Test {
 protected:
  EvacCheckTest() : Input(TwoOfficesAndCorridor(10, 6)), Result(ComputeEvacuation(Input)) {}

  TEvacCheck Check(double officeB, double corridorB, double tmodel) const {
    return CheckEvacuation(Result, Input, TEvacBlocking{{officeB, tmodel, corridorB}, tmodel});
  }
  // τ of office 1's passes: its own room, then the corridor.
  double OfficeLeaves() const { return Result.Rooms[0].Passes[0].LeaveTime; }
  double CorridorLeaves() const { return Result.Rooms[0].Passes[1].LeaveTime; }

  TEvacInput Input;
  TEvacResult Result;
};

TEST_F(EvacCheckTest, PassBlockedBeforeItsLimitNamesTheRoom) {
  // The corridor blocks at 1 s: its limit 0.8 s is before anybody has left it.
  const TEvacCheck check = Check(600, 1, 600);
  ASSERT_EQ(check.Rooms.size(), 2u);
  const TEvacRoomCheck& office = check.Rooms[0];
  EXPECT_EQ(office.Verdict, TEvacVerdict::Blocked);
  EXPECT_EQ(office.VerdictText, QStringLiteral("не обеспечена: блокирование в помещении \"Коридор\""));
  ASSERT_EQ(office.Passes.size(), 2u);
  EXPECT_EQ(office.Passes[0].BlockingTime, std::nullopt);
  EXPECT_EQ(office.Passes[0].Limit, std::nullopt);
  EXPECT_EQ(office.Passes[0].Held, true);  // τ ≤ 0.8 × 600
  EXPECT_EQ(office.Passes[1].BlockingTime, 1);
  EXPECT_EQ(office.Passes[1].Limit, 0.8 * 1);
  EXPECT_EQ(office.Passes[1].Held, false);
  EXPECT_EQ(office.Passes[1].LeaveTime, CorridorLeaves());
  // The only pass with its room blocked sets the margin, negative as it fails.
  EXPECT_EQ(office.Margin, 0.8 * 1 - CorridorLeaves());
  EXPECT_LT(*office.Margin, 0);
  EXPECT_EQ(check.Rooms[1].Verdict, TEvacVerdict::Blocked);
  EXPECT_FALSE(check.Ensured);
  EXPECT_EQ(check.RoomsNotEnsured, 2);
  EXPECT_EQ(check.PeopleNotEnsured, 16);
}

TEST_F(EvacCheckTest, LaterFireIsEnsured) {
  const TEvacCheck check = Check(400, 500, 600);
  for (const TEvacRoomCheck& room : check.Rooms) {
    EXPECT_EQ(room.Verdict, TEvacVerdict::Ok);
    EXPECT_EQ(room.VerdictText, QStringLiteral("обеспечена"));
  }
  EXPECT_EQ(check.Rooms[0].Margin, std::min(0.8 * 400 - OfficeLeaves(), 0.8 * 500 - CorridorLeaves()));
  EXPECT_TRUE(check.Ensured);
  EXPECT_EQ(check.RoomsNotEnsured, 0);
  EXPECT_EQ(check.PeopleNotEnsured, 0);
}

TEST_F(EvacCheckTest, ModelTimeTooShortToSay) {
  // Nothing blocks within 10 s, but the corridor is left after 0.8 × 10 s.
  ASSERT_GT(CorridorLeaves(), 0.8 * 10);
  ASSERT_LE(OfficeLeaves(), 0.8 * 10);
  const TEvacCheck check = Check(10, 10, 10);
  const TEvacRoomCheck& office = check.Rooms[0];
  EXPECT_EQ(office.Verdict, TEvacVerdict::Unknown);
  EXPECT_EQ(office.VerdictText, QStringLiteral("не определено: мало время моделирования"));
  EXPECT_EQ(office.Passes[0].Held, true);
  EXPECT_EQ(office.Passes[1].Held, std::nullopt);
  EXPECT_EQ(office.Margin, std::nullopt);
  EXPECT_FALSE(check.Ensured);
}

TEST_F(EvacCheckTest, BlockingComesBeforeTooShortAndNamesTheFirstFailingPass) {
  // The office blocks at 0.5 s, before its people are out; the corridor cannot be said.
  ASSERT_GT(OfficeLeaves(), 0.8 * 0.5);
  const TEvacRoomCheck office = Check(0.5, 10, 10).Rooms[0];
  EXPECT_EQ(office.Verdict, TEvacVerdict::Blocked);
  EXPECT_EQ(office.VerdictText, QStringLiteral("не обеспечена: блокирование в помещении \"Офис 1\""));
  // Both blocked: the first in route order is named.
  EXPECT_EQ(Check(0.5, 1, 600).Rooms[0].VerdictText,
            QStringLiteral("не обеспечена: блокирование в помещении \"Офис 1\""));
}

TEST_F(EvacCheckTest, CongestionOverTheLimit) {
  const double congestion = *Result.Rooms[0].CongestionTime;
  ASSERT_GT(congestion, 0);  // the exit doorway congests
  Input.Params.MaxCongestion = congestion;
  EXPECT_EQ(Check(600, 600, 600).Rooms[0].Verdict, TEvacVerdict::Ok);  // not over the limit
  Input.Params.MaxCongestion = congestion / 2;
  const TEvacCheck check = Check(600, 600, 600);
  EXPECT_EQ(check.Rooms[0].Verdict, TEvacVerdict::Congestion);
  EXPECT_EQ(check.Rooms[0].VerdictText, QStringLiteral("не обеспечена: скопление"));
  // A blocked pass comes first.
  EXPECT_EQ(Check(600, 1, 600).Rooms[0].Verdict, TEvacVerdict::Blocked);
}

TEST(EvacCheck, NoRouteIsNeverEnsured) {
  TEvacInput input = TwoOfficesAndCorridor(10, 0);
  input.Rooms[1].People = 0;
  input.Rooms.push_back(RectRoom("Кладовая", 30, 0, 32, 2, 3));
  const TEvacResult result = ComputeEvacuation(input);
  const TEvacCheck check = CheckEvacuation(result, input, TEvacBlocking{{600, 600, 600, 600}, 600});
  ASSERT_EQ(check.Rooms.size(), 2u);
  EXPECT_EQ(check.Rooms[0].Verdict, TEvacVerdict::Ok);
  EXPECT_EQ(check.Rooms[1].Room, 3);
  EXPECT_EQ(check.Rooms[1].Verdict, TEvacVerdict::NoRoute);
  EXPECT_EQ(check.Rooms[1].VerdictText, QStringLiteral("нет пути эвакуации"));
  EXPECT_EQ(check.Rooms[1].Margin, std::nullopt);
  EXPECT_FALSE(check.Ensured);
  EXPECT_EQ(check.RoomsNotEnsured, 1);
  EXPECT_EQ(check.PeopleNotEnsured, 3);
}

TEST(EvacCheck, VerdictCodes) {
  EXPECT_EQ(VerdictCode(TEvacVerdict::Ok), "ok");
  EXPECT_EQ(VerdictCode(TEvacVerdict::Blocked), "blocked");
  EXPECT_EQ(VerdictCode(TEvacVerdict::Unknown), "unknown");
  EXPECT_EQ(VerdictCode(TEvacVerdict::Congestion), "congestion");
  EXPECT_EQ(VerdictCode(TEvacVerdict::NoRoute), "no_route");
}

// A room's blocking time is the least of its records'; the model time comes from the parameters.
TEST(EvacCheck, BlockingOfARun) {
  TRunSummary run;
  run.Rooms.resize(2);
  const auto record = [](double minTime) {
    TRecordTimes times;
    times.MinTime = minTime;
    return times;
  };
  run.Rooms[0] = {record(50), record(30), record(40)};
  run.Rooms[1] = {record(600)};
  TModelParams params;
  params.Tmodel = 600;
  const TEvacBlocking blocking = BlockingOfRun(run, params);
  EXPECT_EQ(blocking.Tmodel, 600);
  EXPECT_EQ(blocking.RoomBlocking, (std::vector<double>{30, 600}));
}

}  // namespace
}  // namespace qx
