#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <csignal>

#include "cli/tests/CliRunner.h"
#include "testsupport/QtPrinters.h"

namespace {

const char* const kWarehouse = "warehouse-with-background.qxt";

QJsonObject readJson(const QString& path) { return QJsonDocument::fromJson(readAll(path)).object(); }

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
