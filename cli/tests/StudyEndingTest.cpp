#include <gtest/gtest.h>

#include <QDir>
#include <QJsonArray>
#include <QProcess>
#include <QRegularExpression>
#include <csignal>
#include <thread>

#include "cli/tests/StudyFixture.h"

namespace {

// The study's result file is written at the start, at every checkpoint and at every end, so
// that nothing computed is lost whichever way the study ends.

TEST_F(StudyCommand, KilledAfterACheckpointResumesToTheUninterruptedBytes) {
  const QString file = study("study.json", varied(24), "slow.qxt");
  const QString part = dir.filePath("part.json");
  QProcess p;
  ASSERT_TRUE(startCli(p, {"study", file, "--jobs", "2", "--checkpoint", "0.1", "-o", part}))
      << err.toStdString();
  ASSERT_TRUE(waitForSamples(p, part, 2)) << err.toStdString();
  p.kill();
  ASSERT_TRUE(p.waitForFinished(60000));
  const int saved = readJson(part).value("samples_done").toInt();
  EXPECT_GE(saved, 2);
  EXPECT_LT(saved, 24);

  const CliRun resumed =
      runCli({"study", file, "--jobs", "3", "--resume", part, "-o", dir.filePath("r.json")});
  ASSERT_EQ(resumed.exitCode, 0) << resumed.err.toStdString();
  EXPECT_TRUE(resumed.err.contains(QStringLiteral("%1 to compute").arg(24 - saved)))
      << resumed.err.toStdString();
  const CliRun whole = runCli({"study", file, "--jobs", "1", "-o", dir.filePath("w.json")});
  ASSERT_EQ(whole.exitCode, 0) << whole.err.toStdString();
  EXPECT_EQ(readAll(dir.filePath("r.json")), readAll(dir.filePath("w.json")));
}

// A closed terminal, SIGTERM and a second Ctrl+C right after the first end the study as one
// Ctrl+C does: the finished samples are saved and the message says how to go on.
TEST_F(StudyCommand, EndingSignalsKeepTheFinishedSamples) {
  const QString file = study("study.json", varied(40), "slow.qxt");
  const struct {
    const char* name;
    std::vector<int> sent;
  } cases[] = {{"SIGHUP", {SIGHUP}}, {"SIGTERM", {SIGTERM}}, {"SIGINT-twice", {SIGINT, SIGINT}}};
  for (const auto& c : cases) {
    const QString part = dir.filePath(QStringLiteral("%1.json").arg(QString::fromLatin1(c.name)));
    QProcess p;
    err.clear();
    ASSERT_TRUE(startCli(p, {"study", file, "--jobs", "2", "-o", part})) << c.name << err.toStdString();
    ASSERT_TRUE(waitForSamples(p, part, 0)) << c.name;
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    for (int signal : c.sent) {
      ::kill(pid_t(p.processId()), signal);
      std::this_thread::sleep_for(std::chrono::milliseconds(200));
    }
    ASSERT_TRUE(p.waitForFinished(120000)) << c.name;
    err += p.readAllStandardError();
    EXPECT_EQ(p.exitStatus(), QProcess::NormalExit) << c.name;
    EXPECT_EQ(p.exitCode(), 130) << c.name << err.toStdString();
    const QJsonObject result = readJson(part);
    EXPECT_FALSE(result.value("complete").toBool(true)) << c.name;
    const int saved = result.value("samples_done").toInt();
    EXPECT_EQ(result.value("samples").toArray().size(), saved) << c.name;
    EXPECT_TRUE(
        err.contains(QStringLiteral("%1 of 40 samples are saved in %2").arg(saved).arg(part).toUtf8()))
        << c.name << err.toStdString();
    EXPECT_TRUE(err.contains(("--resume " + part).toUtf8())) << c.name << err.toStdString();
  }
}

// A reader of the summary that goes away early (`| head -1`) costs no sample: the result file
// is written before the summary is printed.
TEST_F(StudyCommand, ClosedStandardOutputKeepsTheResult) {
  const QString file = study("study.json", varied(6));
  const CliRun whole = runCli({"study", file, "-o", dir.filePath("w.json")});
  ASSERT_EQ(whole.exitCode, 0) << whole.err.toStdString();
  const CliRun piped =
      qx::test::RunProcess("/bin/sh", {"-c", "\"$0\" \"$@\" | true", QStringLiteral(QX_CLI_PATH), "study",
                                       file, "-o", dir.filePath("r.json")});
  EXPECT_TRUE(piped.finished);
  EXPECT_EQ(readAll(dir.filePath("r.json")), readAll(dir.filePath("w.json"))) << piped.err.toStdString();
}

// A disk that fills up during the study costs only the samples after the last checkpoint the
// disk took: the file keeps them, the study says so, and --resume continues from them.
TEST_F(StudyCommand, DiskFullAtTheEndKeepsTheLastCheckpoint) {
  const QString file = study("study.json", varied(24), "slow.qxt");
  const CliRun whole = runCli({"study", file, "--jobs", "2", "-o", dir.filePath("w.json")});
  ASSERT_EQ(whole.exitCode, 0) << whole.err.toStdString();
  const QString part = dir.filePath("part.json");
  qx::test::TProcessOptions options;
  options.fileSizeLimit = long(readAll(dir.filePath("w.json")).size() * 2 / 5);
  const CliRun full =
      qx::test::RunProcess(QStringLiteral(QX_CLI_PATH),
                           {"study", file, "--jobs", "2", "--checkpoint", "0.05", "-o", part}, options);
  EXPECT_EQ(full.exitCode, 2) << full.err.toStdString();
  const int saved = readJson(part).value("samples_done").toInt();
  EXPECT_GT(saved, 0);
  EXPECT_LT(saved, 24);
  EXPECT_TRUE(full.err.contains(QStringLiteral("%1 of 24 samples are saved in %2").arg(saved).arg(part)))
      << full.err.toStdString();
  const CliRun resumed = runCli({"study", file, "--resume", part, "-o", dir.filePath("r.json")});
  ASSERT_EQ(resumed.exitCode, 0) << resumed.err.toStdString();
  EXPECT_EQ(readAll(dir.filePath("r.json")), readAll(dir.filePath("w.json")));
}

// Without a terminal the study still says how far it is, every 10 s, and once its first
// samples show that it takes more than an hour, how long.
TEST_F(StudyCommand, ProgressIsPrintedWithoutATerminal) {
  const QString file = study("study.json", varied(500000));
  QProcess p;
  ASSERT_TRUE(
      startCli(p, {"study", file, "--jobs", "2", "-o", dir.filePath("r.json")}, "left, estimated from"))
      << err.toStdString();
  EXPECT_TRUE(
      QRegularExpression(
          "qalvex-cli study: about [0-9]+ h [0-9]{2} min left, estimated from the first [0-9]+ finished")
          .match(QString::fromUtf8(err))
          .hasMatch())
      << err.toStdString();
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(40);
  while (!err.contains("qalvex-cli study: выборка: готово ") && std::chrono::steady_clock::now() < deadline) {
    p.waitForReadyRead(1000);
    err += p.readAllStandardError();
  }
  EXPECT_TRUE(err.contains("qalvex-cli study: выборка: готово ")) << err.toStdString();
  EXPECT_FALSE(err.contains('\r')) << "no terminal line is drawn";
  ::kill(pid_t(p.processId()), SIGINT);
  ASSERT_TRUE(p.waitForFinished(60000));
  EXPECT_EQ(p.exitCode(), 130);
}

// An output the study cannot write is refused before the first sample, not after the last.
TEST_F(StudyCommand, UnwritableOutputIsRefusedBeforeAnySample) {
  const QString file = study("study.json", varied(2000), "slow.qxt");
  ASSERT_TRUE(QDir(dir.path()).mkdir("folder"));
  for (const QString& out : {dir.filePath("missing/r.json"), dir.filePath("folder")}) {
    const auto start = std::chrono::steady_clock::now();
    const CliRun r = runCli({"study", file, "-o", out});
    EXPECT_EQ(r.exitCode, 2) << out.toStdString();
    EXPECT_TRUE(r.err.contains("cannot write '" + out + "'")) << r.err.toStdString();
    EXPECT_FALSE(r.err.contains("to compute")) << r.err.toStdString();
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(30));
  }
}

}  // namespace

#ifdef QX_MPIEXEC
namespace {

// The process of the MPI job of rank `rank` whose command names `path`; 0 when there is none.
pid_t mpiRankProcess(int rank, const QString& path) {
  for (const QString& entry : QDir("/proc").entryList(QDir::Dirs)) {
    bool number = false;
    const pid_t pid = pid_t(entry.toInt(&number));
    if (!number) continue;
    const QByteArray environment = readAll(QStringLiteral("/proc/%1/environ").arg(pid));
    const QByteArray command = readAll(QStringLiteral("/proc/%1/cmdline").arg(pid));
    const QByteArray rankVariable =
        QByteArray(1, '\0') + "OMPI_COMM_WORLD_RANK=" + QByteArray::number(rank) + '\0';
    if (environment.contains(rankVariable) && command.contains(path.toUtf8())) return pid;
  }
  return 0;
}

}  // namespace

// A worker that stops answering (SIGSTOP) has its sample given to another process after
// --worker-timeout; the job finishes with every sample, the bytes one thread writes, and names
// the silent process.
TEST_F(StudyCommand, MpiJobFinishesWithoutAStoppedWorker) {
  const QString file = study("mpi.json", varied(12), "slow.qxt");
  const CliRun one = runCli({"study", file, "--jobs", "1", "-o", dir.filePath("1.json")});
  ASSERT_EQ(one.exitCode, 0) << one.err.toStdString();
  const QByteArray sanitizer = qgetenv("ASAN_OPTIONS");  // Open MPI keeps what it allocates
  qputenv("ASAN_OPTIONS", sanitizer + (sanitizer.isEmpty() ? "" : ":") + "detect_leaks=0");
  const QString out = dir.filePath("mpi.json");
  QProcess mpi;
  const bool started =
      startCli(mpi,
               {"--allow-run-as-root", "--oversubscribe", "-np", "3", QStringLiteral(QX_CLI_PATH), "study",
                file, "--mpi", "--worker-timeout", "2", "-o", out},
               "to compute", QStringLiteral(QX_MPIEXEC));
  qputenv("ASAN_OPTIONS", sanitizer);
  ASSERT_TRUE(started) << err.toStdString();
  const pid_t worker = mpiRankProcess(1, file);
  ASSERT_NE(worker, 0);
  ::kill(worker, SIGSTOP);
  const bool finished = mpi.waitForFinished(120000);
  ::kill(worker, SIGKILL);  // in case the job left it behind
  err += mpi.readAllStandardError();
  ASSERT_TRUE(finished) << err.toStdString();
  EXPECT_EQ(mpi.exitCode(), 0) << err.toStdString();
  EXPECT_TRUE(err.contains("MPI process 1 has not answered for 2 s")) << err.toStdString();
  EXPECT_EQ(readAll(out), readAll(dir.filePath("1.json")));
}
#endif
