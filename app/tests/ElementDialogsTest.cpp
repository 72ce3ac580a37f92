// The element dialogs as a double click opens them: their rules, and that a refused entry
// writes nothing.

#include <QCheckBox>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QSpinBox>
#include <QTest>

#include "app/OpeningParamsDialogs.h"
#include "app/PlanScen.h"
#include "app/tests/AppTestSupport.h"

namespace qx::test {
namespace {

class ElementDialogsTest : public MainWindowTest {
 protected:
  Tf_main& StartPlan(const QString& project = QString()) { return StartSized(project, QSize(1000, 800)); }
  TGraphicQX& Plan() const { return window->Plan(); }
  // Opens what a double click at the canvas point opens and lets `act` work the dialog.
  bool DoubleClick(QPoint canvasPos, std::function<void(QDialog&)> act) {
    return DoubleClickPlan(*window, canvasPos, std::move(act));
  }
};

TEST_F(ElementDialogsTest, NumberWithAUnitOrAStrayCharacterIsRefusedAndNothingIsWritten) {
  StartPlan(MakeProject(QStringLiteral("p.qxt"), 1));
  AddRectDoor(Plan(), QRect(180, 240, 40, 20), 0, ptDoor);
  AddRectDoor(Plan(), QRect(100, 180, 10, 40), 0, ptWindow);
  Plan().Scale().Scale = 0.05;
  struct Case {
    QPoint at;
    const char* field;
    const char* bad;
    QString named;
  };
  const Case cases[] = {
      {QPoint(150, 150), "EditHeight", "2.5 м", QStringLiteral("Высота, м")},
      {QPoint(150, 150), "Edit_Gd", "1 0", QStringLiteral("Производительность системы дымоудаления, м3/ч")},
      {QPoint(200, 245), "Edit_tz", "1,2,3", QStringLiteral("Момент закрытия, с")},
      {QPoint(104, 200), "EditTv", "500K", QStringLiteral("Температура вскрытия, K")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.field);
    prompts.informed.clear();
    bool stayedOpen = false;
    ASSERT_TRUE(DoubleClick(c.at, [&](QDialog& dialog) {
      SetField(dialog, "EditHeight", QStringLiteral("4"));
      SetField(dialog, c.field, QString::fromUtf8(c.bad));
      Press(dialog, "btnAccept");
      stayedOpen = dialog.isVisible();
      Press(dialog, "btnCancel");
    }));
    EXPECT_TRUE(stayedOpen);
    ASSERT_EQ(prompts.informed.size(), 1);
    EXPECT_TRUE(prompts.informed[0].contains(c.named)) << prompts.informed[0].toStdString();
    EXPECT_TRUE(prompts.informed[0].contains(QString::fromUtf8(c.bad)));
    EXPECT_FALSE(Plan().NeedSave());
    EXPECT_DOUBLE_EQ(Plan().Rooms[0]->Height, 3);
    EXPECT_DOUBLE_EQ(Plan().Doors[0]->Height, 2);
    EXPECT_DOUBLE_EQ(Plan().Doors[1]->Height, 2);
  }

  // Both separators are numbers.
  ASSERT_TRUE(DoubleClick(QPoint(104, 200), [](QDialog& dialog) {
    SetField(dialog, "EditHeight", QStringLiteral("1,5"));
    SetField(dialog, "EditBottom", QStringLiteral("0.8"));
    Press(dialog, "btnAccept");
  }));
  EXPECT_DOUBLE_EQ(Plan().Doors[1]->Height, 1.5);
  EXPECT_DOUBLE_EQ(Plan().Doors[1]->Bottom, 0.8);
  EXPECT_TRUE(Plan().NeedSave());
}

TEST_F(ElementDialogsTest, RoomDialogRefusesAnotherRoomsNameAndOffersTheFloorsAbove) {
  StartPlan(MakeProject(QStringLiteral("p.qxt"), 2, 3));
  Plan().FloorList()[2]->Name = QStringLiteral("Чердак");
  QString stages;
  int maximum = 0;
  bool autoPVisible = true;
  ASSERT_TRUE(DoubleClick(QPoint(150, 150), [&](QDialog& dialog) {
    auto* spin = dialog.findChild<QSpinBox*>(QStringLiteral("seActiveFloorCount"));
    maximum = spin->maximum();
    spin->setValue(3);
    stages = dialog.findChild<QLabel*>(QStringLiteral("lblStages"))->text();
    autoPVisible = dialog.findChild<QCheckBox*>(QStringLiteral("CBAutoPAvl"))->isVisible();
    SetField(dialog, "EditName", QStringLiteral("КОМНАТА 2"));
    Press(dialog, "btnAccept");
    SetField(dialog, "EditName", QStringLiteral("Комната 1"));  // its own name
    dialog.findChild<QCheckBox*>(QStringLiteral("CheckAuto"))->setChecked(false);
    SetField(dialog, "EditS", QStringLiteral("42"));
    Press(dialog, "btnAccept");
  }));
  EXPECT_EQ(maximum, 3);
  EXPECT_EQ(stages, QStringLiteral("Этаж №1 - Чердак"));
  EXPECT_FALSE(autoPVisible);
  EXPECT_EQ(prompts.informed,
            QStringList{QStringLiteral("Комната с названием \"КОМНАТА 2\" уже существует!")});
  EXPECT_EQ(Plan().Rooms[0]->activeFloorCount, 3);
  EXPECT_DOUBLE_EQ(Plan().Rooms[0]->EnteredS(), 42);

  // On the top floor a room occupies that floor only.
  window->SelectFloor(2);
  ASSERT_TRUE(DoubleClick(QPoint(150, 150), [&](QDialog& dialog) {
    maximum = dialog.findChild<QSpinBox*>(QStringLiteral("seActiveFloorCount"))->maximum();
    Press(dialog, "btnCancel");
  }));
  EXPECT_EQ(maximum, 1);
}

// Controls that come and go keep their room: ticking "Очаг пожара" leaves the buttons where the
// mouse is; the door dialog shows its whole caption.
TEST_F(ElementDialogsTest, ShownAndHiddenControlsMoveNothingAndTheCaptionFits) {
  StartPlan(MakeProject(QStringLiteral("p.qxt")));
  int before = -1, after = -2;
  ASSERT_TRUE(DoubleClick(QPoint(150, 150), [&](QDialog& dialog) {
    const QWidget* accept = dialog.findChild<QWidget*>(QStringLiteral("btnAccept"));
    before = accept->mapTo(&dialog, QPoint()).y();
    dialog.findChild<QCheckBox*>(QStringLiteral("CBFireRoom"))->click();
    QApplication::processEvents();
    EXPECT_TRUE(dialog.findChild<QCheckBox*>(QStringLiteral("CBAutoPAvl"))->isVisible());
    dialog.layout()->activate();
    after = accept->mapTo(&dialog, QPoint()).y();
    Press(dialog, "btnCancel");
  }));
  EXPECT_EQ(after, before) << "the buttons moved under the mouse";

  Tf_DoorParams door(window.get(), prompts);
  door.show();
  QApplication::processEvents();
  EXPECT_EQ(door.windowTitle(), QStringLiteral("Параметры дверного проема"));
  EXPECT_GE(door.width(), door.fontMetrics().horizontalAdvance(door.windowTitle()) + 120);
}

TEST_F(ElementDialogsTest, RenamingACalculationPointIsAChangeOfTheProject) {
  StartPlan(
      MakeProject(QStringLiteral("p.qxt"), 2, 1, 1));  // points "Т1-1" at (120,120) and "Т2-1" at (340,120)
  const QPoint onPoint(125, 125);
  ASSERT_TRUE(DoubleClick(onPoint, [&](QDialog& dialog) {
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Параметры расчетной точки"));
    SetField(dialog, "edName", QStringLiteral("  "));
    Press(dialog, "btnAccept");
    SetField(dialog, "edName", QStringLiteral("т2-1"));
    Press(dialog, "btnAccept");
    SetField(dialog, "edName", QStringLiteral("Выход"));
    SetField(dialog, "edHr", QStringLiteral("0,00"));
    Press(dialog, "btnAccept");
    SetField(dialog, "edHr", QStringLiteral("1,25"));
    Press(dialog, "btnAccept");
  }));
  EXPECT_EQ(prompts.informed,
            (QStringList{QStringLiteral("Укажите наименование расчетной точки!"),
                         QStringLiteral("Расчетная точка с названием \"т2-1\" уже существует!"),
                         QStringLiteral("Высота рабочей зоны должна быть больше нуля!")}));
  TCalcPoint* point = Plan().Rooms[0]->CalcPointList()[0];
  EXPECT_EQ(point->Name, QStringLiteral("Выход"));
  EXPECT_DOUBLE_EQ(point->Hr, 1.25);
  EXPECT_TRUE(Plan().NeedSave());
  EXPECT_EQ(window->StatusPanelTexts().value(3), QStringLiteral(" Изменен"));
  window->Undo();
  EXPECT_EQ(Plan().Rooms[0]->CalcPointList()[0]->Name, QStringLiteral("Т1-1"));

  // The height field takes no third decimal.
  ASSERT_TRUE(DoubleClick(onPoint, [&](QDialog& dialog) {
    auto* hr = dialog.findChild<QLineEdit*>(QStringLiteral("edHr"));
    hr->setText(QStringLiteral("1,2"));
    hr->setCursorPosition(3);
    QTest::keyClicks(hr, QStringLiteral("5x7"));
    EXPECT_EQ(hr->text(), QStringLiteral("1,25"));
    Press(dialog, "btnCancel");
  }));
}

}  // namespace
}  // namespace qx::test
