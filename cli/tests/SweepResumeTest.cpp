/*
 * Kills a running sweep process partway, resumes it from the result file it left, and compares the
 * output with that of a sweep never stopped. The partial file links the steps: polling it decides
 * when to kill, the resumed run reads it, and the refusal cases read it again. Those later runs
 * write to other names, so it keeps its single finished scenario throughout.
 */
#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <chrono>
#include <thread>

#include "cli/tests/CliRunner.h"

namespace {

const char* const kWarehouse = "warehouse-with-background.qxt";

// Text that does not parse as JSON yields an empty object and so counts as 0, which lets the
// caller poll before the first checkpoint exists.
int scenariosDone(const QString& path) {
  int done = 0;
  for (const auto& s : QJsonDocument::fromJson(readAll(path)).object().value("scenarios").toArray())
    if (s.toObject().value("state").toString() == "done") ++done;
  return done;
}

// `sweep -o` keeps what is done as the study does: killed after a checkpoint, --resume computes
// only the rest and gives the uninterrupted sweep's bytes; a result of other rooms or of
// another project is refused.
TEST(SweepResume, KilledSweepResumesToTheUninterruptedOne) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString part = dir.filePath("part.json");
  QProcess p;
  p.start(QStringLiteral(QX_CLI_PATH),
          {"sweep", example(kWarehouse), "--rooms", "2,3", "--jobs", "1", "--checkpoint", "0.1", "-o", part});
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(2);
  // An early exit of the process or the two-minute limit also ends the wait, so a broken sweep
  // cannot hang the test.
  while (scenariosDone(part) < 1 && p.state() != QProcess::NotRunning &&
         std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  p.kill();
  ASSERT_TRUE(p.waitForFinished(60000));
  // Exactly one: with 0 there is nothing to resume, and with 2 the sweep finished before the kill,
  // leaving nothing to compute.
  ASSERT_EQ(scenariosDone(part), 1) << p.readAllStandardError().toStdString();

  const CliRun resumed = runCli({"sweep", example(kWarehouse), "--rooms", "2,3", "--jobs", "2", "--resume",
                                 part, "-o", dir.filePath("r.json"), "--matrix", dir.filePath("r.csv")});
  ASSERT_EQ(resumed.exitCode, 0) << resumed.err.toStdString();
  EXPECT_TRUE(resumed.err.contains("2 scenarios, 1 to compute")) << resumed.err.toStdString();
  const CliRun whole = runCli({"sweep", example(kWarehouse), "--rooms", "2,3", "--jobs", "1", "-o",
                               dir.filePath("w.json"), "--matrix", dir.filePath("w.csv")});
  ASSERT_EQ(whole.exitCode, 0) << whole.err.toStdString();
  EXPECT_EQ(resumed.out, whole.out);
  EXPECT_EQ(readAll(dir.filePath("r.json")), readAll(dir.filePath("w.json")));
  EXPECT_EQ(readAll(dir.filePath("r.csv")), readAll(dir.filePath("w.csv")));

  // Rooms "3,2" are the stored "2,3" reordered, so the order counts as well as the set.
  const struct {
    QStringList args;
    const char* reason;
  } refused[] = {
      {{"sweep", example(kWarehouse), "--rooms", "3,2"}, "it belongs to other fire rooms"},
      {{"sweep", example("office.qxt"), "--rooms", "2,3"}, "it belongs to another project"},
  };
  for (const auto& c : refused) {
    const CliRun r = runCli(c.args + QStringList{"--resume", part, "-o", dir.filePath("x.json")});
    EXPECT_EQ(r.exitCode, 2) << c.reason;
    EXPECT_TRUE(r.err.contains(c.reason)) << r.err.toStdString();
    EXPECT_FALSE(QFile::exists(dir.filePath("x.json")));
  }
}

}  // namespace
