#include <gtest/gtest.h>

#include "common/CodePage.h"
#include "testsupport/QtPrinters.h"

using namespace qx;

TEST(CodePage1251, EveryByteRoundTrips) {
  QByteArray all;
  for (int b = 0; b < 256; ++b) all.append(char(b));
  const QString text = FromCp1251(all);
  ASSERT_EQ(text.size(), 256);
  EXPECT_EQ(ToCp1251(text), all);
}

TEST(CodePage1251, CyrillicAndPunctuation) {
  EXPECT_EQ(FromCp1251(QByteArray("\xCF\xEE\xEC\xE5\xF9\xE5\xED\xE8\xE5")), QStringLiteral("Помещение"));
  EXPECT_EQ(FromCp1251(QByteArray("\xA8\xB8\xB9\x88")), QStringLiteral("Ёё№€"));
  EXPECT_EQ(ToCp1251(QStringLiteral("Коридор №1")), QByteArray("\xCA\xEE\xF0\xE8\xE4\xEE\xF0 \xB9"
                                                               "1"));
}

TEST(CodePage1251, CharactersOutsideTheCodePageBecomeQuestionMarks) {
  EXPECT_EQ(ToCp1251(QStringLiteral("a\u00DFb\u4E2D")), QByteArray("a?b?"));
  EXPECT_EQ(Cp1251Byte(QChar(0x00DF)), -1);
  EXPECT_EQ(Cp1251Byte(QChar(0x044F)), 0xFF);
}
