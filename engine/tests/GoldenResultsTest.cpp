// The engine's numbers, bit for bit: every example project and six engine inputs are
// calculated by qalvex-cli with the full history, and the result must match the committed
// golden digest exactly. The digest keeps what a person can read (the run counters, every
// record with its blocking times, every hundredth history entry) and a SHA-256 of the whole
// result, which covers every other entry. Speed work on the engine must leave these files
// untouched. QX_WRITE_GOLDEN=1 rewrites them: only for a deliberate change of the model.
#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QFile>
#include <QList>
#include <QTemporaryDir>

#include "testsupport/ProcessRun.h"
#include "testsupport/QtPrinters.h"

namespace {

struct TGoldenCase {
  const char* name;     // digest file golden/<name>.txt
  const char* command;  // "engine" for a JSON input, "calc" for a project
  const char* input;    // path below the source tree
};

const TGoldenCase kCases[] = {
    {"office", "calc", "examples/office.qxt"},
    {"atrium", "calc", "examples/atrium.qxt"},
    {"warehouse", "calc", "examples/warehouse-with-background.qxt"},
    {"one_room", "engine", "engine/tests/golden/one-room.json"},
    {"three_room_row", "engine", "engine/tests/golden/three-room-row.json"},
    {"twenty_room_corridor", "engine", "engine/tests/golden/twenty-room-corridor.json"},
    // A fire whose burning area reaches its limit (the room's floor, or the set maximum)
    // a little past half the run, so its release stays the same from there on, with each
    // plume formula.
    {"capped_fire_tanaka", "engine", "engine/tests/golden/capped-fire-tanaka.json"},
    {"capped_fire_mccefry", "engine", "engine/tests/golden/capped-fire-mccefry.json"},
    {"capped_fire_nfpa", "engine", "engine/tests/golden/capped-fire-nfpa.json"},
};

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const TGoldenCase& c, std::ostream* os) { *os << c.name; }

constexpr int kEntryStride = 100;

// The result JSON writes one record header or one history entry per line; the digest keeps
// every header line and every hundredth entry of each history, numbered.
QByteArray Digest(const QByteArray& result) {
  QByteArray digest = "sha256 " + QCryptographicHash::hash(result, QCryptographicHash::Sha256).toHex() + "\n";
  int entry = 0;
  for (QByteArray line : result.split('\n')) {
    if (line.startsWith('[')) {
      if (entry % kEntryStride == 0) {
        line = line.left(line.indexOf(']') + 1);
        digest += "  " + QByteArray::number(entry) + " " + line + "\n";
      }
      ++entry;
    } else if (!line.isEmpty()) {
      entry = 0;
      digest += line + "\n";
    }
  }
  return digest;
}

// The first line where two digests differ, to show which record and entry drifted.
std::string FirstDifference(const QByteArray& expected, const QByteArray& actual) {
  const QList<QByteArray> a = expected.split('\n');
  const QList<QByteArray> b = actual.split('\n');
  for (qsizetype i = 0; i < std::max(a.size(), b.size()); ++i) {
    const QByteArray x = i < a.size() ? a[i] : "<end>";
    const QByteArray y = i < b.size() ? b[i] : "<end>";
    if (x != y)
      return "line " + std::to_string(i + 1) + "\n  golden: " + x.left(400).toStdString() +
             "\n  now:    " + y.left(400).toStdString();
  }
  return "no difference";
}

class GoldenResultsTest : public testing::TestWithParam<TGoldenCase> {};

TEST_P(GoldenResultsTest, TheEngineReproducesTheCommittedResultsBitForBit) {
  const TGoldenCase& c = GetParam();
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString output = dir.filePath("result.json");
  // The runner fixes the locale: the decimal separator of the record names.
  const qx::test::TProcessRun cli = qx::test::RunProcess(
      QStringLiteral(QX_CLI_PATH),
      {QString::fromLatin1(c.command), QStringLiteral(QX_SOURCE_DIR "/") + QString::fromLatin1(c.input), "-o",
       output, "--history"});
  ASSERT_FALSE(cli.crashed) << cli.err.toStdString();
  ASSERT_EQ(cli.exitCode, 0) << cli.err.toStdString();

  QFile resultFile(output);
  ASSERT_TRUE(resultFile.open(QIODevice::ReadOnly));
  const QByteArray actual = Digest(resultFile.readAll());
  ASSERT_GT(actual.count('\n'), 3) << "the result has no records";

  QFile golden(QStringLiteral(QX_SOURCE_DIR "/engine/tests/golden/") + c.name + ".txt");
  if (qEnvironmentVariableIsSet("QX_WRITE_GOLDEN")) {
    ASSERT_TRUE(golden.open(QIODevice::WriteOnly | QIODevice::Truncate));
    golden.write(actual);
    return;
  }
  ASSERT_TRUE(golden.open(QIODevice::ReadOnly)) << golden.fileName().toStdString();
  const QByteArray expected = golden.readAll();
  EXPECT_TRUE(expected == actual) << c.name << " differs from its golden digest at "
                                  << FirstDifference(expected, actual);
}

INSTANTIATE_TEST_SUITE_P(, GoldenResultsTest, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<TGoldenCase>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
