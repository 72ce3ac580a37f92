#include <gtest/gtest.h>

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <csignal>

#include "cli/tests/StudyFixture.h"
#include "testsupport/QtPrinters.h"

namespace {

using namespace qx;

// With every parameter fixed at the project's values a sample is `calc --fire-room`, time for
// time (17 digits in both files); a time equal to the modelled time is not reached.
TEST_F(StudyCommand, FixedParametersGiveCalcOfTheFireRoom) {
  const QString file = study("fixed.json", R"("samples": 2, "fire_rooms": [2],
    "parameters": {"Qn": {"dist": "fixed", "value": 4e7}})");
  const CliRun run = runCli({"study", file, "--jobs", "2", "-o", dir.filePath("r.json")});
  ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
  const CliRun calc =
      runCli({"calc", dir.filePath("rooms.qxt"), "--fire-room", "2", "-o", dir.filePath("c.json")});
  ASSERT_EQ(calc.exitCode, 0) << calc.err.toStdString();

  const QJsonObject result = readJson(dir.filePath("r.json"));
  EXPECT_TRUE(result.value("complete").toBool());
  const QJsonArray samples = result.value("samples").toArray();
  ASSERT_EQ(samples.size(), 2);
  int places = 0, reached = 0;
  for (const auto& roomValue : readJson(dir.filePath("c.json")).value("rooms").toArray())
    for (const auto& recordValue : roomValue.toObject().value("records").toArray()) {
      const QJsonObject record = recordValue.toObject();
      const double t = record.value("GetMinOFP_T").toDouble();
      ++places;
      if (t < 20) ++reached;
      for (const auto& s : samples) {
        const QJsonObject sample = s.toObject();
        EXPECT_EQ(sample.value("fire_room").toInt(), 2);
        EXPECT_EQ(sample.value("values").toObject().value("Qn").toDouble(), 4e7);
        const QJsonValue time = sample.value("times").toObject().value(record.value("FullName").toString());
        if (t < 20)
          EXPECT_EQ(time.toDouble(-1), t) << record.value("FullName").toString().toStdString();
        else
          EXPECT_TRUE(time.isNull()) << record.value("FullName").toString().toStdString();
      }
    }
  EXPECT_EQ(places, 4);
  EXPECT_GT(reached, 0);
  EXPECT_LT(reached, places);  // В never sees the smoke
  EXPECT_EQ(result.value("places").toArray().size(), places);
}

// Same bytes on one thread and on two; the first samples of a larger study are a smaller one.
TEST_F(StudyCommand, ThreadsDoNotChangeTheResultAndALargerStudyExtendsASmallerOne) {
  const QString large = study("large.json", varied(10));
  const QString small = study("small.json", varied(4));
  const CliRun one = runCli({"study", large, "--jobs", "1", "-o", dir.filePath("1.json"), "--csv",
                             dir.filePath("1.csv"), "--evacuation-time", "10"});
  ASSERT_EQ(one.exitCode, 0) << one.err.toStdString();
  const CliRun two = runCli({"study", large, "--jobs", "2", "-o", dir.filePath("2.json"), "--csv",
                             dir.filePath("2.csv"), "--evacuation-time", "10"});
  ASSERT_EQ(two.exitCode, 0) << two.err.toStdString();
  EXPECT_EQ(readAll(dir.filePath("1.json")), readAll(dir.filePath("2.json")));
  EXPECT_EQ(readAll(dir.filePath("1.csv")), readAll(dir.filePath("2.csv")));
  EXPECT_TRUE(readAll(dir.filePath("1.csv")).startsWith("\xEF\xBB\xBF"));
  const CliRun four = runCli({"study", small, "-o", dir.filePath("s.json")});
  ASSERT_EQ(four.exitCode, 0) << four.err.toStdString();

  const QJsonObject full = readJson(dir.filePath("1.json"));
  const QJsonArray fullSamples = full.value("samples").toArray();
  const QJsonArray smallSamples = readJson(dir.filePath("s.json")).value("samples").toArray();
  ASSERT_EQ(fullSamples.size(), 10);
  ASSERT_EQ(smallSamples.size(), 4);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(smallSamples[i], fullSamples[i]) << i;
  // The samples vary, and both fire rooms burn.
  EXPECT_NE(fullSamples[0].toObject().value("values"), fullSamples[1].toObject().value("values"));
  QSet<int> rooms;
  for (const auto& s : fullSamples) rooms.insert(s.toObject().value("fire_room").toInt());
  EXPECT_EQ(rooms, (QSet<int>{1, 2}));

  // The summary recomputes from the samples: the median of a place by nearest rank.
  const QJsonObject place = full.value("places").toArray()[0].toObject();
  std::vector<double> times;
  for (const auto& s : fullSamples) {
    const QJsonValue t = s.toObject().value("times").toObject().value(place.value("place").toString());
    times.push_back(t.isNull() ? 1e300 : t.toDouble());
  }
  std::sort(times.begin(), times.end());
  EXPECT_EQ(place.value("p50_rank").toInt(), 5);
  if (times[4] < 1e300)
    EXPECT_EQ(place.value("p50").toDouble(), times[4]);
  else
    EXPECT_TRUE(place.value("p50").isNull());
  EXPECT_EQ(place.value("p50_ci_ranks").toArray(), (QJsonArray{2, 9}));
  EXPECT_EQ(place.value("blocked_before_evacuation").toDouble(),
            std::count_if(times.begin(), times.end(), [](double t) { return t < 10; }) / 10.0);
  EXPECT_EQ(full.value("percentile_method").toString(), "nearest-rank");
}

// Ctrl+C writes the finished samples as an incomplete result; resuming it gives the bytes of a
// run that was never interrupted. A result of another study is not resumed.
TEST_F(StudyCommand, InterruptedStudyResumesToTheUninterruptedResult) {
  const QString file = study("study.json", varied(8));
  QProcess p;
  p.start(QStringLiteral(QX_CLI_PATH), {"study", file, "--jobs", "1", "-o", dir.filePath("part.json")});
  p.setReadChannel(QProcess::StandardError);
  QByteArray said;
  while (!said.contains("to compute")) {
    ASSERT_TRUE(p.waitForReadyRead(60000)) << said.toStdString();
    said += p.readAllStandardError();
  }
  ::kill(pid_t(p.processId()), SIGINT);
  ASSERT_TRUE(p.waitForFinished(120000));
  EXPECT_EQ(p.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(p.exitCode(), 130) << p.readAllStandardError().toStdString();
  const QJsonObject part = readJson(dir.filePath("part.json"));
  EXPECT_FALSE(part.value("complete").toBool(true));
  EXPECT_LT(part.value("samples").toArray().size(), 8);

  const CliRun resumed =
      runCli({"study", file, "--resume", dir.filePath("part.json"), "-o", dir.filePath("r.json")});
  ASSERT_EQ(resumed.exitCode, 0) << resumed.err.toStdString();
  const CliRun whole = runCli({"study", file, "-o", dir.filePath("w.json")});
  ASSERT_EQ(whole.exitCode, 0) << whole.err.toStdString();
  EXPECT_EQ(readAll(dir.filePath("r.json")), readAll(dir.filePath("w.json")));

  const QString other = study("other.json", QByteArray(varied(8)).replace("\"seed\": 5", "\"seed\": 6"));
  const CliRun refused =
      runCli({"study", other, "--resume", dir.filePath("part.json"), "-o", dir.filePath("x.json")});
  EXPECT_EQ(refused.exitCode, 2);
  EXPECT_TRUE(refused.err.contains("belongs to another study")) << refused.err.toStdString();
}

TEST_F(StudyCommand, WrongStudiesAndUsageAreRefusedBeforeAnythingRuns) {
  const QString out = dir.filePath("r.json");
  const struct {
    QStringList args;
    const char* said;
  } cases[] = {
      {{"study", study("a.json", R"("samples": 3)")}, "Usage: qalvex-cli study"},  // no -o
      {{"study", study("b.json", R"("samples": 3)"), "-o", out, "--jobs", "0"}, "Usage"},
      {{"study", study("c.json", R"("samples": 3)"), "-o", out, "--evacuation-time", "-5"}, "Usage"},
      {{"study",
        study(
            "d.json",
            R"("samples": 3, "parameters": {"Qn": {"dist": "normal", "mean": 4e7, "sd": 0, "min": 1, "max": 9e7}})"),
        "-o", out},
       "d.json: parameters.Qn.sd: must be > 0"},
      {{"study", study("e.json", R"("samples": 3, "fire_rooms": [4])"), "-o", out},
       "e.json: fire_rooms[0]: room 4 does not exist; the plan has 3 rooms"},
      {{"study", dir.filePath("missing.json"), "-o", out}, "missing.json"},
  };
  for (const auto& c : cases) {
    const CliRun r = runCli(c.args);
    EXPECT_EQ(r.exitCode, 2) << c.args.join(' ').toStdString();
    EXPECT_TRUE(r.err.contains(QString::fromUtf8(c.said))) << r.err.toStdString();
    EXPECT_FALSE(QFile::exists(dir.filePath("r.json")));
  }
}

#ifdef QX_MPIEXEC
// Three processes of an MPI job write the bytes one thread writes.
TEST_F(StudyCommand, MpiJobWritesWhatOneThreadWrites) {
  const QString file = study("mpi.json", varied(7));
  const CliRun one = runCli({"study", file, "--jobs", "1", "-o", dir.filePath("1.json")});
  ASSERT_EQ(one.exitCode, 0) << one.err.toStdString();
  // Open MPI keeps what it allocates until the process ends: the leak check would report it.
  const QByteArray sanitizer = qgetenv("ASAN_OPTIONS");
  qputenv("ASAN_OPTIONS", sanitizer + (sanitizer.isEmpty() ? "" : ":") + "detect_leaks=0");
  const CliRun mpi =
      qx::test::RunProcess(QStringLiteral(QX_MPIEXEC),
                           {"--allow-run-as-root", "--oversubscribe", "-np", "3", QStringLiteral(QX_CLI_PATH),
                            "study", file, "--mpi", "-o", dir.filePath("mpi.json")});
  qputenv("ASAN_OPTIONS", sanitizer);
  ASSERT_EQ(mpi.exitCode, 0) << mpi.err.toStdString();
  EXPECT_TRUE(mpi.err.contains("on 3 MPI processes")) << mpi.err.toStdString();
  EXPECT_EQ(readAll(dir.filePath("mpi.json")), readAll(dir.filePath("1.json")));
}
#endif

}  // namespace
