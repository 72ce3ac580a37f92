#include <gtest/gtest.h>

#include "engine/EngineResult.h"
#include "evac/EvacCheck.h"
#include "evac/EvacPreparation.h"
#include "evac/EvacRoutePath.h"
#include "evac/EvacTable.h"
#include "plan/GraphicQX.h"
#include "results/EvacReport.h"
#include "results/EvacRoutePictures.h"
#include "results/NumberText.h"
#include "results/Report.h"
#include "results/tests/ReportFakes.h"
#include "results/tests/ResultsFixture.h"
#include "testsupport/QtPrinters.h"
#include "testsupport/plan/EvacPlans.h"
#include "testsupport/plan/PlanFakes.h"

// The evacuation section of the RTF report: the model's numbers in its tables, the routes drawn
// on the storeys they pass coloured by the check against the report's run, the problem that
// keeps it from being computed, and no section without people.
namespace qx {
namespace {

// The two storeys of test::FillTwoStoreysWithStairs, with evacuation settings of their own.
struct TwoStoreys {
  test::FakeSeams fakes;
  TGraphicQX doc{nullptr, fakes.seams()};

  TwoStoreys() {
    test::FillTwoStoreysWithStairs(doc);
    doc.EvacParams = {.PersonArea = 0.125, .StartDelay = 30, .BlockingFactor = 0.7, .MaxCongestion = 300};
  }
};

// A run of the plan's four rooms, nothing blocked in its 100 s unless a test says so.
test::HandMadeRun RunOfFourRooms() {
  test::HandMadeRun run(1, 101);
  for (const char* name : {"Офис A", "Коридор", "Лестница", "Офис B"}) run.AddRoom(QString::fromUtf8(name));
  return run;
}

// The text as the document holds it: escaped, and with what the code page lacks as \u escapes.
QString AsWritten(const QString& text) {
  RtfStream stream;
  stream.Write(text);
  return stream.Text();
}

QString Cells(const QStringList& cells) {
  QString text;
  for (const QString& cell : cells) text += RtfEscape(cell) + "\\cell ";
  return AsWritten(text);
}

struct Written {
  QString text;
  test::FakeRoutePictures routes;
};

void Write(const TReportEvacuation& evacuation, const TEngineResult& run, Written& out) {
  RtfStream stream;
  TReportProgressCount progress(nullptr);
  WriteEvacuationSection(evacuation, run, stream, &out.routes, progress);
  out.text = stream.Text();
}

TEST(EvacReport, TheTablesHoldTheModelsNumbersAndTheRoutesAreColouredByTheCheckOfTheRun) {
  TwoStoreys plan;
  const std::optional<TReportEvacuation> evacuation = ReportEvacuationOf(plan.doc);
  ASSERT_TRUE(evacuation && evacuation->Input) << (evacuation ? evacuation->Problem.toStdString() : "");
  const TEvacInput& input = *evacuation->Input;
  const TEvacResult& result = evacuation->Result;
  ASSERT_EQ(result.Rooms.size(), 2u);

  test::HandMadeRun run = RunOfFourRooms();
  run.Data(3).t_OFP_T = 1;  // office B blocks before its people are out
  Written written;
  Write(*evacuation, *run.zm, written);
  const QString& text = written.text;

  EXPECT_TRUE(text.contains(QStringLiteral("Расчет времени эвакуации")));
  for (const QString& value :
       {Cells({"f - Площадь горизонтальной проекции человека, м²", "0.125"}),
        Cells({"t_нэ - Время начала эвакуации, с", "30"}), Cells({"k - Доля времени блокирования", "0.7"}),
        Cells({"Наибольшее время скопления, с", "300"})})
    EXPECT_TRUE(text.contains(value)) << value.toStdString();

  const TEvacCheck check =
      CheckEvacuation(result, input, BlockingOfRun(run.zm->Summary(), run.zm->ModelParams));
  ASSERT_EQ(check.Rooms[0].Verdict, TEvacVerdict::Ok);
  ASSERT_EQ(check.Rooms[1].Verdict, TEvacVerdict::Blocked);
  for (const QStringList& row : EvacRoomTableRows(input, result, &check))
    EXPECT_TRUE(text.contains(Cells(row))) << row.join(" | ").toStdString();
  EXPECT_TRUE(text.contains(QStringLiteral("Эвакуация не обеспечена: помещений 1, людей 30.")));

  // Every route's segments in route order, numbered from 1, with the model's values.
  qsizetype at = 0;
  for (const TEvacRoomResult& room : result.Rooms) {
    at = text.indexOf("Участки пути из помещения \"" + input.Rooms[std::size_t(room.Room)].Name, at);
    ASSERT_GE(at, 0);
    int n = 0;
    for (int s : room.Segments) {
      const TEvacSegment& seg = result.Segments[std::size_t(s)];
      const qsizetype rowAt =
          text.indexOf("{\\pard\\intbl\\ql\\b0\\fs20\\f1 " + QString::number(++n) + "\\cell ", at);
      ASSERT_GE(rowAt, 0) << "segment " << n;
      const QString rowText = text.mid(rowAt, text.indexOf("\\row}", rowAt) - rowAt);
      for (const QString& value :
           {FormatRounded(seg.Length, 2), FormatRounded(seg.Width, 2), QString::number(seg.People),
            FormatRounded(seg.Intensity, 2), FormatRounded(seg.Time, 2), FormatRounded(seg.Delay, 2)})
        EXPECT_TRUE(rowText.contains("\\cell " + value + "\\cell ")) << rowText.toStdString();
      if (seg.Density) {
        EXPECT_TRUE(rowText.contains("\\cell " + FormatRounded(*seg.Density, 4) + "\\cell "));
      }
      at = rowAt + 1;
    }
  }
  const TEvacSegment& flight = result.Segments[std::size_t(result.Rooms[1].Segments[3])];
  ASSERT_EQ(flight.Type, TEvacPathType::StairsDown);
  EXPECT_TRUE(text.contains(AsWritten(
      QStringLiteral("\\cell лестница вниз\\cell Лестница: площадка этажа 2 → площадка этажа 1\\cell "))));

  // The storeys the routes pass, lowest first: office A's route and the end of office B's on
  // the ground floor, the start of office B's upstairs; an arrow where a route reaches the exit.
  const QColor green(0, 160, 0), red(220, 0, 0);
  ASSERT_EQ(written.routes.requests.size(), 2u);
  const auto& [floor0, lines0] = written.routes.requests[0];
  const auto& [floor1, lines1] = written.routes.requests[1];
  EXPECT_EQ(floor0, 0);
  EXPECT_EQ(floor1, 1);
  ASSERT_EQ(lines0.size(), 2u);
  ASSERT_EQ(lines1.size(), 1u);
  const auto pathA = EvacRoutePath(input, result, result.Rooms[0]);
  const auto pathB = EvacRoutePath(input, result, result.Rooms[1]);
  ASSERT_EQ(pathB.size(), 2u);
  EXPECT_EQ(lines0[0].Points, pathA[0].Points);
  EXPECT_EQ(lines0[0].Colour, green);
  EXPECT_TRUE(lines0[0].ArrowAtEnd);
  EXPECT_EQ(lines0[1].Points, pathB[1].Points);
  EXPECT_EQ(lines0[1].Colour, red);
  EXPECT_TRUE(lines0[1].ArrowAtEnd);
  EXPECT_EQ(lines1[0].Points, pathB[0].Points);
  EXPECT_EQ(lines1[0].Colour, red);
  EXPECT_FALSE(lines1[0].ArrowAtEnd);
  EXPECT_TRUE(text.contains(QStringLiteral("Пути эвакуации. Этаж №1")));
  EXPECT_TRUE(text.contains(QStringLiteral("Пути эвакуации. Этаж №2")));
}

// A run stopped after 2 s says nothing later: nobody is out of every room by 0.7 × 2 s.
TEST(EvacReport, ARunStoppedEarlyLeavesTheVerdictsUndeterminedAndTheRoutesAmber) {
  TwoStoreys plan;
  const std::optional<TReportEvacuation> evacuation = ReportEvacuationOf(plan.doc);
  ASSERT_TRUE(evacuation && evacuation->Input);
  test::HandMadeRun run = RunOfFourRooms();
  run.zm->History = {.Kept = true, .StoppedEarly = true, .LastSampledStep = 4};  // 0.5 s steps
  EXPECT_EQ(BlockingOfReportRun(*run.zm).Tmodel, 2);
  Written written;
  Write(*evacuation, *run.zm, written);
  EXPECT_TRUE(written.text.contains(QStringLiteral("не определено: мало время моделирования")));
  EXPECT_TRUE(written.text.contains(QStringLiteral("Эвакуация не обеспечена: помещений 2, людей 50.")));
  for (const auto& [floor, lines] : written.routes.requests)
    for (const TPlanPolyline& line : lines) EXPECT_EQ(line.Colour, QColor(240, 160, 0)) << "floor " << floor;

  run.zm->History.StoppedEarly = false;
  EXPECT_EQ(BlockingOfReportRun(*run.zm).Tmodel, 100) << "a whole run keeps its model time";
}

TEST(EvacReport, AProblemOfTheEvacuationIsSaidInPlaceOfTheTables) {
  TwoStoreys plan;
  plan.doc.Doors[2]->Width = 0;  // the exit
  const std::optional<TReportEvacuation> evacuation = ReportEvacuationOf(plan.doc);
  ASSERT_TRUE(evacuation);
  ASSERT_FALSE(evacuation->Input);
  const auto prepared = PrepareEvacuation(plan.doc);
  ASSERT_TRUE(std::holds_alternative<TRunProblem>(prepared));
  EXPECT_EQ(evacuation->Problem, std::get<TRunProblem>(prepared).Text);

  test::HandMadeRun run = RunOfFourRooms();
  Written written;
  Write(*evacuation, *run.zm, written);
  EXPECT_TRUE(written.text.contains(QStringLiteral("Расчет времени эвакуации")));
  EXPECT_TRUE(written.text.contains(AsWritten(RtfEscape(evacuation->Problem))));
  EXPECT_FALSE(written.text.contains(QStringLiteral("\\cell")));
  EXPECT_TRUE(written.routes.requests.empty());
}

// The lines lie over the floor export's picture where the plan's points are; the rest of the
// picture is the export's, and the document shows the floor it showed before.
TEST(EvacReport, RoutePicturesDrawTheLinesOverTheFloorExportAtThePlansPoints) {
  TwoStoreys plan;
  plan.doc.SetActiveFloor(1);
  const QImage plain = plan.doc.ExportFloor(0, true);
  TPlanRoutePictures pictures(plan.doc);
  const QColor red(220, 0, 0);
  const QImage drawn = pictures.FloorWithLines(0, {{{{20, 100}, {180, 100}}, red, true}});
  EXPECT_EQ(plan.doc.ActiveFloor(), 1);
  ASSERT_EQ(drawn.size(), plain.size());
  const QPoint origin(-5, 0);  // the exit door reaches 5 pixels west of the rooms
  EXPECT_EQ(drawn.pixelColor(QPoint(100, 100) - origin), red);
  EXPECT_EQ(drawn.pixelColor(QPoint(100, 150) - origin), plain.pixelColor(QPoint(100, 150) - origin));
  EXPECT_NE(drawn.pixelColor(QPoint(100, 150) - origin), red);
  EXPECT_EQ(pictures.FloorName(1), plan.doc.FloorList().GetFloorName(1));
}

// Without people there is no section: the report is what it was, byte for byte; with people the
// section comes after the blocking times and its pictures count in the report's progress.
TEST(EvacReport, TheReportHasTheSectionOnlyWhenARoomHasPeople) {
  TwoStoreys plan;
  test::HandMadeRun run = RunOfFourRooms();
  const auto reportBytes = [&](const TReportEvacuation* evacuation, IReportProgress* progress) {
    TReport report(*run.zm, {.ShowOFPInChart = false});
    test::FakeRoutePictures routes;
    report.Evacuation = evacuation;
    report.EvacuationRoutes = &routes;
    report.Progress = progress;
    report.GenerateReport();
    return report.rtfsrc().Bytes();
  };
  const QByteArray before = reportBytes(nullptr, nullptr);

  const std::optional<TReportEvacuation> withPeople = ReportEvacuationOf(plan.doc);
  ASSERT_TRUE(withPeople);
  struct Count : IReportProgress {
    int done = 0, total = 0;
    bool Advance(int d, int t) override { return done = d, total = t, true; }
  } count;
  RtfStream withSection;
  withSection.WriteBytes(reportBytes(&*withPeople, &count));
  const QString with = withSection.Text();
  EXPECT_EQ(count.total, 2) << "the two storeys of the routes";
  EXPECT_EQ(count.done, 2);
  EXPECT_GT(with.indexOf(QStringLiteral("Расчет времени эвакуации")),
            with.indexOf(QStringLiteral("Таблица результатов")));

  for (auto& room : plan.doc.Rooms) room->People = 0;
  const std::optional<TReportEvacuation> withoutPeople = ReportEvacuationOf(plan.doc);
  EXPECT_FALSE(withoutPeople);
  EXPECT_EQ(reportBytes(withoutPeople ? &*withoutPeople : nullptr, nullptr), before);
}

}  // namespace
}  // namespace qx
