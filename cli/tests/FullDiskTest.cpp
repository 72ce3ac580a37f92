// Every file the command-line tool writes, on a disk that fills up during the write: the file
// that was there stays byte for byte (or, for a result a long job keeps while it runs, as the
// job last wrote it), nothing partial is left, and the command says so and fails.
#include <gtest/gtest.h>

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "cli/tests/CliRunner.h"
#include "common/AtomicFile.h"

namespace {

constexpr const char* kWarehouse = "warehouse-with-background.qxt";  // three rooms, a background
const QByteArray kOldContent = "what was there before";

struct OutputCase {
  const char* name;
  QStringList args;    // "OUT" stands for the output file, "DIR" for the output folder
  const char* output;  // the file that must keep its old content
  // The job writes the file at its start (which the disk still takes), so that it keeps that
  // start's content: the sweep with no scenario run.
  bool writtenAtStart = false;
};

TEST(FullDisk, EveryOutputOfTheCommandLineKeepsTheOldFile) {
  const QString office = example("office.qxt");
  const QString warehouse = example(kWarehouse);
  const OutputCase cases[] = {
      {"upgrade", {"upgrade", office, "OUT"}, "project.qxt"},
      {"calc -o", {"calc", warehouse, "-o", "OUT"}, "result.json"},
      {"calc --csv", {"calc", warehouse, "--csv", "DIR"}, "old.csv"},
      {"sweep -o", {"sweep", warehouse, "--rooms", "1", "--jobs", "1", "-o", "OUT"}, "sweep.json", true},
      {"sweep --csv", {"sweep", warehouse, "--rooms", "1", "--jobs", "1", "--csv", "OUT"}, "sweep.csv"},
      {"export", {"export", warehouse, "OUT"}, "floor.png"},
      {"thumbnail", {"thumbnail", warehouse, "OUT", "128"}, "thumb.png"},
      {"report -o", {"report", warehouse, "--no-charts", "-o", "OUT"}, "report.rtf"},
      {"report --xml", {"report", warehouse, "--no-charts", "--xml", "OUT"}, "result.qxrep"},
      {"report --xml-source", {"report", warehouse, "--xml-source", "OUT"}, "source.qxrepsrc"},
  };
  for (const OutputCase& c : cases) {
    SCOPED_TRACE(c.name);
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString target = dir.filePath(c.output);
    QFile old(target);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write(kOldContent);
    old.close();
    QStringList args = c.args;
    args.replaceInStrings(QRegularExpression("^OUT$"), target);
    args.replaceInStrings(QRegularExpression("^DIR$"), dir.path());

    qx::test::TProcessOptions options;
    options.fileSizeLimit = 512;  // every output here is larger
    options.timeoutMs = 300000;
    const CliRun r = qx::test::RunProcess(QStringLiteral(QX_CLI_PATH), args, options);
    ASSERT_TRUE(r.finished);
    EXPECT_FALSE(r.crashed) << r.err.toStdString();
    EXPECT_NE(r.exitCode, 0) << "a failed write reported as success";
    EXPECT_TRUE(r.err.contains(qx::DiskFullReason())) << r.err.toStdString();
    EXPECT_TRUE(r.err.contains(dir.path())) << "the message says where: " << r.err.toStdString();
    if (c.writtenAtStart) {
      const QJsonObject kept = QJsonDocument::fromJson(readAll(target)).object();
      EXPECT_TRUE(kept.value("stopped").toBool()) << "the file of the start";
      EXPECT_EQ(kept.value("scenarios").toArray().at(0).toObject().value("state").toString(), "not_run");
    } else {
      EXPECT_EQ(readAll(target), kOldContent) << "the old file byte for byte";
    }
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{c.output})
        << "nothing partial left beside it";
  }
}

TEST(FullDisk, EngineOutputFailsLoudly) {
  QTemporaryDir dir;
  const QString input = QStringLiteral(QX_GOLDEN_INPUT);
  qx::test::TProcessOptions options;
  options.fileSizeLimit = 512;
  const CliRun toFile = qx::test::RunProcess(QStringLiteral(QX_CLI_PATH),
                                             {"engine", input, "-o", dir.filePath("out.json")}, options);
  EXPECT_EQ(toFile.exitCode, 2) << toFile.err.toStdString();
  EXPECT_TRUE(toFile.err.contains(qx::DiskFullReason())) << toFile.err.toStdString();
  EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).isEmpty());
}

}  // namespace
