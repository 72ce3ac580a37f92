#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "cli/tests/CliRunner.h"
#include "testsupport/QtPrinters.h"

namespace {

TEST(CliCommands, EveryExamplePassesTheCheck) {
  for (const char* name : {"office.qxt", "atrium.qxt", "warehouse-with-background.qxt"}) {
    const CliRun r = runCli({"check", example(name)});
    EXPECT_EQ(r.exitCode, 0) << name << ": " << r.out.toStdString() << r.err.toStdString();
    EXPECT_EQ(r.out.trimmed(), "OK") << name;
  }
}

TEST(CliCommands, UnreadableProjectsAreBadInputForEveryProjectCommand) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  QFile empty(dir.filePath("empty.qxt"));
  ASSERT_TRUE(empty.open(QIODevice::WriteOnly));
  empty.close();
  QFile text(dir.filePath("notes.qxt"));
  ASSERT_TRUE(text.open(QIODevice::WriteOnly));
  text.write("this is not a project\n");
  text.close();
  const QStringList bad = {dir.filePath("missing.qxt"), empty.fileName(), text.fileName(), dir.path()};
  for (const QString& path : bad) {
    for (const QStringList& args : {QStringList{"check", path}, QStringList{"calc", path},
                                    QStringList{"upgrade", path, dir.filePath("out.qxt")}}) {
      const CliRun r = runCli(args);
      EXPECT_EQ(r.exitCode, 2) << args.join(' ').toStdString();
      EXPECT_FALSE(r.err.trimmed().isEmpty()) << "no message for " << args.join(' ').toStdString();
    }
  }
  EXPECT_FALSE(QFile::exists(dir.filePath("out.qxt"))) << "upgrade wrote a file from bad input";
}

TEST(CliCommands, CalcPrintsTheTableAndWritesTheEngineJsonAndCsv) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString json = dir.filePath("result.json");
  const QString csv = dir.filePath("csv");
  const CliRun r = runCli({"calc", example("office.qxt"), "-o", json, "--csv", csv});
  ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
  EXPECT_FALSE(r.out.trimmed().isEmpty());

  const QJsonObject result = QJsonDocument::fromJson(readAll(json)).object();
  EXPECT_TRUE(result.value("ok").toBool());
  const QJsonArray rooms = result.value("rooms").toArray();
  ASSERT_FALSE(rooms.isEmpty());
  int records = 0;
  for (const auto& room : rooms) {
    for (const auto& rec : room.toObject().value("records").toArray()) {
      ++records;
      const QJsonObject o = rec.toObject();
      // Every blocking time printed for a room must be in the table on standard output too.
      const double tMin = o.value("GetMinOFP_T").toDouble();
      EXPECT_GT(tMin, 0);
      EXPECT_FALSE(o.value("FullName").toString().isEmpty());
      EXPECT_TRUE(r.out.contains(o.value("FullName").toString().section(" / ", 0, 0)))
          << o.value("FullName").toString().toStdString();
    }
  }
  EXPECT_EQ(QDir(csv).entryList({"*.csv"}, QDir::Files).size(), records);
}

TEST(CliCommands, UpgradeWritesAProjectThatLoadsAndChecksAgain) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString out = dir.filePath("atrium-upgraded.qxt");
  const CliRun up = runCli({"upgrade", example("atrium.qxt"), out});
  ASSERT_EQ(up.exitCode, 0) << up.err.toStdString();
  EXPECT_EQ(readAll(out), readAll(example("atrium.qxt"))) << "a current-version file must survive unchanged";
  EXPECT_EQ(runCli({"check", out}).exitCode, 0);
}

TEST(CliCommands, ExportWritesThePictureOrSaysWhyNot) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString png = dir.filePath("office.png");
  const CliRun ok = runCli({"export", example("office.qxt"), png});
  ASSERT_EQ(ok.exitCode, 0) << ok.err.toStdString();
  EXPECT_TRUE(readAll(png).startsWith("\x89PNG"));

  const CliRun unknown = runCli({"export", example("office.qxt"), dir.filePath("office.gif")});
  EXPECT_EQ(unknown.exitCode, 2);
  EXPECT_FALSE(unknown.err.trimmed().isEmpty());
}

TEST(CliCommands, UnknownCommandAndVersion) {
  const CliRun unknown = runCli({"frobnicate"});
  EXPECT_EQ(unknown.exitCode, 2);
  EXPECT_TRUE(unknown.err.contains("unknown command"));
  const CliRun version = runCli({"--version"});
  EXPECT_EQ(version.exitCode, 0);
  EXPECT_TRUE(QRegularExpression("^\\d+\\.\\d+\\.\\d+\\.\\d+$").match(version.out.trimmed()).hasMatch())
      << version.out.toStdString();
}

}  // namespace
