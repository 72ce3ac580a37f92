#include <gtest/gtest.h>

#include "common/ElapsedTime.h"
#include "testsupport/QtPrinters.h"

using qx::FormatElapsedTime;

TEST(FormatElapsedTime, HoursOnlyWhenPresent) {
  EXPECT_EQ(FormatElapsedTime(0), "00:00");
  EXPECT_EQ(FormatElapsedTime(999), "00:00");  // whole seconds, truncated
  EXPECT_EQ(FormatElapsedTime(75'000), "01:15");
  EXPECT_EQ(FormatElapsedTime(3'599'999), "59:59");
  EXPECT_EQ(FormatElapsedTime(3'725'000), "01:02:05");
  EXPECT_EQ(FormatElapsedTime(100u * 3600'000u + 61'000u), "100:01:01");
  EXPECT_EQ(FormatElapsedTime(UINT32_MAX), "1193:02:47");
}
