#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "cli/tests/CliRunner.h"

namespace {

#ifdef QX_MPIEXEC
// Three processes of an MPI job print and write the bytes one thread does; two scenarios keep
// it short under the sanitizers and leave one process without work.
TEST(SweepMpi, JobGivesWhatOneThreadGives) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString project = example("warehouse-with-background.qxt");
  const CliRun one = runCli({"sweep", project, "--rooms", "1,2", "--jobs", "1", "-o", dir.filePath("1.json"),
                             "--csv", dir.filePath("1-worst.csv"), "--matrix", dir.filePath("1.csv")});
  ASSERT_EQ(one.exitCode, 0) << one.err.toStdString();
  // Open MPI keeps what it allocates until the process ends: the leak check would report it.
  const QByteArray sanitizer = qgetenv("ASAN_OPTIONS");
  qputenv("ASAN_OPTIONS", sanitizer + (sanitizer.isEmpty() ? "" : ":") + "detect_leaks=0");
  const CliRun mpi =
      qx::test::RunProcess(QStringLiteral(QX_MPIEXEC),
                           {"--allow-run-as-root", "--oversubscribe", "-np", "3", QStringLiteral(QX_CLI_PATH),
                            "sweep", project, "--rooms", "1,2", "--mpi", "-o", dir.filePath("A.json"),
                            "--csv", dir.filePath("A-worst.csv"), "--matrix", dir.filePath("A.csv")});
  qputenv("ASAN_OPTIONS", sanitizer);
  ASSERT_EQ(mpi.exitCode, 0) << mpi.err.toStdString();
  EXPECT_TRUE(mpi.err.contains("2 scenarios on 3 MPI processes")) << mpi.err.toStdString();
  EXPECT_EQ(mpi.out, one.out);
  const std::pair<const char*, const char*> files[] = {
      {"A.json", "1.json"}, {"A-worst.csv", "1-worst.csv"}, {"A.csv", "1.csv"}};
  for (const auto& [fromJob, fromThread] : files) {
    const QByteArray expected = readAll(dir.filePath(fromThread));
    EXPECT_FALSE(expected.isEmpty()) << fromThread;
    EXPECT_EQ(readAll(dir.filePath(fromJob)), expected) << fromJob;
  }
}
#endif

// Without MPI built in, --mpi is refused with a plain reason before anything is loaded.
TEST(SweepMpi, RefusedWhenNotBuiltIn) {
#ifdef QX_MPIEXEC
  GTEST_SKIP() << "this qalvex-cli has MPI";
#else
  const CliRun r = runCli({"sweep", example("warehouse-with-background.qxt"), "--mpi"});
  EXPECT_EQ(r.exitCode, 2);
  EXPECT_TRUE(r.err.contains("built without MPI, so --mpi is not available")) << r.err.toStdString();
  EXPECT_TRUE(r.out.isEmpty());
#endif
}

}  // namespace
