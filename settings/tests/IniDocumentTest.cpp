/*
 * Checks TIniDocument purely in memory, from bytes to document and back to bytes. The main demand
 * is that an edit leaves all other lines as they were, including comments, blank lines and junk.
 * Further tests fix how names are matched, where new lines go, which values count as numbers,
 * which names and values are refused, and how encodings are read.
 */
#include <gtest/gtest.h>

#include "settings/IniDocument.h"
#include "testsupport/QtPrinters.h"

using namespace qx;

namespace {

TIniDocument Parse(const char* text) { return TIniDocument::FromBytes(QByteArray(text)); }

}  // namespace

// Lines such as "[VIEW" without its bracket or "=no key" are kept but mean nothing; the section
// starts only at the complete header. Spaces around key and value are ignored in reading and
// disappear when that line is rewritten.
TEST(IniDocument, ChangingOneKeyRewritesOnlyThatLine) {
  const char* before =
      "; written by hand\n"
      "[PANEL_TBXToolbarFile]\n"
      "Rev=2000\n"
      "DockedTo=+\n"
      "\n"
      "garbage without equals\n"
      "[VIEW\n"
      "=no key\n"
      "[VIEW]\n"
      "FLeft=10\n"
      "  RoomColor = 5  \n"
      "; trailing comment\n"
      "\n"
      "[SHORTCUTS]\n"
      "TBXItem10=16467\n";
  TIniDocument doc = Parse(before);
  EXPECT_EQ(doc.ToBytes(), QByteArray(before)) << "reading and writing back must not change a byte";
  EXPECT_EQ(doc.ReadInteger("VIEW", "RoomColor", -1), 5);
  doc.WriteInteger("VIEW", "RoomColor", 7);
  QByteArray expected(before);
  expected.replace("  RoomColor = 5  \n", "RoomColor=7\n");
  EXPECT_EQ(doc.ToBytes(), expected);
}

TEST(IniDocument, NamesIgnoreCaseAndTheFirstOccurrenceCounts) {
  TIniDocument doc = Parse("[view]\nroomcolor=1\nRoomColor=2\n[VIEW]\nRoomColor=3\nOther=4\n");
  EXPECT_EQ(doc.ReadInteger("VIEW", "ROOMCOLOR", -1), 1);
  EXPECT_FALSE(doc.ValueExists("VIEW", "Other")) << "keys of a second copy of a section are not seen";
  EXPECT_EQ(doc.ReadSection("View"), QStringList({"roomcolor", "RoomColor"}));
  doc.WriteInteger("View", "RoomColor", 9);
  // The key keeps the spelling found in the file, not the one passed by the caller.
  EXPECT_EQ(doc.ToBytes(), QByteArray("[view]\nroomcolor=9\nRoomColor=2\n[VIEW]\nRoomColor=3\nOther=4\n"));
}

// A new key goes directly after x=1 and so before the comment and the blank line, which stay at
// the end of the section.
TEST(IniDocument, NewKeysFollowTheLastKeyOfTheirSectionNewSectionsGoLast) {
  TIniDocument doc = Parse("[A]\nx=1\n; note\n\n[B]\ny=2\n");
  doc.WriteString("A", "z", "3");
  doc.WriteString("C", "w", "four");
  doc.WriteString("C", "v", "");
  EXPECT_EQ(doc.ToBytes(), QByteArray("[A]\nx=1\nz=3\n; note\n\n[B]\ny=2\n[C]\nw=four\nv=\n"));
  EXPECT_TRUE(doc.ValueExists("C", "v"));
  EXPECT_EQ(doc.ReadString("C", "v", "default"), "") << "an empty value is a value, not a missing key";
  EXPECT_EQ(doc.ReadString("C", "u", "default"), "default");
  doc.WriteString("PATH", "path_0", "/home/u/a=b;c.qxt");
  EXPECT_EQ(TIniDocument::FromBytes(doc.ToBytes()).ReadString("PATH", "path_0", ""), "/home/u/a=b;c.qxt")
      << "only the first '=' separates key and value";
}

// Both copies go, whatever their spelling, along with the comment inside. Erasing a section that
// does not exist changes nothing.
TEST(IniDocument, EraseSectionRemovesEveryCopyWithItsLines) {
  TIniDocument doc = Parse("[A]\nx=1\n[FONT]\nName=Arial\n; c\n[B]\ny=2\n[font]\nSize=3\n");
  doc.EraseSection("Font");
  EXPECT_FALSE(doc.SectionExists("FONT"));
  EXPECT_EQ(doc.ToBytes(), QByteArray("[A]\nx=1\n[B]\ny=2\n"));
  doc.EraseSection("Missing");
  EXPECT_EQ(doc.ToBytes(), QByteArray("[A]\nx=1\n[B]\ny=2\n"));
}

// -99 is the default passed in, so it shows that the text was refused. 2147483648 is one more than
// an int can hold and is refused, not wrapped.
TEST(IniDocument, OnlyDecimal32BitIntegersRead) {
  struct Case {
    const char* text;
    int expected;
  };
  const Case cases[] = {
      {"12", 12},
      {"-5", -5},
      {"+7", 7},
      {"0", 0},
      {"2147483647", 2147483647},
      {"-2147483648", INT_MIN},
      {"2147483648", -99},
      {"abc", -99},
      {"", -99},
      {"12abc", -99},
      {"1.5", -99},
      {"0x10", -99},
      {"1 2", -99},
  };
  for (const Case& c : cases) {
    const TIniDocument doc = TIniDocument::FromBytes(QByteArray("[S]\nk=") + c.text + "\n");
    EXPECT_EQ(doc.ReadInteger("S", "k", -99), c.expected) << "value '" << c.text << "'";
  }
  EXPECT_EQ(Parse("[S]\n").ReadInteger("S", "k", 42), 42);
}

// Each default is the opposite of the value expected from a number. For words the default itself
// comes back, so even "true" reads as false here.
TEST(IniDocument, BooleansAreTrueForEveryNonZeroInteger) {
  EXPECT_FALSE(Parse("[S]\nk=0\n").ReadBool("S", "k", true));
  EXPECT_TRUE(Parse("[S]\nk=1\n").ReadBool("S", "k", false));
  EXPECT_TRUE(Parse("[S]\nk=2\n").ReadBool("S", "k", false));
  EXPECT_TRUE(Parse("[S]\nk=-1\n").ReadBool("S", "k", false));
  EXPECT_TRUE(Parse("[S]\nk=yes\n").ReadBool("S", "k", true)) << "a non-number gives the default";
  EXPECT_FALSE(Parse("[S]\nk=true\n").ReadBool("S", "k", false));
  TIniDocument doc;
  doc.WriteBool("S", "on", true);
  doc.WriteBool("S", "off", false);
  EXPECT_EQ(doc.ToBytes(), QByteArray("[S]\non=1\noff=0\n"));
}

// A line break would start a new line in the file, "a=b" would read back as key a, and a leading
// semicolon would turn the line into a comment.
TEST(IniDocument, NamesAndValuesThatWouldBreakTheFileAreRefused) {
  TIniDocument doc = Parse("[S]\nk=1\n");
  EXPECT_THROW(doc.WriteString("S", "k", "two\nlines"), EIniValueError);
  EXPECT_THROW(doc.WriteString("S", "k", "cr\r"), EIniValueError);
  EXPECT_THROW(doc.WriteString("S", "a=b", "1"), EIniValueError);
  EXPECT_THROW(doc.WriteString("S", ";comment", "1"), EIniValueError);
  EXPECT_THROW(doc.WriteString("S", "", "1"), EIniValueError);
  EXPECT_THROW(doc.WriteString("S]x", "k", "1"), EIniValueError);
  // A refused write leaves the document unchanged.
  EXPECT_EQ(doc.ToBytes(), QByteArray("[S]\nk=1\n"));
}

TEST(IniDocument, ReadsUtf8Cp1251AndWindowsLineEndsAndWritesUtf8) {
  // "Путь" in Windows-1251 is not valid UTF-8, so the single-byte reading applies.
  const TIniDocument cp =
      TIniDocument::FromBytes(QByteArray("[PATH]\r\npath_0=C:\\\xCF\xF3\xF2\xFC.qxt\r\n"));
  EXPECT_EQ(cp.ReadString("PATH", "path_0", ""), QStringLiteral("C:\\Путь.qxt"));
  // Writing always gives UTF-8 with plain line feeds, whatever the file came with.
  EXPECT_EQ(cp.ToBytes(), QStringLiteral("[PATH]\npath_0=C:\\Путь.qxt\n").toUtf8());

  // The mark at the start is dropped; otherwise the first header would not be recognized.
  const TIniDocument bom = TIniDocument::FromBytes(QByteArray("\xEF\xBB\xBF[PATH]\npath_0=") +
                                                   QStringLiteral("/home/я/план.qxt").toUtf8());
  EXPECT_EQ(bom.ReadString("PATH", "path_0", ""), QStringLiteral("/home/я/план.qxt"));
}

// Reading drops one leading mark, so a second mark could be lost on the next pass. The output is
// therefore compared with its own second pass, not with the input.
TEST(IniDocument, ByteOrderMarksBeyondTheFirstAreTextThatRewritingKeeps) {
  const QByteArray mark("\xEF\xBB\xBF");
  for (const QByteArray& file : {mark + mark + mark, mark + mark + "[A]\nx=1\n", mark + "x=" + mark + "\n"}) {
    const QByteArray written = TIniDocument::FromBytes(file).ToBytes();
    EXPECT_EQ(TIniDocument::FromBytes(written).ToBytes(), written) << file.toHex().toStdString();
  }
  // The file's own mark is still not part of the first line.
  EXPECT_EQ(TIniDocument::FromBytes(mark + "[A]\nx=1\n").ReadString("A", "x", ""), QStringLiteral("1"));
}
