#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>

#include "results/SweepSerial.h"

namespace {

using qx::TRecordTimes;
using qx::TSweepScenario;

std::uint64_t Bits(double value) { return std::bit_cast<std::uint64_t>(value); }

// Field by field, the doubles by their bits: == would take -0 for 0 and never match a NaN.
void ExpectSame(const TSweepScenario& a, const TSweepScenario& b) {
  EXPECT_EQ(a.FireRoom, b.FireRoom);
  EXPECT_EQ(a.FireRoomName, b.FireRoomName);
  EXPECT_EQ(a.State, b.State);
  EXPECT_EQ(a.Error, b.Error);
  EXPECT_EQ(a.Run.ok, b.Run.ok);
  EXPECT_EQ(a.Run.error, b.Run.error);
  EXPECT_EQ(a.Run.Currstep, b.Run.Currstep);
  EXPECT_EQ(a.Run.steps, b.Run.steps);
  EXPECT_EQ(a.Run.StepsInPoint, b.Run.StepsInPoint);
  EXPECT_EQ(a.Run.ResultPoints, b.Run.ResultPoints);
  EXPECT_EQ(a.Run.PpS, b.Run.PpS);
  ASSERT_EQ(a.Run.Rooms.size(), b.Run.Rooms.size());
  for (std::size_t r = 0; r < a.Run.Rooms.size(); ++r) {
    ASSERT_EQ(a.Run.Rooms[r].size(), b.Run.Rooms[r].size()) << r;
    for (std::size_t k = 0; k < a.Run.Rooms[r].size(); ++k) {
      const TRecordTimes &x = a.Run.Rooms[r][k], &y = b.Run.Rooms[r][k];
      EXPECT_EQ(x.FullName, y.FullName);
      EXPECT_EQ(x.IsCalcPoint, y.IsCalcPoint);
      EXPECT_EQ(Bits(x.hr), Bits(y.hr));
      for (int f = 0; f < qx::kBlockingFactorCount; ++f)
        EXPECT_EQ(Bits(x.Times[std::size_t(f)]), Bits(y.Times[std::size_t(f)])) << r << " " << k << " " << f;
      EXPECT_EQ(Bits(x.t_OFP_max), Bits(y.t_OFP_max));
      EXPECT_EQ(Bits(x.MinTime), Bits(y.MinTime));
    }
  }
}

TRecordTimes Record(const char* name, double hr, bool point, double first) {
  TRecordTimes r;
  r.FullName = QString::fromUtf8(name);
  r.hr = hr;
  r.IsCalcPoint = point;
  for (int f = 0; f < qx::kBlockingFactorCount; ++f) r.Times[std::size_t(f)] = first + f * 0.1;
  r.t_OFP_max = first / 3;
  r.MinTime = first;
  return r;
}

// A finished scenario of two rooms (one with a calculation point) with the doubles an
// ordinary text or rounding would change.
TSweepScenario Finished() {
  TSweepScenario s;
  s.FireRoom = 4;
  s.FireRoomName = QStringLiteral("Склад №2");
  s.State = TSweepScenario::ssDone;
  s.Run.ok = true;
  s.Run.Currstep = 30000;
  s.Run.steps = 30001;
  s.Run.StepsInPoint = 100;
  s.Run.ResultPoints = 301;
  s.Run.PpS = 1000;
  s.Run.Rooms = {{Record("Склад №2", 1.7, false, 12.345678901234567)},
                 {Record("Коридор", 1.7, false, 0.1 + 0.2), Record("Коридор, точка 1", 0.9, true, 1e-310)}};
  TRecordTimes& odd = s.Run.Rooms[1][1];
  odd.Times[qx::bfO2] = -0.0;
  odd.Times[qx::bfCO] = std::numeric_limits<double>::infinity();
  odd.Times[qx::bfHCl] = std::numeric_limits<double>::quiet_NaN();
  odd.t_OFP_max = std::numeric_limits<double>::denorm_min();
  return s;
}

TEST(SweepSerial, ScenariosComeBackBitForBit) {
  TSweepScenario refused;
  refused.FireRoom = 0;
  refused.FireRoomName = QStringLiteral("Офис");
  refused.State = TSweepScenario::ssFailed;
  refused.Error = QStringLiteral("Помещение не соединено с другими");
  TSweepScenario faulted = Finished();
  faulted.State = TSweepScenario::ssFailed;
  faulted.Run.ok = false;
  faulted.Run.Currstep = 1234;
  faulted.Run.error = faulted.Error = QStringLiteral("Деление на ноль на шаге 1234");
  const TSweepScenario notRun;

  for (const TSweepScenario& s : {Finished(), refused, faulted, notRun}) {
    SCOPED_TRACE(s.FireRoomName.toStdString());
    const auto back = qx::SweepScenarioFromBytes(qx::SweepScenarioBytes(s));
    ASSERT_TRUE(back);
    ExpectSame(*back, s);
  }
}

TEST(SweepSerial, DamagedBytesAreRefused) {
  const QByteArray bytes = qx::SweepScenarioBytes(Finished());
  // Every shortened copy, including one cut inside a count that would ask for a huge vector.
  for (qsizetype n = 0; n < bytes.size(); ++n) EXPECT_FALSE(qx::SweepScenarioFromBytes(bytes.left(n))) << n;
  EXPECT_FALSE(qx::SweepScenarioFromBytes(bytes + '\0'));
  QByteArray foreign = bytes;
  foreign[0] = char(foreign[0] ^ 1);
  EXPECT_FALSE(qx::SweepScenarioFromBytes(foreign));
}

}  // namespace
