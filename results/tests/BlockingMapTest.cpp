#include <gtest/gtest.h>

#include <QXmlStreamReader>
#include <algorithm>

#include "engine/EngineResult.h"
#include "engine/RunSummary.h"
#include "plan/GraphicQX.h"
#include "results/BlockingMapPicture.h"
#include "results/BlockingTimeColour.h"
#include "results/ProjectRun.h"
#include "results/Report.h"
#include "results/tests/ResultsFixture.h"
#include "results/tests/SweepFixture.h"

using namespace qx;
using namespace qx::test;

namespace {

QColor colourAt(const QImage& picture, QPoint at) { return QColor(picture.pixel(at)); }

}  // namespace

// The rules at their edges: a time equal to the model time was not reached, a room is blocked
// from its blocking time on and has smoke from its arrival until then.
TEST(BlockingMap, StatesAndPaintsFollowArrivalAndBlocking) {
  const TBlockingMap map({100, 0, {{0, 10}, {20, 50}, {30, 100}, {100, 100}}});
  using S = TSmokeState;
  struct Case {
    int room;
    double t;
    TSmokeState state;
  };
  const Case cases[] = {{0, 0, S::Smoke},    {0, 9.9, S::Smoke}, {0, 10, S::Blocked}, {0, 100, S::Blocked},
                        {1, 19.9, S::Clear}, {1, 20, S::Smoke},  {1, 49.9, S::Smoke}, {1, 50, S::Blocked},
                        {2, 29.9, S::Clear}, {2, 30, S::Smoke},  {2, 100, S::Smoke},  {3, 0, S::Clear},
                        {3, 100, S::Clear}};
  for (const Case& c : cases) EXPECT_EQ(map.StateAt(c.room, c.t), c.state) << c.room << " at " << c.t;

  const std::vector<TRoomPaint> at40 = map.PaintsAt(40);
  ASSERT_EQ(at40.size(), 4u);
  EXPECT_EQ(at40[0], (TRoomPaint{TBlockingMap::kBlocked, QStringLiteral("10 с")}));
  EXPECT_EQ(at40[1], (TRoomPaint{TBlockingMap::kSmoke, QString()}));
  EXPECT_EQ(at40[2], (TRoomPaint{TBlockingMap::kSmoke, QString()}));
  EXPECT_EQ(at40[3], TRoomPaint{});

  const std::vector<TRoomPaint> times = map.BlockingTimePaints();
  EXPECT_EQ(times[0], (TRoomPaint{BlockingTimeColour(10, 100), QStringLiteral("10 с")}));
  EXPECT_EQ(times[1], (TRoomPaint{BlockingTimeColour(50, 100), QStringLiteral("50 с")}));
  EXPECT_EQ(times[2], TRoomPaint{});
  EXPECT_EQ(times[3], TRoomPaint{});
  EXPECT_NE(times[0].Fill, times[1].Fill) << "the scale tells early from late";
}

// Rooms in a row from the fire (А, Б, В) and a room shut off from them (Г), calculated; the
// pictures drawn from the run are read at a point inside each room.
class BlockingMapRun : public ::testing::Test {
 protected:
  void SetUp() override {
    BuildRoomsInARow(doc);
    doc.ModelParams.step = 0.01;
    AddRectRoom(doc, QRect(0, 300, 100, 100)).SetName(QStringLiteral("Г"));
    doc.SetFireRoom(0);
    doc.ReDraw();
    run = RunProjectCalculation(doc);
    ASSERT_TRUE(run.Error.isEmpty()) << run.Error.toStdString();
    timeline = BlockingTimelineOf(run.Result);
  }
  // Inside room i, clear of its outline, name and calculation point.
  QPoint inside(int room) const {
    return doc.Rooms[std::size_t(room)]->BoundsRect().topLeft() + QPoint(8, 8) -
           doc.GetFloorContentRect().topLeft();
  }

  FakeSeams fakes;
  TGraphicQX doc{nullptr, fakes.seams()};
  TProjectRun run;
  TBlockingTimeline timeline;
};

TEST_F(BlockingMapRun, TheTimelineFollowsTheSmokeAndTakesTheRunsBlockingTimes) {
  const TRunSummary summary = run.Result.Summary();
  ASSERT_EQ(timeline.Rooms.size(), 4u);
  EXPECT_EQ(timeline.Tmodel, 60);
  for (std::size_t r = 0; r < 4; ++r) {
    EXPECT_EQ(timeline.Rooms[r].Blocking, std::min(summary.Rooms[r][0].MinTime, 60.0)) << r;
    EXPECT_LE(timeline.Rooms[r].Arrival, timeline.Rooms[r].Blocking) << r;
  }
  const auto& rooms = timeline.Rooms;
  EXPECT_LT(rooms[0].Arrival, rooms[1].Arrival) << "the smoke goes from the fire room on";
  EXPECT_LT(rooms[1].Arrival, rooms[2].Arrival);
  EXPECT_LT(rooms[1].Arrival, rooms[1].Blocking) << "the next room has smoke before it is blocked";
  EXPECT_LT(rooms[1].Blocking, 60) << "the fixture needs a blocked neighbour";
  EXPECT_EQ(rooms[3].Arrival, 60) << "no smoke reaches the room shut off";
  EXPECT_EQ(rooms[3].Blocking, 60);
}

TEST_F(BlockingMapRun, PicturesShowEachRoomsStateAndBlockingTime) {
  const TBlockingMap map(timeline);
  const QImage usual = doc.ExportCurrentFloor();
  const TRoomSmokeTimes neighbour = timeline.Rooms[1];
  const double moments[] = {0, (neighbour.Arrival + neighbour.Blocking) / 2, neighbour.Blocking, 59.9};
  for (const double t : moments) {
    const QImage picture = BlockingMapPicture(doc, 0, StateView(map, t));
    EXPECT_EQ(picture.width(), usual.width()) << "the plan part is the floor export's";
    EXPECT_GT(picture.height(), usual.height()) << "the legend lies below the plan";
    for (int r = 0; r < 4; ++r) {
      const TRoomSmokeTimes times = timeline.Rooms[std::size_t(r)];
      const QColor expected = times.Blocking < 60 && times.Blocking <= t ? TBlockingMap::kBlocked
                              : times.Arrival < 60 && times.Arrival <= t ? TBlockingMap::kSmoke
                                                                         : colourAt(usual, inside(r));
      EXPECT_EQ(colourAt(picture, inside(r)), expected) << "room " << r << " at " << t;
    }
  }
  EXPECT_EQ(colourAt(BlockingMapPicture(doc, 0, StateView(map, moments[1])), inside(1)), TBlockingMap::kSmoke)
      << "between arrival and blocking the neighbour is amber";

  const QImage times = BlockingMapPicture(doc, 0, BlockingTimeView(map));
  for (int r = 0; r < 4; ++r) {
    const double blocking = timeline.Rooms[std::size_t(r)].Blocking;
    const QColor expected = blocking < 60 ? BlockingTimeColour(blocking, 60) : colourAt(usual, inside(r));
    EXPECT_EQ(colourAt(times, inside(r)), expected) << "room " << r;
  }
  EXPECT_TRUE(doc.Layers().RoomPaints().empty()) << "the document draws as before";
  EXPECT_EQ(doc.ExportCurrentFloor(), usual);
}

TEST_F(BlockingMapRun, TheSvgHoldsEveryRoomInItsColourAtThePicturesSize) {
  const TBlockingMap map(timeline);
  const double t = timeline.Rooms[1].Blocking;
  const QByteArray svg = BlockingMapSvg(doc, 0, StateView(map, t));
  const QImage png = BlockingMapPicture(doc, 0, StateView(map, t));
  QXmlStreamReader xml(svg);
  QStringList fills, texts;
  QSize size;
  while (!xml.atEnd()) {
    if (xml.readNext() != QXmlStreamReader::StartElement) continue;
    const QXmlStreamAttributes a = xml.attributes();
    if (xml.name() == QLatin1String("svg"))
      size = QSize(a.value("width").toInt(), a.value("height").toInt());
    else if (xml.name() == QLatin1String("polygon"))
      fills << a.value("fill").toString();
    else if (xml.name() == QLatin1String("text"))
      texts << xml.readElementText();
  }
  ASSERT_FALSE(xml.hasError()) << xml.errorString().toStdString();
  EXPECT_EQ(size, png.size());
  EXPECT_EQ(fills.count(TBlockingMap::kBlocked.name()), 3) << "А, Б and the legend's swatch";
  EXPECT_EQ(fills.count(TBlockingMap::kSmoke.name()), timeline.Rooms[2].Arrival <= t ? 2 : 1);
  EXPECT_TRUE(texts.contains(TBlockingMap::TimeText(t))) << texts.join('|').toStdString();
}

TEST_F(BlockingMapRun, TheReportGetsTheMapsOnlyWhenAsked) {
  const TTitleFolder titles;
  const auto generate = [&](IFloorPictures* maps) {
    TReport report(run.Result, {.ShowOFPInChart = false});
    report.TitleFolder = titles.path();
    report.BlockingMaps = maps;
    report.GenerateReport();
    return std::pair(report.rtfsrc().Bytes(), report.rtfsrc().Text());
  };
  const auto [plain, plainText] = generate(nullptr);
  const TBlockingMap map(timeline);
  TBlockingMapPictures maps(doc, map);
  const auto [withMaps, withMapsText] = generate(&maps);
  EXPECT_TRUE(withMaps.startsWith(plain.chopped(1))) << "the maps only add their pages at the end";
  EXPECT_EQ(plain.count("\\pngblip"), 0);
  EXPECT_EQ(withMaps.count("\\pngblip"), doc.FloorCount());
  EXPECT_FALSE(plainText.contains(QStringLiteral("Время блокирования помещений. ")));
  EXPECT_TRUE(withMapsText.contains(QStringLiteral("Время блокирования помещений. ") +
                                    doc.FloorList().GetFloorName(0)));
}
