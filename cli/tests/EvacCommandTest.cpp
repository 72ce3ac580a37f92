/*
 * Runs the evac command, and the map and upgrade commands on the same plan, as separate processes
 * and compares their files, printed text and exit codes with what the test works out itself.
 * TwoStoreys holds the plan in memory; save() writes the project the command reads, and expected()
 * calculates the model, the fire and the check from the same plan. A change to the plan therefore
 * has to come before save(), and nothing may change between save() and expected(), or the two
 * sides describe different projects.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <csignal>
#include <functional>

#include "cli/tests/CliRunner.h"
#include "engine/EngineRun.h"
#include "evac/EvacCheck.h"
#include "evac/EvacPreparation.h"
#include "evac/EvacResult.h"
#include "evac/EvacTable.h"
#include "plan/ProjectFile.h"
#include "plan/RunPreparation.h"
#include "results/EvacMarginMap.h"
#include "testsupport/FireLoad.h"
#include "testsupport/QtPrinters.h"
#include "testsupport/plan/EvacPlans.h"
#include "testsupport/plan/PlanFakes.h"

namespace qx {
namespace {

// The two storeys of test::FillTwoStoreysWithStairs with the fire in office A.
struct TwoStoreys {
  // Has to stand before doc: members are built in this order, and doc's initializer already takes
  // the seams from it.
  test::FakeSeams fakes;
  TGraphicQX doc{nullptr, fakes.seams()};

  TwoStoreys() {
    test::FillTwoStoreysWithStairs(doc);
    doc.SetFireRoom(0);
    test::ApplyFireLoad(doc.ModelParams);
    doc.ModelParams.Tmodel = 60;
  }

  // With the default name a second save in the same folder replaces the first project, so a path
  // returned earlier then leads to the new content.
  QString save(const QTemporaryDir& dir, const QString& name = QStringLiteral("plan.qxt")) {
    const QString path = dir.filePath(name);
    SaveProject2File(doc, path);
    return path;
  }

  // What the command should find: the model and the check on a run of the same project.
  struct Expected {
    TEvacInput input;
    TEvacResult result;
    TEvacCheck check;
  };
  // `fireRoom` counts from 0, while the command's --fire-room and its JSON count from 1. The plan
  // has to be one that can be prepared: if PrepareEvacuation returns anything but an input,
  // std::get throws. The fire run is asked for blocking times only, as the check takes nothing
  // else from it.
  Expected expected(int fireRoom) {
    Expected e;
    e.input = std::get<TEvacInput>(PrepareEvacuation(doc));
    e.result = ComputeEvacuation(e.input);
    const TRunPreparation run = PrepareRun(doc, TRunFireRooms::One(fireRoom));
    const TEngineResult fire = RunEngine(run.Input(), {.BlockingTimesOnly = true});
    e.check = CheckEvacuation(e.result, e.input, BlockingOfRun(fire.Summary(), fire.ModelParams));
    return e;
  }
};

// A missing or broken file gives an empty object, so the comparisons fail instead of the test
// crashing.
QJsonObject readJson(const QString& path) { return QJsonDocument::fromJson(readAll(path)).object(); }

// An absent value has to be written as null, not left out: value() of a missing key is Undefined,
// which does not equal Null.
QJsonValue orNull(const std::optional<double>& v) {
  return v ? QJsonValue(*v) : QJsonValue(QJsonValue::Null);
}
QJsonValue orNull(const std::optional<int>& v) { return v ? QJsonValue(*v) : QJsonValue(QJsonValue::Null); }
// Rooms and landings count from 0 in the model and from 1 in the JSON, so index 0 is expected as
// 1.
QJsonValue oneBased(const std::optional<int>& v) {
  return v ? QJsonValue(*v + 1) : QJsonValue(QJsonValue::Null);
}

TEST(EvacCommand, JsonOfTwoStoreysIsTheModelsRoutesSegmentsAndChecks) {
  QTemporaryDir dir;
  TwoStoreys plan;
  const QString project = plan.save(dir);
  const CliRun run = runCli({"evac", project, "-o", dir.filePath("evac.json")});
  const TwoStoreys::Expected e = plan.expected(0);
  // Both verdicts are a proper result with a JSON file; the exit code alone tells them apart, so
  // it is taken from the check instead of being fixed.
  ASSERT_EQ(run.exitCode, e.check.Ensured ? 0 : 1) << run.err.toStdString();
  const QJsonObject json = readJson(dir.filePath("evac.json"));

  EXPECT_EQ(json.value("ok"), QJsonValue(e.check.Ensured));
  EXPECT_EQ(json.value("person_area").toDouble(), 0.1);
  EXPECT_EQ(json.value("start_delay").toDouble(), 0);
  EXPECT_EQ(json.value("blocking_factor").toDouble(), 0.8);
  EXPECT_EQ(json.value("max_congestion").toDouble(), 360);
  EXPECT_EQ(json.value("fire_room").toInt(), 1);
  EXPECT_EQ(json.value("tmodel").toDouble(), 60);
  EXPECT_EQ(json.value("people").toInt(), 50);

  const QJsonArray segments = json.value("segments").toArray();
  ASSERT_EQ(qsizetype(segments.size()), qsizetype(e.result.Segments.size()));
  bool stairsDown = false;
  for (qsizetype i = 0; i < segments.size(); ++i) {
    SCOPED_TRACE(i);
    const QJsonObject s = segments[i].toObject();
    const TEvacSegment& m = e.result.Segments[std::size_t(i)];
    stairsDown = stairsDown || s.value("type") == "stairs_down";
    EXPECT_EQ(s.value("room"), oneBased(m.Room));
    EXPECT_EQ(s.value("door"), orNull(m.Door));
    EXPECT_EQ(s.value("from_door"), orNull(m.FromDoor));
    EXPECT_EQ(s.value("to_landing"), oneBased(m.ToLanding));
    EXPECT_EQ(s.value("length").toDouble(), m.Length);
    EXPECT_EQ(s.value("width").toDouble(), m.Width);
    EXPECT_EQ(s.value("people").toInt(), m.People);
    EXPECT_EQ(s.value("density"), orNull(m.Density));
    EXPECT_EQ(s.value("intensity").toDouble(), m.Intensity);
    EXPECT_EQ(s.value("speed"), orNull(m.Speed));
    EXPECT_EQ(s.value("congested").toBool(), m.Congested);
    EXPECT_EQ(s.value("time").toDouble(), m.Time);
    EXPECT_EQ(s.value("delay").toDouble(), m.Delay);
    EXPECT_EQ(s.value("congestion_time").toDouble(), m.CongestionTime);
  }
  EXPECT_TRUE(stairsDown) << "office B's people walk the stairs down";
  // About 6.708, the length of a slope that rises 3 over a run of 6. The search below compares it
  // exactly, without tolerance.
  const double flight = std::sqrt(5.0) * 6 / 2;
  EXPECT_TRUE(std::any_of(segments.begin(), segments.end(), [&](const QJsonValue& s) {
    return s.toObject().value("length").toDouble() == flight;
  })) << "the automatic flight of one storey";

  const QJsonArray rooms = json.value("rooms").toArray();
  // Only the two offices have people, so the other two of the four rooms get no row here; they
  // appear in the passes.
  ASSERT_EQ(rooms.size(), 2);
  for (qsizetype r = 0; r < rooms.size(); ++r) {
    SCOPED_TRACE(r);
    const QJsonObject room = rooms[r].toObject();
    const TEvacRoomResult& m = e.result.Rooms[std::size_t(r)];
    const TEvacRoomCheck& c = e.check.Rooms[std::size_t(r)];
    EXPECT_EQ(room.value("room").toInt(), m.Room + 1);
    EXPECT_EQ(room.value("name").toString(), e.input.Rooms[std::size_t(m.Room)].Name);
    EXPECT_EQ(room.value("exit"), QJsonValue(3));
    EXPECT_EQ(room.value("evacuation_time"), orNull(m.EvacuationTime));
    EXPECT_EQ(room.value("congestion_time"), orNull(m.CongestionTime));
    EXPECT_EQ(room.value("margin"), orNull(c.Margin));
    EXPECT_EQ(room.value("verdict").toString(), VerdictCode(c.Verdict));
    // A route is a list of positions in the segments array above, so unlike the room numbers these
    // stay counted from 0.
    QJsonArray route;
    for (int s : m.Segments) route.append(s);
    EXPECT_EQ(room.value("segments").toArray(), route);
    const QJsonArray passes = room.value("passes").toArray();
    ASSERT_EQ(qsizetype(passes.size()), qsizetype(c.Passes.size()));
    for (qsizetype p = 0; p < passes.size(); ++p) {
      const QJsonObject pass = passes[p].toObject();
      EXPECT_EQ(pass.value("room").toInt(), c.Passes[std::size_t(p)].Room + 1);
      EXPECT_EQ(pass.value("leave_time").toDouble(), c.Passes[std::size_t(p)].LeaveTime);
      EXPECT_EQ(pass.value("blocking_time"), orNull(c.Passes[std::size_t(p)].BlockingTime));
      EXPECT_EQ(pass.value("limit"), orNull(c.Passes[std::size_t(p)].Limit));
      const auto held = c.Passes[std::size_t(p)].Held;
      EXPECT_EQ(pass.value("ok"), held ? QJsonValue(*held) : QJsonValue(QJsonValue::Null));
    }
  }
  // The printed table is the rooms' table, its closing line the verdict.
  for (const QStringList& row : EvacRoomTableRows(e.input, e.result, &e.check))
    for (const QString& cell : row) EXPECT_TRUE(run.out.contains(cell)) << cell.toStdString();
  // endsWith, because the verdict has to be the last thing printed, with nothing after its line
  // break.
  EXPECT_TRUE(run.out.endsWith(EvacClosingLine(e.check) + "\n")) << run.out.toStdString();
}

TEST(EvacCommand, WithoutAFireRoutesAndTimesComeWithoutVerdicts) {
  QTemporaryDir dir;
  TwoStoreys plan;
  plan.doc.SetFireRoom(-1);  // no fire room is needed
  plan.doc.Rooms[1]->People = 5;
  plan.doc.Doors[1]->NoEvac = true;  // the corridor no longer reaches the stairs
  const QString project = plan.save(dir);
  const CliRun run = runCli(
      {"evac", project, "--no-fire", "-o", dir.filePath("evac.json"), "--csv", dir.filePath("evac.csv")});
  // Even without a fire a room with people and no route makes the command fail, although "ok" is
  // null because no verdict was reached. The same room is the only one of the two looked at below
  // that has a verdict code, "no_route".
  EXPECT_EQ(run.exitCode, 1) << "office B has no route: " << run.err.toStdString();
  EXPECT_FALSE(run.out.contains(QStringLiteral("Эвакуация"))) << run.out.toStdString();
  const QJsonObject json = readJson(dir.filePath("evac.json"));
  EXPECT_EQ(json.value("ok"), QJsonValue(QJsonValue::Null));
  EXPECT_EQ(json.value("fire_room"), QJsonValue(QJsonValue::Null));
  EXPECT_EQ(json.value("tmodel"), QJsonValue(QJsonValue::Null));
  const QJsonArray rooms = json.value("rooms").toArray();
  ASSERT_EQ(rooms.size(), 3);
  EXPECT_EQ(rooms[0].toObject().value("verdict"), QJsonValue(QJsonValue::Null));
  EXPECT_EQ(rooms[0].toObject().value("passes").toArray()[0].toObject().value("ok"),
            QJsonValue(QJsonValue::Null));
  EXPECT_EQ(rooms[2].toObject().value("verdict").toString(), "no_route");
  EXPECT_EQ(rooms[2].toObject().value("exit"), QJsonValue(QJsonValue::Null));
  EXPECT_TRUE(run.out.contains(QStringLiteral("нет пути эвакуации")));
  const QByteArray csv = readAll(dir.filePath("evac.csv"));
  EXPECT_TRUE(csv.startsWith("\xEF\xBB\xBF\"Помещение\",\"Людей\",\"Выход\"")) << csv.toStdString();
  // One header line and three rooms with people: office A, the corridor with its 5 and office B.
  EXPECT_EQ(csv.count('\n'), 4);

  // With the door open again every room has a route, and the same project without a fire now ends
  // with 0.
  plan.doc.Doors[1]->NoEvac = false;
  const CliRun routed = runCli({"evac", plan.save(dir), "--no-fire"});
  EXPECT_EQ(routed.exitCode, 0) << routed.err.toStdString();
}

// Code 1 stands for a plan that can't be calculated or an evacuation that is not ensured, code 2
// for wrong options or a result that can't be written. The case "plan problem first" shows that
// the plan's own check applies with --no-fire too.
TEST(EvacCommand, RefusalsAndExitCodes) {
  struct Case {
    const char* name;
    std::function<void(TwoStoreys&)> change;
    QStringList options;
    int exitCode;
    QString message;  // on standard output for a verdict, else on standard error
  };
  const std::vector<Case> cases = {
      {"no people",
       [](TwoStoreys& p) { p.doc.Rooms[0]->People = p.doc.Rooms[3]->People = 0; },
       {},
       1,
       QStringLiteral("В проекте не задано число людей ни в одном помещении.")},
      {"upper floor without scale",
       [](TwoStoreys& p) { p.doc.FloorList()[1]->Scale().Length = 0; },
       {},
       1,
       QStringLiteral("Для расчета эвакуации задайте масштаб этажа Этаж №2.")},
      {"plan problem first",
       [](TwoStoreys& p) { p.doc.Rooms[1]->hr = 10; },
       {"--no-fire"},
       1,
       QStringLiteral("высота помещения \"Коридор\" не может быть меньше высоты рабочей зоны")},
      {"no fire room",
       [](TwoStoreys& p) { p.doc.SetFireRoom(-1); },
       {},
       1,
       QStringLiteral("Укажите помещение с очагом пожара!")},
      {"fire room outside the plan",
       [](TwoStoreys&) {},
       {"--fire-room", "9"},
       2,
       QStringLiteral("--fire-room")},
      {"fire room and no fire",
       [](TwoStoreys&) {},
       {"--fire-room", "1", "--no-fire"},
       2,
       QStringLiteral("Usage")},
      {"crowded office in the fire",
       [](TwoStoreys& p) {
         p.doc.Rooms[0]->People = 2000;
         // Raised far above the 360 the unchanged plan has, so that the verdict expected here is
         // about blocking and not about congestion.
         p.doc.EvacParams.MaxCongestion = 1e6;
       },
       {},
       1,
       QStringLiteral("не обеспечена: блокирование в помещении \"Офис A\"")},
      {"unwritable result",
       [](TwoStoreys&) {},
       {"--no-fire", "-o", "/nonexistent/folder/evac.json"},
       2,
       QStringLiteral("cannot write")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Folder and plan are made anew for each case, so one case's change can't reach the next.
    QTemporaryDir dir;
    TwoStoreys plan;
    c.change(plan);
    const CliRun run = runCli(QStringList{"evac", plan.save(dir)} + c.options);
    EXPECT_EQ(run.exitCode, c.exitCode) << run.out.toStdString() << run.err.toStdString();
    EXPECT_TRUE((run.out + run.err).contains(c.message)) << run.out.toStdString() << run.err.toStdString();
  }
}

TEST(EvacCommand, TheClosingLineCountsTheRoomsAndPeopleNotEnsured) {
  QTemporaryDir dir;
  TwoStoreys plan;
  plan.doc.Rooms[0]->People = 2000;
  plan.doc.EvacParams.MaxCongestion = 1e6;
  const CliRun run = runCli({"evac", plan.save(dir)});
  const TwoStoreys::Expected e = plan.expected(0);
  ASSERT_FALSE(e.check.Ensured);
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_TRUE(run.out.endsWith(QStringLiteral("Эвакуация не обеспечена: помещений %1, людей %2.\n")
                                   .arg(e.check.RoomsNotEnsured)
                                   .arg(e.check.PeopleNotEnsured)))
      << run.out.toStdString();
  // Keeps the comparison above from passing on two equal but wrong counts: office A's 2000 people
  // have to be among those not ensured.
  EXPECT_GE(e.check.PeopleNotEnsured, 2000);
}

// The margin map colours each room a route passes by its least margin, over the floor export's
// pixels.
TEST(EvacCommand, MarginMapColoursTheRoomsTheRoutesPass) {
  QTemporaryDir dir;
  TwoStoreys plan;
  const QString project = plan.save(dir);
  const QString picture = dir.filePath("margin.png");
  const CliRun run = runCli({"map", project, "--evacuation", "-o", picture});
  ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
  const TwoStoreys::Expected e = plan.expected(0);
  const TBlockingMapView view = EvacMarginView(4, e.result, e.check, 0);
  const QImage map(picture);
  // The picture begins at the corner of the floor's content, not at the plan's zero point, so this
  // corner is taken off to get from plan coordinates to pixels. With a corner at (100, 50), the
  // plan point (296, 196) is pixel (196, 146).
  const QPoint origin = plan.doc.GetFloorContentRect().topLeft();
  for (int room : {0, 1, 2}) {
    SCOPED_TRACE(room);
    ASSERT_TRUE(view.Paints[std::size_t(room)].Fill.isValid()) << "a route passes every ground-floor room";
    // A point 4 pixels in from the room's lower right corner, where the fill is expected bare,
    // since the colour is compared exactly.
    const QPoint inside =
        plan.doc.Rooms[std::size_t(room)]->BoundsRect().bottomRight() - QPoint(4, 4) - origin;
    EXPECT_EQ(QColor(map.pixel(inside)), view.Paints[std::size_t(room)].Fill);
  }

  plan.doc.Rooms[0]->People = plan.doc.Rooms[3]->People = 0;
  const CliRun nobody = runCli({"map", plan.save(dir), "--evacuation", "-o", dir.filePath("none.png")});
  EXPECT_EQ(nobody.exitCode, 1);
  EXPECT_TRUE(nobody.err.contains(QStringLiteral("В проекте не задано число людей ни в одном помещении.")));
  // `project` now holds the plan without people, which alone gives 1, as just seen. The 2 shows
  // that the two options are refused together before the plan matters.
  const CliRun both = runCli({"map", project, "--evacuation", "--time", "5", "-o", picture});
  EXPECT_EQ(both.exitCode, 2);
}

TEST(EvacCommand, UpgradeKeepsTheEvacuationValues) {
  QTemporaryDir dir;
  TwoStoreys plan;
  plan.doc.Doors[1]->NoEvac = true;
  plan.doc.Rooms[2]->PathWidth = 1.75;
  plan.doc.EvacParams.StartDelay = 30;
  const QString project = plan.save(dir);
  const CliRun run = runCli({"upgrade", project, dir.filePath("upgraded.qxt")});
  ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
  // The project was saved a moment ago in the current form, so upgrading it must change nothing.
  // Comparing bytes catches a lost value of any kind, also the three set above.
  EXPECT_EQ(readAll(dir.filePath("upgraded.qxt")), readAll(project));
}

TEST(EvacCommand, CtrlCDuringTheFireEndsWithoutAResult) {
  QTemporaryDir dir;
  TwoStoreys plan;
  plan.doc.ModelParams.Tmodel = 100000;
  // Started directly, because runCli returns only after the command has ended and leaves no moment
  // to send a signal.
  QProcess p;
  p.start(QStringLiteral(QX_CLI_PATH), {"evac", plan.save(dir), "-o", dir.filePath("evac.json")});
  ASSERT_TRUE(p.waitForStarted());
  // Gives the command time to start and get into the fire, which the long Tmodel keeps running
  // well past this point. Too short a wait would send the signal before the calculation.
  QThread::msleep(1500);
  ::kill(pid_t(p.processId()), SIGINT);
  ASSERT_TRUE(p.waitForFinished(60000));
  // A process killed by the signal itself would be reported as CrashExit. NormalExit means the
  // command caught it and ended on its own, with the shell's usual code for an interrupt: 128 + 2
  // (SIGINT) = 130.
  EXPECT_EQ(p.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(p.exitCode(), 130) << p.readAllStandardError().toStdString();
  EXPECT_FALSE(QFile::exists(dir.filePath("evac.json")));
}

}  // namespace
}  // namespace qx
