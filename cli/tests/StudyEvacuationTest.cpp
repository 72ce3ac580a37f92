#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonObject>

#include "cli/tests/StudyFixture.h"
#include "testsupport/QtPrinters.h"

namespace {

// The evacuation's values varied; the fire in А, where its people fail, or in В, shut off from the
// others, where they fail when they leave too late to tell (after 16 s of the 20 modelled).
const char* const kEvacVaried =
    R"("samples": %1, "seed": 4, "fire_rooms": [1, {"room": 3, "weight": 2}],
    "parameters": {"Qn": {"dist": "normal", "mean": 4e7, "sd": 5e6, "min": 2e7, "max": 6e7},
                   "evac.PeopleFactor": {"dist": "triangular", "min": 0.5, "mode": 1, "max": 1.5},
                   "evac.StartDelay": {"dist": "uniform", "min": 0, "max": 20},
                   "evac.PersonArea": {"dist": "uniform", "min": 0.1, "max": 0.125}})";

QByteArray evacVaried(int samples) { return QString::fromLatin1(kEvacVaried).arg(samples).toLatin1(); }

// The failure probability is k / n of the samples' own verdicts, each room's of the rooms the
// samples list; the interval holds it; one thread, two threads and (with MPI) three processes
// write the same bytes.
TEST_F(StudyCommand, EvacuationOfEverySampleIsTheSameOnThreadsAndProcesses) {
  const QString file = study("evac.json", evacVaried(12), "people.qxt");
  const CliRun one = runCli({"study", file, "--jobs", "1", "-o", dir.filePath("1.json")});
  ASSERT_EQ(one.exitCode, 0) << one.err.toStdString();
  const CliRun two = runCli({"study", file, "--jobs", "2", "-o", dir.filePath("2.json")});
  ASSERT_EQ(two.exitCode, 0) << two.err.toStdString();
  EXPECT_EQ(readAll(dir.filePath("1.json")), readAll(dir.filePath("2.json")));
#ifdef QX_MPIEXEC
  const QByteArray sanitizer = qgetenv("ASAN_OPTIONS");  // Open MPI keeps what it allocates
  qputenv("ASAN_OPTIONS", sanitizer + (sanitizer.isEmpty() ? "" : ":") + "detect_leaks=0");
  const CliRun mpi =
      qx::test::RunProcess(QStringLiteral(QX_MPIEXEC),
                           {"--allow-run-as-root", "--oversubscribe", "-np", "3", QStringLiteral(QX_CLI_PATH),
                            "study", file, "--mpi", "-o", dir.filePath("mpi.json")});
  qputenv("ASAN_OPTIONS", sanitizer);
  ASSERT_EQ(mpi.exitCode, 0) << mpi.err.toStdString();
  EXPECT_EQ(readAll(dir.filePath("mpi.json")), readAll(dir.filePath("1.json")));
#endif

  const QJsonObject result = readJson(dir.filePath("1.json"));
  const QJsonArray samples = result.value("samples").toArray();
  ASSERT_EQ(samples.size(), 12);
  int failed = 0;
  int roomFailed[2] = {};
  for (const auto& v : samples) {
    const QJsonObject s = v.toObject();
    ASSERT_TRUE(s.value("evacuation_ok").isBool()) << s.value("sample").toInt();
    const QJsonArray rooms = s.value("evacuation_rooms_failed").toArray();
    EXPECT_EQ(s.value("evacuation_ok").toBool(), s.value("people_failed").toInt() == 0)
        << s.value("sample").toInt();
    if (!s.value("evacuation_ok").toBool()) ++failed;
    for (const auto& room : rooms) ++roomFailed[room.toInt() - 1];
  }
  EXPECT_GT(failed, 0);
  EXPECT_LT(failed, 12);
  const double p = result.value("evacuation_failure_probability").toDouble();
  EXPECT_EQ(p, failed / 12.0);
  const QJsonArray interval = result.value("evacuation_failure_interval").toArray();
  ASSERT_EQ(interval.size(), 2);
  EXPECT_LT(interval[0].toDouble(), p);
  EXPECT_GT(interval[1].toDouble(), p);
  const QJsonArray rooms = result.value("evacuation_rooms").toArray();
  ASSERT_EQ(rooms.size(), 2);
  for (int r = 0; r < 2; ++r) {
    const QJsonObject room = rooms[r].toObject();
    EXPECT_EQ(room.value("room").toInt(), r + 1);
    EXPECT_EQ(room.value("name").toString(), r == 0 ? "А" : "Б");
    EXPECT_EQ(room.value("failure_probability").toDouble(), roomFailed[r] / 12.0);
  }
  EXPECT_TRUE(one.out.contains(QStringLiteral("Вероятность того, что эвакуация не обеспечена: %1 (%2 из 12)")
                                   .arg(QString::number(p, 'g', 6))
                                   .arg(failed)))
      << one.out.toStdString();
  EXPECT_TRUE(
      one.out.contains(QStringLiteral("\n2 Б: %1\n").arg(QString::number(roomFailed[1] / 12.0, 'g', 6))))
      << one.out.toStdString();

  // A project without people writes no evacuation, though the study varies its values.
  const CliRun none = runCli({"study", study("none.json", evacVaried(3)), "-o", dir.filePath("none.json")});
  ASSERT_EQ(none.exitCode, 0) << none.err.toStdString();
  EXPECT_FALSE(readAll(dir.filePath("none.json")).contains("\"evacuation_"))
      << readAll(dir.filePath("none.json")).toStdString();
  EXPECT_FALSE(readAll(dir.filePath("none.json")).contains("people_failed"));
  EXPECT_FALSE(none.out.contains(QStringLiteral("эвакуация")));
}

}  // namespace
