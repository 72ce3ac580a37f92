#include <gtest/gtest.h>

#include <QLocale>

#include "common/FloatUtils.h"
#include "testsupport/QtPrinters.h"

using namespace qx;

namespace {

// Runs each case under a "." locale and a "," locale; expected texts are written with "."
// and "," stands for the locale's separator after substitution.
class UnderLocale : public ::testing::TestWithParam<QLocale::Language> {
 protected:
  void SetUp() override {
    previous_ = QLocale();
    QLocale::setDefault(GetParam() == QLocale::C ? QLocale::c() : QLocale(QLocale::Russian, QLocale::Russia));
  }
  void TearDown() override { QLocale::setDefault(previous_); }
  // Writes a "."-text with the separator of the locale under test.
  static QString local(QString text) { return text.replace('.', DecimalSeparator()); }

 private:
  QLocale previous_;
};

TEST_P(UnderLocale, FloatToShortTextPicksTheShorterForm) {
  struct Case {
    double value;
    const char* text;
  };
  const Case cases[] = {
      {9, "9"},
      {0, "0"},
      {-2.5, "-2.5"},
      {0.1, "0.1"},
      {0.1 + 0.2, "0.3"},                // rounded to 15 decimals / 15 digits
      {1.0 / 3.0, "0.333333333333333"},  // equal length: the pattern form stays
      {1e20, "1E20"},                    // exponent form only when strictly shorter
      {1.5e20, "1.5E20"},
      {1e-6, "1E-6"},
      {2.5e-7, "2.5E-7"},
      {0.0001, "0.0001"},  // the general form is fixed notation down to 1E-5
      {123456789012345.0, "123456789012345"},
      {1234567890123456.0, "1234567890123456"},  // general "1.23456789012346E15" is longer
      {1e15 + 2, "1E15"},                        // 15 significant digits drop the last one
      {-1e30, "-1E30"},
      {0.000123456789, "0.000123456789"},
  };
  for (const Case& c : cases) EXPECT_EQ(FloatToShortText(c.value), local(c.text)) << c.value;
}

TEST_P(UnderLocale, FloatToTextReadsBackAsTheSameNumber) {
  struct Case {
    double value;
    const char* text;
  };
  const Case cases[] = {
      {0.119, "0.119"},
      {13.8, "13.8"},
      {0, "0"},
      {-2.5, "-2.5"},
      {0.000023, "0.000023"},
      {1e-6, "1E-6"},
      {1.5e20, "1.5E20"},
      {0.1 + 0.2, "0.30000000000000004"},  // 15 digits would give 0.3, another number
      {1.0 / 3.0, "0.3333333333333333"},
      {1e15 + 2, "1.000000000000002E15"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FloatToText(c.value), local(c.text)) << c.value;
    EXPECT_EQ(TextToFloat(FloatToText(c.value)), c.value) << c.value;
  }
}

TEST_P(UnderLocale, TextToFloatAcceptsBothSeparatorsAndTrims) {
  EXPECT_DOUBLE_EQ(TextToFloat(" 1.5 "), 1.5);
  EXPECT_DOUBLE_EQ(TextToFloat("1,5"), 1.5);
  EXPECT_DOUBLE_EQ(TextToFloat("-2e3"), -2000);
  EXPECT_DOUBLE_EQ(TextToFloat(".25"), 0.25);
  EXPECT_DOUBLE_EQ(TextToFloat(""), 0);
  EXPECT_DOUBLE_EQ(TextToFloat("   "), 0);
}

TEST_P(UnderLocale, TextToFloatRejectsNonNumbersWithTheConversionMessage) {
  for (const char* bad : {"abc", "1.2.3", "1,5 m", "1e", "--1", "inf", "nan", "1 000"}) {
    try {
      TextToFloat(bad);
      ADD_FAILURE() << bad << " converted";
    } catch (const EConvertError& e) {
      QString shown = QString::fromUtf8(bad).trimmed();
      shown.replace('.', DecimalSeparator()).replace(',', DecimalSeparator());
      EXPECT_EQ(e.message(), QStringLiteral("'%1' is not a valid floating point value").arg(shown));
    }
    EXPECT_FALSE(IsFloatText(bad)) << bad;
    EXPECT_EQ(TextToFloatDef(bad, 7.5), 7.5) << bad;
  }
  EXPECT_TRUE(IsFloatText("3,25"));
  EXPECT_EQ(TextToFloatDef("3,25", 7.5), 3.25);
}

TEST_P(UnderLocale, NormalizeNumberTextRules) {
  struct Case {
    const char* in;
    const char* out;
  };
  const Case cases[] = {
      {"", "0"},      {"12", "12"}, {"1.5", "1.5"}, {"1,5", "1.5"}, {"-1e+5", "-1e+5"},
      {"2E3", "2E3"}, {"1 5", "0"}, {"15 m", "0"},  {"abc", "0"},   {"1.2,3", "1.2.3"},
  };
  for (const Case& c : cases) EXPECT_EQ(NormalizeNumberText(c.in), local(c.out)) << c.in;
}

INSTANTIATE_TEST_SUITE_P(Locales, UnderLocale, ::testing::Values(QLocale::C, QLocale::Russian),
                         [](const auto& info) { return info.param == QLocale::C ? "Point" : "Comma"; });

TEST(FilterFloatKey, PassesOnlyDigitsSeparatorsAndBackspace) {
  struct Case {
    char key;
    const char* text;
    int decimals;
    int caret;
    bool passes;
    const char* why;
  };
  const Case cases[] = {
      {'a', "", 2, 0, false, "letters never pass, even into an empty field"},
      {'-', "1", 2, 1, false, "signs are swallowed"},
      {' ', "1", 2, 1, false, "blanks are swallowed"},
      {'5', "", 2, 0, true, "empty field accepts a digit"},
      {'.', "", 2, 0, true, "empty field accepts a separator"},
      {',', "", 0, 0, true, "empty field accepts a separator whatever the decimals"},
      {'.', "12", 2, 2, true, "first separator"},
      {',', "1.2", 2, 3, false, "second separator after '.'"},
      {'.', "1,2", 2, 3, false, "second separator after ','"},
      {'.', "1,2", 2, 0, false, "second separator even before the existing one"},
      {'3', "1.25", 2, 4, false, "decimals full after the caret's separator"},
      {'3', "1.2", 2, 3, true, "room for one more decimal"},
      {'3', "1.25", 2, 1, true, "caret before the separator: integer part grows"},
      {'3', "1.25", 2, 0, true, "caret at the start"},
      {'0', "1,25", 2, 2, false, "caret right after the separator, decimals full"},
      {'7', "1.", 0, 2, false, "no decimals allowed"},
      {8, "1.25", 2, 4, true, "backspace always passes"},
      {8, "", 2, 0, true, "backspace in an empty field"},
  };
  for (const Case& c : cases) {
    const QChar result = FilterFloatKey(QChar(c.key), c.text, c.decimals, c.caret);
    EXPECT_EQ(result == QChar(c.key), c.passes) << c.why;
    EXPECT_TRUE(result.isNull() || result == QChar(c.key)) << c.why;
  }
}

}  // namespace
