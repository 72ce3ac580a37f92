#include <gtest/gtest.h>

#include <QLocale>

#include "results/NumberText.h"
#include "testsupport/QtPrinters.h"

using namespace qx;

namespace {

const QString kTimesTen = QStringLiteral("{\\u1468\\'3f}10{\\super -");

class NumberText : public ::testing::Test {
 protected:
  void SetUp() override { QLocale::setDefault(QLocale::c()); }
  void TearDown() override { QLocale::setDefault(QLocale::c()); }
};

}  // namespace

TEST_F(NumberText, TableValueCases) {
  struct Case {
    double x;
    QString text;
  };
  const Case cases[] = {
      {0, "0"},
      {-5, "0"},
      {-0.0004, "0"},
      {9e-12, "0"},
      {0.0012345, "0.001"},
      {0.0004567, "4.567" + kTimesTen + "4}"},
      {0.0000457, "4.57" + kTimesTen + "5}"},
      {1.2e-11, "1.2" + kTimesTen + "11}"},
      {0.001, "0.001"},
      {0.0125, "0.012"},  // scaled to 12.5: a half goes to the even neighbour
      {0.0135, "0.014"},
      {293.15, "293.15"},
      {1234.56789, "1234.568"},
      {1e20, "1E20"},
  };
  for (const Case& c : cases) EXPECT_EQ(FormatTableValue(c.x), c.text) << c.x;
}

TEST_F(NumberText, TableValueUsesTheUsersDecimalSeparator) {
  QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
  EXPECT_EQ(FormatTableValue(0.0012345), QStringLiteral("0,001"));
  EXPECT_EQ(FormatTableValue(0.0004567), "4,567" + kTimesTen + "4}");
  EXPECT_EQ(FormatGeneral(1.5), QStringLiteral("1,5"));
}

TEST_F(NumberText, GeneralAndRoundedForms) {
  struct Case {
    double x;
    int decimals;
    QString text;
  };  // decimals < 0: general form only
  const Case cases[] = {
      {293.15, -1, "293.15"},    {13800000, -1, "13800000"}, {0.1 + 0.2, -1, "0.3"}, {0.00001, -1, "0.00001"},
      {0.0000099, -1, "9.9E-6"}, {1.5e20, -1, "1.5E20"},     {-2.5, -1, "-2.5"},     {1.125, 2, "1.12"},
      {1.135, 2, "1.14"},        {12.3456, 2, "12.35"},      {20, 2, "20"},          {1.5, 4, "1.5"},
      {90.0 / 60, 4, "1.5"},     {100.0 / 60, 4, "1.6667"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(c.decimals < 0 ? FormatGeneral(c.x) : FormatRounded(c.x, c.decimals), c.text) << c.x;
}
