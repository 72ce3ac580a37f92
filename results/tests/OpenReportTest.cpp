#include <gtest/gtest.h>

#include <QFile>

#include "results/Report.h"
#include "results/tests/ResultsFixture.h"

using namespace qx;

TEST(OpenReport, SavesEachReportUnderANewRtfNameForTheDesktop) {
  qx::test::HandMadeRun run(1, 5);
  run.AddRoom("A");
  const qx::test::TTitleFolder titles;
  TReport report(*run.zm, {.ShowOFPInChart = false});
  report.TitleFolder = titles.path();
  report.GenerateReport();

  const QString first = report.SaveTemporaryReport();
  const QString second = report.SaveTemporaryReport();

  EXPECT_NE(first, second);
  for (const QString& name : {first, second}) {
    EXPECT_TRUE(name.endsWith(".rtf")) << name.toStdString();
    QFile file(name);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), report.rtfsrc().Bytes());
    file.remove();
  }
}
