/*
 * Checks the RTF output byte by byte, from single fragments up to a whole picture sequence. The
 * writers append to an RtfStream, and the tests compare its Bytes() with literal RTF or with the
 * output of a second route to the same result. Text ends up as code page 1251 bytes, with escapes
 * for characters outside it. The header leaves the document's outer group open and WriteRtfEnd
 * closes it, so a document needs both, in that order. Pictures are decoded again from their hex to
 * show that the image survived.
 */
#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>

#include "common/CodePage.h"
#include "results/PictureQueue.h"
#include "results/RtfWriter.h"
#include "testsupport/QtPrinters.h"
#include "testsupport/RefusedThreads.h"

using namespace qx;

namespace {

// Takes a plain function pointer, so a lambda passed here must capture nothing. The fresh stream
// means the result holds that one writer's bytes and no header.
QByteArray written(void (*write)(RtfStream&)) {
  RtfStream stream;
  write(stream);
  return stream.Bytes();
}

// The line runs from the top left towards the bottom right; y = x * h / w stays below h, e.g. x =
// 39 in a 40x20 image gives y = 19. The three channels differ, so swapped colours would show.
QImage testImage(int w, int h) {
  QImage image(w, h, QImage::Format_RGB32);
  image.fill(Qt::white);
  for (int x = 0; x < w; ++x) image.setPixel(x, x * h / w, qRgb(200, 10, 30));
  return image;
}

}  // namespace

TEST(RtfStream, StoresCyrillicAsCp1251AndEscapesTheRest) {
  RtfStream stream;
  stream.Write(QStringLiteral("Отчет η \U0001F600 №"));
  QByteArray expected = ToCp1251(QStringLiteral("Отчет "));
  expected += "\\u951\\'3f \\u-10179\\'3f\\u-8704\\'3f ";
  expected += ToCp1251(QStringLiteral("№"));
  EXPECT_EQ(stream.Bytes(), expected);
  EXPECT_EQ(stream.Text(), FromCp1251(expected));
}

TEST(RtfStream, EscapeKeepsUserNamesFromBreakingTheGroupStructure) {
  EXPECT_EQ(RtfEscape(QStringLiteral("a{b}\\c")), QStringLiteral("a\\{b\\}\\\\c"));
  // Escaping leaves Cyrillic alone; the conversion to code page 1251 happens later, in the stream.
  EXPECT_EQ(RtfEscape(QStringLiteral("Комната 1")), QStringLiteral("Комната 1"));
}

TEST(RtfWriter, HeaderOpensTheDocumentWithCodePageAndLineSpacingOnlyForOneAndAHalf) {
  RtfStream single;
  WriteRtfHeader(single, "1");
  const QByteArray h = single.Bytes();
  EXPECT_TRUE(h.startsWith("{\\rtf1\\ansi\\ansicpg1251\\uc1\\deff0\\stshfdbch37"));
  EXPECT_TRUE(h.contains("{\\*\\generator qalvex;}"));
  EXPECT_TRUE(h.endsWith(
      "{\\pntxtb (}{\\pntxta )}}\\pard\\plain \\ql \\li0\\ri0\\nowidctlpar\\faauto\\rin0\\lin0\\itap0"
      "\\fs24\\lang1049\\langfe1049\\cgrid\\langnp1049\\langfenp1049 "));
  EXPECT_FALSE(h.contains("\\sl"));
  // Group braces of the header balance except the document's own outer group.
  EXPECT_EQ(h.count('{') - h.count('}'), 1);

  RtfStream oneAndHalf;
  WriteRtfHeader(oneAndHalf, "1.5");
  EXPECT_TRUE(oneAndHalf.Bytes().contains("\\pard\\sl360\\slmult1\\plain "));
  // The size difference shows that the spacing words are the sole addition and the rest of the
  // header keeps its length.
  EXPECT_EQ(oneAndHalf.Bytes().size(), h.size() + qsizetype(strlen("\\sl360\\slmult1")));
}

TEST(RtfWriter, SmallFragmentsAreExact) {
  // The arguments come as alignment, font, size, but the size is written before the font.
  EXPECT_EQ(RtfParagraph(QStringLiteral("Отчет"), "ql", "f1", "fs24"),
            QStringLiteral("{\\pard\\ql\\fs24\\f1 Отчет}"));
  EXPECT_EQ(
      written([](RtfStream& s) { WriteRtfParagraph(QStringLiteral("Отчет"), "qc\\b", "f1", "fs28", s); }),
      ToCp1251(QStringLiteral("{\\pard\\qc\\b\\fs28\\f1 Отчет}")));
  EXPECT_EQ(written([](RtfStream& s) {
              // The text goes out as given, with its \cell marks still working as control words,
              // so user text has to pass through RtfEscape before it gets here.
              WriteRtfTableCells(QStringLiteral("a\\cell б\\cell"), "qc\\b", "f1", "fs20", s);
            }),
            ToCp1251(QStringLiteral("{\\pard\\intbl\\qc\\b\\fs20\\f1 a\\cell б\\cell}")));
  EXPECT_EQ(
      written([](RtfStream& s) { WriteRtfEmptyLines(2, s); }),
      QByteArray("{\\lang1\\langfe1\\langnp1\\insrsid1 \\par}{\\lang1\\langfe1\\langnp1\\insrsid1 \\par}"));
  EXPECT_EQ(written([](RtfStream& s) { WriteRtfEmptyLines(0, s); }), QByteArray());
  EXPECT_EQ(written([](RtfStream& s) { WriteRtfEnd(s); }), QByteArray("}"));
  EXPECT_EQ(written([](RtfStream& s) { WriteRtfText(s, QStringLiteral("\\page ")); }), QByteArray("\\page "));
}

// \cellx gives a cell's right edge from the start of the row, so the values add up. The width is
// rounded first and then multiplied: 10000 / 3 gives 3333 and a last edge of 9999, 10000 / 7 gives
// 1429 and a last edge of 10003. The row may therefore miss the requested width by a few units.
TEST(RtfWriter, TableRowHasBordersAndBoundariesAtMultiplesOfTheRoundedWidth) {
  EXPECT_EQ(
      written([](RtfStream& s) { WriteRtfTableRow(3, 10, s, "", 10000); }),
      QByteArray("{\\trowd\\trbrdrt\\brdrs\\brdrw10\\trautofit1\\trpaddl28\\trpaddr108\\trpaddfl3\\trpaddfr3"
                 "\\clvertalt\\clbrdrt\\brdrs\\brdrw10\\clbrdrl\\brdrs\\brdrw10\\clbrdrb\\brdrs\\brdrw10"
                 "\\clbrdrr\\brdrs\\brdrw10\\cellx3333"
                 "\\clvertalt\\clbrdrt\\brdrs\\brdrw10\\clbrdrl\\brdrs\\brdrw10\\clbrdrb\\brdrs\\brdrw10"
                 "\\clbrdrr\\brdrs\\brdrw10\\cellx6666"
                 "\\clvertalt\\clbrdrt\\brdrs\\brdrw10\\clbrdrl\\brdrs\\brdrw10\\clbrdrb\\brdrs\\brdrw10"
                 "\\clbrdrr\\brdrs\\brdrw10\\cellx9999\\row}"));

  const QByteArray seven = written([](RtfStream& s) { WriteRtfTableRow(7, 30, s, "\\trqc", 10000); });
  EXPECT_TRUE(seven.startsWith("{\\trowd\\trqc\\trbrdrt\\brdrs\\brdrw30\\trautofit1"));
  EXPECT_EQ(seven.count("\\cellx"), 7);
  EXPECT_TRUE(seven.contains("\\cellx1429\\"));
  EXPECT_TRUE(seven.endsWith("\\cellx10003\\row}"));
}

TEST(RtfWriter, FitPictureSizeKeepsProportionsInsideTheBox) {
  struct Case {
    int w, h, goalW, goalH;
  };
  // The box is 9000 by 13000, and small pictures are enlarged to it. 1000x670 is bound by the
  // width, factor 9; 500x2000 would become 18000 high that way, so the height decides with factor
  // 6.5; 768x300 gives 3515.6, rounded to 3516.
  for (const Case c : {Case{1000, 670, 9000, 6030}, Case{500, 2000, 3250, 13000}, Case{768, 300, 9000, 3516},
                       Case{9000, 13000, 9000, 13000}}) {
    EXPECT_EQ(FitPictureSize(c.w, c.h), QSize(c.goalW, c.goalH)) << c.w << "x" << c.h;
  }
}

TEST(RtfWriter, PngPictureCarriesSizesAndDecodableUpperCaseHex) {
  const QImage image = testImage(40, 20);
  const QByteArray group = PngToRtf(image);
  const QByteArray prefix = "{\\pict\\pngblip\\picw40\\pich20\\picwgoal9000\\pichgoal4500 ";
  ASSERT_TRUE(group.startsWith(prefix));
  ASSERT_TRUE(group.endsWith("}"));
  // The last byte is the group's closing brace, not hex.
  const QByteArray hex = group.mid(prefix.size(), group.size() - prefix.size() - 1);
  EXPECT_EQ(hex, hex.toUpper());
  EXPECT_EQ(hex.size() % 2, 0);
  QImage decoded;
  ASSERT_TRUE(decoded.loadFromData(QByteArray::fromHex(hex), "PNG"));
  // The PNG reader chooses its own pixel format, and images of different formats do not compare
  // equal.
  EXPECT_EQ(decoded.convertToFormat(QImage::Format_RGB32), image);

  RtfStream stream;
  WritePngPicture(image, stream);
  EXPECT_EQ(stream.Bytes(), group);
}

TEST(RtfWriter, BitmapPictureIsScaledPngWithoutSizes) {
  const QImage image = testImage(30, 10);
  RtfStream stream;
  WriteBitmapPicture(image, 91, stream);
  const QByteArray prefix = "{\\pict\\picscalex91\\picscaley91\\pngblip\\ ";
  const QByteArray bytes = stream.Bytes();
  ASSERT_TRUE(bytes.startsWith(prefix));
  QImage decoded;
  ASSERT_TRUE(
      decoded.loadFromData(QByteArray::fromHex(bytes.mid(prefix.size(), bytes.size() - prefix.size() - 1))));
  // The 91 percent lives in the control words alone; the pixels are stored at full size.
  EXPECT_EQ(decoded.size(), image.size());
}

// The report's pictures are encoded on threads of their own and written in their turn; without
// a thread to encode on, each is encoded where it stands, and the document is the same.
TEST(RtfWriter, PictureQueueWritesInTurnWithOrWithoutThreads) {
  const auto write = [] {
    RtfStream stream;
    TPictureQueue queue(stream, 91);
    queue.Text("{a}");
    for (int i = 1; i <= 3; ++i) {
      // The widths 10, 20 and 30 differ, so pictures written out of turn would change the bytes.
      queue.Picture(testImage(10 * i, 10));
      queue.Text("{b}");
    }
    queue.Finish();
    return stream.Bytes();
  };
  RtfStream expected;
  expected.WriteBytes("{a}");
  for (int i = 1; i <= 3; ++i) {
    WriteBitmapPicture(testImage(10 * i, 10), 91, expected);
    expected.WriteBytes("{b}");
  }
  EXPECT_EQ(write(), expected.Bytes());
  // Stays alive to the end of the test, so the second write() runs under it and the first one did
  // not.
  const test::TRefusedThreads refused;
  EXPECT_EQ(write(), expected.Bytes());
}

TEST(RtfWriter, PictureOfAnEmptyImageIsAnErrorNotAnEmptyGroup) {
  RtfStream stream;
  EXPECT_THROW(WritePngPicture(QImage(), stream), std::runtime_error);
}

TEST(RtfWriter, Base64StartsAtTheCurrentPositionInLinesOf76) {
  QByteArray data(200, '\0');
  // 7 is odd, so the 200 bytes are all different and a wrong starting position cannot go
  // unnoticed.
  for (int i = 0; i < data.size(); ++i) data[i] = char(i * 7);
  QBuffer buffer(&data);
  buffer.open(QIODevice::ReadOnly);
  buffer.seek(10);
  const QString text = StreamToBase64(buffer);
  const QStringList lines = text.split(QStringLiteral("\r\n"));
  ASSERT_EQ(lines.size(), 4);  // 190 bytes -> 256 characters
  for (int i = 0; i < 3; ++i) EXPECT_EQ(lines[i].size(), 76);
  EXPECT_EQ(lines[3].size(), 256 - 3 * 76);
  // 190 = 63 * 3 + 1: the single byte left over needs two padding signs.
  EXPECT_TRUE(text.endsWith(QStringLiteral("==")));
  EXPECT_EQ(QByteArray::fromBase64(lines.join(QString()).toLatin1()), data.mid(10));
  EXPECT_FALSE(text.contains('\n') && !text.contains(QStringLiteral("\r\n")));
}
