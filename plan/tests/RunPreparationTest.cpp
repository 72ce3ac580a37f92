/*
 * Checks that PrepareRun turns a plan and a choice of fire rooms into either an engine input or
 * one problem value, and leaves the document as it was on both paths. The fixture builds a
 * two-room plan that passes; the table test breaks it in one way per row and compares the
 * problem's source, text and object. The later tests read the input of a good plan and compare a
 * returned problem with what CheckErrors shows. They all go through Prepare, which holds the
 * checks for side effects, so a test calling PrepareRun directly would skip those.
 */
#include <gtest/gtest.h>

#include <functional>

#include "plan/GraphicQX.h"
#include "plan/RunPreparation.h"
#include "testsupport/QtPrinters.h"
#include "testsupport/plan/PlanFakes.h"

namespace qx {
namespace {

using test::AddRectDoor;
using test::AddRectRoom;

const QString kNuMissing =
    QStringLiteral("Не указан коэффициент полноты сгорания.\r\nУкажите коэффициент в настройках");

// Two rooms A and B with a door between them and a fire seat in A: a plan that calculates.
// Each case breaks one thing; the plan must come out of every preparation as it went in.
class RunPreparation : public ::testing::Test {
 protected:
  // Declared before doc, which is built on these seams: members are destroyed in reverse order, so
  // doc goes first.
  test::FakeSeams fakes;
  std::unique_ptr<TGraphicQX> doc;

  // Also called by hand for each table row, so it has to rebuild the whole plan. It does not reset
  // fakes, so a message shown in one row would still be there in the next.
  void SetUp() override {
    doc = std::make_unique<TGraphicQX>(nullptr, fakes.seams());
    doc->Scale().Scale = 0.05;
    AddRectRoom(*doc, QRect(QPoint(0, 0), QPoint(100, 100))).SetName("A");
    AddRectRoom(*doc, QRect(QPoint(100, 0), QPoint(200, 100))).SetName("B");
    // The door spans x 95 to 105 across the shared wall at x = 100, so it touches both rooms and
    // yields two openings in the engine input.
    AddRectDoor(*doc, QRect(QPoint(95, 40), QPoint(105, 60)));
    doc->SetFireRoom(0);
    TModelParams& p = doc->ModelParams;
    p.Qn = 13.8e6;
    p.PSIud_orig = 0.0145;
    p.D = 270;
    p.Nu = 0.95;
    // Starts from a clear flag; were it already set, a preparation that sets it would go unnoticed
    // in Prepare.
    doc->SetNeedSave(false);
  }

  // The fire room and the flag are compared with their values before the call, but selection and
  // messages must be plainly empty, so a test may not select or show anything before calling this.
  // The checks are EXPECT because ASSERT cannot be used in a function that returns a value.
  TRunPreparation Prepare(const TRunFireRooms& rooms) {
    const int fireRoom = doc->FireRoom();
    const bool needSave = doc->NeedSave();
    TRunPreparation prepared = PrepareRun(*doc, rooms);
    EXPECT_EQ(doc->FireRoom(), fireRoom) << "the fire room is no part of a check";
    EXPECT_EQ(doc->NeedSave(), needSave);
    for (const auto& room : doc->Rooms) EXPECT_FALSE(room->Selected()) << "showing is the caller's business";
    for (const auto& door : doc->Doors) EXPECT_FALSE(door->Selected());
    EXPECT_TRUE(fakes.messages.shown.isEmpty()) << "the preparation tells nobody";
    return prepared;
  }
};

TEST_F(RunPreparation, EachKindOfProblemComesAsAValueWithItsSourceAndObject) {
  // Rows name the object by kind, not by pointer, because each row gets a new document and the
  // address is known only after SetUp.
  enum TObject { kNone, kRoomB, kDoor };
  struct Case {
    const char* label;
    std::function<void(TGraphicQX&)> breakIt;
    // One(-1) means no fire room. Each({1, 2}) holds a good index and one past the end of a
    // two-room plan, so its row passes only if the check goes on after the first candidate.
    TRunFireRooms rooms;
    TRunProblemSource source;
    QString text;
    TObject object;
  } cases[] = {
      {"no completeness of combustion, before every plan problem",
       [](TGraphicQX& d) {
         // Two things are broken here; the expected text shows which of them is reported.
         d.ModelParams.Nu = 0;
         d.Scale().Scale = 0;
       },
       TRunFireRooms::One(0), TRunProblemSource::NoCompleteness, kNuMissing, kNone},
      {"no scale", [](TGraphicQX& d) { d.Scale().Scale = 0; }, TRunFireRooms::One(0),
       TRunProblemSource::PlanCheck, QStringLiteral("Ошибка, не задан масштаб схемы!"), kNone},
      {"no fire room", [](TGraphicQX&) {}, TRunFireRooms::One(-1), TRunProblemSource::PlanCheck,
       QStringLiteral("Укажите помещение с очагом пожара!"), kNone},
      {"a room lower than its working zone", [](TGraphicQX& d) { d.Rooms[1]->hr = d.Rooms[1]->Height + 1; },
       TRunFireRooms::One(0), TRunProblemSource::PlanCheck,
       QStringLiteral("Ошибка, высота помещения \"B\" не может быть меньше высоты рабочей зоны!"), kRoomB},
      {"an opening of no room", [](TGraphicQX& d) { d.Doors[0]->Bounds.translate(1000, 1000); },
       TRunFireRooms::One(0), TRunProblemSource::PlanCheck,
       QStringLiteral("Ошибка, одна из дверей не принадлежит ни одной комнате!"), kDoor},
      {"a step that is not positive", [](TGraphicQX& d) { d.ModelParams.step = 0; }, TRunFireRooms::One(0),
       TRunProblemSource::PlanCheck, QStringLiteral("Ошибка, шаг должен быть больше 0!"), kNone},
      {"every room: a bad room is found with any fire room",
       [](TGraphicQX& d) { d.Rooms[1]->hr = d.Rooms[1]->Height + 1; }, TRunFireRooms::EveryRoom(),
       TRunProblemSource::PlanCheck,
       QStringLiteral("Ошибка, высота помещения \"B\" не может быть меньше высоты рабочей зоны!"), kRoomB},
      {"every candidate: only the second is no room", [](TGraphicQX&) {}, TRunFireRooms::Each({1, 2}),
       TRunProblemSource::PlanCheck, QStringLiteral("Укажите помещение с очагом пожара!"), kNone},
      {"every room of a plan without rooms",
       [](TGraphicQX& d) {
         // Doors and the fire index go too, so nothing is left that refers to the removed rooms.
         d.Doors.clear();
         d.SetFireRoom(-1);
         d.Rooms.clear();
       },
       TRunFireRooms::EveryRoom(), TRunProblemSource::PlanCheck, QStringLiteral("В плане нет помещений."),
       kNone},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    SetUp();
    c.breakIt(*doc);
    const TRunPreparation prepared = Prepare(c.rooms);
    // Problem() is read only after this holds. A failure here ends the whole test, so the later
    // rows do not run.
    ASSERT_FALSE(prepared.Ready());
    EXPECT_EQ(prepared.Problem().Source, c.source);
    EXPECT_EQ(prepared.Problem().Text, c.text);
    // The cast gives both pointer branches a common type. Rooms[1] is evaluated only for kRoomB,
    // which matters for the row that has emptied Rooms.
    TQxPolygonObject* expected = c.object == kRoomB  ? static_cast<TQxPolygonObject*>(doc->Rooms[1].get())
                                 : c.object == kDoor ? doc->Doors[0].get()
                                                     : nullptr;
    EXPECT_EQ(prepared.Problem().Object, expected);
  }
}

TEST_F(RunPreparation, OneRoomGivesTheInputWithThatFireRoomAndEveryRoomTheProjectsToCopy) {
  // The document still marks room 0, so this shows that the argument decides and not the mark.
  const TRunPreparation one = Prepare(TRunFireRooms::One(1));
  ASSERT_TRUE(one.Ready());
  EXPECT_EQ(one.Input().FireRoom, 1);
  ASSERT_EQ(one.Input().RoomCount(), 2);
  EXPECT_FALSE(one.Input().Rooms[0].IsOchag);
  EXPECT_TRUE(one.Input().Rooms[1].IsOchag);
  EXPECT_EQ(one.Input().Openings.size(), 2u) << "the door from both sides";

  const TRunPreparation every = Prepare(TRunFireRooms::EveryRoom());
  ASSERT_TRUE(every.Ready());
  EXPECT_EQ(every.Input().FireRoom, 0) << "the project's fire room";
  // A sweep prepares once and copies per scenario; the copy for room 1 must carry the same marks
  // as an input prepared for room 1 alone.
  const TEngineInput scenario = every.Input().WithFireRoom(1);
  EXPECT_EQ(scenario.FireRoom, one.Input().FireRoom);
  EXPECT_EQ(scenario.Rooms[1].IsOchag, one.Input().Rooms[1].IsOchag);
  EXPECT_EQ(scenario.Rooms[0].IsOchag, one.Input().Rooms[0].IsOchag);

  // A sweep needs no marked fire room: each scenario brings its own.
  doc->SetFireRoom(-1);
  EXPECT_TRUE(Prepare(TRunFireRooms::EveryRoom()).Ready());
  EXPECT_FALSE(Prepare(TRunFireRooms::One(doc->FireRoom())).Ready());
}

// CheckErrors is the same check told through the document: the object selected, the text shown.
TEST_F(RunPreparation, CheckErrorsShowsWhatThePreparationReturns) {
  doc->Rooms[1]->hr = doc->Rooms[1]->Height + 1;
  // Has to come before CheckErrors, which leaves a message and a selected room behind that Prepare
  // would reject.
  const TRunPreparation prepared = Prepare(TRunFireRooms::One(doc->FireRoom()));
  ASSERT_FALSE(prepared.Ready());
  EXPECT_FALSE(doc->CheckErrors());
  EXPECT_EQ(fakes.messages.shown, QStringList{prepared.Problem().Text});
  EXPECT_TRUE(doc->Rooms[1]->Selected());
}

}  // namespace
}  // namespace qx
