#include <gtest/gtest.h>

#include "evac/EvacCheck.h"
#include "evac/EvacResult.h"
#include "results/EvacMarginMap.h"
#include "testsupport/QtPrinters.h"

namespace qx {
namespace {

TEvacPassCheck Pass(int room, double leave, std::optional<double> limit, std::optional<bool> held) {
  return {.Room = room,
          .LeaveTime = leave,
          .BlockingTime = limit ? std::optional(*limit / 0.8) : std::nullopt,
          .Limit = limit,
          .Held = held};
}

TEvacRoomResult RoomResult(int room) {
  TEvacRoomResult result;
  result.Room = room;
  return result;
}

TEvacRoomCheck RoomCheck(int room, std::vector<TEvacPassCheck> passes) {
  TEvacRoomCheck check;
  check.Room = room;
  check.Passes = std::move(passes);
  return check;
}

// Two routes over five rooms: room 0's people pass rooms 0 and 2, room 1's people rooms 1, 2
// and 3; room 4 is passed by none.
//   room 0: 50 − 10 = 40 s          room 1: never blocked, held
//   room 2: least of 30 − 12 = 18 and 40 − 45 = −5   room 3: never blocked, cannot say
TEST(EvacMarginMap, EachRoomTakesTheLeastMarginOfThePassesThroughIt) {
  TEvacResult result;
  result.Rooms = {RoomResult(0), RoomResult(1)};
  TEvacCheck check;
  check.Rooms = {RoomCheck(0, {Pass(0, 10, 50, true), Pass(2, 12, 30, true)}),
                 RoomCheck(1, {Pass(1, 20, std::nullopt, true), Pass(2, 45, 40, false),
                               Pass(3, 50, std::nullopt, std::nullopt)})};
  const std::vector<TRoomMargin> margins = RoomMargins(5, result, check);
  ASSERT_EQ(margins.size(), 5u);
  EXPECT_EQ(margins[0].Margin, 40);
  EXPECT_TRUE(margins[1].Passed);
  EXPECT_EQ(margins[1].Margin, std::nullopt);
  EXPECT_FALSE(margins[1].Undecided);
  EXPECT_EQ(margins[2].Margin, -5);
  EXPECT_TRUE(margins[3].Undecided);
  EXPECT_FALSE(margins[4].Passed);

  const TBlockingMapView view = EvacMarginView(5, result, check, 0);
  ASSERT_EQ(view.Paints.size(), 5u);
  const QColor red = view.Legend[0].Colour, amber = view.Legend[1].Colour, green = view.Legend[2].Colour;
  EXPECT_EQ(view.Paints[0].Fill, green);
  EXPECT_EQ(view.Paints[0].Label, QStringLiteral("40 с"));
  EXPECT_EQ(view.Paints[1].Fill, green) << "passed, never blocked, held";
  EXPECT_EQ(view.Paints[2].Fill, red);
  EXPECT_EQ(view.Paints[2].Label, QStringLiteral("-5 с"));
  EXPECT_EQ(view.Paints[3].Fill, amber) << "the model time is too short to say";
  EXPECT_FALSE(view.Paints[4].Fill.isValid()) << "no route passes: the usual fill";
  EXPECT_EQ(view.Title, QStringLiteral("Запас времени эвакуации"));
  EXPECT_EQ(view.FireRoom, 0);
}

TEST(EvacMarginMap, ThirtySecondsIsTheEdgeBetweenAmberAndGreen) {
  TEvacResult result;
  result.Rooms = {RoomResult(0)};
  for (const auto& [margin, legendRow] :
       std::vector<std::pair<double, int>>{{-0.01, 0}, {0, 1}, {29.99, 1}, {30, 2}, {500, 2}}) {
    TEvacCheck check;
    check.Rooms = {RoomCheck(0, {Pass(0, 100, 100 + margin, margin >= 0)})};
    const TBlockingMapView view = EvacMarginView(1, result, check, -1);
    EXPECT_EQ(view.Paints[0].Fill, view.Legend[std::size_t(legendRow)].Colour) << margin;
  }
}

}  // namespace
}  // namespace qx
