// Floors, zoom, room numbering and the deletion of all calculation points.

#include <QComboBox>
#include <cmath>

#include "app/CommandIds.h"
#include "app/PlanScen.h"
#include "app/tests/AppTestSupport.h"
#include "common/FloatUtils.h"
#include "plan/CalcPoint.h"

namespace qx::test {
namespace {

// ---- floors ----

TEST_F(MainWindowTest, DeletingTheOnlyFloorIsRefusedWithoutAQuestion) {
  Tf_main& w = Start();
  w.Action(cmd::kDeleteFloor)->trigger();
  EXPECT_EQ(prompts.informed, QStringList{QStringLiteral("Вы не можете удалить единственный этаж!")});
  EXPECT_TRUE(prompts.asked.empty());
  EXPECT_EQ(w.Plan().FloorCount(), 1);
}

TEST_F(MainWindowTest, DeletingAFloorAsksAndOnYesShowsTheFirstFloor) {
  Tf_main& w = Start(MakeProject(QStringLiteral("p.qxt"), 1, 3));
  w.SelectFloor(2);
  ASSERT_EQ(w.Plan().ActiveFloor(), 2);

  prompts.answers.push_back(QMessageBox::No);
  w.Action(cmd::kDeleteFloor)->trigger();
  EXPECT_EQ(w.Plan().FloorCount(), 3);

  prompts.answers.push_back(QMessageBox::Yes);
  w.Action(cmd::kDeleteFloor)->trigger();
  ASSERT_EQ(prompts.asked.size(), 2u);
  EXPECT_EQ(prompts.asked[1].text, QStringLiteral("Вы действительно хотите удалить выбранный этаж?"));
  EXPECT_EQ(prompts.asked[1].caption, QStringLiteral("Внимание!"));
  EXPECT_EQ(prompts.asked[1].icon, QMessageBox::Question);
  EXPECT_EQ(w.Plan().FloorCount(), 2);
  EXPECT_EQ(w.Plan().Rooms.size(), 2u);
  EXPECT_EQ(w.FloorSelector().count(), 2);
  EXPECT_EQ(w.FloorSelector().currentIndex(), 0);
  EXPECT_EQ(w.Plan().ActiveFloor(), 0);
  EXPECT_TRUE(w.Plan().NeedSave());
}

TEST_F(MainWindowTest, FloorSelectorAndAddFloorFollowTheDocument) {
  Tf_main& w = Start();
  w.Action(cmd::kAddFloor)->trigger();
  w.Action(cmd::kAddFloor)->trigger();
  ASSERT_EQ(w.FloorSelector().count(), 3);
  EXPECT_EQ(w.FloorSelector().itemText(2), QStringLiteral("Этаж №3"));
  EXPECT_EQ(w.StatusPanelTexts().value(3), QStringLiteral(" Изменен"));
  w.FloorSelector().activated(1);
  EXPECT_EQ(w.Plan().ActiveFloor(), 1);
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_F(MainWindowTest, EditFloorRenamesTheSelectorEntryAndMarksTheProjectChanged) {
  Tf_main& w = Start(MakeProject(QStringLiteral("p.qxt"), 1, 2));
  w.SelectFloor(1);
  prompts.floorNames.push_back(std::nullopt);
  w.Action(QStringLiteral("TBEditEtag"))->trigger();
  EXPECT_FALSE(w.Plan().NeedSave());

  prompts.floorNames.push_back(QStringLiteral("Мансарда"));
  w.Action(QStringLiteral("TBEditEtag"))->trigger();
  EXPECT_EQ(w.Plan().FloorList()[1]->Name, QStringLiteral("Мансарда"));
  EXPECT_EQ(w.FloorSelector().itemText(1), QStringLiteral("Мансарда"));
  EXPECT_EQ(w.FloorSelector().currentIndex(), 1);
  EXPECT_TRUE(w.Plan().NeedSave());

  // A blank name shows the numbered default.
  prompts.floorNames.push_back(QString());
  w.PlanCommands().EditFloor();
  EXPECT_EQ(w.FloorSelector().itemText(1), QStringLiteral("Этаж №2"));
}

// The status bar tells the state on screen: after an undo or redo step and on another floor
// (each floor has a scale of its own), not only after a change.
TEST_F(MainWindowTest, StatusBarFollowsUndoRedoAndTheActiveFloor) {
  Tf_main& w = Start(MakeProject(QStringLiteral("p.qxt"), 1, 2));
  const auto scaleText = [](const char* scale) {
    return QStringLiteral(" Масштаб: %1 м/пикс")
        .arg(QString::fromLatin1(scale).replace('.', DecimalSeparator()));
  };
  w.Plan().FloorList()[1]->Scale().Scale = 0.02;
  w.SelectFloor(1);
  EXPECT_EQ(w.StatusPanelTexts().value(0), scaleText("0.02"));
  w.SelectFloor(0);
  EXPECT_EQ(w.StatusPanelTexts().value(0), scaleText("0"));

  AddRectRoom(w.Plan(), QRect(600, 400, 100, 100));
  w.Plan().SetNeedSave(true);
  EXPECT_EQ(w.StatusPanelTexts().value(1), QStringLiteral(" Помещений: 3"));
  w.Plan().Scale().Scale = 0.05;
  w.Plan().SetNeedSave(true);
  EXPECT_EQ(w.StatusPanelTexts().value(0), scaleText("0.05"));

  w.Undo();
  EXPECT_EQ(w.StatusPanelTexts().value(0), scaleText("0"));
  EXPECT_EQ(w.StatusPanelTexts().value(1), QStringLiteral(" Помещений: 3"));
  w.Undo();
  EXPECT_EQ(w.StatusPanelTexts().value(1), QStringLiteral(" Помещений: 2"));
  w.Redo();
  w.Redo();
  EXPECT_EQ(w.StatusPanelTexts().value(0), scaleText("0.05"));
  EXPECT_EQ(w.StatusPanelTexts().value(1), QStringLiteral(" Помещений: 3"));
}

// ---- zoom ----

TEST_F(MainWindowTest, ZoomInStepsByTenPercentUpToTheFirstFactorAtOrAboveTwo) {
  Tf_main& w = Start();
  std::vector<double> steps;
  for (int i = 0; i < 12; ++i) {
    w.Action(cmd::kZoomIn)->trigger();
    steps.push_back(w.Scen().Zoom());
  }
  std::vector<double> expected;
  for (double z = 1; z < 2;) expected.push_back(z *= 1.1);
  ASSERT_EQ(expected.size(), 8u);  // 1.1 ... 2.1436
  expected.resize(steps.size(), expected.back());
  for (std::size_t i = 0; i < steps.size(); ++i) EXPECT_DOUBLE_EQ(steps[i], expected[i]) << "step " << i;
  EXPECT_NEAR(steps.back(), 2.14358881, 1e-8);

  w.Action(cmd::kZoomOriginal)->trigger();
  EXPECT_DOUBLE_EQ(w.Scen().Zoom(), 1);
  for (int i = 0; i < 20; ++i) w.Action(cmd::kZoomOut)->trigger();
  // 0.9^12 = 0.282 is the first factor at or below 0.3
  EXPECT_NEAR(w.Scen().Zoom(), std::pow(0.9, 12), 1e-12);
}

// ---- rooms ----

TEST_F(MainWindowTest, NumberRoomsNamesAllRoomsOfAllFloorsInListOrderAndMarksTheProjectChanged) {
  Tf_main& w = Start(MakeProject(QStringLiteral("p.qxt"), 2, 3));
  prompts.answers.push_back(QMessageBox::Cancel);
  w.Action(cmd::kNumberRooms)->trigger();
  EXPECT_EQ(w.Plan().Rooms[0]->GetName(), QStringLiteral("Комната 1"));
  EXPECT_FALSE(w.Plan().NeedSave());

  prompts.answers.push_back(QMessageBox::Ok);
  w.Action(cmd::kNumberRooms)->trigger();
  ASSERT_EQ(prompts.asked.size(), 2u);
  EXPECT_EQ(prompts.asked[1].text,
            QStringLiteral("Присвоить помещениям в качестве имени порядковые номера?"));
  EXPECT_EQ(prompts.asked[1].caption, QString());
  EXPECT_EQ(prompts.asked[1].buttons, QMessageBox::Ok | QMessageBox::Cancel);
  QStringList names;
  for (const auto& room : w.Plan().Rooms) names << room->GetName();
  EXPECT_EQ(names, (QStringList{"1", "2", "3", "4", "5", "6"}));
  EXPECT_TRUE(w.Plan().NeedSave());
  EXPECT_EQ(w.StatusPanelTexts().value(3), QStringLiteral(" Изменен"));
}

// ---- calculation points ----

TEST_F(MainWindowTest, DeleteAllCalcPointsWithNoPointsOnlySaysSo) {
  Tf_main& w = Start(MakeProject(QStringLiteral("p.qxt")));
  w.Action(QStringLiteral("TBDeleteAllCalcPoint"))->trigger();
  EXPECT_EQ(prompts.informed, QStringList{QStringLiteral("Отсутствуют расчетные точки!")});
  EXPECT_TRUE(prompts.asked.empty());
}

TEST_F(MainWindowTest, DeleteAllCalcPointsListsThePointsAndCutsTheListAfterTheRoomThatPasses700Characters) {
  // 12 rooms of 3 points; one entry "Т1-1 / Комната 1 / 1,7 м" is about 25 characters.
  Tf_main& w = Start(MakeProject(QStringLiteral("p.qxt"), 6, 2, 3));
  ASSERT_EQ(w.Plan().CalcPointCount(), 36);
  prompts.answers.push_back(QMessageBox::No);
  w.PlanCommands().DeleteAllCalcPoints();
  ASSERT_EQ(prompts.asked.size(), 1u);
  const TAsked& q = prompts.asked[0];
  EXPECT_EQ(q.caption, QStringLiteral("Удаление всех расчетных точек"));
  EXPECT_EQ(q.buttons, QMessageBox::Yes | QMessageBox::No);
  const QString head = QStringLiteral(
      "Вы уверены, что хотите удалить все расчетные точки из всех помещений всех этажей проекта (36)?\r\n\r\n"
      "Расчетные точки: ");
  ASSERT_TRUE(q.text.startsWith(head)) << (q.text).toStdString();
  const QString list = q.text.mid(head.size());
  EXPECT_TRUE(list.startsWith(QStringLiteral("Т1-1 / Комната 1 / ") + FloatToShortText(1.7) +
                              QStringLiteral(" м, Т1-2 / Комната 1")))
      << (list).toStdString();
  ASSERT_TRUE(list.endsWith(QStringLiteral(", ..."))) << (list).toStdString();
  const QString listed = list.chopped(5);
  EXPECT_GT(listed.size(), 700);
  // Cut right after a room: the last entry is a room's last point, and without that room's
  // three points the list was not yet past the limit.
  EXPECT_TRUE(listed.section(QStringLiteral(", "), -1).startsWith(QStringLiteral("Т")))
      << (listed).toStdString();
  EXPECT_TRUE(listed.section(QStringLiteral(", "), -1).section(u' ', 0, 0).endsWith(QStringLiteral("-3")));
  EXPECT_LE(listed.section(QStringLiteral(", "), 0, -4).size(), 700);
  EXPECT_EQ(w.Plan().CalcPointCount(), 36);

  prompts.answers.push_back(QMessageBox::Yes);
  w.PlanCommands().DeleteAllCalcPoints();
  EXPECT_EQ(w.Plan().CalcPointCount(), 0);
}

TEST_F(MainWindowTest, DeleteAllCalcPointsWithAShortListHasNoEllipsis) {
  Tf_main& w = Start(MakeProject(QStringLiteral("p.qxt"), 2, 1, 1));
  prompts.answers.push_back(QMessageBox::No);
  w.PlanCommands().DeleteAllCalcPoints();
  ASSERT_EQ(prompts.asked.size(), 1u);
  EXPECT_TRUE(prompts.asked[0].text.endsWith(QStringLiteral("Т1-1 / Комната 1 / ") + FloatToShortText(1.7) +
                                             QStringLiteral(" м, Т2-1 / Комната 2 / ") +
                                             FloatToShortText(1.7) + QStringLiteral(" м")))
      << (prompts.asked[0].text).toStdString();
}

}  // namespace
}  // namespace qx::test
