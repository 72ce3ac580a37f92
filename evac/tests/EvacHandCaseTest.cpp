#include <gtest/gtest.h>

#include <cmath>

#include "evac/EvacResult.h"
#include "evac/tests/EvacInputs.h"

namespace qx {
namespace {

using evac_test::DoorAt;
using evac_test::RectRoom;
using evac_test::TwoOfficesAndCorridor;

// One room 10 × 4 m (scale 1), 40 people of f = 0.1 m², one exit 0.8 m wide in the middle of the
// east wall, at (10, 2).
//   s  = √(10² + 2²) = √104 = 10.198039027185569 m (to the far corners (0, 0) and (0, 4))
//   D  = 40 × 0.1 / (s × 4) = 0.09805806756909202, between the columns 0.05 and 0.1
//   v  = 100 + (80 − 100) × (D − 0.05) / 0.05 = 80.77677297236319 m/min
//   q  = 5 + (8 − 5) × (D − 0.05) / 0.05 = 7.883484054145521 m/min
//   t  = s / v = 0.12624964642589406 min = 7.574978785553644 s
//   P  = q × 4 = 31.533936216582084 m²/min into the doorway
//   doorway: q = P / 0.8 = 39.417420270727604 > 19.6, congested;
//            P_out = (2.5 + 3.75 × 0.8) × 0.8 = 4.4;
//            Δ = 4 × (1 / 4.4 − 1 / P) min = 46.934606399139206 s; t_ск = 4 / 4.4 min = 54.54545454545455 s
//   t_р = t + Δ = 54.509585184692845 s
TEST(EvacHandCase, OneRoomOneCongestedExit) {
  TEvacInput input;
  input.Rooms = {RectRoom("Зал", 0, 0, 10, 4, 40)};
  input.Doors = {DoorAt(4, 10, 2, 0.8, {0})};
  const TEvacResult result = ComputeEvacuation(input);

  const double s = std::sqrt(104.0);
  const double D = 40 * 0.1 / (s * 4);
  const double v = 100 + (80.0 - 100) * (D - 0.05) / (0.1 - 0.05);
  const double q = 5 + (8.0 - 5) * (D - 0.05) / (0.1 - 0.05);
  const double t = s / v;
  const double P = q * 4;
  const double Pout = (2.5 + 3.75 * 0.8) * 0.8;
  const double delay = 40 * 0.1 * (1 / Pout - 1 / P);
  const double congestion = 40 * 0.1 / Pout;

  ASSERT_EQ(result.Segments.size(), 2u);
  const TEvacSegment& start = result.Segments[0];
  EXPECT_EQ(start.Kind, TEvacSegmentKind::Start);
  EXPECT_EQ(start.Type, TEvacPathType::Horizontal);
  EXPECT_EQ(start.Room, 0);
  EXPECT_EQ(start.Door, 5);
  EXPECT_EQ(start.ToDoor, 5);
  EXPECT_EQ(start.Length, s);
  EXPECT_EQ(start.Width, 4);
  EXPECT_EQ(start.People, 40);
  EXPECT_EQ(start.Density, D);
  EXPECT_NEAR(*start.Density, 0.09805806756909202, 1e-15);
  EXPECT_EQ(start.Speed, v);
  EXPECT_EQ(start.Intensity, q);
  EXPECT_EQ(start.Time, t * 60);
  EXPECT_NEAR(start.Time, 7.574978785553644, 1e-12);
  EXPECT_FALSE(start.Congested);

  const TEvacSegment& doorway = result.Segments[1];
  EXPECT_EQ(doorway.Kind, TEvacSegmentKind::Doorway);
  EXPECT_EQ(doorway.Type, TEvacPathType::Doorway);
  EXPECT_EQ(doorway.Room, std::nullopt);
  EXPECT_EQ(doorway.Door, 5);
  EXPECT_EQ(doorway.Width, 0.8);
  EXPECT_EQ(doorway.Length, 0);
  EXPECT_EQ(doorway.Intensity, P / 0.8);
  EXPECT_EQ(doorway.Speed, std::nullopt);
  EXPECT_TRUE(doorway.Congested);
  EXPECT_EQ(doorway.Time, 0);
  EXPECT_EQ(doorway.Delay, delay * 60);
  EXPECT_NEAR(doorway.Delay, 46.934606399139206, 1e-12);
  EXPECT_EQ(doorway.CongestionTime, congestion * 60);
  EXPECT_NEAR(doorway.CongestionTime, 54.54545454545455, 1e-12);

  ASSERT_EQ(result.Rooms.size(), 1u);
  const TEvacRoomResult& room = result.Rooms[0];
  EXPECT_EQ(room.ExitDoor, 5);
  EXPECT_EQ(room.EvacuationTime, (t + 0 + delay) * 60);
  EXPECT_NEAR(*room.EvacuationTime, 54.509585184692845, 1e-12);
  EXPECT_EQ(room.CongestionTime, congestion * 60);
  EXPECT_EQ(room.Segments, (std::vector<int>{0, 1}));
  ASSERT_EQ(room.Passes.size(), 1u);
  EXPECT_EQ(room.Passes[0].Room, 0);
  EXPECT_EQ(room.Passes[0].LeaveTime, (t + 0 + delay) * 60);
}

// The start delay comes first in every leave time; the evacuation time is counted without it.
TEST(EvacHandCase, StartDelayShiftsLeaveTimesOnly) {
  TEvacInput input;
  input.Rooms = {RectRoom("Зал", 0, 0, 10, 4, 40)};
  input.Doors = {DoorAt(0, 10, 2, 0.8, {0})};
  const TEvacResult early = ComputeEvacuation(input);
  input.Params.StartDelay = 90;
  const TEvacResult late = ComputeEvacuation(input);
  EXPECT_EQ(late.Rooms[0].EvacuationTime, early.Rooms[0].EvacuationTime);
  EXPECT_EQ(late.Rooms[0].Passes[0].LeaveTime, 90 + *early.Rooms[0].EvacuationTime);
}

// Two offices onto one corridor with one exit (EvacInputs.h). Every office doorway and corridor
// leg is free, so each passes its office's flow q × 4 on; the exit doorway takes the sum.
//   office 1, 10 people: s = √(2² + 4²) = √20; D = 10 × 0.1 / (√20 × 4) = 0.0559 (0.05..0.1)
//   office 2, 6 people:  D = 6 × 0.1 / (√20 × 4) = 0.0335 (0.01..0.05)
//   office doorways: q = P / 1.2 ≤ 19.6; corridor legs: q = P / 2 ≤ 16.5
TEST(EvacHandCase, CorridorCarriesEveryOfficeToTheExit) {
  const TEvacResult result = ComputeEvacuation(TwoOfficesAndCorridor(10, 6));
  const double s = std::sqrt(20.0);
  const double D1 = 10 * 0.1 / (s * 4), D2 = 6 * 0.1 / (s * 4);
  const double q1 = 5 + (8.0 - 5) * (D1 - 0.05) / (0.1 - 0.05);
  const double q2 = 1 + (5.0 - 1) * (D2 - 0.01) / (0.05 - 0.01);
  const double P1 = q1 * 4, P2 = q2 * 4;

  ASSERT_EQ(result.Rooms.size(), 2u);
  const TEvacRoomResult& office1 = result.Rooms[0];
  const TEvacRoomResult& office2 = result.Rooms[1];
  // start, doorway of door 1, leg 1 → 3, exit doorway; office 2 the same through door 2
  ASSERT_EQ(office1.Segments, (std::vector<int>{0, 1, 2, 3}));
  ASSERT_EQ(office2.Segments, (std::vector<int>{4, 5, 6, 3}));
  EXPECT_EQ(office1.ExitDoor, 3);
  EXPECT_EQ(office2.ExitDoor, 3);

  const TEvacSegment& leg1 = result.Segments[2];
  EXPECT_EQ(leg1.Kind, TEvacSegmentKind::Leg);
  EXPECT_EQ(leg1.Room, 2);
  EXPECT_EQ(leg1.FromDoor, 1);
  EXPECT_EQ(leg1.ToDoor, 3);
  EXPECT_EQ(leg1.Door, 3);
  EXPECT_EQ(leg1.Length, std::sqrt(18.0 * 18 + 1));
  EXPECT_EQ(leg1.Width, 2);
  EXPECT_EQ(leg1.Intensity, P1 / 2);
  EXPECT_FALSE(leg1.Congested);
  EXPECT_EQ(result.Segments[6].Intensity, P2 / 2);

  const TEvacSegment& exit = result.Segments[3];
  EXPECT_EQ(exit.People, 16);
  EXPECT_EQ(exit.Intensity, (P1 + P2) / 1.2);  // legs in the order of their start node
  EXPECT_EQ(exit.Congested, (P1 + P2) / 1.2 > 19.6);

  // Office 2 is nearer the exit; both wait the same at it.
  EXPECT_LT(*office2.EvacuationTime, *office1.EvacuationTime);
  ASSERT_EQ(office1.Passes.size(), 2u);
  EXPECT_EQ(office1.Passes[0].Room, 0);
  EXPECT_EQ(office1.Passes[1].Room, 2);
  EXPECT_EQ(office1.Passes[1].LeaveTime, *office1.EvacuationTime);
  EXPECT_LT(office1.Passes[0].LeaveTime, office1.Passes[1].LeaveTime);
}

}  // namespace
}  // namespace qx
