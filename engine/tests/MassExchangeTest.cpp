// The exchange of smoke between rooms loses and creates no mass. Within a step a room passes
// smoke through an opening by counting it as leaving (Gmm) and leaving it on the neighbour's
// side of the opening (Gm_in); in the next step the neighbour counts that deposit as arriving
// (Gkm). Checked after every step of a run in which smoke spreads from the fire room along a
// corridor into every room, against the rooms' own running sums.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <vector>

#include "EngineFixtures.h"

namespace qx {
namespace {

using test::AddDoor;
using test::AddPlainRoom;
using test::FireLoadParams;
using test::TStepProbe;

// What one step leaves behind, per room.
struct TStepBook {
  std::vector<double> Gkm, Gmm;    // running sums of the room's inflow and outflow, kg/s
  std::vector<double> sent;        // deposits on the neighbours' sides of the room's openings
  std::vector<double> received;    // deposits on the room's own sides, waiting to be taken in
  std::vector<double> receivedAt;  // the same at outside-air density: sum (T2_in / T0) Gm_in
  std::vector<double> Gk;          // the layer's intake of the step at outside-air density
  int bothWays = 0;                // openings that carried smoke in both directions

  static TStepBook Of(const TZoneMath& e) {
    const auto n = static_cast<std::size_t>(e.RoomCount());
    TStepBook b{std::vector<double>(n), std::vector<double>(n), std::vector<double>(n),
                std::vector<double>(n), std::vector<double>(n), std::vector<double>(n)};
    for (std::size_t r = 0; r < n; ++r) {
      const TRoomData& R = e.Room[r]->GetItem(0);
      b.Gkm[r] = R.Gkm;
      b.Gmm[r] = R.Gmm;
      b.Gk[r] = R.iParams_i1.Gk;
      for (std::size_t j = 0; j < n; ++j) {
        if (j == r) continue;
        const auto& own = e.Proems[r][j].proem;
        for (std::size_t k = 0; k < own.size(); ++k) {
          const TProem& mine = *own[k];
          const TProem& theirs = *e.Proems[j][r].proem[k];
          b.received[r] += mine.Gm_in;
          b.receivedAt[r] += (mine.T2_in / e.ModelParams.T0) * mine.Gm_in;
          b.sent[r] += theirs.Gm_in;
          b.bothWays += r < j && mine.Gm_in > 0 && theirs.Gm_in > 0;
        }
      }
    }
    return b;
  }
};

// A corridor with the fire room and three further rooms off it, doors only (no window, no
// exhaust, so every flow is between rooms), the fire room also joined to the corridor by a
// vent above its door and two of the rooms by a door of their own: smoke crosses openings in
// both directions.
void FillCorridor(TZoneMath& engine) {
  engine.ModelParams = FireLoadParams();
  engine.ModelParams.step = 0.01;
  engine.ModelParams.Tmodel = 160;
  engine.PpS = 10;
  engine.CommittedMemory = [] { return std::uint64_t{0}; };
  AddPlainRoom(engine, true, 3, 20);     // 0: fire room
  AddPlainRoom(engine, false, 3, 40);    // 1: corridor
  AddPlainRoom(engine, false, 3, 15);    // 2
  AddPlainRoom(engine, false, 2.7, 25);  // 3
  AddPlainRoom(engine, false, 3, 30);    // 4
  AddDoor(engine, 0, 1);
  AddDoor(engine, 0, 1, 0.4, 0.6, 2.4);  // vent
  AddDoor(engine, 1, 2);
  AddDoor(engine, 1, 3);
  AddDoor(engine, 1, 4);
  AddDoor(engine, 3, 4, 2, 0.8, 0.5);
}

TEST(MassExchangeTest, WhatLeavesARoomInAStepArrivesInItsNeighboursInTheNext) {
  TZoneMath engine;
  FillCorridor(engine);
  const int rooms = engine.RoomCount();
  TStepProbe probe(engine);
  TStepBook before = TStepBook::Of(engine);  // nothing flowed before the first step
  std::vector<int> arrivals(static_cast<std::size_t>(rooms));
  int steps = 0, bothWays = 0;
  double mostExchanged = 0, leftLastStep = 0;
  probe.onStep = [&](const TZoneMath& e) {
    ++steps;
    if (testing::Test::HasFailure()) return;  // report the first step that goes wrong, not all after it
    const TStepBook now = TStepBook::Of(e);
    double left = 0, arrived = 0, scale = 0;  // kg/s over all rooms
    for (int r = 0; r < rooms; ++r) {
      // Nothing leaves the building: the layer stays above the floor-level leak.
      ASSERT_GE(e.Room[r]->GetItem(0).iParams_i1.YkP, 0.2) << "room " << r << " step " << e.Currstep;
      // Gkm and Gmm are running sums: a step adds its few flows to them in a handful of
      // additions, each off by at most half a unit in the last place of the sum, and the
      // difference below adds one more. Eight machine epsilons of the sums (below 1e-10 kg/s
      // in this run) cover that; a lost or mis-signed flow is off by a whole flow,
      // up to several kg/s here.
      const double rounding = 8 * DBL_EPSILON * (now.Gkm[r] + now.Gmm[r] + std::abs(now.Gk[r]));
      const double leaving = now.Gmm[r] - before.Gmm[r];
      EXPECT_NEAR(leaving, now.sent[r], rounding) << "room " << r << " step " << e.Currstep;
      // The fire room's inflow is its plume besides what it takes in.
      const double plume = r == e.ochag_room ? now.Gk[r] - before.receivedAt[r] : 0;
      const double arriving = now.Gkm[r] - before.Gkm[r] - plume;
      EXPECT_NEAR(arriving, before.received[r], rounding) << "room " << r << " step " << e.Currstep;
      arrivals[static_cast<std::size_t>(r)] += arriving > 0;
      left += leaving;
      arrived += arriving;
      scale += rounding;
      mostExchanged = std::max(mostExchanged, now.sent[r]);
    }
    // Summed over the rooms, by their own books: all that left in the last step arrived now.
    EXPECT_NEAR(arrived - leftLastStep, 0, scale) << "step " << e.Currstep;
    leftLastStep = left;
    bothWays += now.bothWays > 0;
    before = now;
  };
  ASSERT_TRUE(engine.iCalc());
  ASSERT_EQ(steps, engine.steps - 1) << "a step went unobserved";
  // The run did spread the smoke: every room took some in, and flows crossed both ways.
  for (int r = 1; r < rooms; ++r) EXPECT_GT(arrivals[static_cast<std::size_t>(r)], 100) << "room " << r;
  EXPECT_GT(bothWays, 100);
  EXPECT_GT(mostExchanged, 0.1);
}

}  // namespace
}  // namespace qx
