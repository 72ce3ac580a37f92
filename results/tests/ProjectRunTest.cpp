#include <gtest/gtest.h>

#include "engine/EngineResult.h"
#include "plan/GraphicQX.h"
#include "results/ProjectRun.h"
#include "results/Report.h"
#include "results/tests/ResultsFixture.h"
#include "testsupport/plan/PlanFakes.h"

using namespace qx;
using namespace qx::test;

// A run that fails part way still gives a report of what was computed.
TEST(ProjectRun, FailedRunKeepsItsResultsAndTheReportIsWritten) {
  FakeSeams fakes;
  TGraphicQX doc(nullptr, fakes.seams());
  doc.ModelParams = TModelParams::NewDocumentDefaults();
  doc.ModelParams.Tmodel = 2;
  doc.ModelParams.step = 0.001;
  AddRectRoom(doc, QRect(0, 0, 100, 100)).SetName(QStringLiteral("Очаг"));
  AddRectRoom(doc, QRect(0, 0, 100, 100)).SetName(QStringLiteral("Пустое"));
  doc.Rooms[1]->SetS(1e-300);  // the smoke layer of a room this small overflows at once
  doc.SetFireRoom(0);

  TProjectRun run = RunProjectCalculation(doc);
  ASSERT_FALSE(run.Error.isEmpty()) << "the run should have failed";
  EXPECT_TRUE(run.Error.contains(QStringLiteral("на итерации №") + QString::number(run.Result.Currstep)));
  EXPECT_EQ(run.Result.RoomCount(), 2);

  const test::TTitleFolder titles;
  for (const auto& room : run.Result.Room) room->GetItem(0).in_report = true;
  TReport report(run.Result, {.ShowOFPInChart = false, .ShowOFPInTables = true});
  report.TitleFolder = titles.path();
  report.GenerateReport();
  EXPECT_TRUE(report.rtfsrc().Text().contains(QStringLiteral("Таблица результатов")));
  EXPECT_TRUE(report.rtfsrc().Text().contains(QStringLiteral("Таблицы значений ОФП")));
}
