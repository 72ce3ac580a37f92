#include <QClipboard>
#include <QMenuBar>
#include <QTableWidget>
#include <QTimer>

#include "app/SweepDialogs.h"
#include "app/tests/AppTestSupport.h"
#include "common/AtomicFile.h"
#include "results/SweepInput.h"
#include "results/SweepWorstCase.h"
#include "results/tests/SweepFixture.h"
#include "testsupport/FileSizeLimit.h"

using namespace qx;
using namespace qx::test;

namespace {

TRecordTimes Blocked(double t, TBlockingFactor factor, const char* name) {
  TRecordTimes r;
  r.FullName = QString::fromUtf8(name);
  r.Times.fill(100);
  r.Times[std::size_t(factor)] = t;
  r.MinTime = t;
  return r;
}

// Two fire rooms over three places: place 1 is blocked first from fire room 2, place 3 never.
TSweepResult HandMadeSweep() {
  TSweepResult sweep;
  sweep.Tmodel = 100;
  for (int fire : {0, 1}) {
    TSweepScenario s;
    s.FireRoom = fire;
    s.FireRoomName = fire == 0 ? QStringLiteral("Склад") : QStringLiteral("Зал");
    s.State = TSweepScenario::ssDone;
    s.Run.Rooms = {{Blocked(fire == 0 ? 40 : 9.5, bfL, "Склад / 1.7 м")},
                   {Blocked(fire == 0 ? 12 : 30, bfQ, "Зал / 1.7 м")},
                   {Blocked(100, bfT, "Тамбур / 1.7 м")}};
    sweep.Scenarios.push_back(s);
  }
  return sweep;
}

QStringList Column(const QTableWidget& table, int column) {
  QStringList cells;
  for (int r = 0; r < table.rowCount(); ++r) cells << table.item(r, column)->text();
  return cells;
}

}  // namespace

TEST(SweepResultDialog, SortsTimesAsNumbersWithUnblockedPlacesLastAndCopiesAndSaves) {
  EnsureApplication();
  ScriptedPrompts prompts;
  TSweepResultDialog dialog(HandMadeSweep(), prompts);
  QTableWidget& table = dialog.Table();
  ASSERT_EQ(table.rowCount(), 3);
  EXPECT_EQ(Column(table, 4), (QStringList{"2 Зал", "1 Склад", ""}));

  table.sortByColumn(2, Qt::AscendingOrder);  // 9.5 before 12: not as texts
  EXPECT_EQ(Column(table, 2), (QStringList{"9.5", "12", ""}));
  table.sortByColumn(2, Qt::DescendingOrder);
  EXPECT_EQ(Column(table, 2), (QStringList{"", "12", "9.5"}));

  table.clearSelection();
  dialog.CopySelection();
  const QStringList lines = QApplication::clipboard()->text().split('\n', Qt::SkipEmptyParts);
  ASSERT_EQ(lines.size(), 4);
  EXPECT_EQ(lines[0], WorstCaseHeader().join('\t'));
  EXPECT_EQ(lines[3], QStringLiteral("1\tСклад / 1.7 м\t9.5\tпотеря видимости\t2 Зал"));
  table.setRangeSelected(QTableWidgetSelectionRange(1, 1, 1, 2), true);
  dialog.CopySelection();
  EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("Зал / 1.7 м\t12\n"));

  QTemporaryDir dir;
  prompts.saveNames.push_back(dir.filePath("worst.csv"));
  ASSERT_TRUE(dialog.SaveCsv());
  QFile saved(dir.filePath("worst.csv"));
  ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
  EXPECT_EQ(saved.readAll(), WorstCaseCsv(WorstCase(HandMadeSweep())));

  prompts.saveNames.push_back(dir.filePath("no/such/folder/worst.csv"));
  EXPECT_FALSE(dialog.SaveCsv());
  ASSERT_EQ(prompts.informed.size(), 1);
  EXPECT_TRUE(prompts.informed[0].startsWith(QStringLiteral("Не удалось сохранить файл")))
      << prompts.informed[0].toStdString();

  // A full disk keeps the table saved before.
  prompts.saveNames.push_back(dir.filePath("worst.csv"));
  {
    TFileSizeLimit limit(8);
    EXPECT_FALSE(dialog.SaveCsv());
  }
  ASSERT_EQ(prompts.informed.size(), 2);
  EXPECT_TRUE(prompts.informed[1].contains(DiskFullReason())) << prompts.informed[1].toStdString();
  EXPECT_TRUE(prompts.informed[1].contains(dir.filePath("worst.csv"))) << prompts.informed[1].toStdString();
  QFile kept(dir.filePath("worst.csv"));
  ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
  EXPECT_EQ(kept.readAll(), WorstCaseCsv(WorstCase(HandMadeSweep())));
}

TEST(SweepProgressDialog, RunsEveryScenarioOrStopsAfterTheOneUnderWay) {
  EnsureApplication();
  FakeSeams fakes;
  TGraphicQX doc(nullptr, fakes.seams());
  BuildThreeRooms(doc);
  const TSweepInput input(doc, {});

  TSweepProgressDialog whole(input, 2);
  const TSweepResult all = whole.Run();
  EXPECT_FALSE(all.Stopped);
  ASSERT_EQ(all.Scenarios.size(), 3u);
  for (const TSweepScenario& s : all.Scenarios) EXPECT_EQ(s.State, TSweepScenario::ssDone);

  TSweepProgressDialog stopped(input, 1);
  QTimer::singleShot(0, &stopped, [&] { stopped.close(); });  // the close box, like Esc
  const TSweepResult part = stopped.Run();
  EXPECT_TRUE(stopped.StopRequested());
  EXPECT_TRUE(part.Stopped);
  EXPECT_EQ(part.Scenarios[0].State, TSweepScenario::ssDone);
  EXPECT_EQ(part.Scenarios[0].Run, all.Scenarios[0].Run);
  EXPECT_EQ(part.Scenarios[2].State, TSweepScenario::ssNotRun);
}

TEST_F(MainWindowTest,
       SweepCommandIsInTheCalculationMenuAndOpensTheParametersWithoutCompletenessOfCombustion) {
  Tf_main& w = Start();
  QAction* sweep = w.Action(QStringLiteral("tbxiSweep"));
  ASSERT_TRUE(sweep);
  EXPECT_EQ(sweep->text(), QStringLiteral("Расчет для всех помещений"));
  bool inCalculationMenu = false;
  for (QAction* menu : w.menuBar()->actions())
    if (menu->text() == QStringLiteral("Расчет") && menu->menu())
      inCalculationMenu = menu->menu()->actions().contains(sweep);
  EXPECT_TRUE(inCalculationMenu);
  w.Plan().ModelParams.Nu = 0;
  int dialogs = 0;
  w.Project().SetRunHooks({[&] { return ++dialogs, true; }, {}});
  sweep->trigger();
  ASSERT_EQ(prompts.informed.size(), 1);
  EXPECT_TRUE(prompts.informed[0].startsWith(QStringLiteral("Не указан коэффициент полноты сгорания")));
  EXPECT_EQ(dialogs, 1);  // the parameters dialog opens, as for a single calculation
}
