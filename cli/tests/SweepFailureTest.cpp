#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "cli/tests/CliRunner.h"
#include "plan/ProjectFile.h"
#include "results/tests/SweepFixture.h"

namespace qx::test {
namespace {

// Room В is shut off from the others and its lighting is impossible: its own fire fails with a
// floating-point fault once smoke reaches the working height, while fires in А and Б never
// reach it. The sweep still runs every scenario and says in its exit code that one failed.
TEST(SweepCommand, AFailingScenarioIsReportedInItsRowAndTheOthersFinish) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString project = dir.filePath("three.qxt");
  {
    FakeSeams fakes;
    TGraphicQX doc(nullptr, fakes.seams());
    BuildThreeRooms(doc);
    doc.Rooms[2]->StartLux = -50;
    SaveProject2File(doc, project);
  }
  const CliRun sweep = runCli({"sweep", project, "--jobs", "2", "-o", dir.filePath("sweep.json"), "--csv",
                               dir.filePath("worst.csv")});
  EXPECT_EQ(sweep.exitCode, 1) << "some scenario failed\n" << sweep.err.toStdString();

  const QJsonObject swept = QJsonDocument::fromJson(readAll(dir.filePath("sweep.json"))).object();
  EXPECT_FALSE(swept.value("ok").toBool());
  const QJsonArray scenarios = swept.value("scenarios").toArray();
  ASSERT_EQ(scenarios.size(), 3);
  for (int i : {0, 1}) {
    const QJsonObject fine = scenarios[i].toObject();
    EXPECT_EQ(fine.value("state").toString(), "done") << i;
    EXPECT_FALSE(fine.value("result").toObject().value("rooms").toArray().isEmpty()) << i;
  }
  const QJsonObject failed = scenarios[2].toObject();
  EXPECT_EQ(failed.value("state").toString(), "failed");
  const QString error = failed.value("error").toString();
  EXPECT_FALSE(error.isEmpty());
  // The printed table gives the failed fire room its row with the engine's message.
  const QString firstLine = error.split(QRegularExpression("[\r\n]+")).value(0);
  EXPECT_TRUE(sweep.out.contains(firstLine)) << sweep.out.toStdString();
  EXPECT_TRUE(sweep.out.contains(QStringLiteral("В"))) << sweep.out.toStdString();

  // The single calculation of that fire room fails the same way; the others give their numbers.
  const CliRun calcFailed = runCli({"calc", project, "--fire-room", "3"});
  EXPECT_NE(calcFailed.exitCode, 0);
  EXPECT_TRUE(calcFailed.out.contains(firstLine) || calcFailed.err.contains(firstLine))
      << calcFailed.out.toStdString() << calcFailed.err.toStdString();
  EXPECT_FALSE(readAll(dir.filePath("worst.csv")).isEmpty());
}

}  // namespace
}  // namespace qx::test
