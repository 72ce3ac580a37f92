#include <QClipboard>
#include <QHeaderView>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimer>
#include <QToolButton>

#include "app/BlockingMapPanel.h"
#include "app/EvacPanel.h"
#include "app/EvacuationRun.h"
#include "app/SweepDialogs.h"
#include "app/tests/AppTestSupport.h"
#include "app/tests/ModalWatch.h"
#include "common/AtomicFile.h"
#include "plan/ProjectFile.h"
#include "plan/UndoRendo.h"
#include "results/BlockingTimeColour.h"
#include "results/EvacReport.h"
#include "results/SweepDesignFire.h"
#include "results/SweepInput.h"
#include "results/SweepMatrix.h"
#include "results/SweepWorstCase.h"
#include "results/tests/SweepFixture.h"
#include "results/ui/ShowResult.h"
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
  QTableWidget& table = dialog.WorstCaseTable();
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
  EXPECT_EQ(lines[3],
            QStringLiteral("1\tСклад / 1.7 м\t9.5\tпотеря видимости\t2 Зал\t9.5\tпотеря видимости\t2 Зал"));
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

TEST(SweepResultDialog, MatrixPageColoursSortsCopiesAndSavesTheScenarioTimes) {
  EnsureApplication();
  ScriptedPrompts prompts;
  TSweepResultDialog dialog(HandMadeSweep(), prompts);
  ASSERT_EQ(dialog.Pages().count(), 2);
  EXPECT_EQ(dialog.Pages().tabText(1), QStringLiteral("Матрица сценариев"));
  dialog.Pages().setCurrentIndex(1);
  QTableWidget& table = dialog.MatrixTable();
  ASSERT_EQ(table.rowCount(), 2);
  ASSERT_EQ(table.columnCount(), 4);
  EXPECT_EQ(table.horizontalHeaderItem(2)->text(), QStringLiteral("Зал / 1.7 м"));
  EXPECT_EQ(Column(table, 0), (QStringList{"1 Склад", "2 Зал"}));
  EXPECT_EQ(Column(table, 1), (QStringList{"40", "9.5"}));
  EXPECT_EQ(table.item(0, 1)->background().color(), BlockingTimeColour(40, 100));
  EXPECT_EQ(table.item(1, 1)->background().color(), BlockingTimeColour(9.5, 100));
  EXPECT_EQ(table.item(0, 3)->text(), QString());
  EXPECT_EQ(table.item(0, 3)->background().style(), Qt::NoBrush) << "not reached: plain";

  table.sortByColumn(1, Qt::AscendingOrder);  // 9.5 before 40: not as texts
  EXPECT_EQ(Column(table, 0), (QStringList{"2 Зал", "1 Склад"}));
  table.sortByColumn(2, Qt::AscendingOrder);
  EXPECT_EQ(Column(table, 0), (QStringList{"1 Склад", "2 Зал"}));

  table.clearSelection();
  dialog.CopySelection();
  EXPECT_EQ(QApplication::clipboard()->text(),
            QStringLiteral("Помещение с очагом\tСклад / 1.7 м\tЗал / 1.7 м\tТамбур / 1.7 м\n"
                           "1 Склад\t40\t12\t\n2 Зал\t9.5\t30\t\n"));

  QTemporaryDir dir;
  prompts.saveNames.push_back(dir.filePath("matrix.csv"));
  ASSERT_TRUE(dialog.SaveCsv());
  QFile saved(dir.filePath("matrix.csv"));
  ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
  EXPECT_EQ(saved.readAll(), SweepMatrixCsv(SweepMatrix(HandMadeSweep())));
}

// Without calculation points the rooms stand for the escape routes: the fire in Зал blocks
// Склад at 9.5 s, the one in Склад blocks Зал at 12 s.
TEST(SweepResultDialog, NamesTheDesignFireAndItsButtonCalculatesThatRoom) {
  EnsureApplication();
  ScriptedPrompts prompts;
  const TSweepResult sweep = HandMadeSweep();
  const QString line = DesignFireText(DesignFire(sweep), sweep.Tmodel);
  EXPECT_TRUE(line.startsWith(QStringLiteral("Расчетный пожар: помещение 2 \"Зал\", 9.5 с")))
      << line.toStdString();

  TSweepResultDialog plain(sweep, prompts);
  EXPECT_EQ(plain.DesignFireButton(), nullptr);
  EXPECT_EQ(plain.findChild<QLabel*>(QStringLiteral("DesignFireText"))->text(), line);

  std::vector<int> calculated;
  TSweepResultDialog dialog(sweep, prompts, [&](int room) { calculated.push_back(room); });
  ASSERT_NE(dialog.DesignFireButton(), nullptr);
  EXPECT_TRUE(dialog.findChild<QLabel*>(QStringLiteral("DesignFireText"))->text().startsWith(line));
  ASSERT_TRUE(dialog.DesignFireButton()->isEnabled());
  dialog.DesignFireButton()->click();
  EXPECT_EQ(calculated, std::vector<int>{1});

  TSweepResult harmless = sweep;
  for (TSweepScenario& s : harmless.Scenarios)
    for (auto& room : s.Run.Rooms)
      if (room[0].FullName != s.FireRoomName + QStringLiteral(" / 1.7 м")) room[0] = Blocked(100, bfT, "x");
  TSweepResultDialog none(harmless, prompts, [&](int room) { calculated.push_back(room); });
  EXPECT_FALSE(none.DesignFireButton()->isEnabled());
  EXPECT_TRUE(none.findChild<QLabel*>(QStringLiteral("DesignFireText"))
                  ->text()
                  .startsWith(QStringLiteral("Расчетный пожар: нет")));
}

// "Показать на карте" acts on the matrix page only, for the fire room of the row selected there
// (whatever the sorting), and closes the window so that the plan shows the map.
TEST(SweepResultDialog, ShowOnMapTakesTheFireRoomOfTheSelectedMatrixRow) {
  EnsureApplication();
  ScriptedPrompts prompts;
  const TSweepResult sweep = HandMadeSweep();
  std::vector<int> shown;
  TSweepResultDialog dialog(sweep, prompts, {}, [&](int room) { shown.push_back(room); });
  auto* button = dialog.findChild<QPushButton*>(QStringLiteral("btnShowScenarioOnMap"));
  ASSERT_NE(button, nullptr);
  EXPECT_FALSE(button->isEnabled()) << "the worst-case page has no fire room per row";
  dialog.Pages().setCurrentWidget(&dialog.MatrixTable());
  EXPECT_FALSE(button->isEnabled()) << "no row selected";
  QTableWidget& matrix = dialog.MatrixTable();
  matrix.sortItems(0, Qt::DescendingOrder);
  const int lastRoom = sweep.Scenarios.back().FireRoom;
  matrix.setCurrentCell(0, 1);
  ASSERT_TRUE(button->isEnabled());
  EXPECT_EQ(dialog.SelectedMatrixFireRoom(), lastRoom);
  button->click();
  EXPECT_EQ(shown, std::vector<int>{lastRoom});
  EXPECT_EQ(dialog.result(), QDialog::Accepted);

  TSweepResultDialog without(sweep, prompts);
  EXPECT_EQ(without.findChild<QPushButton*>(QStringLiteral("btnShowScenarioOnMap")), nullptr);
}

// Through the window: the sweep finds the fire in Б (the rooms in a row), the button marks Б as
// the project's fire room, the calculation runs with it and the viewer opens; "Отменить" brings
// back А.
TEST_F(MainWindowTest, DesignFireButtonMarksItsRoomAsOneUndoStepAndCalculatesIt) {
  {
    FakeSeams fakes;
    TGraphicQX doc(nullptr, fakes.seams());
    BuildRoomsInARow(doc);
    doc.SetFireRoom(0);
    SaveProject2File(doc, Path(QStringLiteral("row.qxt")));
  }
  Tf_main& w = Start(Path(QStringLiteral("row.qxt")));
  ASSERT_EQ(w.Plan().FireRoom(), 0);
  ASSERT_FALSE(w.Plan().NeedSave());
  MarkFireRoom(w.Plan(), 0);
  EXPECT_FALSE(w.Plan().NeedSave()) << "the same room again changes nothing";

  std::vector<int> engineFireRooms;
  w.Project().SetRunHooks({{}, [&](TEngineInput& input, TRunOptions&) {
                             engineFireRooms.push_back(input.FireRoom);
                             input.ModelParams.Tmodel = 2;
                           }});
  int viewers = 0;
  ModalWatch viewerWatch(std::function<void(TF_ShowResult&)>([&](TF_ShowResult&) { ++viewers; }));
  ModalWatch sweepWatch(std::function<void(TSweepResultDialog&)>([&](TSweepResultDialog& dialog) {
    EXPECT_EQ(dialog.Design().FireRoom, 1);
    ASSERT_NE(dialog.DesignFireButton(), nullptr);
    dialog.DesignFireButton()->click();
    EXPECT_TRUE(dialog.isVisible()) << "the sweep's results stay for another look";
  }));
  w.Action(QStringLiteral("tbxiSweep"))->trigger();
  EXPECT_EQ(sweepWatch.Seen(), 1);
  EXPECT_EQ(viewers, 1);
  EXPECT_EQ(engineFireRooms, std::vector<int>{1});
  EXPECT_EQ(w.Plan().FireRoom(), 1);
  EXPECT_TRUE(w.Plan().NeedSave());
  EXPECT_TRUE(w.isEnabled());

  w.Plan().UndoRendo().DoUndo();
  EXPECT_EQ(w.Plan().FireRoom(), 0);
}

// "Показать на карте" leaves the sweep's window for the map; the map's "К результатам
// сценариев" brings the window back with the same results, at the size it was left at.
TEST_F(MainWindowTest, TheSweepsWindowComesBackFromTheMapWithItsResultsAndSize) {
  {
    FakeSeams fakes;
    TGraphicQX doc(nullptr, fakes.seams());
    BuildRoomsInARow(doc);
    doc.SetFireRoom(0);
    SaveProject2File(doc, Path(QStringLiteral("row.qxt")));
  }
  Tf_main& w = Start(Path(QStringLiteral("row.qxt")));
  w.Project().SetRunHooks({{}, [&](TEngineInput& input, TRunOptions&) { input.ModelParams.Tmodel = 2; }});
  QStringList firstRows, againRows;
  QSize againSize;
  const auto rowsOf = [](const QTableWidget& table) {
    QStringList rows;
    for (int r = 0; r < table.rowCount(); ++r) rows << table.item(r, 0)->text();
    return rows;
  };
  ModalWatch sweepWatch(std::function<void(TSweepResultDialog&)>([&](TSweepResultDialog& dialog) {
    if (firstRows.isEmpty()) {
      firstRows = rowsOf(dialog.WorstCaseTable());
      dialog.resize(930, 640);
      dialog.Pages().setCurrentWidget(&dialog.MatrixTable());
      dialog.MatrixTable().setCurrentCell(1, 1);
      dialog.findChild<QPushButton*>(QStringLiteral("btnShowScenarioOnMap"))->click();
      return;
    }
    againRows = rowsOf(dialog.WorstCaseTable());
    againSize = dialog.size();
  }));
  w.Action(QStringLiteral("tbxiSweep"))->trigger();
  ASSERT_EQ(sweepWatch.Seen(), 1);
  ASSERT_TRUE(w.BlockingMap().IsOn());
  auto* back = w.BlockingMap().findChild<QToolButton*>(QStringLiteral("BlockingMapBack"));
  ASSERT_NE(back, nullptr);
  ASSERT_TRUE(back->isVisible());
  back->click();
  ASSERT_TRUE(WaitFor([&] { return sweepWatch.Seen() == 2; }));
  EXPECT_EQ(againRows, firstRows);
  EXPECT_EQ(againSize, QSize(930, 640));
  EXPECT_EQ(w.Plan().FireRoom(), 0) << "the project is as it was";

  w.Plan().SetNeedSave(false);
  w.Project().New();
  EXPECT_FALSE(back->isVisible()) << "the results go with their project";
}

// At its first size the sweep's columns show their headers whole, sort arrow and all.
TEST(SweepResultDialog, ColumnsFitTheirHeadersAtTheFirstSize) {
  EnsureApplication();
  ScriptedPrompts prompts;
  TSweepResultDialog dialog(HandMadeSweep(), prompts);
  dialog.show();
  QApplication::processEvents();
  for (QTableWidget* table : {&dialog.WorstCaseTable(), &dialog.MatrixTable()}) {
    const int shown = table->horizontalHeader()->sectionSize(0);
    table->resizeColumnToContents(0);  // what the header and the cells need, sort arrow and all
    EXPECT_GE(shown, table->horizontalHeader()->sectionSize(0))
        << table->objectName().toStdString() << ": the \"№\" column is cut";
  }
}

// Two people in В of the rooms in a row: only the fire in В blocks В before they are out
// (results/tests/SweepEvacuationTest.cpp). The sweep's window gives every scenario's evacuation
// in the matrix, coloured, and the worst fire for the evacuation in bold above the tables; the
// saved matrix has the column too.
TEST_F(MainWindowTest, TheSweepsMatrixGivesEveryScenariosEvacuationAndTheWorstFire) {
  {
    FakeSeams fakes;
    TGraphicQX doc(nullptr, fakes.seams());
    BuildRoomsInARow(doc);
    doc.Rooms[2]->People = 2;
    SaveProject2File(doc, Path(QStringLiteral("people.qxt")));
  }
  Tf_main& w = Start(Path(QStringLiteral("people.qxt")));
  prompts.saveNames.push_back(Path(QStringLiteral("matrix.csv")));
  ModalWatch sweepWatch(std::function<void(TSweepResultDialog&)>([&](TSweepResultDialog& dialog) {
    const QTableWidget& table = dialog.MatrixTable();
    ASSERT_EQ(table.rowCount(), 3);
    EXPECT_EQ(table.horizontalHeaderItem(1)->toolTip(), QStringLiteral("Эвакуация"));
    EXPECT_EQ(table.horizontalHeaderItem(2)->toolTip(), QStringLiteral("А / 1.7 м"));
    EXPECT_EQ(Column(table, 0), (QStringList{"1 А", "2 Б", "3 В"}));
    EXPECT_EQ(Column(table, 1), (QStringList{"обеспечена", "обеспечена", "не обеспечена: 2 чел."}));
    EXPECT_EQ(table.item(0, 1)->background().color(), EvacVerdictColour(TEvacVerdict::Ok));
    EXPECT_EQ(table.item(2, 1)->background().color(), EvacVerdictColour(TEvacVerdict::Blocked));
    EXPECT_EQ(table.item(2, 6)->text(), QStringLiteral("0.127")) << "В's own time, in its own column";
    const auto* worst = dialog.findChild<QLabel*>(QStringLiteral("EvacuationWorstFireText"));
    ASSERT_NE(worst, nullptr);
    EXPECT_TRUE(worst->text().startsWith(QStringLiteral(
        "Худший пожар для эвакуации: помещение 3 \"В\", людей под угрозой 2, наименьший запас -3.")))
        << worst->text().toStdString();
    EXPECT_TRUE(worst->font().bold());
    dialog.Pages().setCurrentWidget(&dialog.MatrixTable());
    ASSERT_TRUE(dialog.SaveCsv());
  }));
  w.Action(QStringLiteral("tbxiSweep"))->trigger();
  ASSERT_EQ(sweepWatch.Seen(), 1);
  QFile saved(Path(QStringLiteral("matrix.csv")));
  ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
  const QList<QByteArray> csv = saved.readAll().split('\n');
  ASSERT_EQ(csv.size(), 5);
  EXPECT_TRUE(csv[0].startsWith("\xEF\xBB\xBF\"Помещение с очагом\",\"Эвакуация\",\"А / 1.7 м\""));
  EXPECT_TRUE(csv[3].startsWith("\"3 В\",\"не обеспечена: 2 чел.\",\"53.14"));
}

// The worst fire for the evacuation goes to the evacuation panel: its room becomes the fire room
// (one undo step), the sweep's window closes and the panel shows the evacuation with that fire.
TEST_F(MainWindowTest, TheWorstFireForTheEvacuationOpensTheEvacuationPanel) {
  {
    FakeSeams fakes;
    TGraphicQX doc(nullptr, fakes.seams());
    BuildRoomsInARow(doc);
    doc.Rooms[2]->People = 2;
    doc.SetFireRoom(0);
    SaveProject2File(doc, Path(QStringLiteral("people.qxt")));
  }
  Tf_main& w = Start(Path(QStringLiteral("people.qxt")));
  ModalWatch sweepWatch(std::function<void(TSweepResultDialog&)>([&](TSweepResultDialog& dialog) {
    ASSERT_NE(dialog.EvacuationButton(), nullptr);
    dialog.EvacuationButton()->click();
    EXPECT_FALSE(dialog.isVisible()) << "the window closes for the panel beside the plan";
  }));
  w.Action(QStringLiteral("tbxiSweep"))->trigger();
  ASSERT_EQ(sweepWatch.Seen(), 1);
  EXPECT_EQ(w.Plan().FireRoom(), 2);
  ASSERT_NE(w.Evacuation().Run(), nullptr);
  EXPECT_EQ(w.Evacuation().Run()->FireRoom, 2);
  EXPECT_FALSE(w.Evacuation().Run()->Check.Ensured);
  EXPECT_FALSE(w.Evacuation().IsStale());
  w.Plan().UndoRendo().DoUndo();
  EXPECT_EQ(w.Plan().FireRoom(), 0) << "one undo step brings the fire room back";

  // Without the window's commands (a dialog of its own) there is no button.
  EnsureApplication();
  ScriptedPrompts prompts;
  const TSweepResultDialog plain(HandMadeSweep(), prompts);
  EXPECT_EQ(plain.EvacuationButton(), nullptr);
}

// Without people the matrix has no evacuation and no line says anything of it; people whose
// evacuation cannot be computed are named with the reason above the tables.
TEST(SweepResultDialog, WithoutEvacuationNoColumnAndTheNoteWhenItCannotBeComputed) {
  EnsureApplication();
  ScriptedPrompts prompts;
  const TSweepResultDialog plain(HandMadeSweep(), prompts);
  EXPECT_EQ(plain.MatrixTable().columnCount(), 4);
  EXPECT_EQ(plain.findChild<QLabel*>(QStringLiteral("EvacuationWorstFireText")), nullptr);
  for (const QLabel* label : plain.findChildren<QLabel*>())
    EXPECT_FALSE(label->text().contains(QStringLiteral("Эвакуац"))) << label->text().toStdString();

  const TSweepEvacSummary note{std::nullopt,
                               QStringLiteral("Для расчета эвакуации задайте масштаб этажа 2.")};
  const TSweepResultDialog noted(HandMadeSweep(), prompts, {}, {}, note);
  EXPECT_EQ(noted.MatrixTable().columnCount(), 4);
  int notes = 0;
  for (const QLabel* label : noted.findChildren<QLabel*>())
    notes += label->text().count(
        QStringLiteral("\nЭвакуация не проверена: Для расчета эвакуации задайте масштаб этажа 2."));
  EXPECT_EQ(notes, 1);
}
