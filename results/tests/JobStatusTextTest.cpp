/*
 * Checks the one-line progress text against a table of hand-made statuses. Each status goes
 * through SweepStatusText, which also names the scenarios being computed, and twice through
 * JobStatusText, whose wording comes from the caller. No calculation is run: the status values are
 * plain input, so the expected texts depend on them, the wording and the order of rooms in the
 * sweep.
 */
#include <gtest/gtest.h>

#include "plan/GraphicQX.h"
#include "results/JobStatusText.h"
#include "results/Sweep.h"
#include "results/SweepInput.h"
#include "results/tests/SweepFixture.h"
#include "testsupport/QtPrinters.h"

using namespace qx;
using namespace qx::test;

namespace {

TSweepStatus Status(int total, int finished, int failed, std::vector<int> running, double fraction,
                    std::uint32_t elapsedMs) {
  TSweepStatus s;
  s.Total = total;
  s.Finished = finished;
  s.Failed = failed;
  s.Running = std::move(running);
  s.Fraction = fraction;
  s.ElapsedMs = elapsedMs;
  return s;
}

}  // namespace

// The lines of the sweep (window and terminal) and of the study (terminal, then window): the
// failures only once there are some, the time left only once it is measured and while
// something is left.
TEST(JobStatusText, SaysHowFarTheSweepAndTheStudyAre) {
  FakeSeams fakes;
  TGraphicQX doc(nullptr, fakes.seams());
  BuildThreeRooms(doc);
  // The list holds room indexes counted from 0, while the text numbers rooms from 1, so running
  // scenarios {0, 2} read as 3 "В", 2 "Б".
  const TSweepInput sweep(doc, {2, 0, 1});  // scenario 0 is room 3 "В"
  const TJobStatusWording terminal{QStringLiteral("готово"), QStringLiteral("осталось")};
  const TJobStatusWording window{QStringLiteral("Готово"), QStringLiteral("осталось около")};
  // The time left is elapsed * (1 - fraction) / fraction: 10 s at 0.25 leaves 30 s, and 3725 s at
  // 0.8 leaves 931 s, shown as 15:31. Hours appear once there is one, as in 01:02:05.
  const struct {
    TSweepStatus status;
    QString sweep, studyTerminal, studyWindow;
  } cases[] = {
      {Status(3, 0, 0, {}, 0, 0), "готово 0 из 3; прошло 00:00", "готово 0 из 3; прошло 00:00",
       "Готово 0 из 3; прошло 00:00"},
      {Status(3, 1, 1, {0, 2}, 0.25, 10000),
       "готово 1 из 3, с ошибкой 1; идут: 3 \"В\", 2 \"Б\"; прошло 00:10, осталось 00:30",
       "готово 1 из 3, с ошибкой 1; прошло 00:10, осталось 00:30",
       "Готово 1 из 3, с ошибкой 1; прошло 00:10, осталось около 00:30"},
      {Status(3, 2, 0, {1}, 0.8, 3725000), "готово 2 из 3; идут: 1 \"А\"; прошло 01:02:05, осталось 15:31",
       "готово 2 из 3; прошло 01:02:05, осталось 15:31",
       "Готово 2 из 3; прошло 01:02:05, осталось около 15:31"},
      {Status(3, 3, 2, {}, 1, 61000), "готово 3 из 3, с ошибкой 2; прошло 01:01",
       "готово 3 из 3, с ошибкой 2; прошло 01:01", "Готово 3 из 3, с ошибкой 2; прошло 01:01"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(SweepStatusText(sweep, c.status), c.sweep);
    EXPECT_EQ(JobStatusText(c.status, terminal), c.studyTerminal);
    EXPECT_EQ(JobStatusText(c.status, window), c.studyWindow);
  }
}
