// "Расчет эвакуации" in the window on the office example with people: the panel's tables are
// the model's result, the routes are drawn over the plan through the doors the model lists, the
// panel greys out when the plan changes, and the blocking map shows the margins of the same fire.

#include <QCheckBox>
#include <QComboBox>
#include <QStandardItemModel>
#include <QTableWidget>
#include <set>

#include "app/BlockingMapPanel.h"
#include "app/EvacPanel.h"
#include "app/EvacuationRun.h"
#include "app/PlanScen.h"
#include "app/SweepDialogs.h"
#include "app/tests/AppTestSupport.h"
#include "engine/EngineRun.h"
#include "evac/EvacPreparation.h"
#include "evac/EvacRoutePath.h"
#include "evac/EvacTable.h"
#include "results/BlockingMapPicture.h"
#include "results/EvacMarginMap.h"
#include "results/SweepWorstCase.h"

namespace qx::test {
namespace {

// The fire calculated for 120 s, the evacuation starting 20 s after the fire: the fire room's
// people are blocked in it, the others leave in time.
constexpr int kTmodel = 120;
constexpr double kStartDelay = 20;
const QString kStale = QStringLiteral("План изменен — пересчитайте");

// The office's rooms (plan order): Коридор, Кабинет 1, Кабинет 2 (the fire), Переговорная, Приемная.
struct TPeople {
  int room, people;
};
constexpr TPeople kPeople[] = {{1, 15}, {2, 10}, {3, 8}};

class EvacPanelTest : public MainWindowTest {
 protected:
  // The office with people in three rooms and the start delay, as a project file (undo steps
  // back to it).
  Tf_main& StartOffice(bool people = true) {
    TGraphicQX office;
    LoadProject2File(office, QStringLiteral(QX_EXAMPLES_DIR "/office.qxt"));
    if (people)
      for (const TPeople& p : kPeople) office.Rooms[std::size_t(p.room)]->People = p.people;
    office.EvacParams.StartDelay = kStartDelay;
    SaveProject2File(office, Path("office.qxt"));
    Tf_main& w = StartSized(Path("office.qxt"), QSize(1300, 1000));
    w.Project().SetRunHooks({{}, [this](TEngineInput& input, TRunOptions& options) {
                               input.ModelParams.Tmodel = kTmodel;
                               fireInput = input;
                               blockingTimesOnly = options.BlockingTimesOnly;
                             }});
    return w;
  }
  TEvacPanel& Panel() const { return window->Evacuation(); }
  const TEvacuationRun& Evacuate() {
    window->Action(QStringLiteral("tbxiEvacuation"))->trigger();
    QApplication::processEvents();  // the panel takes its place under the plan
    EXPECT_NE(Panel().Run(), nullptr);
    return *Panel().Run();
  }
  // The route's colour where antialiasing may blend its edge with the plan a little.
  static bool Near(const QColor& shown, const QColor& drawn) {
    return std::abs(shown.red() - drawn.red()) <= 6 && std::abs(shown.green() - drawn.green()) <= 6 &&
           std::abs(shown.blue() - drawn.blue()) <= 6;
  }
  // The plan view's picture at a canvas point.
  QColor Shown(const QImage& view, QPointF canvas) const {
    const QPoint at = window->Scen().CanvasToControl(QRectF(canvas, QSizeF(0, 0))).topLeft().toPoint();
    EXPECT_TRUE(view.rect().contains(at)) << at.x() << ", " << at.y();
    return view.pixelColor(at);
  }
  // Halfway along the start segment of room `index`'s route: a stretch no other route draws.
  QPointF StartMiddle(int index) const {
    const TEvacuationRun& run = *Panel().Run();
    const auto path = EvacRoutePath(run.Input, run.Result, run.Result.Rooms[std::size_t(index)]);
    return (path.front().Points[0] + path.front().Points[1]) / 2;
  }

  std::optional<TEngineInput> fireInput;
  bool blockingTimesOnly = false;
};

TEST_F(EvacPanelTest, TheTablesAreTheModelsResultSortedAsNumbers) {
  Tf_main& w = StartOffice();
  const TEvacuationRun& run = Evacuate();
  ASSERT_TRUE(fireInput);
  EXPECT_TRUE(blockingTimesOnly) << "the fire is calculated with blocking times only";
  EXPECT_FALSE(Panel().isHidden());

  // The model on its own, against the same fire.
  const TEvacPreparation prepared = PrepareEvacuation(w.Plan());
  const TEvacInput& input = std::get<TEvacInput>(prepared);
  const TEvacResult result = ComputeEvacuation(input);
  const TEngineResult fire = RunEngine(*fireInput, {.BlockingTimesOnly = true});
  const TEvacCheck check = CheckEvacuation(result, input, BlockingOfRun(fire.Summary(), fire.ModelParams));
  const std::vector<QStringList> rows = EvacRoomTableRows(input, result, &check);

  QTableWidget& table = Panel().RoomTable();
  ASSERT_EQ(table.rowCount(), 3);
  ASSERT_EQ(rows.size(), 3u);
  std::set<TEvacVerdict> verdicts;
  for (int r = 0; r < table.rowCount(); ++r) {
    QStringList cells;
    for (int c = 0; c < table.columnCount(); ++c) cells << table.item(r, c)->text();
    EXPECT_EQ(cells, rows[std::size_t(r)]) << "room order until sorted";
    EXPECT_EQ(table.item(r, 0)->background().color(),
              TEvacPanel::RowColour(check.Rooms[std::size_t(r)].Verdict));
    verdicts.insert(check.Rooms[std::size_t(r)].Verdict);
  }
  EXPECT_GE(verdicts.size(), 2u) << "the rows show more than one verdict";
  EXPECT_EQ(Panel().ClosingText(), EvacClosingLine(check));
  EXPECT_EQ(Panel().ClosingText(), EvacClosingLine(run.Check));

  // 8, 10, 15 as numbers ("10", "15", "8" as text).
  table.sortItems(1, Qt::AscendingOrder);
  QStringList people;
  for (int r = 0; r < table.rowCount(); ++r) people << table.item(r, 1)->text();
  EXPECT_EQ(people, QStringList({"8", "10", "15"}));

  for (int i = 0; i < 3; ++i) {
    Panel().SelectRoom(i);
    ASSERT_EQ(Panel().SelectedRoom(), i);
    const std::vector<QStringList> segments = EvacSegmentTableRows(result, result.Rooms[std::size_t(i)]);
    QTableWidget& shown = Panel().SegmentTable();
    ASSERT_EQ(shown.rowCount(), int(segments.size())) << i;
    for (int r = 0; r < shown.rowCount(); ++r)
      for (int c = 0; c < shown.columnCount(); ++c)
        EXPECT_EQ(shown.item(r, c)->text(), segments[std::size_t(r)][c]) << i << ": " << r << ", " << c;
  }

  prompts.saveNames.push_back(Path("rooms.csv"));
  ASSERT_TRUE(Panel().SaveCsv());
  QFile csv(Path("rooms.csv"));
  ASSERT_TRUE(csv.open(QIODevice::ReadOnly));
  EXPECT_EQ(csv.readAll(), SweepCsv(EvacRoomTableHeader(), rows)) << "the model's rows in room order";
}

TEST_F(EvacPanelTest, TheSelectedRoutePassesTheDoorCentresOverThePlan) {
  Tf_main& w = StartOffice();
  const TEvacuationRun& run = Evacuate();
  const QImage layer = w.Plan().Layers().Main.copy();
  const QImage before = w.Scen().RenderVisible();

  Panel().SelectRoom(0);  // Кабинет 1: into the corridor, the reception and out
  const QImage shown = w.Scen().RenderVisible();
  const TEvacRoomResult& room = run.Result.Rooms[0];
  int doors = 0;
  for (int s : room.Segments) {
    const TEvacSegment& segment = run.Result.Segments[std::size_t(s)];
    if (!segment.Door) continue;
    for (const TEvacDoorInput& door : run.Input.Doors)
      if (door.Door + 1 == *segment.Door) {
        EXPECT_EQ(Shown(shown, door.Centre), TEvacPanel::kSelectedRoute) << "door " << *segment.Door;
        EXPECT_NE(Shown(before, door.Centre), TEvacPanel::kSelectedRoute);
        ++doors;
      }
  }
  EXPECT_EQ(doors, 6) << "the start and two legs end at a door, and three doorways";
  EXPECT_FALSE(Near(Shown(shown, StartMiddle(1)), TEvacPanel::kSelectedRoute))
      << "another room's route is not drawn";
  EXPECT_EQ(w.Plan().Layers().Main, layer) << "the route is the view's, not the plan layer's";

  // Every route in its verdict's colour, the selected one over them.
  Panel().ShowAllRoutes(true);
  const QImage all = w.Scen().RenderVisible();
  for (int i = 1; i < 3; ++i)
    EXPECT_TRUE(
        Near(Shown(all, StartMiddle(i)), TEvacPanel::RouteColour(run.Check.Rooms[std::size_t(i)].Verdict)))
        << i;
  EXPECT_TRUE(Near(Shown(all, StartMiddle(0)), TEvacPanel::kSelectedRoute));
  Panel().SelectRoom(-1);
  EXPECT_TRUE(Near(Shown(w.Scen().RenderVisible(), StartMiddle(0)),
                   TEvacPanel::RouteColour(run.Check.Rooms[0].Verdict)));
  Panel().AllRoutes().setChecked(false);
  EXPECT_TRUE(w.Scen().Routes().empty());
  EXPECT_EQ(w.Scen().RenderVisible(), before);
}

TEST_F(EvacPanelTest, AChangedPlanGreysThePanelOutUntilTheNextRunAndANewProjectClosesIt) {
  Tf_main& w = StartOffice();
  Evacuate();
  Panel().SelectRoom(0);
  ASSERT_FALSE(w.Scen().Routes().empty());
  EXPECT_EQ(Panel().StaleText(), QString());

  MarkFireRoom(w.Plan(), 3);
  EXPECT_EQ(Panel().StaleText(), kStale);
  EXPECT_TRUE(w.Scen().Routes().empty()) << "no route of another plan on this one";
  EXPECT_FALSE(Panel().RoomTable().isEnabled());
  EXPECT_FALSE(Panel().AllRoutes().isEnabled());
  w.Undo();
  ASSERT_EQ(w.Plan().FireRoom(), 2);
  EXPECT_EQ(Panel().StaleText(), kStale) << "a step back is a change too";
  Panel().AllRoutes().setChecked(true);
  EXPECT_TRUE(w.Scen().Routes().empty());

  Evacuate();
  EXPECT_EQ(Panel().StaleText(), QString());
  EXPECT_TRUE(Panel().RoomTable().isEnabled());
  EXPECT_FALSE(w.Scen().Routes().empty()) << "every route, as ticked";

  w.Plan().SetNeedSave(false);
  w.Project().New();
  EXPECT_TRUE(Panel().isHidden());
  EXPECT_EQ(Panel().Run(), nullptr);
  EXPECT_TRUE(w.Scen().Routes().empty());
}

TEST_F(EvacPanelTest, AProblemOfTheEvacuationIsShownAndNothingRuns) {
  StartOffice(false);
  window->Action(QStringLiteral("tbxiEvacuation"))->trigger();
  EXPECT_EQ(prompts.informed, QStringList({"В проекте не задано число людей ни в одном помещении."}));
  EXPECT_FALSE(fireInput) << "no fire is calculated";
  EXPECT_EQ(Panel().Run(), nullptr);
  EXPECT_TRUE(Panel().isHidden());
}

TEST_F(EvacPanelTest, TheMarginViewNeedsAnEvacuationOfTheMapsFireAndPlan) {
  Tf_main& w = StartOffice();
  TBlockingMapPanel& map = w.BlockingMap();
  const int rooms = int(w.Plan().Rooms.size());
  const auto timeline = [&](int fireRoom) {
    return TBlockingTimeline{kTmodel, fireRoom, std::vector<TRoomSmokeTimes>(std::size_t(rooms), {5, 20})};
  };
  auto& choices = static_cast<QStandardItemModel&>(*map.PictureChoice().model());
  QStandardItem& margin = *choices.item(TBlockingMapPanel::pcEvacMargin);
  w.BlockingMapReady(timeline(w.Plan().FireRoom()), true, {});
  EXPECT_FALSE(margin.isEnabled());
  EXPECT_EQ(margin.toolTip(), map.EvacMarginUnavailable());
  EXPECT_TRUE(margin.toolTip().contains(QStringLiteral("Расчет эвакуации")));

  const TEvacuationRun& run = Evacuate();
  ASSERT_TRUE(margin.isEnabled());
  map.ShowPicture(TBlockingMapPanel::pcEvacMargin);
  const TBlockingMapView view = EvacMarginView(rooms, run.Result, run.Check, run.FireRoom);
  EXPECT_EQ(w.Plan().Layers().RoomPaints(), view.Paints);
  QStringList legend;
  for (const TMapLegendItem& item : view.Legend) legend << item.Text;
  EXPECT_EQ(map.LegendTexts(), legend);
  // Each room a route passes in its margin's colour on the plan layer, the others as usual.
  const std::vector<TRoomMargin> margins = RoomMargins(rooms, run.Result, run.Check);
  const QPoint inside[] = {{650, 345}, {110, 190}, {310, 190}, {510, 190}, {290, 470}};
  for (int r = 0; r < rooms; ++r) {
    const QColor colour = w.Plan().Layers().Main.pixelColor(inside[r]);
    if (margins[std::size_t(r)].Passed)
      EXPECT_EQ(colour, view.Paints[std::size_t(r)].Fill) << r;
    else
      EXPECT_EQ(colour, UsualRoomFill(w.Plan())) << r;
  }

  // The map of another fire: the margins are not its own.
  w.BlockingMapReady(timeline(1), true, {});
  EXPECT_FALSE(margin.isEnabled());
  EXPECT_TRUE(margin.toolTip().contains(QStringLiteral("другого очага")));
  EXPECT_EQ(map.PictureChoice().currentIndex(), TBlockingMapPanel::pcBlockingTimes);
  EXPECT_NE(w.Plan().Layers().RoomPaints(), view.Paints);
}

}  // namespace
}  // namespace qx::test
