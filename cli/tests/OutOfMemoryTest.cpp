// Out of memory in the command-line tool: the command says so ("Недостаточно памяти: ...") and
// ends with exit status 1, never with an abort, and the file it was to replace stays as it was.
#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include "cli/tests/CliRunner.h"
#include "plan/ProjectFile.h"
#include "testsupport/plan/GeneratedBuilding.h"
#include "testsupport/plan/PlanFakes.h"

namespace {

using namespace qx;

const QByteArray kOldContent = "what was there before";
constexpr int kMemoryLimitMb = 300;

// The generated building of 2,001 rooms, whose histories need gigabytes; with `pictureBytes`
// every storey also holds an uncompressed background picture of about that size.
QString SaveBuilding(const QTemporaryDir& dir, const QString& name, qsizetype pictureBytes = 0) {
  test::FakeSeams fakes;
  TGraphicQX doc(nullptr, fakes.seams());
  test::FillGeneratedBuilding(doc);
  if (pictureBytes > 0) {
    // A BMP header is all a floor needs for its picture to be kept; the bytes after it are
    // what makes the project large.
    QByteArray picture(pictureBytes, '\x7f');
    picture[0] = 'B';
    picture[1] = 'M';
    for (int f = 0; f < doc.FloorList().Count(); ++f) {
      doc.FloorList()[f]->SetSourceBackgImg(picture);
      doc.FloorList()[f]->SourceBackgImgFileName = QStringLiteral("plan.bmp");
    }
  }
  const QString path = dir.filePath(name);
  SaveProject2File(doc, path);
  return path;
}

QString OldFile(const QTemporaryDir& dir, const QString& name) {
  const QString path = dir.filePath(name);
  QFile file(path);
  EXPECT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(kOldContent);
  return path;
}

// Runs the command within the memory limit; what it wrote to standard error.
QString ExpectOutOfMemory(const QStringList& args, const QString& output) {
  test::TProcessOptions options;
  options.memoryLimitMb = kMemoryLimitMb;
  const CliRun r = test::RunProcess(QStringLiteral(QX_CLI_PATH), args, options);
  EXPECT_TRUE(r.finished);
  EXPECT_FALSE(r.crashed) << r.err.toStdString();
  EXPECT_EQ(r.exitCode, 1) << r.err.toStdString();
  EXPECT_TRUE(r.err.contains(QStringLiteral("Недостаточно памяти: "))) << r.err.toStdString();
  // Written in full or not at all.
  const QByteArray written = readAll(output);
  if (written != kOldContent) {
    EXPECT_TRUE(written.endsWith("]}\n")) << "a partial result";
  }
  return r.err;
}

TEST(OutOfMemory, CalcOfABigBuildingSaysSoAndEndsWithStatusOne) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString project = SaveBuilding(dir, QStringLiteral("big.qxt"));
  const QString output = OldFile(dir, QStringLiteral("x.json"));
  const QString err = ExpectOutOfMemory({"calc", project, "-o", output}, output);
  // The histories do not fit: the run stops before its first step, gives their memory back,
  // and its result is still written.
  EXPECT_TRUE(err.contains(QStringLiteral("Недостаточно памяти: расчет остановлен на итерации №0")))
      << err.toStdString();
  const QJsonObject result = QJsonDocument::fromJson(readAll(output)).object();
  EXPECT_FALSE(result["ok"].toBool());
  EXPECT_EQ(result["error"].toString(), "Out of memory");
  EXPECT_EQ(result["rooms"].toArray().size(), 2001);
}

TEST(OutOfMemory, UpgradeOfALargeProjectSaysSoAndKeepsTheOldFile) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString project = SaveBuilding(dir, QStringLiteral("large.qxt"), qsizetype{12} << 20);
  ASSERT_GT(QFileInfo(project).size(), qint64{120} << 20);
  const QString output = OldFile(dir, QStringLiteral("new.qxt"));
  ExpectOutOfMemory({"upgrade", project, output}, output);
  EXPECT_TRUE(readAll(output) == kOldContent) << "the old file was replaced";
}

}  // namespace
