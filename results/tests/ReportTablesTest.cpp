#include <gtest/gtest.h>

#include <QLocale>

#include "common/CodePage.h"
#include "results/ReportTables.h"
#include "results/tests/ResultsFixture.h"
#include "testsupport/QtPrinters.h"

using namespace qx;
using qx::test::HandMadeRun;

namespace {

QStringList labels(const TAvgItemTable& table) {
  QStringList out;
  for (const TAvgItem& item : table) out << (item.NeedUnion ? GetStepText(item) : item.Step);
  return out;
}

QStringList column(const TAvgItemTable& table, QString TAvgItem::*field) {
  QStringList out;
  for (const TAvgItem& item : table) out << item.*field;
  return out;
}

// Temperature rising steadily from the start: no opening stretch to fold.
void rising(double t, TiParams& p) { p.T2 = 293 + t; }

class ReportTables : public ::testing::Test {
 protected:
  void SetUp() override { QLocale::setDefault(QLocale::c()); }
};

}  // namespace

TEST_F(ReportTables, TakenPointsAreTheFirstOfEachTableStepLabelledWithTheStepStart) {
  HandMadeRun run(2, 12);  // points at 0, 2, ..., 22 s; the last one lies beyond the history shown
  run.AddRoom("A");
  run.Fill(0, 0, rising);
  TAvgItemTableList tables;
  BuildAvgTables(*run.zm, 5, tables);
  ASSERT_EQ(tables.size(), 1u);
  EXPECT_EQ(labels(*tables[0]), QStringList({"0", "5", "10", "15", "20"}));
  EXPECT_EQ(column(*tables[0], &TAvgItem::T2), QStringList({"293", "299", "303", "309", "313"}));
}

TEST_F(ReportTables, OpeningStretchAndShortHistoriesFold) {
  struct Case {
    const char* what;
    double changeAfter;  // values stay as at the start up to this time
    double tOfpMax;      // latest blocking time (0: none, the whole history)
    QStringList labels;
  };
  const Case cases[] = {
      {"flat up to 40 s, then rising", 40, 0, {"0-40", "45", "50", "55"}},
      {"never changes, history beyond one step", 1000, 0, {"0-55"}},
      {"never changes, history into the second step only", 1000, 7, {"5"}},
      {"blocked within the first step: header only", 0, 4, {}},
      {"rows stop at the latest blocking time", 0, 16, {"0", "5", "10", "15"}},
  };
  for (const Case& c : cases) {
    HandMadeRun run(1, 61);
    run.AddRoom("A");
    run.Data(0).t_OFP_max = c.tOfpMax;
    run.Fill(0, 0, [&](double t, TiParams& p) { p.T2 = t <= c.changeAfter ? 293 : 293 + t; });
    TAvgItemTableList tables;
    BuildAvgTables(*run.zm, 5, tables);
    ASSERT_EQ(tables.size(), 1u) << c.what;
    EXPECT_EQ(labels(*tables[0]), c.labels) << c.what;
  }
}

TEST_F(ReportTables, OnlySetsInTheReportGetTables) {
  HandMadeRun run(1, 11);
  run.AddRoom("A", 2);
  run.AddRoom("B");
  run.Data(0, 0).in_report = false;
  run.Data(1, 0).in_report = false;
  TOfpItemTableList tables;
  BuildOfpTables(*run.zm, 1, tables);
  ASSERT_EQ(tables.size(), 2u);
  EXPECT_EQ(tables[0]->IndexList().front(), (TRoomCalcPointIndex{0, 1}));
  EXPECT_EQ(tables[1]->IndexList().front(), (TRoomCalcPointIndex{0, 2}));
}

TEST_F(ReportTables, RowEqualityComparesFireAreaAndRadiationOnlyInTheFireRoom) {
  TAvgItem a;
  a.Step = "5";
  a.T2 = "300";
  a.Fp = "1";
  TAvgItem b = a;
  b.Fp = "2";
  EXPECT_TRUE(IsEqualAvgItems(a, b, true));
  a.IsOchag = b.IsOchag = true;
  EXPECT_FALSE(IsEqualAvgItems(a, b, true));
  b.Fp = a.Fp;
  b.IsOchag = false;
  EXPECT_FALSE(IsEqualAvgItems(a, b, false)) << "a fire-room row never equals another room's row";
  b.IsOchag = true;
  b.Step = "10";
  EXPECT_TRUE(IsEqualAvgItems(a, b, false));
  EXPECT_FALSE(IsEqualAvgItems(a, b, true));
  b.StepFrom = "0";
  b.Step = "0";
  EXPECT_EQ(GetStepText(b), "0");

  TOfpItem x;
  x.OFP_q = "5";
  TOfpItem y = x;
  y.OFP_q = "6";
  EXPECT_TRUE(IsEqualOfpItems(x, y, true));
  x.IsOchag = y.IsOchag = true;
  EXPECT_FALSE(IsEqualOfpItems(x, y, true));
  y.OFP_q = x.OFP_q;
  y.OFP_Roi2 = "1";
  EXPECT_FALSE(IsEqualOfpItems(x, y, true));
}

TEST_F(ReportTables, MergeJoinsIdenticalTablesButNeverTheFireRoom) {
  HandMadeRun run(1, 21);
  for (const char* name : {"Fire", "A", "B", "C", "D"}) run.AddRoom(name);
  run.SetFireRoom(0);
  // Fire, A, C and D have identical values; B differs.
  for (int r : {0, 1, 3, 4}) run.Fill(r, 0, rising);
  run.Fill(2, 0, [](double t, TiParams& p) { p.T2 = 300 + t; });
  TAvgItemTableList tables;
  BuildAvgTables(*run.zm, 5, tables);
  Merge(tables);
  ASSERT_EQ(tables.size(), 3u);
  EXPECT_EQ(tables[0]->IndexList(), (TRoomCalcPointIndexList{{{0, 0}}}));
  EXPECT_EQ(tables[1]->IndexList(), (TRoomCalcPointIndexList{{{1, 0}, {3, 0}, {4, 0}}}));
  EXPECT_EQ(tables[2]->IndexList(), (TRoomCalcPointIndexList{{{2, 0}}}));
}

TEST_F(ReportTables, MergeKeepsTablesApartWhoseValuesMatchButLabelsDiffer) {
  HandMadeRun run(1, 61);
  run.AddRoom("Fire");
  run.Data(0).in_report = false;
  run.AddRoom("A");
  run.AddRoom("B");
  // Rows 293, 320, 330 in both, labelled 0-10, 20, 30 in A and 0-20, 30, 40 in B.
  run.Data(1).t_OFP_max = 40;
  run.Data(2).t_OFP_max = 50;
  run.Fill(1, 0, [](double t, TiParams& p) { p.T2 = t < 12 ? 293 : 300 + t; });
  run.Fill(2, 0, [](double t, TiParams& p) { p.T2 = t < 22 ? 293 : 290 + t; });
  TAvgItemTableList tables;
  BuildAvgTables(*run.zm, 10, tables);
  ASSERT_EQ(labels(*tables[0]), QStringList({"0-10", "20", "30"}));
  ASSERT_EQ(labels(*tables[1]), QStringList({"0-20", "30", "40"}));
  ASSERT_EQ(column(*tables[0], &TAvgItem::T2), column(*tables[1], &TAvgItem::T2));
  Merge(tables);
  EXPECT_EQ(tables.size(), 2u);
}

TEST_F(ReportTables, WrittenSectionHasCaptionsHeadersAndRows) {
  HandMadeRun run(1, 11);
  run.AddRoom("Fire");
  run.AddRoom("A", 1);
  run.AddRoom("B", 0);
  run.SetFireRoom(0);
  for (int r = 0; r < 3; ++r) run.Fill(r, 0, rising);
  run.Fill(1, 1, [](double t, TiParams& p) { p.OFP_T = t < 3 ? 293.15 : 293.15 + t; });
  run.Fill(0, 0, [](double t, TiParams& p) { p.OFP_q = 1000 * t; });
  RtfStream stream;
  WriteOfpTables(*run.zm, stream, 5);
  const QString text = stream.Text();

  EXPECT_TRUE(text.startsWith(
      "{\\pard\\qc\\b\\fs28\\f1 Таблицы значений ОФП \\par}{\\lang1\\langfe1\\langnp1\\insrsid1 "
      "\\par}{\\pard\\ql\\b\\fs24\\f1 Для помещения \"" +
      run.Data(0).FullName() + "\": }"));
  EXPECT_TRUE(
      text.contains("{\\pard\\ql\\b\\fs24\\f1 Для расчетной точки \"" + run.Data(1, 1).FullName() + "\": }"));
  // A and B have no changes in the hazard values shown: one table under both names.
  EXPECT_TRUE(text.contains("Для помещений \"" + run.Data(1).FullName() + "\", \"" + run.Data(2).FullName() +
                            "\": }"));
  EXPECT_EQ(text.count("Тепловое излучение, Вт*м{\\super -2}\\cell}{\\trowd\\trbrdrt\\brdrs\\brdrw30"), 1);
  EXPECT_EQ(text.count("Время, c.\\cell "), 3);
  // The fire room's rows carry the radiation as their last cell.
  EXPECT_TRUE(text.contains(
      "{\\pard\\intbl\\ql\\fs20\\f1 5\\cell 0\\cell 0\\cell 0\\cell 0\\cell 0\\cell 0\\cell 5000\\cell }"
      "{\\trowd\\trbrdrt\\brdrs\\brdrw10"));
  // The point's flat start up to 2 s folds into the first row.
  EXPECT_TRUE(text.contains("{\\pard\\intbl\\ql\\fs20\\f1 0\\cell 293.15\\cell 0\\cell "));
  EXPECT_TRUE(text.contains("{\\pard\\intbl\\ql\\fs20\\f1 5\\cell 298.15\\cell "));
  EXPECT_TRUE(stream.Bytes().endsWith("\\row}{\\lang1\\langfe1\\langnp1\\insrsid1 \\par}"));
}

TEST_F(ReportTables, AverageVolumeHeadersDependOnTheFireRoom) {
  HandMadeRun run(1, 6);
  run.AddRoom("Fire");
  run.AddRoom("A");
  run.SetFireRoom(0);
  run.Fill(0, 0, [](double t, TiParams& p) { p.Fp = 0.0004567 * (1 + t); });
  RtfStream stream;
  WriteAvgTables(*run.zm, stream, 1);
  const QString text = stream.Text();
  EXPECT_TRUE(text.contains("Время, c.\\cell Площадь очага пожара, м{\\super 2}\\cell Производительность"));
  EXPECT_TRUE(text.contains("Время, c.\\cell Поступление нагретого газа в зону II, кг/с.\\cell"));
  EXPECT_TRUE(
      text.contains("{\\pard\\intbl\\ql\\fs20\\f1 0\\cell 4.567{\\u1468\\'3f}10{\\super -4}\\cell 0\\cell "));
  EXPECT_EQ(text.count("\\cellx10003"), 6);  // the fire room's header and 5 rows have 7 cells
}
