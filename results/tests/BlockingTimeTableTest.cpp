// The blocking-time table of the viewer: its rows, the command line's cells, the sort keys and
// the text it is copied and saved as.

#include <gtest/gtest.h>

#include <cmath>

#include "results/BlockingTimeTable.h"
#include "results/tests/ResultsFixture.h"

namespace qx::test {
namespace {

// Uses two rooms, the first with one calculation point, and sets only three times by hand. All
// other times keep the fixture's values, which the table shows as "-".
TEST(BlockingTimeTable, EveryPlaceIsARowWithTheCommandLinesCellsAndTimesNotReachedSortLast) {
  HandMadeRun run(1, 11, 100);
  run.AddRoom(QStringLiteral("Очаг"), 1);
  // The semicolon in the name is there for the CSV check further down, where it forces quotes.
  run.AddRoom(QStringLiteral("Склад; 2"));
  run.Data(0).t_OFP_T = 30;
  run.Data(0).t_OFP_Roi[1] = 45.126;
  run.Data(0, 1).t_OFP_L = 99.999;
  TBlockingTimeTableModel table;
  table.SetResult(run.zm.get());
  ASSERT_EQ(table.rowCount(), 3);
  ASSERT_EQ(table.columnCount(), 9);
  EXPECT_EQ(table.headerData(0, Qt::Horizontal, Qt::DisplayRole).toString(),
            QStringLiteral("Помещение / расчетная точка"));
  EXPECT_EQ(table.headerData(8, Qt::Horizontal, Qt::DisplayRole).toString(), QStringLiteral("мин."));

  const auto cells = [&](int row) {
    QStringList texts;
    for (int column = 1; column < 9; ++column) texts << table.index(row, column).data().toString();
    return texts;
  };
  EXPECT_EQ(table.index(0, 0).data().toString(), run.Data(0).FullNameWithOchag());
  // The last column is the smallest time of the row: 30 from 30 and 45.126. The latter stands
  // under CO2, as gas index 1 does in the header.
  EXPECT_EQ(cells(0), (QStringList{"30.00", "-", "-", "-", "45.13", "-", "-", "30.00"}));
  EXPECT_EQ(cells(1), (QStringList{"-", "100.00", "-", "-", "-", "-", "-", "100.00"}))
      << "just below the modelled time is reached, and rounded as the command line rounds it";
  EXPECT_EQ(cells(2), QStringList(8, QStringLiteral("-")));
  EXPECT_EQ(table.Row(1).RoomIdx, 0);
  EXPECT_EQ(table.Row(1).CpIdx, 1);
  EXPECT_EQ(table.Row(2).RoomIdx, 1);

  EXPECT_EQ(table.index(0, 1).data(Qt::UserRole).toDouble(), 30);
  // A time not reached sorts as infinity, so it lands after every real time in ascending order.
  EXPECT_TRUE(std::isinf(table.index(0, 2).data(Qt::UserRole).toDouble()));
  EXPECT_EQ(table.index(2, 0).data(Qt::UserRole).toString(), run.Data(1).FullNameWithOchag());

  // The rows in the order asked, names with the separator quoted in CSV.
  const QString csv = table.ToText(';', true, {2, 0});
  const QStringList lines = csv.split('\n');
  // Header, two rows and the empty piece after the final line break.
  ASSERT_EQ(lines.size(), 4);
  EXPECT_EQ(lines[0], QStringLiteral("Помещение / расчетная точка;T;L;O2;CO;CO2;HCl;q;мин."));
  EXPECT_EQ(lines[1], '"' + run.Data(1).FullNameWithOchag() + "\";-;-;-;-;-;-;-;-");
  EXPECT_TRUE(lines[2].endsWith(QStringLiteral(";30.00;-;-;-;45.13;-;-;30.00")));
  EXPECT_EQ(lines[3], QString());
  // Section 1 is the first row after the header. Here the name comes out without quotes, although
  // it contains a semicolon.
  EXPECT_EQ(table.ToText('\t', false, {2}).section('\n', 1, 1).section('\t', 0, 0),
            run.Data(1).FullNameWithOchag());

  // A null result is allowed and empties the table.
  table.SetResult(nullptr);
  EXPECT_EQ(table.rowCount(), 0);
}

}  // namespace
}  // namespace qx::test
