#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <csignal>

#include "cli/tests/CliRunner.h"
#include "plan/ProjectFile.h"
#include "results/tests/SweepFixture.h"
#include "testsupport/QtPrinters.h"

namespace {

const char* const kWarehouse = "warehouse-with-background.qxt";

QJsonObject readJson(const QString& path) { return QJsonDocument::fromJson(readAll(path)).object(); }

// Without a thread to calculate on, the sweep says so and ends with status 1 (it once ended in
// an abort); what it wrote before any scenario is a result to resume from.
TEST(SweepCommand, WithoutAThreadToCalculateOnSaysSoAndEndsWithStatusOne) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  qx::test::TProcessOptions options;
  options.refuseThreads = true;
  const CliRun r = qx::test::RunProcess(
      QStringLiteral(QX_CLI_PATH), {"sweep", example(kWarehouse), "-o", dir.filePath("sweep.json")}, options);
  ASSERT_TRUE(r.finished);
  EXPECT_FALSE(r.crashed) << r.err.toStdString();
  EXPECT_EQ(r.exitCode, 1) << r.err.toStdString();
  EXPECT_TRUE(r.err.contains(QStringLiteral("qalvex-cli sweep: системе не хватает памяти или потоков")))
      << r.err.toStdString();
  const QJsonObject saved = readJson(dir.filePath("sweep.json"));
  EXPECT_FALSE(saved.value("ok").toBool());
  for (const auto& scenario : saved.value("scenarios").toArray())
    EXPECT_EQ(scenario.toObject().value("state").toString(), "not_run");
}

// A scenario of the sweep is what `calc --fire-room` gives for that room, number for number
// (the JSON carries 17 digits, so equal texts are equal doubles).
TEST(SweepCommand, ScenarioEqualsCalcWithThatFireRoomAndTheTableNamesIt) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const CliRun sweep = runCli({"sweep", example(kWarehouse), "--rooms", "2", "--jobs", "1", "-o",
                               dir.filePath("sweep.json"), "--csv", dir.filePath("worst.csv")});
  ASSERT_EQ(sweep.exitCode, 0) << sweep.err.toStdString();
  const CliRun calc =
      runCli({"calc", example(kWarehouse), "--fire-room", "2", "-o", dir.filePath("calc.json")});
  ASSERT_EQ(calc.exitCode, 0) << calc.err.toStdString();

  const QJsonObject swept = readJson(dir.filePath("sweep.json"));
  const QJsonObject single = readJson(dir.filePath("calc.json"));
  EXPECT_TRUE(swept.value("ok").toBool());
  const QJsonArray scenarios = swept.value("scenarios").toArray();
  ASSERT_EQ(scenarios.size(), 1);
  const QJsonObject scenario = scenarios[0].toObject();
  EXPECT_EQ(scenario.value("fire_room_number").toInt(), 2);
  EXPECT_EQ(scenario.value("state").toString(), "done");
  const QJsonObject result = scenario.value("result").toObject();
  ASSERT_FALSE(single.value("rooms").toArray().isEmpty());
  EXPECT_EQ(result.value("rooms"), single.value("rooms"));
  EXPECT_EQ(result.value("Currstep"), single.value("Currstep"));

  // The calculation with the fire in room 2 marks it as the fire room, and the worst case of a
  // sweep over room 2 alone names it for every place that is blocked.
  const QString fireRoomName = scenario.value("fire_room_name").toString();
  EXPECT_TRUE(calc.out.contains(fireRoomName + " / 1.7 м (очаг)")) << calc.out.toStdString();
  int blocked = 0;
  for (const auto& value : swept.value("worst").toArray()) {
    const QJsonObject row = value.toObject();
    if (!row.value("reached").toBool()) continue;
    ++blocked;
    EXPECT_EQ(row.value("fire_room_number").toInt(), 2);
    EXPECT_TRUE(sweep.out.contains(row.value("FullName").toString())) << sweep.out.toStdString();
  }
  EXPECT_GT(blocked, 0);
  EXPECT_TRUE(sweep.out.contains("2 " + fireRoomName));
  const QByteArray csv = readAll(dir.filePath("worst.csv"));
  EXPECT_EQ(csv.count('\n'), swept.value("worst").toArray().size() + 1);
}

// The rooms in a row (results/tests/SweepFixture.h): every cell of `sweep --matrix` is the
// blocking time `calc --fire-room N` gives, and the JSON and the text name the design fire, the
// fire in Б, which blocks Т3 in В first among the points outside the fire room.
TEST(SweepCommand, MatrixCellsAreTheCalculationsOfEachFireRoomAndTheDesignFireIsNamed) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString project = dir.filePath("row.qxt");
  {
    qx::test::FakeSeams fakes;
    qx::TGraphicQX doc(nullptr, fakes.seams());
    qx::test::BuildRoomsInARow(doc);
    qx::SaveProject2File(doc, project);
  }
  const CliRun sweep = runCli({"sweep", project, "--jobs", "2", "-o", dir.filePath("sweep.json"), "--matrix",
                               dir.filePath("matrix.csv")});
  ASSERT_EQ(sweep.exitCode, 0) << sweep.err.toStdString();
  const QJsonObject swept = readJson(dir.filePath("sweep.json"));
  const int tmodel = swept.value("Tmodel").toInt();
  ASSERT_EQ(tmodel, 60);

  QList<QByteArray> lines = readAll(dir.filePath("matrix.csv")).split('\n');
  ASSERT_EQ(lines.size(), 5);  // header, three fire rooms, nothing after the last line break
  ASSERT_TRUE(lines[0].startsWith("\xEF\xBB\xBF"));
  auto cells = [](const QByteArray& line) {
    QStringList cells = QString::fromUtf8(line).split(',');
    for (QString& cell : cells) cell = cell.mid(1, cell.size() - 2);  // no commas or quotes inside
    return cells;
  };
  const QStringList header = cells(lines[0].mid(3));
  ASSERT_EQ(header.size(), 7);
  EXPECT_EQ(header[0], "Помещение с очагом");
  for (int n = 1; n <= 3; ++n) {
    SCOPED_TRACE(n);
    const QString out = dir.filePath(QStringLiteral("calc%1.json").arg(n));
    const CliRun calc = runCli({"calc", project, "--fire-room", QString::number(n), "-o", out});
    ASSERT_EQ(calc.exitCode, 0) << calc.err.toStdString();
    const QStringList row = cells(lines[n]);
    ASSERT_EQ(row.size(), 7);
    EXPECT_TRUE(row[0].startsWith(QString::number(n) + ' ')) << row[0].toStdString();
    int column = 1;
    for (const auto& room : readJson(out).value("rooms").toArray())
      for (const auto& record : room.toObject().value("records").toArray()) {
        const QJsonObject r = record.toObject();
        ASSERT_LT(column, header.size());
        EXPECT_EQ(header[column], r.value("FullName").toString());
        const double time = r.value("GetMinOFP_T").toDouble();
        EXPECT_EQ(row[column], time < tmodel ? QString::number(time, 'g', 12) : QString())
            << r.value("FullName").toString().toStdString();
        ++column;
      }
    EXPECT_EQ(column, 7);
  }

  // The design fire: the fire in Б (2) blocks Т3 in В at its blocking time there.
  const QJsonObject designScenario = swept.value("scenarios").toArray()[1].toObject();
  const double t3 = designScenario.value("result")["rooms"][2]["records"][1]["GetMinOFP_T"].toDouble();
  EXPECT_EQ(swept.value("design_fire_room").toInt(), 2);
  EXPECT_EQ(swept.value("design_time").toDouble(), t3);
  EXPECT_EQ(swept.value("design_place").toString(), "Т3 / В / 2.2 м");
  EXPECT_TRUE(
      sweep.out.contains(QStringLiteral("Расчетный пожар: помещение 2 \"Б\", %1 с").arg(t3, 0, 'g', 12)))
      << sweep.out.toStdString();
  // Т1 is blocked only by the fire in its own room; Т3 first by the fire in Б.
  const QJsonArray worst = swept.value("worst").toArray();
  ASSERT_EQ(worst.size(), 6);
  const QJsonObject t1 = worst[1].toObject();
  EXPECT_EQ(t1.value("fire_room_number").toInt(), 1);
  for (const char* key : {"time_elsewhere", "factor_elsewhere", "fire_room_elsewhere"}) {
    EXPECT_TRUE(t1.contains(key)) << key;
    EXPECT_TRUE(t1.value(key).isNull()) << key;
  }
  const QJsonObject t3Row = worst[5].toObject();
  EXPECT_EQ(t3Row.value("fire_room_number").toInt(), 3);
  EXPECT_EQ(t3Row.value("fire_room_elsewhere").toInt(), 2);
  EXPECT_EQ(t3Row.value("factor_elsewhere").toString(), "T");
  EXPECT_EQ(t3Row.value("time_elsewhere").toDouble(), t3);

  // A fire in В alone blocks no point outside В: no design fire.
  const CliRun only = runCli({"sweep", project, "--rooms", "3", "-o", dir.filePath("only.json")});
  ASSERT_EQ(only.exitCode, 0) << only.err.toStdString();
  const QJsonObject onlyJson = readJson(dir.filePath("only.json"));
  for (const char* key : {"design_fire_room", "design_time"}) {
    EXPECT_TRUE(onlyJson.contains(key)) << key;
    EXPECT_TRUE(onlyJson.value(key).isNull()) << key;
  }
  EXPECT_TRUE(only.out.contains(QStringLiteral("Расчетный пожар: нет"))) << only.out.toStdString();
}

TEST(SweepCommand, BadRoomAndJobNumbersAreUsageErrors) {
  const QString project = example(kWarehouse);  // three rooms
  const QStringList cases[] = {
      {"sweep", project, "--rooms", "4"},    {"sweep", project, "--rooms", "0"},
      {"sweep", project, "--rooms", "1,x"},  {"sweep", project, "--rooms", "2,2"},
      {"sweep", project, "--jobs", "0"},     {"sweep", project, "--jobs"},
      {"calc", project, "--fire-room", "4"}, {"calc", project, "--fire-room", "1,2"},
  };
  for (const QStringList& args : cases) {
    const CliRun r = runCli(args);
    EXPECT_EQ(r.exitCode, 2) << args.join(' ').toStdString();
    EXPECT_TRUE(r.out.isEmpty()) << args.join(' ').toStdString();
  }
}

// Ctrl+C: the scenario under way finishes, nothing new starts, the JSON is still written.
TEST(SweepCommand, InterruptKeepsWhatIsDoneAndExits130) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  QProcess p;
  p.start(QStringLiteral(QX_CLI_PATH),
          {"sweep", example(kWarehouse), "--jobs", "1", "-o", dir.filePath("sweep.json")});
  // The first scenario is under way once the command says how many there are.
  p.setReadChannel(QProcess::StandardError);
  QByteArray said;
  while (!said.contains("scenarios on")) {
    ASSERT_TRUE(p.waitForReadyRead(60000)) << said.toStdString();
    said += p.readAllStandardError();
  }
  ::kill(pid_t(p.processId()), SIGINT);
  ASSERT_TRUE(p.waitForFinished(120000));
  EXPECT_EQ(p.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(p.exitCode(), 130) << p.readAllStandardError().toStdString();

  const QJsonObject swept = readJson(dir.filePath("sweep.json"));
  EXPECT_TRUE(swept.value("stopped").toBool());
  const QJsonArray scenarios = swept.value("scenarios").toArray();
  ASSERT_EQ(scenarios.size(), 3);
  EXPECT_EQ(scenarios[0].toObject().value("state").toString(), "done");
  EXPECT_FALSE(scenarios[0].toObject().value("result").toObject().value("rooms").toArray().isEmpty());
  EXPECT_EQ(scenarios[1].toObject().value("state").toString(), "not_run");
  EXPECT_EQ(scenarios[2].toObject().value("state").toString(), "not_run");
}

}  // namespace
