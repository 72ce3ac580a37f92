/*
 * Checks the conversions between stored values and what is drawn: colours, fonts in an INI
 * section, and transparency as a byte or a percentage. Fonts are followed both ways, from
 * TFontSpec through the document and through QFont. Damaged input is expected to fall back to
 * defaults key by key, while a missing font section means that no font is set.
 */
#include <gtest/gtest.h>

#include "settings/Color.h"
#include "settings/FontSpec.h"
#include "settings/GlobalState.h"
#include "testsupport/QtPrinters.h"

using namespace qx;

// Red sits in the lowest byte: 0xF0CAA6 splits into blue 0xF0, green 0xCA and red 0xA6, which is
// QColor(166, 202, 240). An index without a table entry is drawn black.
TEST(Color, ChannelsAreReadRedFirstAndSystemColoursComeFromTheTable) {
  struct Case {
    TColor stored;
    QColor drawn;
  };
  const Case cases[] = {
      {0x0000FF, QColor(255, 0, 0)},
      {0xFF0000, QColor(0, 0, 255)},
      {0xF0CAA6, QColor(166, 202, 240)},
      {0x123456, QColor(0x56, 0x34, 0x12)},
      {SystemColor(5), QColor(255, 255, 255)},   // window
      {SystemColor(8), QColor(0, 0, 0)},         // window text
      {SystemColor(15), QColor(212, 208, 200)},  // button face
      {SystemColor(24), QColor(255, 255, 225)},  // tooltip background
      {SystemColor(200), QColor(0, 0, 0)},       // no such entry
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ColorToQColor(c.stored), c.drawn) << std::hex << c.stored;
    EXPECT_EQ(ColorToQColor(c.stored).alpha(), 255);
  }
  EXPECT_EQ(QColorToColor(QColor(166, 202, 240)), 0xF0CAA6u);
  EXPECT_EQ(QColorToColor(QColor(1, 2, 3, 4)), 0x030201u) << "alpha is not part of the stored colour";
}

// System colours end at index 30, and plain colours must fit 24 bits.
TEST(Color, OnlyPlainAndKnownSystemColoursAreValid) {
  EXPECT_TRUE(IsValidColor(0));
  EXPECT_TRUE(IsValidColor(0xFFFFFF));
  EXPECT_TRUE(IsValidColor(SystemColor(0)));
  EXPECT_TRUE(IsValidColor(SystemColor(30)));
  EXPECT_FALSE(IsValidColor(SystemColor(31)));
  EXPECT_FALSE(IsValidColor(0x01000000));
  EXPECT_FALSE(IsValidColor(0xFF010005)) << "system colours carry only an index";
  EXPECT_FALSE(IsValidColor(0x1FFFFFFF));
  EXPECT_FALSE(IsValidColor(0x80000000));
}

TEST(IniFont, WrittenWithAllFourKeysAndErasedWhenNone) {
  TIniDocument doc = TIniDocument::FromBytes("[VIEW]\nRoomColor=0\n");
  TFontSpec font;
  font.Name = QStringLiteral("Times New Roman");
  font.Color = SystemColor(13);
  font.Size = 9;
  // Bold counts 1, italic 2, underline 4 and strike-out 8, so this pair is stored as 9 and the
  // italic with underline below as 6.
  font.Style = fsBold | fsStrikeOut;
  WriteIniFont(doc, "ROOMNAMEFONT", font);
  EXPECT_EQ(doc.ToBytes(), QByteArray("[VIEW]\nRoomColor=0\n[ROOMNAMEFONT]\nName=Times New Roman\n"
                                      "Color=-16777203\nSize=9\nStyle=9\n"));
  EXPECT_EQ(ReadIniFont(doc, "ROOMNAMEFONT"), TFontSlot(font));

  font.Style = fsItalic | fsUnderline;
  WriteIniFont(doc, "ROOMNAMEFONT", font);
  EXPECT_EQ(doc.ReadInteger("ROOMNAMEFONT", "Style", -1), 6);

  // An empty slot removes the section, header included, because the presence of the header alone
  // makes ReadIniFont return a font.
  WriteIniFont(doc, "ROOMNAMEFONT", std::nullopt);
  EXPECT_EQ(doc.ToBytes(), QByteArray("[VIEW]\nRoomColor=0\n"));
  EXPECT_EQ(ReadIniFont(doc, "ROOMNAMEFONT"), std::nullopt);
}

TEST(IniFont, APresentSectionFillsMissingOrDamagedKeysWithArialBlack12Plain) {
  struct Case {
    const char* section;
    TFontSpec expected;
  };
  // Each bad key falls back by itself. Colour 16777216 is one past 24 bits, style 16 is one past
  // the four bits, and 1638 is the largest size accepted.
  const Case cases[] = {
      {"[F]\n", {"Arial", 0, 12, {}}},
      {"[F]\nName=Tahoma\nSize=8\n", {"Tahoma", 0, 8, {}}},
      {"[F]\nColor=16711680\nStyle=2\n", {"Arial", 0xFF0000, 12, fsItalic}},
      {"[F]\nColor=16777216\nSize=0\nStyle=16\n", {"Arial", 0, 12, {}}},
      {"[F]\nColor=blue\nSize=-8\nStyle=x\n", {"Arial", 0, 12, {}}},
      {"[F]\nSize=1638\nStyle=15\n", {"Arial", 0, 1638, fsBold | fsItalic | fsUnderline | fsStrikeOut}},
      {"[F]\nSize=1639\n", {"Arial", 0, 12, {}}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ReadIniFont(TIniDocument::FromBytes(c.section), "F"), TFontSlot(c.expected)) << c.section;
  EXPECT_EQ(ReadIniFont(TIniDocument::FromBytes("[G]\nName=Arial\n"), "F"), std::nullopt);
}

// One percent is 2.55 byte steps, so rounding to a byte and back always finds the same percentage.
// The other direction loses detail: byte 100 shows as 39 percent, and 39 percent gives byte 99.
TEST(Transparency, PercentAndByteRoundToTheNearest) {
  EXPECT_EQ(PercentToTransp(40), 102);
  EXPECT_EQ(TranspToPercent(102), 40);
  EXPECT_EQ(PercentToTransp(100), 255);
  EXPECT_EQ(PercentToTransp(0), 0);
  EXPECT_EQ(TranspToPercent(100), 39);  // the default room fill: 39.2 %
  EXPECT_EQ(TranspToPercent(150), 59);  // the default opening fill: 58.8 %
  EXPECT_EQ(PercentToTransp(1), 3);     // 2.55 rounds up
  EXPECT_EQ(PercentToTransp(150), 255) << "percent beyond 100 is limited";
  EXPECT_EQ(PercentToTransp(-5), 0);
  for (int percent = 0; percent <= 100; ++percent)
    EXPECT_EQ(TranspToPercent(PercentToTransp(percent)), percent) << "dialog value lost on reopening";
}

TEST(IniFont, EveryStyleBitReachesTheDrawingFontAndComesBack) {
  for (int bits = 0; bits <= 15; ++bits) {
    // The size changes along with the bits, so each pass compares a different font.
    TFontSpec fontSpec{QStringLiteral("Tahoma"), 0x123456, 8 + bits, TFontStyles(bits)};
    const QFont font = ToQFont(fontSpec);
    EXPECT_EQ(font.bold(), (bits & 1) != 0);
    EXPECT_EQ(font.italic(), (bits & 2) != 0);
    EXPECT_EQ(font.underline(), (bits & 4) != 0);
    EXPECT_EQ(font.strikeOut(), (bits & 8) != 0);
    EXPECT_EQ(font.pointSize(), 8 + bits);
    // QFont has no colour, so the caller hands it over separately.
    EXPECT_EQ(FontSpecFromQFont(font, fontSpec.Color), fontSpec) << bits;
  }
}
