// Several hundred cycles of the everyday work in the real main window. Run under the leak
// sanitizer, the test fails at exit when anything a cycle made was lost rather than freed.

#include <QFile>

#include "app/tests/AppTestSupport.h"
#include "testsupport/app/WorkingDay.h"

namespace qx::test {
namespace {

constexpr int kCycles = 300;

TEST_F(MainWindowTest, AWorkingDayOfDrawingEditingSavingAndCalculatingKeepsEveryCycleAlike) {
  const QString project = Path(QStringLiteral("office.qxt"));
  ASSERT_TRUE(QFile::copy(QStringLiteral(QX_EXAMPLES_DIR "/office.qxt"), project));
  Tf_main& w = StartSized(project, QSize(900, 700));
  const std::size_t rooms = w.Plan().Rooms.size();
  TWorkingDay day(w);
  for (int cycle = 0; cycle < kCycles; ++cycle) ASSERT_EQ(day.Cycle(), "") << "cycle " << cycle;
  EXPECT_EQ(day.ViewersClosed(), kCycles);
  EXPECT_EQ(w.Plan().Rooms.size(), rooms);
  EXPECT_TRUE(prompts.asked.empty()) << prompts.asked.front().text.toStdString();
  EXPECT_TRUE(prompts.informed.isEmpty()) << prompts.informed.join('\n').toStdString();
  CloseWindow();
}

}  // namespace
}  // namespace qx::test
