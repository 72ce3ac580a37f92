#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QLocale>
#include <QTemporaryDir>

#include "common/AtomicFile.h"
#include "common/CodePage.h"
#include "results/Report.h"
#include "results/ReportSections.h"
#include "results/RtfWriter.h"
#include "results/tests/ReportFakes.h"
#include "results/tests/ResultsFixture.h"
#include "testsupport/FileSizeLimit.h"
#include "testsupport/QtPrinters.h"

using namespace qx;
using namespace qx::test;

namespace {

// Depth of RTF groups after the text: 0 for a whole document; escaped braces do not count.
int groupDepth(const QByteArray& rtf) {
  int depth = 0;
  for (qsizetype i = 0; i < rtf.size(); ++i) {
    if (rtf[i] == '\\')
      ++i;
    else if (rtf[i] == '{')
      ++depth;
    else if (rtf[i] == '}')
      --depth;
  }
  return depth;
}

// Fire room "Очаг" with one point; room "Коридор" with points "10" and "2"; blocking times
// set so that every column differs.
struct TwoRooms : HandMadeRun {
  TwoRooms() : HandMadeRun(1, 11, 600) {
    AddRoom(QStringLiteral("Очаг"), 1);
    AddRoom(QStringLiteral("Коридор"), 2);
    SetFireRoom(0);
    Data(1, 1).CalcPointName = "10";
    Data(1, 2).CalcPointName = "2";
    TRoomData& fire = Data(0);
    fire.t_OFP_T = 90;
    fire.t_OFP_L = 45.12346;
    fire.t_OFP_RoO2 = 100;
    fire.t_OFP_Roi = {101, 102, 103};
    fire.t_OFP_q = 104;
    AddProem(0, 1, 0.9, 2.05, 100);
    AddProem(1, 1, 1.5, 1.2, 50);
  }
};

class Report : public ::testing::Test {
 protected:
  void SetUp() override { QLocale::setDefault(QLocale::c()); }
};

}  // namespace

TEST_F(Report, ResultTableInSecondsListsRoomsWithBoldBlockingTime) {
  TwoRooms run;
  RtfStream stream;
  WriteResultTable(*run.zm, stream, true, false, tbuSeconds);
  const QString text = stream.Text();
  EXPECT_TRUE(text.startsWith("{\\pard\\qc\\b\\fs28\\f1 Таблица результатов \\par}"));
  EXPECT_TRUE(text.contains(
      "{\\pard\\intbl\\ql\\b\\fs20\\f1 Помещение № / Высота раб. зоны\\cell Время блоки- рования, "
      "c.\\cell Необхо- димое время, c.\\cell"));
  EXPECT_TRUE(text.contains("кислорода, c.\\cellПо содержанию углекислого газа, c.\\cell"));
  EXPECT_TRUE(
      text.contains("{\\pard\\intbl\\ql\\b0\\fs20\\f1 " + run.Data(0).FullName() +
                    " (очаг)\\cell {\\b 45.1235} \\cell 36.0988\\cell 90\\cell 45.1235\\cell 100\\cell "
                    "102\\cell 101\\cell 103\\cell 104\\cell}"));
  EXPECT_TRUE(text.contains("{\\pard\\intbl\\ql\\b0\\fs20\\f1 " + run.Data(1).FullName() +
                            "\\cell {\\b 600} \\cell 480\\cell"));
  EXPECT_FALSE(text.contains(run.Data(1, 1).FullName()));
  EXPECT_EQ(text.count("\\cellx"), 3 * 10);
  EXPECT_TRUE(stream.Bytes().endsWith(
      "\\row}{\\lang1\\langfe1\\langnp1\\insrsid1 \\par}{\\lang1\\langfe1\\langnp1\\insrsid1 \\par}"));
}

TEST_F(Report, ResultTableInMinutesForCalcPointsSortedByName) {
  TwoRooms run;
  run.Data(1, 2).t_OFP_T = 90;
  run.Data(1, 1).in_report = false;  // left out of the report
  run.Data(0, 1).CalcPointName = "3";
  RtfStream stream;
  WriteResultTable(*run.zm, stream, false, true, tbuMinutes);
  const QString text = stream.Text();
  EXPECT_TRUE(text.contains(
      "{\\pard\\intbl\\ql\\b\\fs20\\f1 Расч. точка № / Помещение № / Высота раб. зоны\\cell Время "
      "блоки- рования, мин.\\cell"));
  EXPECT_TRUE(text.contains("По тепло- вому потоку, мин.\\cell}"));
  const qsizetype two = text.indexOf(run.Data(1, 2).FullName());
  const qsizetype three = text.indexOf(run.Data(0, 1).FullName());
  ASSERT_GE(two, 0);
  ASSERT_GE(three, 0);
  EXPECT_LT(two, three) << "points are sorted by name, numbers by value";
  EXPECT_EQ(text.indexOf(run.Data(1, 1).FullName()), -1);
  EXPECT_TRUE(
      text.contains(run.Data(1, 2).FullName() + "\\cell {\\b 1.5} \\cell 1.2\\cell 1.5\\cell 10\\cell"));
}

TEST_F(Report, ChartSectionsOnePerSet) {
  TwoRooms run;
  run.Data(0, 1).in_report = false;
  run.Data(1, 1).in_report = false;
  run.Data(1, 2).in_report = false;
  run.Data(1).Gd = 1000;
  FakeCharts charts;
  RtfStream stream;
  WriteChartSections(true, true, false, stream, *run.zm, true, charts);
  const std::vector<ChartRequest> expected = {
      {0, 0, prRo2, false},      {0, 0, prT2, false},       {0, 0, prYk, false},
      {1, 0, prRo2, false},      {1, 0, prT2, false},       {1, 0, prYk, false},
      {1, 0, prGd, false},       {0, 0, prOFP_T, false},    {0, 0, prOFP_L, false},
      {0, 0, prOFP_RoO2, false}, {0, 0, prOFP_Roi1, false}, {0, 0, prOFP_Roi2, false},
      {0, 0, prOFP_Roi3, false}, {0, 0, prOFP_q, false},    {1, 0, prOFP_T, false},
      {1, 0, prOFP_L, false},    {1, 0, prOFP_RoO2, false}, {1, 0, prOFP_Roi1, false},
      {1, 0, prOFP_Roi2, false}, {1, 0, prOFP_Roi3, false},
  };
  EXPECT_EQ(charts.requests, expected);
  const QString text = stream.Text();
  EXPECT_TRUE(
      text.startsWith("{\\pard\\qc\\b\\fs28\\f1 Графики среднеобъемных значений \\par}"
                      "{\\pard\\ql\\b\\fs24\\f1 Для помещения \"" +
                      run.Data(0).FullName() +
                      "\": \\par}"
                      "{\\pict\\picscalex91\\picscaley91\\pngblip\\ "));
  EXPECT_TRUE(text.contains("{\\pard\\qc\\b\\fs28\\f1 Графики развития ОФП \\par}"));
  EXPECT_EQ(text.count("{\\pict"), int(expected.size()));
  EXPECT_FALSE(text.contains("\\sect"));
  EXPECT_EQ(groupDepth(stream.Bytes()), 0);
}

TEST_F(Report, ChartSectionsAllInOneAreLandscapeAndNamePointsWhenRoomsAreLeftOut) {
  TwoRooms run;
  FakeCharts charts;
  RtfStream stream;
  WriteChartSections(true, false, true, stream, *run.zm, false, charts);
  EXPECT_EQ(charts.requests.size(), 7u);
  for (const ChartRequest& r : charts.requests) EXPECT_TRUE(r.allInOne);
  EXPECT_EQ(charts.requests.back().parameter, prOFP_q);
  const QString text = stream.Text();
  EXPECT_TRUE(
      text.startsWith("{\\sect } \\sectd \\lndscpsxn\\pgwsxn16840\\pghsxn11901 {\\pard\\qc\\b\\fs28\\f1 "
                      "Графики развития ОФП для расчетных точек \\par}{\\pict"));
  EXPECT_TRUE(text.endsWith("{\\sect } \\sectd \\lndscpsxn\\pgwsxn11901\\pghsxn16840 "));
  EXPECT_FALSE(text.contains("Для помещения"));

  RtfStream none;
  WriteChartSections(false, true, true, none, *run.zm, true, charts);
  EXPECT_TRUE(none.IsEmpty());
}

class ReportDocument : public Report {
 protected:
  QByteArray title = ToCp1251(QStringLiteral("{\\pard\\qc\\b\\fs28\\f1 Методика расчета \\par}"));
  test::TTitleFolder titles{title};
};

TEST_F(ReportDocument, SourceDataTablesAndTitleOfThePlumeCorrelation) {
  TwoRooms run;
  run.zm->ModelParams.ProizvodKol = mccefry;
  run.zm->ModelParams.GorNagruzka = gnAqua;
  run.zm->ModelParams.RoJid = 790;
  run.zm->ModelParams.PSIud_orig = 0.0145;
  run.zm->ModelParams.GorNagruzkaText = QStringLiteral("Бензин");
  run.zm->GorNagruzkaLiteratura = QStringLiteral("справочник {2}");
  run.zm->Room[0]->AutoPAvl = true;
  TReport report(*run.zm, {.ShowOFPInChart = false, .IncludeRooms = false});
  report.TitleFolder = titles.path();
  report.GenerateReport();
  const QByteArray bytes = report.rtfsrc().Bytes();
  const QString text = report.rtfsrc().Text();

  EXPECT_TRUE(bytes.contains(title + "header2{\\lang1\\langfe1\\langnp1\\insrsid1 \\par}{\\lang1"));
  EXPECT_TRUE(
      text.contains("{\\pard\\intbl\\ql\\b0\\fs20\\f1 Время моделирования\\cell c.\\cell 600\\cell}"));
  EXPECT_TRUE(text.contains("{\\pard\\intbl\\ql\\b0\\fs20\\f1 Очаг\\cell 20\\cell 18\\cell 3\\cell }"));
  const QChar nb(0x00A0);
  EXPECT_TRUE(text.contains(QStringLiteral("{\\pard\\intbl\\ql\\b0\\fs20\\f1 из") + nb + "\"Очаг\"" + nb +
                            "в" + nb + "\"Коридор\"\\cell 0.9\\cell 2.05\\cell 100\\cell}"));
  EXPECT_TRUE(text.contains(QStringLiteral("из") + nb + "\"Коридор\"" + nb +
                            "наружу\\cell 1.5\\cell 1.2\\cell 50\\cell}"));
  EXPECT_TRUE(text.contains("{\\pard\\ql\\b0\\fs24\\f1 Бензин (справочник \\{2\\})}"));
  EXPECT_TRUE(text.contains(
      "\\u968\\'3f - Удельная массовая скорость выгорания\\cell кг/(м{\\super 2}·с)\\cell 0.0145 (т.к. "
      "в помещении очага пожара имеется установка автоматического пожаротушения, принимаем "
      "уменьшенным в 2 раза, т.е. 0.00725)\\cell}"));
  EXPECT_TRUE(
      text.contains("\\u961\\'3f{\\sub Ж} - Плотность жидкости\\cell кг/м{\\super 3}\\cell 790\\cell}"));
  EXPECT_FALSE(text.contains("Линейная скорость"));
  EXPECT_FALSE(text.contains("Таблица результатов"));
  EXPECT_FALSE(text.contains("Таблицы значений ОФП"));
  EXPECT_EQ(groupDepth(bytes), 0);
  EXPECT_TRUE(bytes.endsWith("\\par}{\\lang1\\langfe1\\langnp1\\insrsid1 \\par}}"));
}

TEST_F(ReportDocument, AllSectionsInOrderWithFloorPicturesOnTheirOwnPages) {
  TwoRooms run;
  FakeCharts charts;
  FakeFloors floors;
  floors.names = QStringList{QStringLiteral("Этаж 1"), QStringLiteral("Подвал")};
  TReport report(*run.zm, {.TbUnits = tbuMinutes,
                           .ShowResStep = 5,
                           .ShowOFPInChart = true,
                           .ShowOFPInTables = true,
                           .ShowChartsOfAverageVolumeValues = true,
                           .ShowTablesOfAverageVolumeValues = true,
                           .IncludeRooms = true,
                           .IncludeCalcPoints = true,
                           .InsertStageImages = true});
  report.TitleFolder = titles.path();
  report.Charts = &charts;
  report.Floors = &floors;
  report.GenerateReport();
  const QString text = report.rtfsrc().Text();
  QList<qsizetype> at;
  for (const char* heading :
       {"Исходные данные", "Таблица результатов", "Графики среднеобъемных значений", "Графики развития ОФП",
        "Таблицы среднеобъемных значений", "Таблицы значений ОФП",
        "\\page{\\pard\\ql\\fs24\\f1 Этаж 1}\\par{\\pict\\pngblip\\picw70\\pich50\\picwgoal9000",
        "\\page{\\pard\\ql\\fs24\\f1 Подвал}\\par{\\pict"}) {
    at << text.indexOf(QString::fromUtf8(heading));
    EXPECT_GE(at.back(), 0) << heading;
  }
  EXPECT_TRUE(std::is_sorted(at.begin(), at.end()));
  EXPECT_TRUE(text.contains("рования, мин."));
  EXPECT_EQ(floors.requests, (std::vector<std::pair<int, bool>>{{0, true}, {1, true}}));
  EXPECT_EQ(groupDepth(report.rtfsrc().Bytes()), 0);
}

// The viewer offers the averaged values only under the hazard factors' charts and tables: ticked
// alone they add nothing.
TEST_F(ReportDocument, AveragedChartsAndTablesComeOnlyWithThoseOfTheHazardFactors) {
  TwoRooms run;
  FakeCharts charts;
  TReport report(*run.zm, {.ShowOFPInChart = false,
                           .ShowOFPInTables = false,
                           .ShowChartsOfAverageVolumeValues = true,
                           .ShowTablesOfAverageVolumeValues = true});
  report.TitleFolder = titles.path();
  report.Charts = &charts;
  report.GenerateReport();
  const QString text = report.rtfsrc().Text();
  EXPECT_TRUE(text.contains("Таблица результатов"));
  for (const char* heading : {"Графики среднеобъемных значений", "Графики развития ОФП",
                              "Таблицы среднеобъемных значений", "Таблицы значений ОФП"})
    EXPECT_FALSE(text.contains(QString::fromUtf8(heading))) << heading;
}

TEST_F(ReportDocument, MissingTitleFileIsAnErrorNamingTheFile) {
  TwoRooms run;
  run.zm->ModelParams.ProizvodKol = NFPA92B;
  QFile::remove(titles.filePath("header3"));
  TReport report(*run.zm, {.ShowOFPInChart = false, .ShowOFPInTables = true});
  report.TitleFolder = titles.path();
  try {
    report.GenerateReport();
    FAIL() << "no error";
  } catch (const EReportError& e) {
    EXPECT_TRUE(e.message().contains(QDir::toNativeSeparators(titles.filePath("header3"))))
        << e.message().toStdString();
  }
}

TEST_F(ReportDocument, SavingToAnUnwritablePathIsAnErrorAndOpenWritesAUniqueRtfFile) {
  TwoRooms run;
  TReport report(*run.zm, {.ShowOFPInChart = false});
  report.TitleFolder = titles.path();
  report.GenerateReport();
  const QString bad = titles.filePath("no-such-folder/report.rtf");
  EXPECT_THROW(report.SaveReport(bad), EReportError);
  EXPECT_FALSE(QFile::exists(bad));

  const QString good = titles.filePath("report.rtf");
  report.SaveReport(good);
  QFile saved(good);
  ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
  EXPECT_EQ(saved.readAll(), report.rtfsrc().Bytes());
}

// The report saved by name and the temporary copy handed to the word processor, on a full disk.
TEST_F(ReportDocument, AFullDiskKeepsTheOldReportAndLeavesNoTemporaryCopy) {
  TwoRooms run;
  TReport report(*run.zm, {.ShowOFPInChart = false});
  report.TitleFolder = titles.path();
  report.GenerateReport();
  QTemporaryDir dir;
  const QString saved = dir.filePath("report.rtf");
  {
    QFile old(saved);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("the report handed in last week");
  }
  const QByteArray tmpBefore = qgetenv("TMPDIR");
  qputenv("TMPDIR", QFile::encodeName(dir.filePath("tmp")));
  ASSERT_TRUE(QDir().mkpath(dir.filePath("tmp")));
  {
    test::TFileSizeLimit limit(1000);
    for (const bool temporary : {false, true}) {
      try {
        if (temporary)
          report.SaveTemporaryReport();
        else
          report.SaveReport(saved);
        ADD_FAILURE() << "written to a full disk, temporary: " << temporary;
      } catch (const EReportError& e) {
        EXPECT_TRUE(e.message().contains(DiskFullReason())) << e.message().toStdString();
        EXPECT_TRUE(e.message().contains(QDir::toNativeSeparators(dir.path()))) << e.message().toStdString();
      }
    }
  }
  if (tmpBefore.isNull())
    qunsetenv("TMPDIR");
  else
    qputenv("TMPDIR", tmpBefore);
  QFile old(saved);
  ASSERT_TRUE(old.open(QIODevice::ReadOnly));
  EXPECT_EQ(old.readAll(), "the report handed in last week");
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"report.rtf"});
  EXPECT_TRUE(QDir(dir.filePath("tmp")).isEmpty()) << "no partial temporary report";
}

namespace {

// Records every report of progress; answers "stop" once `cancelAt` pictures are done.
class RecordingProgress : public IReportProgress {
 public:
  int cancelAt = -1;
  std::vector<std::pair<int, int>> calls;  // done, total
  bool Advance(int done, int total) override {
    calls.emplace_back(done, total);
    return done != cancelAt;
  }
};

// Both floors "Этаж 1" and "Подвал", every set, charts with the average-volume ones, no tables.
QByteArray GenerateWithProgress(const TEngineResult& zm, const QString& titleFolder, FakeCharts& charts,
                                RecordingProgress& progress) {
  FakeFloors floors;
  floors.names = QStringList{QStringLiteral("Этаж 1"), QStringLiteral("Подвал")};
  TReport report(zm, {.ShowResStep = 5,
                      .ShowChartsOfAverageVolumeValues = true,
                      .IncludeCalcPoints = true,
                      .InsertStageImages = true});
  report.TitleFolder = titleFolder;
  report.Charts = &charts;
  report.Floors = &floors;
  report.Progress = &progress;
  report.GenerateReport();
  EXPECT_EQ(floors.requests.size(), 2u);
  return report.rtfsrc().Bytes();
}

}  // namespace

TEST_F(ReportDocument, ProgressCountsEveryPictureUpToTheTotalAndThePicturesStayInOrder) {
  TwoRooms run;
  FakeCharts charts;
  RecordingProgress progress;
  const QByteArray bytes = GenerateWithProgress(*run.zm, titles.path(), charts, progress);

  const int total = int(charts.requests.size()) + 2;
  ASSERT_GT(charts.requests.size(), 20u);
  ASSERT_EQ(int(progress.calls.size()), total);
  for (int i = 0; i < total; ++i) EXPECT_EQ(progress.calls[std::size_t(i)], std::make_pair(i + 1, total));

  // The pictures are encoded on other threads; the document still has them in drawing order.
  qsizetype at = 0;
  const std::vector<ChartRequest> drawn = charts.requests;  // drawn again below for the bytes
  for (const ChartRequest& r : drawn) {
    const QByteArray picture = BitmapPictureRtf(
        charts.GenerateChartBitmap(r.roomIdx, r.cpIdx, r.parameter, *run.zm, r.allInOne), 91);
    at = bytes.indexOf(picture, at);
    ASSERT_GE(at, 0) << "picture of set " << r.roomIdx << "/" << r.cpIdx << ", quantity " << int(r.parameter);
    ++at;
  }
  EXPECT_EQ(groupDepth(bytes), 0);
}

TEST_F(ReportDocument, CancelStopsDrawingAndNothingIsWritten) {
  TwoRooms run;
  FakeCharts all;
  RecordingProgress uncancelled;
  GenerateWithProgress(*run.zm, titles.path(), all, uncancelled);
  const int total = uncancelled.calls.back().second;

  for (const int cancelAt : {1, total / 2, total}) {  // the first picture, a chart, the last floor
    FakeCharts charts;
    RecordingProgress progress;
    progress.cancelAt = cancelAt;
    EXPECT_THROW(GenerateWithProgress(*run.zm, titles.path(), charts, progress), EReportCancelled)
        << cancelAt;
    ASSERT_FALSE(progress.calls.empty());
    EXPECT_EQ(progress.calls.back(), std::make_pair(cancelAt, total));
    const int drawn = int(charts.requests.size()) + (cancelAt == total ? 2 : 0);
    EXPECT_EQ(drawn, cancelAt) << "nothing drawn after the cancel";
  }
}
