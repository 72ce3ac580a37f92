#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <csignal>
#include <new>
#include <thread>

#include "common/AtomicFile.h"
#include "testsupport/FileSizeLimit.h"
#include "testsupport/ProcessRun.h"

namespace qx {
namespace {

QByteArray ReadBytes(const QString& name) {
  QFile file(name);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

QByteArray Pattern(qsizetype size) {
  QByteArray bytes(size, '\0');
  for (qsizetype i = 0; i < size; ++i) bytes[i] = char('a' + i % 26);
  return bytes;
}

class AtomicFile : public ::testing::Test {
 protected:
  QTemporaryDir dir;
  QString Path(const QString& name) const { return dir.filePath(name); }
  QStringList Entries() const {
    return QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
  }
  void Put(const QString& name, const QByteArray& bytes) {
    ASSERT_TRUE(WriteFileAtomically(Path(name), bytes)) << name.toStdString();
  }
};

TEST_F(AtomicFile, ReplacesTheWholeFileAndLeavesNothingElse) {
  Put("a.qxt", Pattern(5000));
  Put("a.qxt", "short");
  EXPECT_EQ(ReadBytes(Path("a.qxt")), "short") << "no tail of the longer old content";
  Put("empty", "");
  EXPECT_EQ(ReadBytes(Path("empty")), "");
  EXPECT_EQ(Entries(), QStringList({"a.qxt", "empty"}));
}

// Sizes below and above the 16 KB that a buffered writer keeps before its first real write:
// below it, the only failing write is the last flush, which is where data used to be lost.
TEST_F(AtomicFile, AFullDiskKeepsTheOldFileAndSaysSo) {
  for (const qsizetype size : {qsizetype(3000), qsizetype(12 * 1024), qsizetype(300 * 1024)}) {
    SCOPED_TRACE(size);
    const QByteArray old = "the engineer's work";
    Put("project.qxt", old);
    TFileWriteResult result;
    {
      test::TFileSizeLimit limit(1024);
      result = WriteFileAtomically(Path("project.qxt"), Pattern(size));
    }
    EXPECT_FALSE(result);
    EXPECT_TRUE(result.diskFull);
    EXPECT_EQ(result.reason, DiskFullReason());
    EXPECT_EQ(ReadBytes(Path("project.qxt")), old) << "the old file byte for byte";
    EXPECT_EQ(Entries(), QStringList{"project.qxt"}) << "no partial file left beside it";
    // Once there is room again, the same bytes go elsewhere.
    ASSERT_TRUE(WriteFileAtomically(Path("elsewhere.qxt"), Pattern(size)));
    EXPECT_EQ(ReadBytes(Path("elsewhere.qxt")), Pattern(size));
    QFile::remove(Path("elsewhere.qxt"));
  }
}

// A file made piece by piece: pieces small and large (around the sink's buffer) end up in order;
// a full disk part way through keeps the old file; a producer that throws (out of memory) leaves
// the old file and nothing beside it, and its exception goes on to the caller.
TEST_F(AtomicFile, AProducedFileIsWholeOrNotThere) {
  const QByteArray big = Pattern(200 * 1024);
  const auto produce = [&](TFileSink& sink) {
    for (int i = 0; i < 40; ++i) sink.Write(Pattern(i * 97));
    sink.Write(big);
    sink.Write("end");
  };
  QByteArray expected;
  for (int i = 0; i < 40; ++i) expected += Pattern(i * 97);
  expected += big + "end";
  ASSERT_TRUE(WriteFileAtomically(Path("result.json"), produce));
  EXPECT_TRUE(ReadBytes(Path("result.json")) == expected);

  const QByteArray old = "the result before";
  Put("result.json", old);
  {
    test::TFileSizeLimit limit(1024);
    const TFileWriteResult full = WriteFileAtomically(Path("result.json"), produce);
    EXPECT_FALSE(full);
    EXPECT_TRUE(full.diskFull);
  }
  EXPECT_EQ(ReadBytes(Path("result.json")), old);
  EXPECT_THROW(WriteFileAtomically(Path("result.json"),
                                   [&](TFileSink& sink) {
                                     sink.Write(big);
                                     throw std::bad_alloc();
                                   }),
               std::bad_alloc);
  EXPECT_EQ(ReadBytes(Path("result.json")), old);
  EXPECT_EQ(Entries(), QStringList{"result.json"}) << "no partial file left beside it";
}

// The real thing: a small file system filled to its last page. Mounting needs the superuser.
TEST_F(AtomicFile, ARealFullFileSystemKeepsTheOldFile) {
  const QString mountPoint = Path("small");
  ASSERT_TRUE(QDir().mkpath(mountPoint));
  const QByteArray point = QFile::encodeName(mountPoint);
  if (::mount("tmpfs", point.constData(), "tmpfs", 0, "size=64k") != 0)
    GTEST_SKIP() << "cannot mount a small tmpfs here (needs root): the file-size limit test covers it";
  struct Unmount {
    QByteArray point;
    ~Unmount() { ::umount(point.constData()); }
  } unmount{point};
  const QString file = mountPoint + "/project.qxt";
  const QByteArray old(3000, 'o');
  ASSERT_TRUE(WriteFileAtomically(file, old));
  // Fill what is left but a little, so even a small new file finds no room.
  QFile filler(mountPoint + "/filler");
  ASSERT_TRUE(filler.open(QIODevice::WriteOnly));
  while (filler.write(QByteArray(4096, 'f')) == 4096 && filler.flush()) {
  }
  filler.close();
  const TFileWriteResult result = WriteFileAtomically(file, Pattern(8000));
  EXPECT_FALSE(result);
  EXPECT_TRUE(result.diskFull);
  EXPECT_EQ(ReadBytes(file), old);
  EXPECT_EQ(QDir(mountPoint).entryList(QDir::Files | QDir::Hidden), QStringList({"filler", "project.qxt"}));
}

TEST_F(AtomicFile, KeepsPermissionsAndFollowsSymbolicLinks) {
  Put("real.qxt", "old");
  ASSERT_TRUE(
      QFile::setPermissions(Path("real.qxt"), QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup));
  ASSERT_TRUE(QFile::link(Path("real.qxt"), Path("link.qxt")));
  Put("link.qxt", "new");
  EXPECT_TRUE(QFileInfo(Path("link.qxt")).isSymLink()) << "the link stays a link";
  EXPECT_EQ(ReadBytes(Path("real.qxt")), "new");
  struct stat info {};
  ASSERT_EQ(::stat(QFile::encodeName(Path("real.qxt")).constData(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0640u) << "the file keeps its permissions";
}

// Renaming over a file needs only the folder's permission: a file made read-only must still be
// refused. (*Permissions suites run again as an unprivileged user.)
class AtomicFilePermissions : public AtomicFile {};

TEST_F(AtomicFilePermissions, AReadOnlyFileIsNotReplaced) {
  if (geteuid() == 0) GTEST_SKIP() << "file permissions do not bind the superuser";
  Put("settings.ini", "kept");
  ASSERT_TRUE(QFile::setPermissions(Path("settings.ini"), QFile::ReadOwner));
  const TFileWriteResult result = WriteFileAtomically(Path("settings.ini"), "replaced");
  EXPECT_FALSE(result);
  EXPECT_FALSE(result.reason.isEmpty());
  EXPECT_EQ(ReadBytes(Path("settings.ini")), "kept");
  EXPECT_EQ(Entries(), QStringList{"settings.ini"});
}

TEST_F(AtomicFile, RefusesAFolderAndAMissingFolder) {
  ASSERT_TRUE(QDir(dir.path()).mkdir("folder"));
  const TFileWriteResult intoFolder = WriteFileAtomically(Path("folder"), "x");
  EXPECT_FALSE(intoFolder);
  EXPECT_FALSE(intoFolder.reason.isEmpty());
  EXPECT_TRUE(QFileInfo(Path("folder")).isDir());
  const TFileWriteResult missing = WriteFileAtomically(Path("no such folder/x.qxt"), "x");
  EXPECT_FALSE(missing);
  EXPECT_FALSE(missing.diskFull);
}

// A pipe (or a device such as /dev/null) named as the output is written into, never replaced
// by a regular file.
TEST_F(AtomicFile, WritesIntoAPipeInsteadOfReplacingIt) {
  const QByteArray fifo = QFile::encodeName(Path("pipe"));
  ASSERT_EQ(::mkfifo(fifo.constData(), 0600), 0);
  QByteArray received;
  std::thread reader([&] {
    QFile in(Path("pipe"));
    if (in.open(QIODevice::ReadOnly)) received = in.readAll();
  });
  const TFileWriteResult result = WriteFileAtomically(Path("pipe"), "through the pipe");
  reader.join();
  EXPECT_TRUE(result) << result.reason.toStdString();
  EXPECT_EQ(received, "through the pipe");
  struct stat info {};
  ASSERT_EQ(::stat(fifo.constData(), &info), 0);
  EXPECT_TRUE(S_ISFIFO(info.st_mode));
}

TEST_F(AtomicFile, UniqueFilesGetTheirOwnNamesAndVanishOnFailure) {
  QString first, second;
  ASSERT_TRUE(WriteNewUniqueFile(Path("report-XXXXXX.rtf"), "one", first));
  ASSERT_TRUE(WriteNewUniqueFile(Path("report-XXXXXX.rtf"), "two", second));
  EXPECT_NE(first, second);
  EXPECT_TRUE(first.endsWith(".rtf")) << first.toStdString();
  EXPECT_EQ(ReadBytes(first), "one");
  EXPECT_EQ(ReadBytes(second), "two");

  QString failed = "stale";
  TFileWriteResult result;
  {
    test::TFileSizeLimit limit(1024);
    result = WriteNewUniqueFile(Path("report-XXXXXX.rtf"), Pattern(5000), failed);
  }
  EXPECT_TRUE(result.diskFull);
  EXPECT_TRUE(failed.isEmpty());
  EXPECT_EQ(Entries().size(), 2) << "the failed file is gone";
  EXPECT_FALSE(WriteNewUniqueFile(Path("report.rtf"), "no place for a unique part", failed));
}

// A writer killed before its rename, for real: the file-size limit's signal ends it in the
// middle of its write.
TEST_F(AtomicFile, TheTemporaryFileOfAKilledWriteIsRemovedByTheNextWrite) {
  Put("a.qxt", "old");
  const pid_t writer = ::fork();
  ASSERT_GE(writer, 0);
  if (writer == 0) {
    std::signal(SIGXFSZ, SIG_DFL);
    const rlimit limit{1024, 1024};
    ::setrlimit(RLIMIT_FSIZE, &limit);
    WriteFileAtomically(Path("a.qxt"), Pattern(5000));
    ::_exit(0);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(writer, &status, 0), writer);
  ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGXFSZ) << "the writer was not killed";
  QStringList left = Entries();
  ASSERT_EQ(left.size(), 2) << left.join(' ').toStdString();
  ASSERT_TRUE(left.removeOne("a.qxt"));
  EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\.a\\.qxt\\.%1\\.[A-Za-z0-9]{6}\\.tmp$")
                                     .arg(QString::fromLatin1(TemporaryFileWriter(writer))))
                  .match(left[0])
                  .hasMatch())
      << "the temporary file does not name its writer: " << left[0].toStdString();
  EXPECT_EQ(ReadBytes(Path("a.qxt")), "old");

  Put("a.qxt", "new");
  EXPECT_EQ(Entries(), QStringList{"a.qxt"});
  EXPECT_EQ(ReadBytes(Path("a.qxt")), "new");
}

TEST_F(AtomicFile, OnlyRegularTemporaryFilesOfTheTargetWhoseWriterEndedAreRemoved) {
  const long long endedId = test::EndedProcessId();
  const QString ended = QString::fromLatin1(TemporaryFileWriter(endedId));
  const QString living = QString::fromLatin1(TemporaryFileWriter(::getpid()));
  const QString elsewhere = QString::number(endedId) + "-0123abcd";  // another machine's writer
  Put("keep.txt", "outside");
  struct Case {
    QString name;
    bool removed;
  };
  const Case cases[] = {
      {".a.qxt." + ended + ".abc123.tmp", true},
      {".a.qxt." + living + ".abc123.tmp", false},  // its writer may still be writing
      {".a.qxt." + QString::fromLatin1(TemporaryFileWriter(1)) + ".abc123.tmp",
       false},                                         // lives as long as the system
      {".a.qxt." + elsewhere + ".abc123.tmp", false},  // on a shared folder, written by another machine
      {".a.qxt." + QString::number(endedId) + ".abc123.tmp", false},  // names no machine
      {".b.qxt." + ended + ".abc123.tmp", false},                     // another file's
      {".a.qxt.abc123.tmp", false},                                   // names no writer
      {".a.qxt." + ended + ".abc123.tmp.orig", false},
      {"a.qxt." + ended + ".abc123.tmp", false},
  };
  for (const Case& c : cases) Put(c.name, "partial");
  const QString link = ".a.qxt." + ended + ".link01.tmp";
  ASSERT_EQ(::symlink("keep.txt", QFile::encodeName(Path(link)).constData()), 0);
  const QString folder = ".a.qxt." + ended + ".fold01.tmp";
  ASSERT_TRUE(QDir(dir.path()).mkdir(folder));

  Put("a.qxt", "project");
  for (const Case& c : cases) EXPECT_EQ(!QFile::exists(Path(c.name)), c.removed) << c.name.toStdString();
  EXPECT_TRUE(QFileInfo(Path(link)).isSymLink()) << "a symbolic link was removed";
  EXPECT_EQ(ReadBytes(Path("keep.txt")), "outside");
  EXPECT_TRUE(QFileInfo(Path(folder)).isDir());
}

}  // namespace
}  // namespace qx
