#include <gtest/gtest.h>

#include <QRegularExpression>

#include "testsupport/ProcessRun.h"
#include "testsupport/QtPrinters.h"

// qalvex-cli fire-loads: the listing a person reads (the runner pins the C locale, so numbers
// print with a point).

namespace {

qx::test::TProcessRun FireLoads(const QString& namePart) {
  return qx::test::RunProcess(QStringLiteral(QX_CLI_PATH), {"fire-loads", namePart});
}

TEST(FireLoadsCommand, FindsANamePartInAnyCaseWithTheWholeRow) {
  const auto r = FireLoads("СКЛАД ХЛОПКА");
  ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
  EXPECT_TRUE(r.out.contains(QRegularExpression(
      "\n *52 +Склад хлопка в тюках +16.7 +0.0042 +0.0167 +0.6 +1.15 +0.578 +0.0052 +0 +1\n")))
      << r.out.toStdString();
}

TEST(FireLoadsCommand, ListsOnlyMatchingNames) {
  const auto r = FireLoads("хлопок");
  ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
  EXPECT_TRUE(r.out.contains(
      QRegularExpression("хлопок разрыхл.*хлопок\\+капрон", QRegularExpression::DotMatchesEverythingOption)))
      << r.out.toStdString();
  EXPECT_FALSE(r.out.contains("Склад") || r.out.contains("Керосин")) << r.out.toStdString();
}

TEST(FireLoadsCommand, SaysSoAndSucceedsWhenNothingMatches) {
  const auto r = FireLoads("нет такой нагрузки");
  EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
  EXPECT_TRUE(r.out.contains("No typical fire load")) << r.out.toStdString();
}

}  // namespace
