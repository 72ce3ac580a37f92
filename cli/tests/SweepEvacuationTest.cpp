#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "cli/tests/CliRunner.h"
#include "plan/ProjectFile.h"
#include "results/tests/SweepFixture.h"

namespace {

QJsonObject readJson(const QString& path) { return QJsonDocument::fromJson(readAll(path)).object(); }

// The rooms in a row (results/tests/SweepFixture.h) with `people` in В, the room with the exit
// (0: a project without people), saved as `path`.
// `upstairs`: with a second floor without scale and people in a room there.
void SaveRoomsInARow(const QString& path, int people, bool upstairs = false) {
  qx::test::FakeSeams fakes;
  qx::TGraphicQX doc(nullptr, fakes.seams());
  qx::test::BuildRoomsInARow(doc);
  doc.Rooms[2]->People = people;
  if (upstairs) {
    doc.addFloor();
    qx::test::AddRectRoom(doc, QRect(0, 100, 100, 100), 1).People = 3;
  }
  qx::SaveProject2File(doc, path);
}

// What the evacuation adds to a sweep's JSON, and the project's checksum, taken out.
QByteArray WithoutEvacuation(QByteArray json) {
  QString text = QString::fromUtf8(json);
  text.remove(QRegularExpression(QStringLiteral(",\"evacuation\":(null|\\{[^}]*\\})")));
  text.remove(QRegularExpression(QStringLiteral(",\\n\"evacuation_worst_fire_room\":[^}]*")));
  text.remove(QRegularExpression(QStringLiteral("\"project_sha256\":\"[0-9a-f]*\"")));
  return text.toUtf8();
}

// The same in the printed report.
QString WithoutEvacuation(QString text) {
  text.remove(QRegularExpression(QStringLiteral("; эвакуация [^\\n]*")));
  text.remove(QRegularExpression(QStringLiteral("Худший пожар для эвакуации: [^\\n]*\\n")));
  return text;
}

// Two people in В (see results/tests/SweepEvacuationTest.cpp for the hand check): only the fire
// in В blocks В before they are out. Each scenario carries its check, the margin the one of
// `evac --fire-room N`; the worst fire is В's; one worker thread gives the bytes two do. The
// same plan without people gives what it gave before the evacuation was checked: the report and
// JSON of the plan with people, less the evacuation's keys and lines.
TEST(SweepEvacuation, EveryScenarioIsCheckedAndTheWorstFireNamedOnAnyNumberOfThreads) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString project = dir.filePath("people.qxt");
  SaveRoomsInARow(project, 2);
  const CliRun two = runCli({"sweep", project, "--jobs", "2", "-o", dir.filePath("2.json")});
  ASSERT_EQ(two.exitCode, 0) << two.err.toStdString();
  const CliRun one = runCli({"sweep", project, "--jobs", "1", "-o", dir.filePath("1.json")});
  ASSERT_EQ(one.exitCode, 0) << one.err.toStdString();
  EXPECT_EQ(one.out, two.out);
  EXPECT_EQ(readAll(dir.filePath("1.json")), readAll(dir.filePath("2.json")));
  EXPECT_FALSE(two.err.contains("note")) << two.err.toStdString();

  const QJsonObject swept = readJson(dir.filePath("2.json"));
  const QJsonArray scenarios = swept.value("scenarios").toArray();
  ASSERT_EQ(scenarios.size(), 3);
  const bool ensured[] = {true, true, false};
  double worstMargin = 0;
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    const QJsonObject evacuation = scenarios[i].toObject().value("evacuation").toObject();
    EXPECT_EQ(evacuation.keys(), QStringList({"min_margin", "ok", "people_failed", "rooms_failed"}));
    EXPECT_EQ(evacuation.value("ok").toBool(), ensured[i]);
    EXPECT_EQ(evacuation.value("rooms_failed").toInt(), ensured[i] ? 0 : 1);
    EXPECT_EQ(evacuation.value("people_failed").toInt(), ensured[i] ? 0 : 2);
    const CliRun evac =
        runCli({"evac", project, "--fire-room", QString::number(i + 1), "-o", dir.filePath("evac.json")});
    ASSERT_EQ(evac.exitCode, ensured[i] ? 0 : 1) << evac.err.toStdString();
    const QJsonValue margin =
        readJson(dir.filePath("evac.json")).value("rooms").toArray()[0].toObject().value("margin");
    ASSERT_TRUE(margin.isDouble());
    EXPECT_EQ(evacuation.value("min_margin").toDouble(), margin.toDouble());
    EXPECT_EQ(margin.toDouble() > 0, ensured[i]);
    if (i == 2) worstMargin = margin.toDouble();
  }
  EXPECT_EQ(swept.value("evacuation_worst_fire_room").toInt(), 3);
  EXPECT_EQ(swept.value("evacuation_worst_people_failed").toInt(), 2);
  EXPECT_EQ(swept.value("evacuation_worst_min_margin").toDouble(), worstMargin);
  EXPECT_TRUE(two.out.contains(
      QStringLiteral(
          "Худший пожар для эвакуации: помещение 3 \"В\", людей под угрозой 2, наименьший запас %1 с\n")
          .arg(QString::number(worstMargin, 'f', 2))))
      << two.out.toStdString();
  EXPECT_TRUE(two.out.contains(
      QStringLiteral("; эвакуация не обеспечена: помещений 1, людей 2, наименьший запас %1 с\n")
          .arg(QString::number(worstMargin, 'f', 2))))
      << two.out.toStdString();
  EXPECT_EQ(two.out.count(QStringLiteral("; эвакуация обеспечена, наименьший запас ")), 2);

  const QString nobody = dir.filePath("nobody.qxt");
  SaveRoomsInARow(nobody, 0);
  const CliRun plain = runCli({"sweep", nobody, "--jobs", "2", "-o", dir.filePath("plain.json")});
  ASSERT_EQ(plain.exitCode, 0) << plain.err.toStdString();
  const QByteArray plainJson = readAll(dir.filePath("plain.json"));
  EXPECT_FALSE(plainJson.contains("evacuation"));
  EXPECT_FALSE(plain.out.contains(QStringLiteral("Худший пожар для эвакуации")));
  EXPECT_FALSE(plain.out.contains(QStringLiteral("; эвакуация")));
  EXPECT_EQ(WithoutEvacuation(plainJson), WithoutEvacuation(readAll(dir.filePath("2.json"))));
  EXPECT_EQ(plain.out, WithoutEvacuation(two.out));
  EXPECT_EQ(plain.err, two.err);
}

// People whose evacuation cannot be computed (on a floor without scale): the reason is a note, said
// once, and the sweep is the one without people.
TEST(SweepEvacuation, PeopleThatCannotBeEvacuatedAreANoteAndTheSweepRunsWithout) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString project = dir.filePath("no-width.qxt");
  SaveRoomsInARow(project, 2, true);
  const CliRun r = runCli({"sweep", project, "--rooms", "1", "-o", dir.filePath("s.json")});
  ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
  EXPECT_EQ(
      r.err.count(
          "qalvex-cli sweep: note: the evacuation is not checked: Для расчета эвакуации задайте масштаб"),
      1)
      << r.err.toStdString();
  EXPECT_FALSE(readAll(dir.filePath("s.json")).contains("evacuation"));
  EXPECT_FALSE(r.out.contains(QStringLiteral("; эвакуация")));
}

// A sweep resumed from a result that holds one scenario gives the whole sweep's bytes, the
// evacuation of the scenario it read checked from the blocking times it stored.
TEST(SweepEvacuation, ResumedSweepChecksTheStoredScenariosToTheSameBytes) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString project = dir.filePath("people.qxt");
  SaveRoomsInARow(project, 2);
  const QStringList rooms{"--rooms", "2,3"};
  const CliRun whole =
      runCli(QStringList{"sweep", project, "--jobs", "1", "-o", dir.filePath("w.json")} + rooms);
  ASSERT_EQ(whole.exitCode, 0) << whole.err.toStdString();
  const QByteArray wholeJson = readAll(dir.filePath("w.json"));
  // As a checkpoint writes it when the fire in Б is not yet done (the fire in В is, and fails).
  const qsizetype from = wholeJson.indexOf("{\"fire_room_number\":2,");
  const qsizetype to = wholeJson.indexOf(",\n{\"fire_room_number\":3,");
  ASSERT_GT(from, 0);
  ASSERT_GT(to, from);
  QByteArray part = wholeJson;
  part.replace(from, to - from,
               "{\"fire_room_number\":2,\"fire_room_name\":\"Б\",\"state\":\"not_run\",\"error\":null,"
               "\"result\":null,\"evacuation\":null}");
  QFile file(dir.filePath("part.json"));
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(part);
  file.close();

  const CliRun resumed = runCli(QStringList{"sweep", project, "--jobs", "2", "--resume",
                                            dir.filePath("part.json"), "-o", dir.filePath("r.json")} +
                                rooms);
  ASSERT_EQ(resumed.exitCode, 0) << resumed.err.toStdString();
  EXPECT_TRUE(resumed.err.contains("2 scenarios, 1 to compute")) << resumed.err.toStdString();
  EXPECT_EQ(resumed.out, whole.out);
  EXPECT_EQ(readAll(dir.filePath("r.json")), wholeJson);
  EXPECT_EQ(readJson(dir.filePath("r.json")).value("evacuation_worst_fire_room").toInt(), 3);
}

#ifdef QX_MPIEXEC
// Two processes of an MPI job write and print the evacuation one thread does.
TEST(SweepEvacuation, MpiJobGivesWhatOneThreadGives) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString project = dir.filePath("people.qxt");
  SaveRoomsInARow(project, 2);
  const CliRun one =
      runCli({"sweep", project, "--rooms", "2,3", "--jobs", "1", "-o", dir.filePath("1.json")});
  ASSERT_EQ(one.exitCode, 0) << one.err.toStdString();
  const QByteArray sanitizer = qgetenv("ASAN_OPTIONS");
  qputenv("ASAN_OPTIONS", sanitizer + (sanitizer.isEmpty() ? "" : ":") + "detect_leaks=0");  // Open MPI's own
  const CliRun mpi =
      qx::test::RunProcess(QStringLiteral(QX_MPIEXEC),
                           {"--allow-run-as-root", "--oversubscribe", "-np", "2", QStringLiteral(QX_CLI_PATH),
                            "sweep", project, "--rooms", "2,3", "--mpi", "-o", dir.filePath("A.json")});
  qputenv("ASAN_OPTIONS", sanitizer);
  ASSERT_EQ(mpi.exitCode, 0) << mpi.err.toStdString();
  EXPECT_EQ(mpi.out, one.out);
  const QByteArray json = readAll(dir.filePath("1.json"));
  EXPECT_TRUE(json.contains("\"evacuation_worst_fire_room\":3"));
  EXPECT_EQ(readAll(dir.filePath("A.json")), json);
}
#endif

}  // namespace
