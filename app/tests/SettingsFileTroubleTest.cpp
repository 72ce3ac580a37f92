// The window over a settings file it cannot read or write: it starts with the defaults, says
// once what went wrong and where, keeps a damaged file, and goes on working.

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QPushButton>

#include "app/CommandIds.h"
#include "app/SettingsDialog.h"
#include "app/tests/AppTestSupport.h"
#include "settings/GlobalState.h"

namespace qx::test {
namespace {

QByteArray FileBytes(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

class SettingsFileTrouble : public MainWindowTest {
 protected:
  Tf_main& StartOn(const QString& iniFile) {
    window = std::make_unique<Tf_main>(iniFile, QString(), &prompts);
    window->show();
    QApplication::processEvents();
    return *window;
  }
  // What writes the settings file in a session: opening projects (the recent list), the
  // settings dialog, and closing the window (its placement).
  void WriteSettingsSeveralWays(Tf_main& w) {
    for (const char* name : {"a.qxt", "b.qxt"}) {
      prompts.openNames.push_back(MakeProject(QString::fromLatin1(name), 1));
      w.Action(QStringLiteral("NOpenProject"))->trigger();
    }
    Tf_settings& dialog = w.Settings();
    dialog.show();
    QApplication::processEvents();
    dialog.findChild<QCheckBox*>(QStringLiteral("CBZoomToMouse"))->click();
    dialog.findChild<QPushButton*>(QStringLiteral("btnAccept"))->click();
    EXPECT_FALSE(dialog.isVisible()) << "the dialog closes; its values hold for this run";
    EXPECT_FALSE(w.GState().ZoomToMouse());
    CloseWindow();
  }
};

TEST_F(SettingsFileTrouble, ADamagedFileGivesTheDefaultsOneMessageAndACopyKeptBeforeAnyWrite) {
  const QByteArray damaged = QByteArray("[VIEW]\nZoomToMouse=0\nFLeft=") + QByteArray(512, '\0');
  {
    QFile file(IniFile());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(damaged);
  }
  Tf_main& w = StartOn(IniFile());
  EXPECT_TRUE(w.GState().ZoomToMouse()) << "the default, not the damaged file's value";
  const QStringList copies =
      QDir(dir.path()).entryList({QStringLiteral("qalvex.ini.damaged-*")}, QDir::Files);
  ASSERT_EQ(copies.size(), 1);
  const QString copy = dir.filePath(copies[0]);
  EXPECT_EQ(FileBytes(copy), damaged);
  ASSERT_EQ(prompts.informed.size(), 1);
  EXPECT_TRUE(prompts.informed[0].contains(IniFile())) << prompts.informed[0].toStdString();
  EXPECT_TRUE(prompts.informed[0].contains(copy)) << prompts.informed[0].toStdString();

  WriteSettingsSeveralWays(w);
  EXPECT_EQ(prompts.informed.size(), 1);
  EXPECT_EQ(FileBytes(copy), damaged);
  EXPECT_EQ(TIniFile(IniFile()).Load().ReadString(QStringLiteral("VIEW"), QStringLiteral("ZoomToMouse"), {}),
            QStringLiteral("0"))
      << "the file written afresh holds what the session stored";
}

TEST_F(SettingsFileTrouble, AFileThatCannotBeWrittenIsReportedOnceAndTheWindowWorksOn) {
  struct {
    const char* label;
    bool folderInPlace;  // else a plain file stands where the settings folder should be
  } cases[] = {{"folder_in_place_of_the_file", true}, {"file_in_place_of_the_folder", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    prompts.informed.clear();
    QString iniFile;
    if (c.folderInPlace) {
      iniFile = Path(QStringLiteral("folder.ini"));
      ASSERT_TRUE(QDir().mkpath(iniFile));
    } else {
      QFile blocker(Path(QStringLiteral("blocker")));
      ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
      iniFile = Path(QStringLiteral("blocker/qalvex.ini"));
    }
    Tf_main& w = StartOn(iniFile);
    WriteSettingsSeveralWays(w);
    ASSERT_EQ(prompts.informed.size(), 1) << prompts.informed.join(u'\n').toStdString();
    EXPECT_TRUE(prompts.informed[0].contains(iniFile)) << prompts.informed[0].toStdString();
  }
}

}  // namespace
}  // namespace qx::test
