#include <gtest/gtest.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "common/AtomicFile.h"
#include "settings/IniFile.h"
#include "testsupport/FileSizeLimit.h"
#include "testsupport/QtPrinters.h"

using namespace qx;

namespace {

QByteArray FileBytes(const QString& name) {
  QFile f(name);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>");
}

void PutFile(const QString& name, const QByteArray& bytes) {
  QFile f(name);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(bytes);
}

}  // namespace

TEST(IniFile, FirstWriteCreatesTheMissingFoldersAndTheFile) {
  QTemporaryDir dir;
  const QString name = dir.filePath("a/b/Qalvex.ini");
  TIniFile ini(name);
  EXPECT_FALSE(ini.Load().SectionExists("VIEW"));
  ini.EraseSection("ROOMNAMEFONT");
  EXPECT_FALSE(QFile::exists(name)) << "a change that changes nothing must not create the file";
  ini.WriteInteger("VIEW", "BkgColor", 255);
  EXPECT_EQ(FileBytes(name), QByteArray("[VIEW]\nBkgColor=255\n"));
}

TEST(IniFile, WritersOfTheSameFileKeepEachOthersKeys) {
  QTemporaryDir dir;
  const QString name = dir.filePath("Qalvex.ini");
  TIniFile store(name);
  TIniFile mainWindow(name);
  store.WriteBool("VIEW", "ZoomToMouse", false);
  mainWindow.WriteInteger("VIEW", "FLeft", 40);
  store.WriteBool("VIEW", "Resampling", false);
  EXPECT_EQ(FileBytes(name), QByteArray("[VIEW]\nZoomToMouse=0\nFLeft=40\nResampling=0\n"));
  EXPECT_EQ(mainWindow.Load().ReadInteger("VIEW", "FLeft", 0), 40);
}

TEST(IniFile, RefusedWritesNameTheFileAndLeaveItAsItWas) {
  QTemporaryDir dir;
  PutFile(dir.filePath("blocker"), "not a folder");
  const QString underAFile = dir.filePath("blocker/Qalvex.ini");
  QDir().mkpath(dir.filePath("folder.ini"));
  const QString aFolder = dir.filePath("folder.ini");

  for (const QString& name : {underAFile, aFolder}) {
    TIniFile ini(name);
    EXPECT_FALSE(ini.Load().SectionExists("VIEW")) << "an unreadable file reads as empty";
    try {
      ini.WriteInteger("VIEW", "BkgColor", 1);
      ADD_FAILURE() << "no error for " << name.toStdString();
    } catch (const EIniFileError& e) {
      EXPECT_TRUE(e.message().contains(name)) << e.what();
    }
  }
  EXPECT_EQ(FileBytes(dir.filePath("blocker")), QByteArray("not a folder"));
}

// The settings file is small, far below what a buffered writer holds back before writing, so
// on a full disk only the final flush fails: that must still keep the old file.
TEST(IniFile, AFullDiskKeepsTheOldFileAndNamesIt) {
  QTemporaryDir dir;
  const QString name = dir.filePath("Qalvex.ini");
  TIniFile ini(name);
  ini.WriteString("VIEW", "Old", "kept");
  const QByteArray before = FileBytes(name);
  try {
    qx::test::TFileSizeLimit limit(before.size());
    ini.WriteString("VIEW", "New", "a value that makes the file longer than it was");
    ADD_FAILURE() << "written to a full disk";
  } catch (const EIniFileError& e) {
    EXPECT_TRUE(e.message().contains(name)) << e.what();
    EXPECT_TRUE(e.message().contains(DiskFullReason())) << e.what();
  }
  EXPECT_EQ(FileBytes(name), before);
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"Qalvex.ini"});
  ini.WriteString("VIEW", "New", "room again");
  EXPECT_EQ(ini.Load().ReadString("VIEW", "New", ""), "room again");
}

// *Permissions suites run again as an unprivileged user (scripts/test-unprivileged.sh).
TEST(IniFilePermissions, AReadOnlyFileIsNotReplaced) {
  if (geteuid() == 0) GTEST_SKIP() << "file permissions do not bind the superuser";
  QTemporaryDir dir;
  const QString name = dir.filePath("Qalvex.ini");
  PutFile(name, "[VIEW]\nZoomToMouse=1\n");
  QFile::setPermissions(name, QFileDevice::ReadOwner);
  EXPECT_THROW(TIniFile(name).WriteBool("VIEW", "ZoomToMouse", false), EIniFileError);
  EXPECT_EQ(FileBytes(name), QByteArray("[VIEW]\nZoomToMouse=1\n"));
}

TEST(IniFile, AFailingChangeWritesNothing) {
  QTemporaryDir dir;
  const QString name = dir.filePath("Qalvex.ini");
  PutFile(name, "[PATH]\npath_0=none\n");
  TIniFile ini(name);
  EXPECT_THROW(ini.Update([](TIniDocument& doc) {
    doc.WriteString("PATH", "path_1", "kept?");
    doc.WriteString("PATH", "path_0", "a\nb");
  }),
               EIniValueError);
  EXPECT_EQ(FileBytes(name), QByteArray("[PATH]\npath_0=none\n"));
}

TEST(IniFile, ASymlinkedFileStaysALink) {
  QTemporaryDir dir;
  const QString target = dir.filePath("dotfiles/Qalvex.ini");
  QDir().mkpath(dir.filePath("dotfiles"));
  PutFile(target, "[VIEW]\nZoomToMouse=1\n");
  const QString link = dir.filePath("Qalvex.ini");
  ASSERT_TRUE(QFile::link(target, link));
  TIniFile(link).WriteBool("VIEW", "ZoomToMouse", false);
  EXPECT_TRUE(QFileInfo(link).isSymLink());
  EXPECT_EQ(FileBytes(target), QByteArray("[VIEW]\nZoomToMouse=0\n"));
}
