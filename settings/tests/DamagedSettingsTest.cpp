// A settings file that cannot be read as settings: the defaults take effect, the user hears why
// and where, and the damaged bytes are kept in a copy before anything is written over them.

#include <gtest/gtest.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "settings/GlobalState.h"
#include "settings/IniFile.h"
#include "testsupport/QtPrinters.h"

using namespace qx;

namespace {

// The marker text keeps a file that cannot be opened apart from an empty one.
QByteArray FileBytes(const QString& name) {
  QFile f(name);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>");
}

// Returns void because the ASSERT macros need it. A failed ASSERT leaves only this helper; the
// calling test goes on.
void PutFile(const QString& name, const QByteArray& bytes) {
  QFile f(name);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  ASSERT_EQ(f.write(bytes), bytes.size());
}

// The damaged copies beside the settings file.
QStringList Copies(const QTemporaryDir& dir) {
  return QDir(dir.path()).entryList({QStringLiteral("qalvex.ini.damaged-*")}, QDir::Files);
}

// Every case starts with keys that differ from the defaults, so reading them would show.
const QByteArray kGoodStart = "[VIEW]\nZoomToMouse=0\nInvertMouseWheel=1\n";

// The label becomes the last part of the test name, so it may hold only letters, digits and
// underscores.
struct DamageCase {
  const char* label;
  QByteArray bytes;
};

// Every case gets its own temporary folder. The member dir must stay declared before name, whose
// initializer uses it.
class DamagedSettings : public ::testing::TestWithParam<DamageCase> {
 protected:
  QTemporaryDir dir;
  QString name = dir.filePath(QStringLiteral("qalvex.ini"));
};

// Follows a normal start: the state is built from the damaged file, CheckAtStart makes the copy
// and returns the message, and a setter then writes. Each step is checked for what it may change
// on disk.
TEST_P(DamagedSettings, GiveTheDefaultsAndAreKeptByteForByteBeforeTheFirstWrite) {
  const QByteArray damaged = GetParam().bytes;
  PutFile(name, damaged);
  EXPECT_FALSE(SettingsTextDamage(damaged).isEmpty());

  TGlobalState state(name);
  // Two of the cases begin with readable lines that set the opposite values, so a partial read
  // would fail here.
  EXPECT_TRUE(state.ZoomToMouse()) << "nothing of a damaged file is taken";
  EXPECT_FALSE(state.InvertMouseWheel());
  EXPECT_EQ(FileBytes(name), damaged) << "reading alone changes nothing";

  const QString message = TIniFile(name).CheckAtStart();
  // An ASSERT, since the next lines index the first copy.
  ASSERT_EQ(Copies(dir).size(), 1);
  const QString copy = dir.filePath(Copies(dir)[0]);
  EXPECT_TRUE(
      Copies(dir)[0].contains(QRegularExpression(QStringLiteral("^qalvex\\.ini\\.damaged-\\d{8}-\\d{6}$"))));
  // The copy's name ends in eight digits, a hyphen and six digits; its content must equal the
  // damaged bytes exactly.
  EXPECT_EQ(FileBytes(copy), damaged);
  EXPECT_TRUE(message.contains(name)) << message.toStdString();
  EXPECT_TRUE(message.contains(copy)) << message.toStdString();
  // The Russian word looked for means "damaged".
  EXPECT_TRUE(message.contains(QStringLiteral("поврежден"))) << message.toStdString();

  // Only the key being set is written, not the other settings held in memory.
  state.SetZoomToMouse(false);
  EXPECT_EQ(FileBytes(name), QByteArray("[VIEW]\nZoomToMouse=0\n")) << "a fresh file, nothing of the damage";
  EXPECT_EQ(FileBytes(copy), damaged);
  // The write after CheckAtStart must not add a second copy of the same damage.
  EXPECT_EQ(Copies(dir).size(), 1);
}

// The same bytes turning up while the program runs (another program wrote them): the first
// write keeps them too.
TEST_P(DamagedSettings, AppearingLaterAreKeptByTheWriteItself) {
  const QByteArray damaged = GetParam().bytes;
  PutFile(name, damaged);
  // CheckAtStart is not called here, so the write has to notice the damage and make the copy by
  // itself.
  TIniFile(name).WriteString(QStringLiteral("COMMON"), QStringLiteral("Key"), QStringLiteral("v"));
  ASSERT_EQ(Copies(dir).size(), 1);
  EXPECT_EQ(FileBytes(dir.filePath(Copies(dir)[0])), damaged);
  EXPECT_EQ(FileBytes(name), QByteArray("[COMMON]\nKey=v\n"));
}

// The explicit lengths 18 and 14 are needed because these literals contain zero bytes, at which
// QByteArray would otherwise stop. The truncated case ends in a line with neither an equals sign
// nor a line end.
INSTANTIATE_TEST_SUITE_P(
    Bytes, DamagedSettings,
    ::testing::Values(DamageCase{"garbage", QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR\xff\xfe", 18)},
                      DamageCase{"zeros_after_a_crash", kGoodStart + QByteArray(4096, '\0')},
                      DamageCase{"truncated", kGoodStart + "Resampl"},
                      DamageCase{"utf16", QByteArray("[\0V\0I\0E\0W\0]\0\n\0", 14)}),
    [](const auto& info) { return std::string(info.param.label); });

// Marks the other side of the limit: a last line without a line end is fine if it is a complete
// key, header or comment, and so is a junk line that is followed by readable ones.
TEST(SettingsText, OddButReadableFilesAreNoDamage) {
  for (const QByteArray& bytes :
       {QByteArray(), QByteArray("\n\n"), kGoodStart, QByteArray("[VIEW]\r\nZoomToMouse=0"),
        QByteArray("; only a comment"), QByteArray("\x01\x02 junk\xFF\n[VIEW]\nZoomToMouse=0\n"),
        QByteArray("[VIEW]")}) {
    EXPECT_EQ(SettingsTextDamage(bytes), QString()) << bytes.toStdString();
    // A new folder per pass, so that a copy made for one input cannot be counted for another.
    QTemporaryDir dir;
    const QString name = dir.filePath(QStringLiteral("qalvex.ini"));
    PutFile(name, bytes);
    EXPECT_EQ(TIniFile(name).CheckAtStart(), QString());
    EXPECT_EQ(FileBytes(name), bytes);
    EXPECT_TRUE(Copies(dir).isEmpty());
  }
  // A missing file is the normal state of a new user and gives no message.
  QTemporaryDir dir;
  EXPECT_EQ(TIniFile(dir.filePath(QStringLiteral("missing.ini"))).CheckAtStart(), QString());
}

TEST(SettingsText, AFolderInPlaceOfTheFileIsNamedAndNeverWritten) {
  QTemporaryDir dir;
  const QString name = dir.filePath(QStringLiteral("qalvex.ini"));
  // Creates a folder under the very name of the settings file, so it can be neither read nor
  // replaced as a file.
  ASSERT_TRUE(QDir().mkpath(name));
  TGlobalState state(name);
  const QString message = TIniFile(name).CheckAtStart();
  EXPECT_TRUE(message.contains(name)) << message.toStdString();
  // The Russian word looked for means "folder".
  EXPECT_TRUE(message.contains(QStringLiteral("папка"))) << message.toStdString();
  EXPECT_TRUE(Copies(dir).isEmpty());
  EXPECT_THROW(state.SetZoomToMouse(false), EIniFileError);
  // The setter changes the value in memory even though its write throws.
  EXPECT_FALSE(state.ZoomToMouse()) << "the program goes on with the value in memory";
  EXPECT_TRUE(QFileInfo(name).isDir());
}

// The empty text must not use up the single message. "first" is held until a teller is set and is
// delivered at that moment; "second" and "third" are dropped, whether they come before or after
// the teller.
TEST(SettingsProblems, OnlyTheFirstOfTheRunIsToldAndOneBeforeTheTellerWaitsForIt) {
  QTemporaryDir dir;
  TGlobalState state(dir.filePath(QStringLiteral("qalvex.ini")));
  QStringList told;
  state.ReportProblem(QString());  // nothing wrong at start
  state.ReportProblem(QStringLiteral("first"));
  state.ReportProblem(QStringLiteral("second"));
  state.SetProblemTeller([&](const QString& text) { told << text; });
  state.ReportProblem(QStringLiteral("third"));
  EXPECT_EQ(told, QStringList{QStringLiteral("first")});
}

// *Permissions suites run again as an unprivileged user (scripts/test-unprivileged.sh).
TEST(SettingsPermissions, AnUnreadableFileIsNamedAndNeverWritten) {
  if (geteuid() == 0) GTEST_SKIP() << "file permissions do not bind the superuser";
  QTemporaryDir dir;
  const QString name = dir.filePath(QStringLiteral("qalvex.ini"));
  PutFile(name, kGoodStart);
  // The file can still be written but not read, so a write that skipped reading would succeed and
  // destroy the contents. The setter below has to throw instead.
  QFile::setPermissions(name, QFileDevice::WriteOwner);
  TGlobalState state(name);
  // The file says 0, but it cannot be read, so the default holds.
  EXPECT_TRUE(state.ZoomToMouse());
  const QString message = TIniFile(name).CheckAtStart();
  EXPECT_TRUE(message.contains(name)) << message.toStdString();
  EXPECT_THROW(state.SetZoomToMouse(false), EIniFileError);
  // Reading is allowed again only so that the test can compare the bytes.
  QFile::setPermissions(name, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
  EXPECT_EQ(FileBytes(name), kGoodStart);
  EXPECT_TRUE(Copies(dir).isEmpty());
}

TEST(SettingsPermissions, ADamagedFileInAReadOnlyFolderIsLeftAsItIs) {
  if (geteuid() == 0) GTEST_SKIP() << "file permissions do not bind the superuser";
  QTemporaryDir dir;
  const QString name = dir.filePath(QStringLiteral("qalvex.ini"));
  const QByteArray damaged = kGoodStart + "Resampl";
  PutFile(name, damaged);
  // Without write permission on the folder no copy can be created in it. Execute permission stays,
  // as it is needed to reach the file inside.
  QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
  const QString message = TIniFile(name).CheckAtStart();
  EXPECT_TRUE(message.contains(name)) << message.toStdString();
  // The Russian words looked for mean "will not be written".
  EXPECT_TRUE(message.contains(QStringLiteral("не будут записаны"))) << message.toStdString();
  TGlobalState state(name);
  // With no copy possible, the write must fail rather than replace the only instance of the
  // damaged bytes.
  EXPECT_THROW(state.SetZoomToMouse(false), EIniFileError);
  // Restored so that QTemporaryDir can delete the folder's contents at the end. The checks above
  // are EXPECTs, so a failed one still reaches this line.
  QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
  EXPECT_EQ(FileBytes(name), damaged);
  EXPECT_TRUE(Copies(dir).isEmpty());
}

}  // namespace
