#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtEndian>
#include <algorithm>

#include "cli/tests/CliRunner.h"
#include "plan/GraphicQX.h"
#include "plan/ProjectFile.h"
#include "testsupport/HugeImage.h"
#include "testsupport/QtPrinters.h"
#include "testsupport/plan/PlanFakes.h"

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

// Project files of a few hundred bytes whose counts and lengths claim gigabytes: each is refused
// with its reason while the command runs under a memory limit far below what they claim.
TEST(CliCommands, HugeDeclaredSizesAreRefusedWithinAMemoryLimit) {
  const auto i32 = [](qint32 v) {
    QByteArray b(4, '\0');
    qToLittleEndian(v, b.data());
    return b;
  };
  const auto i64 = [](qint64 v) {
    QByteArray b(8, '\0');
    qToLittleEndian(v, b.data());
    return b;
  };
  const QByteArray head = QByteArray("GQ0") + i32(10);
  const QByteArray floorScale(8 + 16, '\0');
  const QByteArray oneFloor = i32(1) + floorScale + i32(0);
  // No rooms and no doors, then the calculation parameters and the floor count.
  const auto tail = [&](int version) {
    return i32(0) + i32(0) + i32(-1) + i32(0) + QByteArray(544, '\0') + i32(1) +
           (version >= 8 ? i32(-1) : QByteArray()) + QByteArray(1021, '\0');
  };
  struct Case {
    const char* name;
    QByteArray bytes;
    const char* reason;
  };
  const Case cases[] = {
      {"floor count", head + i32(0x7fffffff) + floorScale, "число этажей"},
      {"floor name", head + i32(1) + floorScale + i32(0x7fffffff) + QByteArray(64, 'x'), "длина текста"},
      {"room count", head + oneFloor + i32(0x7fffffff) + QByteArray(64, '\0'), "число помещений"},
      {"door count", head + oneFloor + i32(0) + i32(0x7fffffff) + QByteArray(64, '\0'), "число проемов"},
      {"image length", head + oneFloor + tail(10) + i64(qint64(1) << 62) + QByteArray(64, '\0'),
       "длина изображения"},
      {"old picture length", floorScale + tail(1) + QByteArray("BM") + i32(-1) + QByteArray(64, '\0'),
       "длина изображения"},
  };
  QTemporaryDir dir;
  for (const Case& c : cases) {
    const QString path = dir.filePath(QStringLiteral("%1.qxt").arg(c.name));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(c.bytes);
    file.close();
    const CliRun r = runCli({"check", path}, {}, 256);
    EXPECT_EQ(r.exitCode, 2) << c.name << ": " << r.err.toStdString();
    EXPECT_TRUE(r.err.contains(QString::fromUtf8(c.reason))) << c.name << ": " << r.err.toStdString();
  }
}

// Projects of a few kilobytes whose background would take gigabytes to decode: a PNG text chunk
// stating 1.2 GB (found by fuzzing) and a PNG of 60,000 x 60,000 pixels. Every command that
// decodes the picture refuses it as damaged at once, within a memory limit far below it; the
// thumbnail command (run by file managers) writes no preview and says it failed.
TEST(CliCommands, APictureTooLargeToDecodeIsDamagedForCheckExportAndThumbnail) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString hugePicture = dir.filePath("huge-picture.qxt");
  {
    qx::TGraphicQX doc;
    qx::test::AddRectRoom(doc, QRect(0, 0, 200, 100));
    doc.SetFireRoom(0);
    doc.FloorList()[0]->SetSourceBackgImg(qx::test::PngStatingSize(60000, 60000));
    doc.FloorList()[0]->SourceBackgImgFileName = QStringLiteral("scan.png");
    qx::SaveProject2File(doc, hugePicture);
  }
  const QString textChunk = QStringLiteral(QX_FUZZ_CRASHES_DIR "/project_file/png-text-chunk.qxt");
  const QString damaged = QStringLiteral("повреждено");
  for (const QString& project : {textChunk, hugePicture}) {
    const struct {
      QStringList args;
      int exitCode;
    } commands[] = {
        {{"check", project}, 1},
        {{"export", project, dir.filePath("floor.png")}, 1},  // the plan is drawn without its picture
        {{"thumbnail", project, dir.filePath("preview.png"), "256"}, 2},
    };
    for (const auto& c : commands) {
      const std::string what = c.args.join(' ').toStdString();
      const CliRun r = runCli(c.args, {}, 200);
      EXPECT_FALSE(r.crashed) << what << ": " << r.err.toStdString();
      EXPECT_EQ(r.exitCode, c.exitCode) << what << ": " << r.err.toStdString();
      EXPECT_TRUE((r.out + r.err).contains(damaged))
          << what << ": " << r.out.toStdString() << r.err.toStdString();
    }
    EXPECT_FALSE(QFile::exists(dir.filePath("preview.png"))) << "a preview without its picture";
  }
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

// The command names as the tool's own help lists them.
QStringList listedCommands() {
  const CliRun help = runCli({"--help"});
  QStringList names;
  const QRegularExpression line("^  ([a-z][a-z-]*) ", QRegularExpression::MultilineOption);
  for (auto it = line.globalMatch(help.out); it.hasNext();) names << it.next().captured(1);
  return names;
}

TEST(CliCommands, EveryCommandAnswersItsHelpWithoutRunning) {
  const QStringList names = listedCommands();
  for (const char* known : {"calc", "check", "export", "thumbnail", "upgrade"})
    EXPECT_TRUE(names.contains(known)) << known;
  for (const QString& name : names) {
    const CliRun dashed = runCli({name, "--help"});
    EXPECT_EQ(dashed.exitCode, 0) << name.toStdString();
    EXPECT_TRUE(dashed.out.startsWith("Usage: qalvex-cli " + name + " ")) << dashed.out.toStdString();
    EXPECT_TRUE(dashed.out.contains("130  interrupted")) << name.toStdString() << ": no exit codes";
    EXPECT_TRUE(dashed.err.isEmpty()) << dashed.err.toStdString();
    const CliRun asked = runCli({"help", name});
    EXPECT_EQ(asked.exitCode, 0);
    EXPECT_EQ(asked.out, dashed.out) << name.toStdString();
  }
  EXPECT_TRUE(runCli({"--help"}).out.contains("2    bad input or usage"));

  // The help is answered even after other arguments, and the command does not run.
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString out = dir.filePath("out.qxt");
  const CliRun help = runCli({"upgrade", example("office.qxt"), out, "-h"});
  EXPECT_EQ(help.exitCode, 0);
  EXPECT_FALSE(QFile::exists(out)) << "the command ran instead of showing its help";

  const CliRun unknown = runCli({"help", "frobnicate"});
  EXPECT_EQ(unknown.exitCode, 2);
  EXPECT_TRUE(unknown.err.contains("unknown command 'frobnicate'"));
}

TEST(CliCommands, WithoutADesktopSessionNothingIsPrintedThatWasNotAskedFor) {
  // As root over ssh or from a file manager's sandbox there is no runtime folder.
  const CliRun version = runCli({"--version"}, {"XDG_RUNTIME_DIR"});
  EXPECT_EQ(version.exitCode, 0);
  EXPECT_EQ(version.err, "");
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const CliRun picture =
      runCli({"thumbnail", example("office.qxt"), dir.filePath("t.png"), "64"}, {"XDG_RUNTIME_DIR"});
  EXPECT_EQ(picture.exitCode, 0);
  EXPECT_EQ(picture.err, "");
  EXPECT_EQ(picture.out, "");
}

TEST(CliCommands, ThumbnailFitsTheActiveFloorsPlanIntoTheSize) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  for (const char* name : {"office.qxt", "atrium.qxt", "warehouse-with-background.qxt"}) {
    const QString full = dir.filePath("full.png");
    ASSERT_EQ(runCli({"export", example(name), full}).exitCode, 0) << name;
    const QImage plan(full);
    ASSERT_FALSE(plan.isNull());
    const int longer = std::max(plan.width(), plan.height());

    // At the plan's own size the preview is the exported floor, pixel for pixel.
    const QString same = dir.filePath("same.png");
    ASSERT_EQ(runCli({"thumbnail", example(name), same, QString::number(longer)}).exitCode, 0) << name;
    EXPECT_EQ(QImage(same).convertToFormat(QImage::Format_RGB32), plan.convertToFormat(QImage::Format_RGB32))
        << name;

    for (const int size : {48, 256, 2 * longer}) {
      const QString small = dir.filePath("small.png");
      const CliRun r = runCli({"thumbnail", example(name), small, QString::number(size)});
      ASSERT_EQ(r.exitCode, 0) << name << " " << size << ": " << r.err.toStdString();
      const QImage thumb(small);
      ASSERT_FALSE(thumb.isNull());
      EXPECT_EQ(std::max(thumb.width(), thumb.height()), size) << name;
      const double scale = double(size) / longer;  // the proportions stay
      EXPECT_NEAR(thumb.width(), plan.width() * scale, 1.0) << name << " " << size;
      EXPECT_NEAR(thumb.height(), plan.height() * scale, 1.0) << name << " " << size;
      int drawn = 0;  // the rooms' fill and lines, not a blank page
      for (int y = 0; y < thumb.height(); ++y)
        for (int x = 0; x < thumb.width(); ++x) drawn += thumb.pixel(x, y) != qRgb(255, 255, 255);
      EXPECT_GT(drawn, thumb.width() * thumb.height() / 4) << name << " " << size;
    }
  }
}

TEST(CliCommands, ThumbnailRefusesBadSizesAndProjectsWithoutWriting) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString out = dir.filePath("t.png");
  const QString office = example("office.qxt");
  for (const QStringList& args :
       {QStringList{"thumbnail", office, out, "0"}, QStringList{"thumbnail", office, out, "-5"},
        QStringList{"thumbnail", office, out, "big"}, QStringList{"thumbnail", office, out, "5000"},
        QStringList{"thumbnail", office, out}, QStringList{"thumbnail", office, out, "64", "x"},
        QStringList{"thumbnail", dir.filePath("missing.qxt"), out, "64"},
        QStringList{"thumbnail", office, dir.filePath("t.gif"), "64"}}) {
    const CliRun r = runCli(args);
    EXPECT_EQ(r.exitCode, 2) << args.join(' ').toStdString();
    EXPECT_FALSE(r.err.trimmed().isEmpty()) << args.join(' ').toStdString();
  }
  EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files).isEmpty()) << "a refused thumbnail wrote a file";
}

}  // namespace
