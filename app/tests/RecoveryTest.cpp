#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <csignal>

#include "app/RecoveryStore.h"
#include "app/tests/AppTestSupport.h"
#include "common/AtomicFile.h"
#include "testsupport/FileSizeLimit.h"
#include "testsupport/RefusedThreads.h"

namespace qx::test {
namespace {

QByteArray ReadAll(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void WriteAll(const QString& path, const QByteArray& bytes) {
  QDir().mkpath(QFileInfo(path).absolutePath());
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(bytes);
}

QStringList Copies(const QString& folder) {
  return QDir(folder).entryList({QStringLiteral("*.qxrecovery")}, QDir::Files);
}

// Waits until `done` holds, letting queued calls from the writer thread arrive.
bool WaitFor(const std::function<bool()>& done, int seconds = 60) {
  for (int i = 0; i < seconds * 20; ++i) {
    if (done()) return true;
    QCoreApplication::processEvents();
    QThread::msleep(50);
  }
  return done();
}

TEST(RecoveryFile, HeadKeepsAnyFileNameAndTheProjectBytes) {
  const QByteArray project("GQ0\n\n\0\xff", 7);
  for (const QString& name :
       {QString(), QStringLiteral("/home/инженер/план 1.qxt"), QStringLiteral("a\n\nb%0A=c")}) {
    const auto parsed = ParseRecoveryFile(RecoveryFileBytes(name, project));
    ASSERT_TRUE(parsed.has_value()) << name.toStdString();
    EXPECT_EQ(parsed->first, name);
    EXPECT_EQ(parsed->second, project);
  }
  for (const QByteArray& bad : {QByteArray(), project, QByteArray("QALVEX RECOVERY 1\nfile=x"),
                                QByteArray("QALVEX RECOVERY 1\nname=x\n\n")})
    EXPECT_FALSE(ParseRecoveryFile(bad).has_value()) << bad.toStdString();
}

class RecoveryStoreTest : public ::testing::Test {
 protected:
  RecoveryStoreTest() {
    EnsureApplication();
    AddRectRoom(plan, QRect(0, 0, 100, 80)).SetName(QStringLiteral("Склад"));
    plan.SavedFileName = userFile;
    WriteAll(userFile, "the user's own file");
  }

  std::unique_ptr<TRecoveryStore> Store() {
    return std::make_unique<TRecoveryStore>(folder, 0, [this] { return &plan; });
  }

  QTemporaryDir dir;
  QString folder = dir.filePath(QStringLiteral("recovery"));
  QString userFile = dir.filePath(QStringLiteral("склад.qxt"));
  FakeSeams fakes;
  TGraphicQX plan{nullptr, fakes.seams()};
};

TEST_F(RecoveryStoreTest, CopyIsWrittenOnlyForUnsavedWorkAndGoesOnDiscard) {
  auto store = Store();
  plan.SetNeedSave(false);
  store->WriteNow();
  store->Discard();  // waits for a write in progress
  EXPECT_TRUE(Copies(folder).isEmpty()) << "nothing unsaved, nothing to copy";

  plan.SetNeedSave(true);
  store->WriteNow();
  ASSERT_TRUE(WaitFor([&] { return QFile::exists(store->CopyPath()); }));
  const auto copy = ParseRecoveryFile(ReadAll(store->CopyPath()));
  ASSERT_TRUE(copy.has_value());
  EXPECT_EQ(copy->first, userFile);
  EXPECT_EQ(copy->second, ProjectFileBytes(plan));
  EXPECT_EQ(ReadAll(userFile), "the user's own file");

  // The next change replaces the copy.
  plan.Rooms.front()->SetName(QStringLiteral("Архив"));
  store->WriteNow();
  ASSERT_TRUE(WaitFor(
      [&] { return ParseRecoveryFile(ReadAll(store->CopyPath()))->second == ProjectFileBytes(plan); }));

  store->Discard();
  EXPECT_TRUE(QDir(folder).entryList(QDir::Files | QDir::Hidden).isEmpty())
      << "neither the copy nor its lock stays";
}

// Without a thread to write on (the system out of memory or threads) the copy is written at
// once, and the copies go on.
TEST_F(RecoveryStoreTest, WithoutAThreadTheCopyIsWrittenAtOnce) {
  auto store = Store();
  plan.SetNeedSave(true);
  const TRefusedThreads refused;
  for (const QString& name : {QStringLiteral("Склад"), QStringLiteral("Архив")}) {
    plan.Rooms.front()->SetName(name);
    store->WriteNow();
    const auto copy = ParseRecoveryFile(ReadAll(store->CopyPath()));
    ASSERT_TRUE(copy.has_value()) << name.toStdString();
    EXPECT_EQ(copy->second, ProjectFileBytes(plan)) << name.toStdString();
  }
  store->Discard();
  EXPECT_FALSE(QFile::exists(store->CopyPath()));
}

// The copy is a few kilobytes, so only the last flush of a buffered writer would fail; the
// previous copy must survive it, and the failure is told once.
TEST_F(RecoveryStoreTest, AFullDiskKeepsThePreviousCopyAndSaysSo) {
  auto store = Store();
  QStringList failures;
  QObject::connect(store.get(), &TRecoveryStore::WriteFailed,
                   [&](const QString& reason) { failures << reason; });
  plan.SetNeedSave(true);
  store->WriteNow();
  ASSERT_TRUE(WaitFor([&] { return QFile::exists(store->CopyPath()); }));
  const QByteArray first = ReadAll(store->CopyPath());
  plan.Rooms.front()->SetName(QStringLiteral("Архив"));
  {
    TFileSizeLimit limit(first.size() / 2);
    store->WriteNow();
    ASSERT_TRUE(WaitFor([&] { return !failures.isEmpty(); }));
  }
  EXPECT_EQ(failures, QStringList{DiskFullReason()});
  EXPECT_EQ(ReadAll(store->CopyPath()), first);
  EXPECT_EQ(QDir(folder).entryList({QStringLiteral(".*.tmp")}, QDir::Files | QDir::Hidden), QStringList());
  store->WriteNow();  // room again: the next tick writes the new copy
  ASSERT_TRUE(WaitFor(
      [&] { return ParseRecoveryFile(ReadAll(store->CopyPath()))->second == ProjectFileBytes(plan); }));
  store->Discard();
}

TEST_F(RecoveryStoreTest, OnlyCopiesOfEndedProgramsAreOfferedAndEachAnswerIsKept) {
  auto running = Store();
  plan.SetNeedSave(true);
  running->WriteNow();
  ASSERT_TRUE(WaitFor([&] { return QFile::exists(running->CopyPath()); }));
  auto starting = Store();
  EXPECT_TRUE(starting->Orphans().isEmpty()) << "the copy of a running program is not offered";

  // Three programs end without a clean close.
  for (const QString& name : {QStringLiteral("Alpha"), QStringLiteral("Bravo"), QStringLiteral("Charlie")}) {
    plan.Rooms.front()->SetName(name);
    auto ended = Store();
    ended->WriteNow();
    ASSERT_TRUE(WaitFor([&] { return QFile::exists(ended->CopyPath()); }));
    QThread::msleep(20);  // distinct times for the newest-first order
  }
  running.reset();  // ends too

  QList<QByteArray> opened;
  const auto open = [&](const QByteArray& bytes, const QString&) {
    opened << bytes;
    return true;
  };
  // "Позже" for all: everything stays and is offered again.
  OfferRecoveryCopies(
      *starting, [](const TRecoveryCopy&) { return TRecoveryAnswer::raLater; }, open);
  EXPECT_TRUE(opened.isEmpty());
  EXPECT_EQ(Copies(folder).size(), 4);

  // Restore the first offered: it opens and the rest are kept without a question.
  int asked = 0;
  OfferRecoveryCopies(
      *starting,
      [&](const TRecoveryCopy& copy) {
        ++asked;
        EXPECT_EQ(copy.OriginalName, userFile);
        return TRecoveryAnswer::raRestore;
      },
      open);
  EXPECT_EQ(asked, 1);
  ASSERT_EQ(opened.size(), 1);
  EXPECT_TRUE(opened.front().contains("Charlie")) << "the newest copy comes first";
  EXPECT_EQ(Copies(folder).size(), 4) << "the restored copy stays until the work is saved";
  // The restored copy is this program's own now; the postponed ones are free for anyone.
  const QList<TRecoveryCopy> others = starting->Orphans();
  EXPECT_EQ(others.size(), 3);
  for (const TRecoveryCopy& copy : others) {
    EXPECT_NE(copy.Path, starting->CopyPath());
    starting->Postpone(copy);
  }
  starting->Discard();
  EXPECT_EQ(Copies(folder).size(), 3);

  // A third program deletes what is left.
  auto third = Store();
  OfferRecoveryCopies(
      *third, [](const TRecoveryCopy&) { return TRecoveryAnswer::raDelete; }, open);
  EXPECT_TRUE(Copies(folder).isEmpty());
  EXPECT_EQ(ReadAll(userFile), "the user's own file");
}

TEST_F(RecoveryStoreTest, ACopyThatDoesNotOpenIsKept) {
  plan.SetNeedSave(true);
  {
    auto ended = Store();
    ended->WriteNow();
    ASSERT_TRUE(WaitFor([&] { return QFile::exists(ended->CopyPath()); }));
  }
  auto store = Store();
  OfferRecoveryCopies(
      *store, [](const TRecoveryCopy&) { return TRecoveryAnswer::raRestore; },
      [](const QByteArray&, const QString&) { return false; });
  EXPECT_EQ(Copies(folder).size(), 1);
  EXPECT_EQ(store->Orphans().size(), 1) << "offered again";
}

TEST(RecoverySetting, IntervalComesFromTheSettingsFileWithinLimits) {
  QTemporaryDir dir;
  const QString ini = dir.filePath(QStringLiteral("qalvex.ini"));
  EXPECT_EQ(TRecoveryStore::IntervalSetting(ini), 120) << "missing file";
  const std::pair<const char*, int> cases[] = {{"5", 5}, {"0", 0}, {"-3", 120}, {"x", 120}, {"9999999", 120}};
  for (const auto& [text, seconds] : cases) {
    WriteAll(ini, QByteArray("[COMMON]\nRecoveryInterval=") + text + "\n");
    EXPECT_EQ(TRecoveryStore::IntervalSetting(ini), seconds) << text;
  }
}

// The real program in processes of its own: a change, a copy, SIGKILL, a new start.
class RecoveryProcessTest : public ::testing::Test {
 protected:
  RecoveryProcessTest() {
    WriteAll(dir.filePath(QStringLiteral("config/Qalvex/qalvex.ini")), "[COMMON]\nRecoveryInterval=1\n");
    original = ReadAll(QStringLiteral(QX_SOURCE_DIR "/examples/office.qxt"));
    WriteAll(project, original);
  }

  QProcessEnvironment Environment() const {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("HOME"), dir.path());
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), dir.filePath(QStringLiteral("config")));
    env.insert(QStringLiteral("XDG_DATA_HOME"), dir.filePath(QStringLiteral("data")));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("ASAN_OPTIONS"), QStringLiteral("detect_leaks=0"));
    env.remove(QStringLiteral("XDG_RUNTIME_DIR"));  // no desktop session, as on a build machine
    return env;
  }

  void Start(QProcess& program, const QStringList& options) {
    program.setProcessEnvironment(Environment());
    program.setProcessChannelMode(QProcess::ForwardedOutputChannel);
    program.start(QStringLiteral(QX_QALVEX_EXE), QStringList{project} + options);
    ASSERT_TRUE(program.waitForStarted());
  }

  // Starts the program with an edit and kills it once the copy holds the edit.
  void EditAndKill(const QString& roomName) {
    QProcess program;
    Start(program, {QStringLiteral("--test-edit"), roomName});
    const bool copied = WaitFor([&] {
      for (const QString& name : Copies(recovery)) {
        const auto copy = ParseRecoveryFile(ReadAll(QDir(recovery).filePath(name)));
        if (copy && copy->second.contains(roomName.toLatin1())) return true;
      }
      return false;
    });
    // A program that never started has no process id, and kill(0) would end these tests.
    ASSERT_GT(program.processId(), 0) << program.errorString().toStdString();
    ::kill(pid_t(program.processId()), SIGKILL);
    program.waitForFinished();
    ASSERT_TRUE(copied);
    ASSERT_EQ(program.exitStatus(), QProcess::CrashExit);
    ASSERT_EQ(ReadAll(project), original) << "the user's file is never written by the copies";
  }

  void RunToEnd(const QStringList& options) {
    QProcess program;
    Start(program, options);
    ASSERT_TRUE(program.waitForFinished(120000));
    ASSERT_EQ(program.exitStatus(), QProcess::NormalExit);
    ASSERT_EQ(program.exitCode(), 0);
    const QByteArray errors = program.readAllStandardError();
    EXPECT_FALSE(errors.contains("XDG_RUNTIME_DIR")) << errors.toStdString();
  }

  QTemporaryDir dir;
  QString project = dir.filePath(QStringLiteral("office.qxt"));
  QString recovery = dir.filePath(QStringLiteral("data/Qalvex/recovery"));
  QByteArray original;
};

TEST_F(RecoveryProcessTest, KilledProgramsWorkIsRestoredUnderItsFileName) {
  EditAndKill(QStringLiteral("Zal"));
  // "Позже" keeps the copy.
  RunToEnd({QStringLiteral("--recovery-answer"), QStringLiteral("later"), QStringLiteral("--test-finish"),
            QStringLiteral("close")});
  ASSERT_EQ(Copies(recovery).size(), 1);
  // Restored, then saved to the project's own file (no file dialog: the name came with it).
  RunToEnd({QStringLiteral("--recovery-answer"), QStringLiteral("restore"), QStringLiteral("--test-finish"),
            QStringLiteral("save")});
  FakeSeams fakes;
  TGraphicQX saved{nullptr, fakes.seams()};
  LoadProject2File(saved, project);
  EXPECT_EQ(saved.Rooms.front()->GetName(), QStringLiteral("Zal"));
  EXPECT_TRUE(QDir(recovery).entryList(QDir::Files | QDir::Hidden).isEmpty())
      << "a clean close leaves no copy";
}

TEST_F(RecoveryProcessTest, DeclinedCopyIsGoneAndTheFileIsAsBefore) {
  EditAndKill(QStringLiteral("Zal"));
  RunToEnd({QStringLiteral("--recovery-answer"), QStringLiteral("delete"), QStringLiteral("--test-finish"),
            QStringLiteral("close")});
  EXPECT_TRUE(QDir(recovery).entryList(QDir::Files | QDir::Hidden).isEmpty());
  EXPECT_EQ(ReadAll(project), original);
}

}  // namespace
}  // namespace qx::test
