// The blocking map mode of the main window: entering it from the results viewer after a run,
// the slider and play button colouring the plan layer, saving a storey, and leaving.

#include <QElapsedTimer>
#include <QPushButton>
#include <QSlider>
#include <QTimer>
#include <QToolButton>

#include "app/BlockingMapPanel.h"
#include "app/CommandIds.h"
#include "app/SweepDialogs.h"
#include "app/tests/AppTestSupport.h"
#include "engine/EngineRun.h"
#include "results/BlockingTimeColour.h"
#include "results/ui/ShowResult.h"

namespace qx::test {
namespace {

const QString kMapCommand = QStringLiteral("tbxiBlockingMap");

class BlockingMapPanelTest : public MainWindowTest {
 protected:
  // Three rooms side by side: the first blocked at 2 s, the second with smoke from 3 s and
  // blocked at 6 s, the third never reached in the 10 s modelled.
  Tf_main& StartWithMap(bool enter) {
    Tf_main& w = Start(MakeProject(QStringLiteral("three.qxt"), 3));
    w.Plan().ReDraw();
    for (int r = 0; r < 3; ++r) usual.push_back(ColourIn(r));
    w.BlockingMapReady({10, 0, {{0, 2}, {3, 6}, {10, 10}}}, enter, {});
    return w;
  }
  // The plan layer inside room r (MakeProject's rooms start at x = 100 + 220 r, y = 100).
  QColor ColourIn(int room) const { return window->Plan().Layers().Main.pixelColor(108 + 220 * room, 108); }

  std::vector<QColor> usual;
};

TEST_F(BlockingMapPanelTest, TheSliderColoursTheRoomsAndLeavingRestoresThePlan) {
  Tf_main& w = StartWithMap(false);
  QAction& command = *w.Action(kMapCommand);
  TBlockingMapPanel& panel = w.BlockingMap();
  EXPECT_TRUE(command.isEnabled());
  EXPECT_FALSE(panel.IsOn());
  EXPECT_EQ(ColourIn(0), usual[0]) << "a map alone changes nothing";

  command.trigger();
  ASSERT_TRUE(panel.IsOn());
  EXPECT_TRUE(command.isChecked());
  struct Case {
    double t;
    QColor rooms[3];
  };
  const Case cases[] = {
      {0, {TBlockingMap::kSmoke, usual[1], usual[2]}},
      {2, {TBlockingMap::kBlocked, usual[1], usual[2]}},
      {4.5, {TBlockingMap::kBlocked, TBlockingMap::kSmoke, usual[2]}},
      {10, {TBlockingMap::kBlocked, TBlockingMap::kBlocked, usual[2]}},
  };
  for (const Case& c : cases) {
    panel.SetTime(c.t);
    for (int r = 0; r < 3; ++r) EXPECT_EQ(ColourIn(r), c.rooms[r]) << "room " << r << " at " << c.t;
  }
  panel.ShowPicture(TBlockingMapPanel::pcBlockingTimes);
  EXPECT_EQ(ColourIn(0), BlockingTimeColour(2, 10));
  EXPECT_EQ(ColourIn(1), BlockingTimeColour(6, 10));
  EXPECT_EQ(ColourIn(2), usual[2]);
  EXPECT_FALSE(panel.Slider().isEnabled()) << "the blocking times do not change with time";

  command.trigger();
  EXPECT_FALSE(panel.IsOn());
  EXPECT_FALSE(panel.isVisible());
  EXPECT_TRUE(w.Plan().Layers().RoomPaints().empty());
  for (int r = 0; r < 3; ++r) EXPECT_EQ(ColourIn(r), usual[r]) << r;
}

TEST_F(BlockingMapPanelTest, PlayMovesTheSliderToTheEndAndStops) {
  Tf_main& w = StartWithMap(true);
  TBlockingMapPanel& panel = w.BlockingMap();
  panel.PlayButton().click();
  EXPECT_TRUE(panel.IsPlaying());
  QElapsedTimer clock;
  clock.start();
  while (panel.IsPlaying() && clock.elapsed() < 20000)
    QApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
  EXPECT_FALSE(panel.IsPlaying());
  EXPECT_EQ(panel.Time(), 10);
  EXPECT_EQ(ColourIn(1), TBlockingMap::kBlocked);
  panel.PlayButton().click();
  EXPECT_LT(panel.Time(), 1) << "play at the end starts again";
  panel.PlayButton().click();
  EXPECT_FALSE(panel.IsPlaying());
}

TEST_F(BlockingMapPanelTest, SavesTheStoreyAsPngOrSvg) {
  Tf_main& w = StartWithMap(true);
  w.BlockingMap().SetTime(4.5);
  for (const char* name : {"map.png", "map.svg"}) {
    prompts.saveNames.push_back(Path(name));
    w.BlockingMap().SaveStorey();
  }
  EXPECT_EQ(QImage(Path("map.png")).pixelColor(QPoint(108, 108) - w.Plan().GetFloorContentRect().topLeft()),
            TBlockingMap::kBlocked);
  QFile svg(Path("map.svg"));
  ASSERT_TRUE(svg.open(QIODevice::ReadOnly));
  EXPECT_TRUE(svg.readAll().contains(TBlockingMap::kSmoke.name().toUtf8()));
  EXPECT_EQ(w.Plan().Layers().RoomPaints(), TBlockingMap(w.BlockingMap().Map()->Timeline()).PaintsAt(4.5))
      << "saving keeps the map on the plan";
}

TEST_F(BlockingMapPanelTest, ThePanelNamesTheFireAndShowsThePicturesLegend) {
  Tf_main& w = StartWithMap(true);
  TBlockingMapPanel& panel = w.BlockingMap();
  EXPECT_EQ(panel.FireText(), QStringLiteral("Очаг: помещение 1 \"Комната 1\""));
  const auto texts = [](const std::vector<TMapLegendItem>& legend) {
    QStringList list;
    for (const TMapLegendItem& item : legend) list << item.Text;
    return list;
  };
  EXPECT_EQ(panel.LegendTexts(), texts(TBlockingMap::StateLegend()));
  panel.ShowPicture(TBlockingMapPanel::pcBlockingTimes);
  EXPECT_EQ(panel.LegendTexts(), texts(panel.Map()->BlockingTimeLegend()));
  EXPECT_EQ(panel.StaleText(), QString());
}

// The design fire marked in another room and calculated, then the mark undone: the map of that
// run no longer fits the plan and says so, greyed, instead of showing the other scenario.
TEST_F(BlockingMapPanelTest, AChangedPlanGreysTheMapOutAndAnotherPlanEndsIt) {
  Tf_main& w = StartWithMap(true);
  TBlockingMapPanel& panel = w.BlockingMap();
  MarkFireRoom(w.Plan(), 1);
  EXPECT_EQ(panel.StaleText(), QStringLiteral("План изменен — пересчитайте"));
  w.BlockingMapReady({10, 1, {{3, 6}, {0, 2}, {10, 10}}}, true, {});
  EXPECT_EQ(panel.StaleText(), QString()) << "the new calculation's map fits";
  EXPECT_EQ(panel.FireText(), QStringLiteral("Очаг: помещение 2 \"Комната 2\""));
  panel.SetTime(4);
  EXPECT_EQ(ColourIn(1), TBlockingMap::kBlocked);

  w.Undo();
  ASSERT_NE(w.Plan().FireRoom(), 1) << "the mark undone";
  EXPECT_TRUE(panel.IsOn());
  EXPECT_TRUE(panel.IsStale());
  EXPECT_EQ(panel.StaleText(), QStringLiteral("План изменен — пересчитайте"));
  EXPECT_TRUE(w.Plan().Layers().RoomPaints().empty());
  EXPECT_NE(ColourIn(1), TBlockingMap::kBlocked);
  EXPECT_FALSE(panel.Slider().isEnabled());
  EXPECT_EQ(panel.FireText(), QString()) << "no fire is named for a plan the map is not of";
  w.Redo();
  EXPECT_TRUE(panel.IsStale()) << "a step back and forth is still a change";

  w.Plan().Rooms[2]->SetSelected(true);
  w.Plan().DelSelect();
  panel.SetTime(5);
  EXPECT_TRUE(w.Plan().Layers().RoomPaints().empty()) << "the map's rooms are not the plan's any more";

  w.Plan().SetNeedSave(false);
  w.Project().New();
  EXPECT_FALSE(w.Action(kMapCommand)->isEnabled()) << "the map goes with its project";
  EXPECT_EQ(w.BlockingMap().Map(), nullptr);
  EXPECT_EQ(panel.StaleText(), QString());
}

// "Карта блокирования на плане" in the results viewer closes it and shows the run on the plan.
TEST_F(BlockingMapPanelTest, TheViewersButtonShowsTheRunOnThePlan) {
  Tf_main& w = Start(QStringLiteral(QX_EXAMPLES_DIR "/office.qxt"));
  w.Project().SetRunHooks({{}, [](TEngineInput& input, TRunOptions&) { input.ModelParams.Tmodel = 20; }});
  auto* poll = new QTimer(&w);
  poll->setInterval(5);
  QObject::connect(poll, &QTimer::timeout, poll, [&w, poll] {
    TF_ShowResult& viewer = w.Project().ResultsViewer();
    if (!viewer.isVisible()) return;
    poll->stop();
    viewer.findChild<QPushButton*>(QStringLiteral("btnShowBlockingMap"))->click();
  });
  poll->start();
  w.Action(cmd::kRunCalculation)->trigger();

  EXPECT_FALSE(w.Project().ResultsViewer().isVisible());
  ASSERT_TRUE(w.BlockingMap().IsOn());
  EXPECT_EQ(w.BlockingMap().Map()->Tmodel(), 20);
  EXPECT_EQ(w.BlockingMap().Map()->Timeline().Rooms.size(), w.Plan().Rooms.size());
  EXPECT_EQ(w.Plan().Layers().RoomPaints().size(), w.Plan().Rooms.size());
  EXPECT_TRUE(w.isEnabled());
}

}  // namespace
}  // namespace qx::test
