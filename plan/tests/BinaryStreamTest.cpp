#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <vector>

#include "plan/BinaryStream.h"
#include "testsupport/QtPrinters.h"

namespace qx {
namespace {

TEST(BinaryStream, WritesLittleEndianAndReadsBackEveryType) {
  BinaryWriter w;
  w.writeInt32(-2);
  w.writeInt64(0x0102030405060708);
  w.writeDouble(-0.1);
  w.writeSingle(2.5f);
  w.writeByte(0xAB);
  w.writeWString(QStringLiteral("Эт\U0001F525"));
  w.writeAString(QByteArray("\xCA\xEE", 2));
  EXPECT_EQ(w.data().left(12).toHex(), QByteArray("feffffff0807060504030201"));

  BinaryReader r(w.data());
  EXPECT_EQ(r.readInt32(), -2);
  EXPECT_EQ(r.readInt64(), 0x0102030405060708);
  EXPECT_EQ(r.readDouble(), -0.1);
  EXPECT_EQ(r.readSingle(), 2.5f);
  EXPECT_EQ(r.readByte(), 0xAB);
  EXPECT_EQ(r.readWString(), QStringLiteral("Эт\U0001F525"));
  EXPECT_EQ(r.readAString(), QByteArray("\xCA\xEE", 2));
  EXPECT_TRUE(r.atEnd());
}

TEST(BinaryStream, NonPositiveStringLengthIsEmptyText) {
  for (qint32 length : {0, -1, std::numeric_limits<qint32>::min()}) {
    BinaryWriter w;
    w.writeInt32(length);
    w.writeInt32(7);
    BinaryReader r(w.data());
    EXPECT_TRUE(r.readWString().isEmpty()) << length;
    EXPECT_EQ(r.readInt32(), 7) << "a non-positive length must not consume data";
  }
}

// Every read past the end must raise the format error, naming the context, and never read
// outside the buffer (the sanitizers watch the latter).
TEST(BinaryStream, ReadsPastTheEndAreRefusedWithContext) {
  BinaryWriter w;
  w.writeInt32(5);  // a string length that promises 10 bytes
  w.writeBytes("abc");
  const QByteArray data = w.data();
  const std::vector<std::function<void(BinaryReader&)>> reads = {
      [](BinaryReader& r) { r.readWString(); },
      [](BinaryReader& r) { r.readAString(); },
      [](BinaryReader& r) { r.skip(4), r.readInt32(); },
      [](BinaryReader& r) { r.readInt64(); },
      [](BinaryReader& r) { r.readDouble(); },
      [](BinaryReader& r) { r.readBytes(8); },
      [](BinaryReader& r) { r.readBytes(-1); },
      [](BinaryReader& r) { r.skip(std::numeric_limits<qint64>::max()); },
  };
  for (size_t i = 0; i < reads.size(); ++i) {
    BinaryReader r(data);
    r.setContext(QStringLiteral("помещение 3"));
    try {
      reads[i](r);
      ADD_FAILURE() << "read " << i << " passed the end of the data";
    } catch (const EBinaryFormatError& e) {
      EXPECT_TRUE(e.reason().contains(QStringLiteral("помещение 3"))) << e.what();
    }
  }
}

TEST(BinaryStream, CountsThatCannotFitAreRefusedBeforeUse) {
  struct Case {
    qint32 count;
    qint64 recordBytes;
    bool fits;
  };
  // 12 bytes follow the count.
  for (const Case& c : {Case{3, 4, true}, Case{0, 1000, true}, Case{4, 4, false}, Case{-1, 1, false},
                        Case{std::numeric_limits<qint32>::max(), 1100, false}}) {
    BinaryWriter w;
    w.writeInt32(c.count);
    w.writeZeros(12);
    BinaryReader r(w.data());
    if (c.fits)
      EXPECT_EQ(r.readCount(c.recordBytes, QStringLiteral("число")), c.count);
    else
      EXPECT_THROW(r.readCount(c.recordBytes, QStringLiteral("число")), EBinaryFormatError) << c.count;
  }
}

}  // namespace
}  // namespace qx
