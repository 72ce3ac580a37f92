#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <random>

#include "plan/GraphicQX.h"
#include "plan/ProjectFile.h"
#include "plan/tests/ProjectFileExamples.h"
#include "plan/tests/ProjectFileFixture.h"
#include "testsupport/QtPrinters.h"
#include "testsupport/plan/PlanFakes.h"

namespace qx {
namespace {

using test::ExampleProjects;

QString examplesFolder() { return QStringLiteral(QX_EXAMPLES_DIR); }

// The committed examples are what the generator makes today. QX_WRITE_EXAMPLES=1 rewrites
// them after an intended change of an example or of the format.
TEST(ProjectFileExamples, CommittedFilesAreWhatTheGeneratorMakes) {
  const bool rewrite = qEnvironmentVariableIsSet("QX_WRITE_EXAMPLES");
  for (const auto& example : ExampleProjects()) {
    SCOPED_TRACE(example.fileName.toStdString());
    const QByteArray bytes = ProjectFileBytes(*example.build());
    QFile file(QDir(examplesFolder()).filePath(example.fileName));
    if (rewrite) {
      ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << file.fileName().toStdString();
      file.write(bytes);
      continue;
    }
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << "run with QX_WRITE_EXAMPLES=1 to create it";
    EXPECT_TRUE(file.readAll() == bytes) << "the example differs from the generator's";
  }
}

TEST(ProjectFileExamples, EveryExamplePassesThePlanCheckAfterLoading) {
  for (const auto& example : ExampleProjects()) {
    SCOPED_TRACE(example.fileName.toStdString());
    test::FakeSeams fakes;
    TGraphicQX doc{nullptr, fakes.seams()};
    LoadProjectFromBytes(doc, ProjectFileBytes(*example.build()), example.fileName);
    EXPECT_TRUE(doc.CheckErrors()) << fakes.messages.shown.join("\n").toStdString();
    EXPECT_GE(doc.FireRoom(), 0);
  }
}

// Loading damaged data must either succeed or raise the project error: never crash, read out
// of bounds, hang or leak (the sanitizers watch those). A successful load must leave a plan
// the check and the writer can work on.
TEST(ProjectFileMutation, EveryTruncationAndRandomByteChangeLoadsOrIsRefused) {
  test::FakeSeams fakes;
  TGraphicQX doc{nullptr, fakes.seams()};
  int loaded = 0;
  int refused = 0;
  const auto attempt = [&](const QByteArray& bytes) {
    try {
      LoadProjectFromBytes(doc, bytes, QStringLiteral("damaged.qxt"));
      // The check redraws when it locates an object, which is slow under the sanitizers, so
      // it looks at a sample of the damaged plans that loaded.
      if (++loaded % 25 == 0) doc.CheckErrors();
      ProjectFileBytes(doc);
    } catch (const EProjectFileError& e) {
      ++refused;
      ASSERT_TRUE(e.message().contains(QStringLiteral("damaged.qxt")) || e.message().startsWith("Версия"))
          << e.what();
    }
  };

  // The example with a background image, so that cuts also fall inside an image entry.
  const auto withImage = ExampleProjects()[2].build();
  const TFloor& floor = *withImage->FloorList()[0];
  ASSERT_FALSE(floor.SourceBackgImg().isEmpty());
  const QByteArray saved = ProjectFileBytes(*withImage);
  const qsizetype mainBlock =
      saved.size() - (8 + floor.SourceBackgImg().size() + 16 + 4 + 2 * floor.SourceBackgImgFileName.size());
  for (qsizetype length = 0; length < saved.size(); ++length) {
    attempt(saved.left(length));
    // A file may end before its image entries, but never inside the main block or an entry.
    ASSERT_EQ(loaded, length >= mainBlock ? 1 : 0) << "cut at " << length;
  }

  std::mt19937 random(20261215);
  for (const auto& example : ExampleProjects()) {
    const QByteArray original = ProjectFileBytes(*example.build());
    std::uniform_int_distribution<qsizetype> position(0, original.size() - 1);
    std::uniform_int_distribution<int> byte(0, 255);
    for (int round = 0; round < 1000; ++round) {
      QByteArray damaged = original;
      for (int changes = 1 + round % 4; changes > 0; --changes)
        damaged[position(random)] = char(byte(random));
      attempt(damaged);
    }
  }

  // An old file ends with a BMP picture whose length comes from its own header.
  test::FixtureProject old;
  old.floors[0].image = test::TinyBmp();
  old.rooms = {test::FixtureRoom{}};
  old.rooms[0].bounds = {QPoint(0, 0), QPoint(10, 0), QPoint(10, 10)};
  old.doors = {test::FixtureDoor{}};
  const QByteArray oldFile = test::BuildProjectFile(old, 3, test::FixtureHeader::ShortDigit);
  for (qsizetype length = 0; length < oldFile.size(); ++length) attempt(oldFile.left(length));
  std::uniform_int_distribution<qsizetype> oldPosition(0, oldFile.size() - 1);
  std::uniform_int_distribution<int> byte(0, 255);
  for (int round = 0; round < 500; ++round) {
    QByteArray damaged = oldFile;
    damaged[oldPosition(random)] = char(byte(random));
    attempt(damaged);
  }
  EXPECT_GT(loaded, 0);
  EXPECT_GT(refused, 0);
}

}  // namespace
}  // namespace qx
