// Folders, devices, pipes, sockets, links to them and oversized files named as input: each
// command ends at once with a message naming the file, within a small memory limit.
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "cli/tests/CliRunner.h"
#include "testsupport/OddFiles.h"

namespace {

void ExpectRefusedAtOnce(const QStringList& args, const qx::test::TOddFile& f) {
  qx::test::TProcessOptions options;
  options.memoryLimitMb = 400;
  options.timeoutMs = 60000;  // a read without end would be killed here, not pass
  const CliRun r = qx::test::RunProcess(QStringLiteral(QX_CLI_PATH), args, options);
  ASSERT_TRUE(r.finished) << "still reading: " << args.join(' ').toStdString();
  EXPECT_FALSE(r.crashed) << r.err.toStdString();
  EXPECT_EQ(r.exitCode, 2) << r.err.toStdString();
  EXPECT_TRUE(r.err.contains(f.path)) << r.err.toStdString();
  const bool tooLarge = f.label.endsWith("oversized file");
  EXPECT_TRUE(r.err.contains(tooLarge ? QStringLiteral("слишком велик") : QStringLiteral("не обычный файл")))
      << r.err.toStdString();
}

TEST(OddFiles, EveryProjectCommandRefusesThemAtOnce) {
  QTemporaryDir dir;
  // Larger than any project may be, and far above the memory limit.
  const auto odd = qx::test::MakeOddFiles(dir.path(), ".qxt", (qint64(1) << 30) + 1);
  ASSERT_FALSE(odd.empty());
  for (const qx::test::TOddFile& f : odd) {
    SCOPED_TRACE(f.label.toStdString());
    ExpectRefusedAtOnce({"check", f.path}, f);
    ExpectRefusedAtOnce({"upgrade", f.path, dir.filePath("out.qxt")}, f);
  }
  EXPECT_FALSE(QFile::exists(dir.filePath("out.qxt")));
}

TEST(OddFiles, TheEngineRefusesThemAsInput) {
  QTemporaryDir dir;
  const auto odd = qx::test::MakeOddFiles(dir.path(), ".json", (qint64(64) << 20) + 1);
  ASSERT_FALSE(odd.empty());
  for (const qx::test::TOddFile& f : odd) {
    SCOPED_TRACE(f.label.toStdString());
    ExpectRefusedAtOnce({"engine", f.path}, f);
  }
}

}  // namespace
