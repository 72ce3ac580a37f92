#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <cstdio>

#include "common/CodePage.h"
#include "plan/GraphicQX.h"
#include "plan/ProjectFile.h"
#include "testsupport/ProcessRun.h"

// qalvex-cli report as a person or a script runs it.

namespace {

qx::test::TProcessRun runReport(const QStringList& args) {
  return qx::test::RunProcess(QStringLiteral(QX_CLI_PATH), QStringList{"report"} + args);
}

const QString kProject = QStringLiteral(QX_EXAMPLES_DIR "/warehouse-with-background.qxt");

}  // namespace

TEST(ReportCommand, BadInputIsAUsageErrorNamingTheProblemAndWritesNothing) {
  QTemporaryDir dir;
  const QString rtf = dir.filePath("r.rtf");
  struct Case {
    QStringList args;
    QString mentions;
  };
  const Case cases[] = {
      {{kProject}, "no output"},
      {{kProject, "-o"}, "-o needs a value"},
      {{kProject, "-o", rtf, "--step", "0"}, "--step"},
      {{kProject, "-o", rtf, "--bogus"}, "--bogus"},
      {{dir.filePath("missing.qxt"), "-o", rtf}, "missing.qxt"},
      {{kProject, "-o", dir.filePath("no/such/folder/r.rtf")}, "no/such/folder/r.rtf"},
  };
  for (const Case& c : cases) {
    const auto r = runReport(c.args);
    EXPECT_EQ(r.exitCode, 2) << c.args.join(' ').toStdString();
    EXPECT_TRUE(r.err.contains(c.mentions)) << r.err.toStdString();
    EXPECT_FALSE(QFile::exists(rtf));
  }
}

TEST(ReportCommand, WritesTheRtfAndBothXmlReportsOfTheNamedRoomOnly) {
  qx::TGraphicQX project;
  qx::LoadProject2File(project, kProject);
  ASSERT_GE(project.Rooms.size(), 2u);
  const QString named = project.GetRoomName(1);

  QTemporaryDir dir;
  const auto r =
      runReport({kProject, "-o", dir.filePath("r.rtf"), "--xml", dir.filePath("r.qxrep"), "--xml-source",
                 dir.filePath("r.qxrepsrc"), "--floors", "--tables", "--minutes", "--only", named});
  ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
  QFile rtfFile(dir.filePath("r.rtf"));
  ASSERT_TRUE(rtfFile.open(QIODevice::ReadOnly));
  const QString rtf = qx::FromCp1251(rtfFile.readAll());
  EXPECT_TRUE(rtf.startsWith("{\\rtf1\\ansi\\ansicpg1251"));
  EXPECT_TRUE(rtf.endsWith("}"));
  EXPECT_TRUE(rtf.contains(QStringLiteral("рования, мин.")));
  EXPECT_EQ(rtf.count("\\cell {\\b "), 1) << "one row in the results table";
  EXPECT_TRUE(rtf.contains(QStringLiteral("Для помещения \"") + named));
  EXPECT_EQ(rtf.count("\\page{\\pard\\ql\\fs24\\f1 "), project.FloorList().Count());

  for (const char* name : {"r.qxrep", "r.qxrepsrc"}) {
    QFile xml(dir.filePath(name));
    ASSERT_TRUE(xml.open(QIODevice::ReadOnly)) << name;
    const QByteArray bytes = xml.readAll();
    QXmlStreamReader reader(bytes);
    while (!reader.atEnd()) reader.readNext();
    EXPECT_FALSE(reader.hasError()) << name << ": " << reader.errorString().toStdString();
    // Both size tables, with and without the person count column, show every floor's plan.
    EXPECT_EQ(bytes.count("\\pict\\pngblip\\picw"), 2 * project.FloorList().Count()) << name;
  }
}

// With people in a room the report has the evacuation section, checked against its own run as
// `evac` checks it against the same fire.
TEST(ReportCommand, AProjectWithPeopleGetsTheEvacuationSectionWithTheVerdictOfEvac) {
  qx::TGraphicQX project;
  qx::LoadProject2File(project, QStringLiteral(QX_EXAMPLES_DIR "/office.qxt"));
  ASSERT_GE(project.Rooms.size(), 2u);
  project.Rooms[1]->People = 15;
  QTemporaryDir dir;
  // QX_KEEP_REPORTS=1 keeps the project and its report for a look at the pages.
  dir.setAutoRemove(qEnvironmentVariableIsEmpty("QX_KEEP_REPORTS"));
  if (!dir.autoRemove()) std::printf("Report kept in %s\n", qPrintable(dir.path()));
  const QString path = dir.filePath("office.qxt");
  qx::SaveProject2File(project, path);

  const auto evac = qx::test::RunProcess(QStringLiteral(QX_CLI_PATH), {"evac", path});
  ASSERT_LE(evac.exitCode, 1) << evac.err.toStdString();
  const QStringList lines = evac.out.trimmed().split('\n');
  ASSERT_EQ(lines.size(), 3) << evac.out.toStdString();  // header, the room, the verdict
  const QString verdictLine = lines.last().trimmed();
  ASSERT_TRUE(verdictLine.startsWith(QStringLiteral("Эвакуация"))) << verdictLine.toStdString();
  const QStringList roomCells = lines[1].split(' ', Qt::SkipEmptyParts);

  const auto r = runReport({path, "-o", dir.filePath("r.rtf"), "--no-charts"});
  ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
  QFile rtfFile(dir.filePath("r.rtf"));
  ASSERT_TRUE(rtfFile.open(QIODevice::ReadOnly));
  const QString rtf = qx::FromCp1251(rtfFile.readAll());
  EXPECT_TRUE(rtf.contains(QStringLiteral("Расчет времени эвакуации")));
  EXPECT_TRUE(rtf.contains(verdictLine));
  // The room's row: name, people, exit, t_р, t_нэ + t_р, margin as `evac` prints them.
  const QString name = project.GetRoomName(1);
  EXPECT_TRUE(
      rtf.contains(name + "\\cell " + QStringList(roomCells.mid(name.count(' ') + 1, 5)).join("\\cell ")))
      << lines[1].toStdString();
  EXPECT_EQ(rtf.count(QStringLiteral("Пути эвакуации. ")), 1) << "the office is one storey";
}
