// Entering people and the evacuation settings in the window: the room and door dialogs, the
// project's settings and the people filled in by area, each accepted edit one undo step and
// each refused value named with nothing written.

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>

#include "app/tests/AppTestSupport.h"
#include "params/ui/NumberField.h"
#include "plan/UndoRendo.h"

namespace qx::test {
namespace {

constexpr QPoint kInRoom1(150, 150);  // rooms of MakeProject: 200 × 150 from x = 100 + 220 i, y = 100
// Inside the door's rectangle, x 180 to 220 and y 240 to 260, but also above the room's lower wall
// at y = 250. The opening has to win over the room for the door's dialog to come up.
constexpr QPoint kOnDoor(200, 245);
constexpr QPoint kOnWindow(104, 200);

// The field has to exist, because the result of the search is used at once. Check() below hands
// out the pointer itself, so a test can also ask whether a box is there at all.
QString Text(QDialog& dialog, const char* name) {
  return dialog.findChild<QLineEdit*>(QString::fromLatin1(name))->text();
}

QCheckBox* Check(QDialog& dialog, const char* name) {
  return dialog.findChild<QCheckBox*>(QString::fromLatin1(name));
}

// The field holds the focus, or the control it is part of does (an editable list's line edit).
bool HasFocus(QDialog& dialog, const char* name) {
  // The dialog's own focus widget is asked for, not the application's, so the answer doesn't
  // depend on the test window being active on the desktop.
  const QWidget* focus = dialog.focusWidget();
  const auto* field = dialog.findChild<QWidget*>(QString::fromLatin1(name));
  return focus && field && (focus == field || focus->isAncestorOf(field));
}

// One entry that a dialog must turn down. The texts are UTF-8 and are converted where they are
// used; `typed` may be empty.
struct TRefusal {
  const char* field;
  const char* typed;
  const char* named;  // the field's name in the message
};

// Edits are made through the dialogs, while results are read from the plan. ExpectRefused carries
// the checks common to each refused value; the tests add those for the data that their dialog
// would have changed.
class EvacInputTest : public MainWindowTest {
 protected:
  TGraphicQX& Plan() const { return window->Plan(); }
  // The position in the undo history, not a count of edits ever made: it goes back with an undo.
  // Tests compare it with a value taken earlier and don't assume where it starts.
  int Steps() const { return window->Plan().UndoRendo().Position(); }
  // Starts the window on `rooms` rooms of one floor, with a door and a window in the first.
  void StartPlan(int rooms = 1) {
    StartSized(MakeProject(QStringLiteral("p.qxt"), rooms), QSize(1000, 800));
    // Doors[0] is the door and Doors[1] the window; the tests below rely on this order.
    AddRectDoor(Plan(), QRect(180, 240, 40, 20), 0, ptDoor);
    AddRectDoor(Plan(), QRect(100, 180, 10, 40), 0, ptWindow);
    Plan().SetNeedSave(false);  // the openings are part of the opened project
  }
  // Runs a command of the "Расчет" menu and lets `act` work its dialog.
  bool Command(const char* name, std::function<void(QDialog&)> act) {
    // The handler has to be in place before the command runs: trigger() doesn't return until the
    // modal dialog is closed. The returned flag is read afterwards and tells whether the dialog
    // appeared.
    auto shown = OnNextModal(std::move(act));
    window->Action(QString::fromLatin1(name))->trigger();
    return *shown;
  }
  // Each refusal: the message names the field and what was typed, the dialog stays open with
  // the field focused, and the project is as it was.
  void ExpectRefused(const TRefusal& c, const std::function<bool(std::function<void(QDialog&)>)>& open,
                     const std::function<void(QDialog&)>& fillValid) {
    SCOPED_TRACE(std::string(c.field) + " = " + c.typed);
    prompts.informed.clear();
    const int steps = Steps();
    bool stayedOpen = false, focused = false;
    ASSERT_TRUE(open([&](QDialog& dialog) {
      // The valid values come first, so they can't overwrite the bad one when both go into the
      // same field. They also give a partial write something to leave behind.
      fillValid(dialog);
      SetField(dialog, c.field, QString::fromUtf8(c.typed));
      Press(dialog, "btnAccept");
      // Both are read before the cancel, when the dialog still shows what the refusal did to it.
      stayedOpen = dialog.isVisible();
      focused = HasFocus(dialog, c.field);
      Press(dialog, "btnCancel");
    }));
    EXPECT_TRUE(stayedOpen);
    EXPECT_TRUE(focused);
    ASSERT_EQ(prompts.informed.size(), 1);
    // The caption is looked for in quotes, so the message has to give it in full and not just a
    // part of it.
    EXPECT_TRUE(prompts.informed[0].contains(QStringLiteral("\"%1\"").arg(QString::fromUtf8(c.named))))
        << prompts.informed[0].toStdString();
    EXPECT_TRUE(prompts.informed[0].contains(QString::fromUtf8(c.typed)));
    EXPECT_FALSE(Plan().NeedSave());
    // A refusal may not leave an empty undo step either, or the next undo would seem to do
    // nothing.
    EXPECT_EQ(Steps(), steps);
  }
};

// ---- the room and the door ----

TEST_F(EvacInputTest, RoomDialogGivesPeopleAndTheWayThroughTheRoomInOneStepWithItsOtherValues) {
  StartPlan();
  const int steps = Steps();
  QString shownPeople, shownWidth;
  // Starts as the opposite of what is expected, so the check fails if the dialog never reports.
  bool shownStair = true;
  ASSERT_TRUE(DoubleClickPlan(*window, kInRoom1, [&](QDialog& dialog) {
    shownPeople = Text(dialog, "EditPeople");
    shownWidth = Text(dialog, "EditPathWidth");
    shownStair = Check(dialog, "CBStair")->isChecked();
    SetField(dialog, "EditHeight", QStringLiteral("4"));
    // The highest number of people that is accepted, as is 1000 for the path's width below; the
    // next test refuses 100001 and 1000.5.
    SetField(dialog, "EditPeople", QStringLiteral("100000"));
    Check(dialog, "CBStair")->setChecked(true);
    SetField(dialog, "EditPathWidth", QStringLiteral("1000"));
    SetField(dialog, "EditFlightLength", QStringLiteral("3.5"));
    Press(dialog, "btnAccept");
  }));
  EXPECT_EQ(shownPeople, QStringLiteral("0"));
  EXPECT_EQ(shownWidth, QStringLiteral("0"));
  EXPECT_FALSE(shownStair);
  const TGraphicRoom& room = *Plan().Rooms[0];
  EXPECT_DOUBLE_EQ(room.Height, 4);
  EXPECT_EQ(room.People, 100000);
  EXPECT_EQ(room.EvacKind, ekStair);
  EXPECT_DOUBLE_EQ(room.PathWidth, 1000);
  EXPECT_DOUBLE_EQ(room.FlightLength, 3.5);
  // Five fields changed in one accepted dialog, and still a single step.
  EXPECT_EQ(Steps(), steps + 1);

  // The dialog shows what the room holds; an emptied field is 0 like the dialog's others.
  QString shownFlight;
  ASSERT_TRUE(DoubleClickPlan(*window, kInRoom1, [&](QDialog& dialog) {
    shownFlight = Text(dialog, "EditFlightLength");
    shownStair = Check(dialog, "CBStair")->isChecked();
    SetField(dialog, "EditPathWidth", QString());
    Press(dialog, "btnAccept");
  }));
  // The field was typed with a point, but it is shown in the form NumberFieldText gives, whatever
  // separator was used.
  EXPECT_EQ(shownFlight, NumberFieldText(3.5));
  EXPECT_TRUE(shownStair);
  EXPECT_DOUBLE_EQ(Plan().Rooms[0]->PathWidth, 0);

  // One undo for each accepted dialog: the first brings the path's width back, the second takes
  // away everything entered in the first visit, the height included.
  window->Undo();
  window->Undo();
  EXPECT_EQ(Plan().Rooms[0]->People, 0);
  EXPECT_EQ(Plan().Rooms[0]->EvacKind, ekRoom);
  EXPECT_DOUBLE_EQ(Plan().Rooms[0]->FlightLength, 0);
  EXPECT_DOUBLE_EQ(Plan().Rooms[0]->Height, 3);
}

TEST_F(EvacInputTest, RoomDialogRefusesPeopleAndLengthsOutOfRangeNamingTheField) {
  StartPlan();
  // People must be a whole number from 0 to 100000, so a fraction, a sign and a unit are turned
  // down along with a number too large. The lengths may have decimals, but not a minus.
  const TRefusal refusals[] = {
      {"EditPeople", "-1", "Число людей"},
      {"EditPeople", "2,5", "Число людей"},
      {"EditPeople", "100001", "Число людей"},
      {"EditPeople", "12 чел", "Число людей"},
      {"EditPathWidth", "-0,5", "Ширина пути, м (0 — авто)"},
      {"EditPathWidth", "1000.5", "Ширина пути, м (0 — авто)"},
      {"EditFlightLength", "1e4", "Длина марша на этаж, м (0 — авто)"},
  };
  for (const TRefusal& c : refusals) {
    ExpectRefused(
        c, [&](auto act) { return DoubleClickPlan(*window, kInRoom1, std::move(act)); },
        [](QDialog& dialog) {
          // Valid entries that must vanish with the refusal; the three checks after the call look
          // for each of them in the plan.
          SetField(dialog, "EditHeight", QStringLiteral("4"));
          SetField(dialog, "EditPeople", QStringLiteral("7"));
          Check(dialog, "CBStair")->setChecked(true);
        });
    EXPECT_DOUBLE_EQ(Plan().Rooms[0]->Height, 3);
    EXPECT_EQ(Plan().Rooms[0]->People, 0);
    EXPECT_EQ(Plan().Rooms[0]->EvacKind, ekRoom);
  }
}

TEST_F(EvacInputTest, DoorCanBeLeftOutOfTheEvacuationInOneStepAndWindowsHaveNoSuchChoice) {
  StartPlan();
  const int steps = Steps();
  bool shown = true;
  ASSERT_TRUE(DoubleClickPlan(*window, kOnDoor, [&](QDialog& dialog) {
    EXPECT_EQ(Check(dialog, "CBNoEvac")->text(), QStringLiteral("Не использовать для эвакуации"));
    // The starting state is read before the box is ticked, so the test knows that doors take part
    // by default.
    shown = Check(dialog, "CBNoEvac")->isChecked();
    Check(dialog, "CBNoEvac")->setChecked(true);
    SetField(dialog, "EditWidth", QStringLiteral("1,2"));
    Press(dialog, "btnAccept");
  }));
  EXPECT_FALSE(shown);
  EXPECT_TRUE(Plan().Doors[0]->NoEvac);
  EXPECT_DOUBLE_EQ(Plan().Doors[0]->Width, 1.2);
  // The box and the width were changed in the same dialog and make one step together.
  EXPECT_EQ(Steps(), steps + 1);
  // Opened a second time to see that the box is filled from the door and doesn't just start empty.
  ASSERT_TRUE(DoubleClickPlan(*window, kOnDoor, [&](QDialog& dialog) {
    shown = Check(dialog, "CBNoEvac")->isChecked();
    Press(dialog, "btnCancel");
  }));
  EXPECT_TRUE(shown);

  bool windowHasIt = true;
  ASSERT_TRUE(DoubleClickPlan(*window, kOnWindow, [&](QDialog& dialog) {
    // Only asks whether the box exists. Calling anything on the result would crash here, as the
    // window's dialog is expected not to have it.
    windowHasIt = Check(dialog, "CBNoEvac") != nullptr;
    // Accepted, not cancelled, so that the check of Doors[1] below covers what accepting writes to
    // a window.
    Press(dialog, "btnAccept");
  }));
  EXPECT_FALSE(windowHasIt);
  EXPECT_FALSE(Plan().Doors[1]->NoEvac);

  window->Undo();
  window->Undo();
  EXPECT_FALSE(Plan().Doors[0]->NoEvac);
}

// ---- the project's settings ----

TEST_F(EvacInputTest, EvacuationSettingsTakeAListedOrATypedProjectionInOneStep) {
  StartPlan();
  // The command is looked for in the menu itself, since finding the action by name would not prove
  // that the user can reach it.
  const QList<QAction*> menu = window->findChild<QMenu*>(QStringLiteral("CalcMenu"))->actions();
  EXPECT_TRUE(menu.contains(window->Action(QStringLiteral("tbxiEvacParams"))));
  EXPECT_EQ(window->Action(QStringLiteral("tbxiEvacParams"))->text(),
            QStringLiteral("Параметры эвакуации..."));
  const int steps = Steps();

  // Accepting what is shown is no change.
  QStringList shown, listed;
  ASSERT_TRUE(Command("tbxiEvacParams", [&](QDialog& dialog) {
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Параметры эвакуации"));
    auto* area = dialog.findChild<QComboBox*>(QStringLiteral("cbPersonArea"));
    for (int i = 0; i < area->count(); ++i) listed << area->itemText(i);
    shown << area->currentText() << Text(dialog, "EditStartDelay") << Text(dialog, "EditBlockingFactor")
          << Text(dialog, "EditMaxCongestion");
    Press(dialog, "btnAccept");
  }));
  EXPECT_EQ(listed, (QStringList{QStringLiteral("0,1 — взрослые в летней одежде"),
                                 QStringLiteral("0,125 — взрослые в зимней одежде"),
                                 QStringLiteral("0,07 — подростки")}));
  // The default projection shows as the first entry with its explanation, not as a bare number.
  EXPECT_EQ(shown,
            (QStringList{listed[0], QStringLiteral("0"), NumberFieldText(0.8), QStringLiteral("360")}));
  // Accepting untouched values must neither mark the project as changed nor add a step.
  EXPECT_FALSE(Plan().NeedSave());
  EXPECT_EQ(Steps(), steps);

  ASSERT_TRUE(Command("tbxiEvacParams", [&](QDialog& dialog) {
    // The second entry stands for 0.125: only the number is stored, and the words after the dash
    // are for the user.
    dialog.findChild<QComboBox*>(QStringLiteral("cbPersonArea"))->setCurrentIndex(1);
    // The latest start that is accepted, just as 1 is the highest blocking factor; 3601 and 1.01
    // are refused in the next test.
    SetField(dialog, "EditStartDelay", QStringLiteral("3600"));
    SetField(dialog, "EditBlockingFactor", QStringLiteral("1"));
    SetField(dialog, "EditMaxCongestion", QStringLiteral("200,5"));
    Press(dialog, "btnAccept");
  }));
  // The settings are compared as a whole, so a field that changed unasked would be noticed too.
  EXPECT_EQ(
      Plan().EvacParams,
      (TEvacParams{.PersonArea = 0.125, .StartDelay = 3600, .BlockingFactor = 1, .MaxCongestion = 200.5}));
  EXPECT_TRUE(Plan().NeedSave());
  EXPECT_EQ(Steps(), steps + 1);

  // A typed projection is kept and shown as typed the next time.
  ASSERT_TRUE(Command("tbxiEvacParams", [&](QDialog& dialog) {
    // Types into the line edit of the projection's list, so the value need not be one of the three
    // entries.
    SetField(dialog, "EditPersonArea", QStringLiteral("0.09"));
    Press(dialog, "btnAccept");
  }));
  EXPECT_DOUBLE_EQ(Plan().EvacParams.PersonArea, 0.09);
  QString again;
  ASSERT_TRUE(Command("tbxiEvacParams", [&](QDialog& dialog) {
    again = dialog.findChild<QComboBox*>(QStringLiteral("cbPersonArea"))->currentText();
    Press(dialog, "btnCancel");
  }));
  // No entry matches 0.09, so it comes back as a plain number without an explanation.
  EXPECT_EQ(again, NumberFieldText(0.09));
  // Two of the four visits changed something. The first accepted the values as they were and the
  // last was cancelled, so neither added a step.
  EXPECT_EQ(Steps(), steps + 2);

  window->Undo();
  window->Undo();
  // Undoing both edits leads back to the defaults, the state in which the project was opened.
  EXPECT_EQ(Plan().EvacParams, TEvacParams{});
}

TEST_F(EvacInputTest, EvacuationSettingsRefuseValuesOutOfRangeNamingTheField) {
  StartPlan();
  // Zero is refused for the projection, the blocking factor and the congestion time, which must be
  // positive, but not for the start delay, whose default is 0 and where -1 is the first refused
  // value.
  const TRefusal refusals[] = {
      {"EditPersonArea", "0", "Площадь проекции человека, м²"},
      {"EditPersonArea", "1,5", "Площадь проекции человека, м²"},
      {"EditPersonArea", "взрослые", "Площадь проекции человека, м²"},
      {"EditStartDelay", "-1", "Время начала эвакуации, с"},
      {"EditStartDelay", "3601", "Время начала эвакуации, с"},
      {"EditBlockingFactor", "0", "Доля времени блокирования"},
      {"EditBlockingFactor", "1.01", "Доля времени блокирования"},
      {"EditMaxCongestion", "0", "Наибольшее время скопления, с"},
      {"EditMaxCongestion", "-5", "Наибольшее время скопления, с"},
      {"EditMaxCongestion", "", "Наибольшее время скопления, с"},
  };
  for (const TRefusal& c : refusals) {
    ExpectRefused(
        c, [&](auto act) { return Command("tbxiEvacParams", std::move(act)); },
        [](QDialog& dialog) { SetField(dialog, "EditStartDelay", QStringLiteral("30")); });
    // Compares all the settings, so the valid start delay of 30 entered beside the bad value must
    // not have been stored either.
    EXPECT_EQ(Plan().EvacParams, TEvacParams{});
  }
}

// ---- people by area ----

TEST_F(EvacInputTest, PeopleByAreaFillsTheSelectedRoomsOrAllRoundingHalvesToEven) {
  StartPlan(4);
  // 12.5, 13.5 and 2.5 people at 2 m² each; the last room holds more than a room may.
  const double areas[] = {25, 27, 5, 2e6};
  // The areas are set directly, so the numbers don't depend on how the rooms are drawn or on the
  // scale.
  for (int i = 0; i < 4; ++i) Plan().Rooms[i]->SetS(areas[i]);
  const auto fill = [&](const QString& areaPerPerson) {
    // The text is captured by value, so the handler owns what it types when the dialog calls it
    // later.
    return Command("tbxiPeopleByArea", [=](QDialog& dialog) {
      SetField(dialog, "EditAreaPerPerson", areaPerPerson);
      Press(dialog, "btnAccept");
    });
  };
  const auto people = [&] {
    std::vector<int> n;
    for (const auto& room : Plan().Rooms) n.push_back(room->People);
    return n;
  };
  const int steps = Steps();
  ASSERT_TRUE(fill(QStringLiteral("2")));
  EXPECT_EQ(people(), (std::vector<int>{12, 14, 2, 100000}));
  // The total is that of the values after rounding and capping: 12 + 14 + 2 + 100000 = 100028.
  EXPECT_EQ(prompts.informed, QStringList{QStringLiteral("Заполнено помещений: 4, всего людей: 100028.")});
  // Four rooms filled by one command are undone together.
  EXPECT_EQ(Steps(), steps + 1);

  // Only the selected room.
  prompts.informed.clear();
  // As soon as a room is selected, the others are left alone: 27 / 0.5 = 54 for this one, and the
  // message counts only what was filled this time.
  Plan().Rooms[1]->SetSelected(true);
  ASSERT_TRUE(fill(QStringLiteral("0,5")));
  EXPECT_EQ(people(), (std::vector<int>{12, 54, 2, 100000}));
  EXPECT_EQ(prompts.informed, QStringList{QStringLiteral("Заполнено помещений: 1, всего людей: 54.")});
  EXPECT_EQ(Steps(), steps + 2);

  // The same numbers again are no change; cancel is nothing at all.
  ASSERT_TRUE(fill(QStringLiteral("0,5")));
  EXPECT_EQ(Steps(), steps + 2);
  // Drops what earlier fills reported, so that the emptiness checked below speaks for the cancel
  // alone.
  prompts.informed.clear();
  ASSERT_TRUE(Command("tbxiPeopleByArea", [](QDialog& dialog) { Press(dialog, "btnCancel"); }));
  EXPECT_TRUE(prompts.informed.isEmpty());

  // A single undo takes back the 54. Had the repeated fill added a step of its own, the room would
  // still show 54 here.
  window->Undo();
  EXPECT_EQ(people(), (std::vector<int>{12, 14, 2, 100000}));
}

TEST_F(EvacInputTest, PeopleByAreaRefusesAnAreaPerPersonThatIsNotPositive) {
  StartPlan();
  // With a known area, any accepted positive value of ordinary size would put people into the
  // room, so the 0 checked below means that nothing was filled.
  Plan().Rooms[0]->SetS(30);
  for (const char* typed : {"0", "-1", "", "два"}) {
    // The dialog's one field under test gets the bad value itself, so there is nothing valid to
    // enter beforehand and the filling step is empty.
    ExpectRefused(
        {"EditAreaPerPerson", typed, "Площадь на одного человека, м²"},
        [&](auto act) { return Command("tbxiPeopleByArea", std::move(act)); }, [](QDialog&) {});
    EXPECT_EQ(Plan().Rooms[0]->People, 0);
  }
}

}  // namespace
}  // namespace qx::test
