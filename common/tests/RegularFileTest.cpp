#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "common/RegularFile.h"
#include "testsupport/OddFiles.h"

namespace qx {
namespace {

TEST(RegularFile, ReadsARegularFileAndAnEmptyOneWhole) {
  QTemporaryDir dir;
  for (const QByteArray& content : {QByteArray(), QByteArray("GQ0"), QByteArray(200000, 'x')}) {
    QFile file(dir.filePath("f"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(content);
    file.close();
    const TFileReadResult read = ReadRegularFile(dir.filePath("f"), content.size());
    ASSERT_TRUE(read) << read.error.toStdString();
    EXPECT_EQ(read.bytes, content);
    EXPECT_TRUE(RegularFileProblem(dir.filePath("f"), content.size()).isEmpty());
  }
}

// Each refused at once with a sentence naming it; none is read (a pipe would wait for ever,
// /dev/zero never ends, the sparse file claims 64 MiB).
TEST(RegularFile, RefusesWhatIsNoRegularFileOrTooLarge) {
  QTemporaryDir dir;
  const qint64 limit = 1 << 20;
  const auto odd = test::MakeOddFiles(dir.path(), ".qxt", 64 << 20);
  ASSERT_FALSE(odd.empty()) << "could not make the odd files";
  for (const test::TOddFile& f : odd) {
    SCOPED_TRACE(f.label.toStdString());
    const TFileReadResult read = ReadRegularFile(f.path, limit);
    EXPECT_FALSE(read);
    EXPECT_TRUE(read.bytes.isEmpty());
    EXPECT_TRUE(read.error.contains(f.path)) << read.error.toStdString();
    const bool tooLarge = f.label.endsWith("oversized file");
    EXPECT_TRUE(
        read.error.contains(tooLarge ? QStringLiteral("слишком велик") : QStringLiteral("не обычный файл")))
        << read.error.toStdString();
    EXPECT_EQ(RegularFileProblem(f.path, limit), read.error);
  }
  const TFileReadResult missing = ReadRegularFile(dir.filePath("missing.qxt"), limit);
  EXPECT_FALSE(missing);
  EXPECT_TRUE(missing.error.contains(dir.filePath("missing.qxt")));
}

// A file whose size says less than it holds (here a /proc file, which claims 0 bytes) is still
// held to the limit as it is read.
TEST(RegularFile, AFileLongerThanItsSizeSaidIsStoppedAtTheLimit) {
  const TFileReadResult small = ReadRegularFile(QStringLiteral("/proc/self/maps"), 64);
  EXPECT_FALSE(small);
  EXPECT_TRUE(small.error.contains(QStringLiteral("слишком велик"))) << small.error.toStdString();
  const TFileReadResult whole = ReadRegularFile(QStringLiteral("/proc/self/maps"), 64 << 20);
  ASSERT_TRUE(whole) << whole.error.toStdString();
  EXPECT_TRUE(whole.bytes.endsWith('\n'));
}

}  // namespace
}  // namespace qx
