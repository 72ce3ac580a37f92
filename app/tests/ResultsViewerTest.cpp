// The results viewer on a hand-made calculation: what its lists offer for which room, what the
// chart and the table show, the report list and options, the report and the exports.

#include <QChart>
#include <QChartView>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QImage>
#include <QKeyEvent>
#include <QLegendMarker>
#include <QListWidget>
#include <QProcess>
#include <QProgressDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSet>
#include <QSpinBox>
#include <QStandardPaths>
#include <QStyle>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <QTimer>
#include <QToolTip>
#include <QValueAxis>
#include <QWheelEvent>
#include <QXYSeries>
#include <algorithm>
#include <cmath>

#include "app/tests/AppTestSupport.h"
#include "charts/ChartItems.h"
#include "charts/ResultChart.h"
#include "common/AtomicFile.h"
#include "plan/GraphicQX.h"
#include "plan/ProjectFile.h"
#include "results/ChartData.h"
#include "results/NumberText.h"
#include "results/Report.h"
#include "results/ResultTableModel.h"
#include "results/XmlReport.h"
#include "results/tests/ResultsFixture.h"
#include "results/ui/RadioGroup.h"
#include "results/ui/ShowResult.h"
#include "results/ui/ShowResultItems.h"
#include "settings/GlobalState.h"
#include "testsupport/FileSizeLimit.h"

namespace qx::test {
namespace {

// Room 0 "Очаг": the fire room with one calculation point; its temperature stays at 293 K up
// to t = 10 s, then rises by 3 K/s and becomes critical at 30 s while another factor blocks at
// 80 s. Room 1 "Коридор": nothing ever becomes critical. Room 2 "Склад": smoke exhaust.
class ResultsViewerTest : public ::testing::Test {
 protected:
  // One second a step and 101 points cover 0 to 100 s. The point counts and times expected in the
  // tests below follow from these numbers.
  ResultsViewerTest() : run(1, 101, 100) {
    EnsureApplication();
    run.AddRoom(QStringLiteral("Очаг"), 1);
    run.AddRoom(QStringLiteral("Коридор"));
    run.AddRoom(QStringLiteral("Склад"));
    // The exhaust flow is what gives room 2 the seventh entry in the parameter list.
    run.Data(2).Gd = 5000;
    run.Fill(0, 0, [](double t, TiParams& p) {
      // At 30 s this gives 293 + 3 * 20 = 353 K, while the charts mark the critical level at 343
      // K. The blocking time below is set by hand and not worked out from this curve.
      p.OFP_T = t <= 10 ? 293 : 293 + 3 * (t - 10);
      p.Fp = t;
    });
    run.Data(0).t_OFP_T = 30;
    // The latest blocking time sets how far the charts run: 80 s and 5 % more make 84 points.
    run.Data(0).t_OFP_max = 80;
    run.zm->StartTickCount = 1000;
    // 3725000 ms are 1 h 2 min 5 s, the duration expected in the window's caption.
    run.zm->EndTickCount = 1000 + 3725000;
    // An ini file in the temporary folder keeps the settings of the user who runs the tests out of
    // it.
    settings = std::make_unique<TGlobalState>(dir.filePath(QStringLiteral("qalvex.ini")));
    viewer = std::make_unique<TF_ShowResult>(*settings, prompts);
  }

  // Widgets are found by their object names, so a renamed widget shows up as a failed test and not
  // as a compile error. The name is printed with the failure.
  template <typename T>
  T* Find(const char* name) const {
    T* found = viewer->findChild<T*>(QString::fromLatin1(name));
    EXPECT_NE(found, nullptr) << name;
    return found;
  }
  TRadioGroup* Radio(const char* name) const { return Find<TRadioGroup>(name); }
  // Clicks the button as a user would, so whatever hangs on the click runs too. Items count from 0
  // in the order in which the buttons are found.
  void Choose(TRadioGroup* group, int item) { group->findChildren<QRadioButton*>().at(item)->click(); }
  // Pages 0 and 1 hold a chart (0) and a table (1) as sub-pages. On later pages `subPage` is
  // ignored.
  void ShowPage(int page, int subPage) {
    Find<QTabWidget>("PageAllResults")->setCurrentIndex(page);
    if (page < 2) Find<QTabWidget>(page == 0 ? "PageResults" : "PageOFP")->setCurrentIndex(subPage);
  }
  // An index past the last series gives an empty list, so a missing curve fails the comparison
  // instead of reading out of range. The cast relies on the chart holding line and point series
  // only.
  QList<QPointF> SeriesPoints(int index) const {
    const auto series = viewer->ResultChart().Chart()->series();
    return index < series.size() ? static_cast<QXYSeries*>(series[index])->points() : QList<QPointF>{};
  }
  // Joins text and check state, so one comparison covers the entries, their order and their
  // checks: "+" is checked, "-" is not.
  QStringList ReportList() const {
    QStringList entries;
    auto* list = Find<QListWidget>("CheckListBoxRoomsReport");
    for (int i = 0; i < list->count(); ++i)
      entries << list->item(i)->text() + (list->item(i)->checkState() == Qt::Checked ? "+" : "-");
    return entries;
  }

  // The viewer is declared last and so destroyed first, before the settings, prompts and run it
  // was given. The folder comes first because the settings file lies in it.
  QTemporaryDir dir;
  HandMadeRun run;
  ScriptedPrompts prompts;
  std::unique_ptr<TGlobalState> settings;
  std::unique_ptr<TF_ShowResult> viewer;
};

TEST_F(ResultsViewerTest, CaptionCarriesTheRunDurationAndEveryListStartsAtItsFirstEntry) {
  // The viewer gets a bare pointer; the run stays with the fixture, which goes on reading and
  // changing it.
  viewer->InitForm(run.zm.get());
  EXPECT_EQ(viewer->windowTitle(), QStringLiteral("Результаты расчета (01:02:05)"));
  EXPECT_EQ(Find<QComboBox>("ComboOFPRooms")->itemText(1),
            QStringLiteral("Расчетная точка \"") + run.Data(0, 1).FullName() + "\"");
  // Three rooms and the fire room's calculation point, which stands right after its room.
  EXPECT_EQ(Find<QComboBox>("ComboOFPRooms")->count(), 4);
  EXPECT_EQ(Radio("RadioResults")->ItemIndex(), 0);
  EXPECT_EQ(viewer->ResultChart().Title(),
            QStringLiteral("График зависимости площади очага пожара от времени"));
  EXPECT_EQ(SeriesPoints(0).size(), 84);  // Fp from t = 0 up to 5 % past the latest blocking time
}

// One room selection and the lists expected for it. The counts are 6 or 7: exhaust adds a
// parameter, and the fire room adds the radiation factor.
struct RadioCase {
  // Becomes part of the test's name, so it may hold only letters, digits and underscores.
  const char* label;
  int page;   // 0 parameters, 1 hazard factors
  int entry;  // of the page's room selector
  int parameterItems;
  // The text that tells the fire room from the others, as the number of entries alone would not: a
  // fire room and a plain room both have six parameters.
  QString secondParameterItem;
  int ofpItems;
};

// Runs the viewer fixture once for each RadioCase, with a fresh viewer each time.
class RadioAdaptation : public ResultsViewerTest, public ::testing::WithParamInterface<RadioCase> {};

TEST_P(RadioAdaptation, ListsFollowTheFireRoomAndTheSmokeExhaust) {
  const RadioCase& c = GetParam();
  viewer->InitForm(run.zm.get());
  ShowPage(c.page, 0);
  // Leave the fire room last so that a list has to change on the way.
  Find<QComboBox>(c.page == 0 ? "ComboResultRooms" : "ComboOFPRooms")->setCurrentIndex(c.entry == 0 ? 1 : 0);
  Find<QComboBox>(c.page == 0 ? "ComboResultRooms" : "ComboOFPRooms")->setCurrentIndex(c.entry);
  // Both lists are checked whichever page is open, as they follow the room selector of the page
  // shown.
  EXPECT_EQ(Radio("RadioResults")->Count(), c.parameterItems);
  EXPECT_EQ(Radio("RadioResults")->ItemText(1), c.secondParameterItem);
  EXPECT_EQ(Radio("RadioOFP")->Count(), c.ofpItems);
  // An entry that does not exist reads as an empty text, so this also proves that radiation is
  // absent outside the fire room.
  EXPECT_EQ(Radio("RadioOFP")->ItemText(6),
            c.ofpItems == 7 ? QStringLiteral("По критической величине теплового излучения") : QString());
  if (c.parameterItems == 7) {
    EXPECT_EQ(Radio("RadioResults")->ItemText(6), QStringLiteral("Расход через систему дымоудаления"));
  }
}

// The second parameter depends on the room: the output of the plume in the fire room, the gas
// coming in through openings elsewhere.
const QString kColumn = QStringLiteral("Производительность конвективной колонки");
const QString kInflow = QStringLiteral("Поступление газа через проемы");

// Entries count differently on the two pages. The parameter page lists rooms alone, so 1 is the
// corridor; the factor page also lists the calculation point, so there 1 is the point and 2 the
// corridor.
INSTANTIATE_TEST_SUITE_P(Viewer, RadioAdaptation,
                         ::testing::Values(RadioCase{"FireRoom", 0, 0, 6, kColumn, 7},
                                           RadioCase{"FirePointOnFactorPage", 1, 1, 6, kColumn, 7},
                                           RadioCase{"OtherRoom", 0, 1, 6, kInflow, 6},
                                           RadioCase{"OtherRoomOnFactorPage", 1, 2, 6, kInflow, 6},
                                           RadioCase{"RoomWithSmokeExhaust", 0, 2, 7, kInflow, 6}),
                         [](const auto& info) { return std::string(info.param.label); });

TEST_F(ResultsViewerTest, RadiationChosenForTheFireRoomGivesWayToTheLastFactorElsewhere) {
  viewer->InitForm(run.zm.get());
  ShowPage(1, 0);
  // Item 6 is the radiation, the last of seven factors and offered for the fire room alone.
  Choose(Radio("RadioOFP"), 6);
  EXPECT_EQ(viewer->ResultChart().Title(),
            QStringLiteral("График зависимости теплового излучения от времени"));
  Find<QComboBox>("ComboOFPRooms")->setCurrentIndex(2);  // the corridor
  // The corridor has six factors, so index 6 is gone and the choice moves to the new last one,
  // index 5.
  EXPECT_EQ(Radio("RadioOFP")->ItemIndex(), 5);
  EXPECT_EQ(viewer->ResultChart().Title(),
            QStringLiteral("График зависимости парциальной плотности хлороводорода от времени"));
  Find<QComboBox>("ComboOFPRooms")->setCurrentIndex(0);
  EXPECT_EQ(Radio("RadioOFP")->Count(), 7);
}

TEST_F(ResultsViewerTest, CriticalFactorSkipsItsFlatStartRunsOnFifteenPercentAndIsMarked) {
  viewer->InitForm(run.zm.get());
  ShowPage(1, 0);
  // n = round(80 s * 1.05) = 84 points; the first change after point 10 gives s = 7; the curve
  // stops at 30 + 0.15 * 83 = 42.45 s.
  const QList<QPointF> values = SeriesPoints(0);
  // Whole seconds from 7 to 42, so 42 - 7 + 1 = 36 points.
  ASSERT_EQ(values.size(), 36);
  EXPECT_EQ(values.front(), QPointF(7, 293));
  // 293 + 3 * (42 - 10) = 389.
  EXPECT_EQ(values.back(), QPointF(42, 389));
  // The marker line runs level at the critical value from the start of the curve to the blocking
  // time, then drops to the time axis. The point where it turns is a series of its own.
  EXPECT_EQ(SeriesPoints(1), (QList<QPointF>{{7, 343}, {30, 343}, {30, 0}}));
  EXPECT_EQ(SeriesPoints(2), QList<QPointF>{QPointF(30, 343)});

  ShowPage(1, 1);
  const TResultTableModel& table = viewer->TableModel();
  // The table shows the same stretch as the chart: row 0 is 7 s and row 35 is 42 s.
  ASSERT_EQ(table.rowCount(), 36);
  EXPECT_EQ(table.headerData(1, Qt::Horizontal, Qt::DisplayRole).toString(), QStringLiteral("T, °K."));
  EXPECT_EQ(table.data(table.index(0, 0), Qt::DisplayRole).toString(), QStringLiteral("7"));
  EXPECT_EQ(table.data(table.index(35, 1), Qt::DisplayRole).toString(), FormatGeneral(389));
}

TEST_F(ResultsViewerTest, FactorThatNeverBecomesCriticalHasNoMarkerAndNoTimeInTheLegend) {
  viewer->InitForm(run.zm.get());
  ShowPage(1, 0);
  Find<QComboBox>("ComboOFPRooms")->setCurrentIndex(2);  // the corridor: flat, never critical
  // The value line alone; the marker line and the critical point come only with a blocking time.
  EXPECT_EQ(viewer->ResultChart().Chart()->series().size(), 1);
  EXPECT_EQ(SeriesPoints(0).size(), 100);  // from t_0 (no change to skip) up to the n-th point
  ShowPage(1, 1);
  EXPECT_EQ(viewer->TableModel().rowCount(), 100);

  // No room has a blocking time for this factor. A title with one reads like "name-30", so a
  // hyphen in a title here would mean that a time had been written after all.
  viewer->ResultChart().Draw(*run.zm, 0, 0, prOFP_L, true);  // every set on one chart
  for (QAbstractSeries* s : viewer->ResultChart().Chart()->series())
    if (s->name() != QStringLiteral("Время наступления критического значения ОФП")) {
      EXPECT_FALSE(s->name().contains('-')) << s->name().toStdString();
    }
}

// The name shared by the marker series, by which the tests tell them from the value lines.
const QString kCriticalTitle = QStringLiteral("Время наступления критического значения ОФП");

TEST_F(ResultsViewerTest, AllInOneChartDrawsOneLinePerSetOfTheReportListAndNoCurveWithoutOne) {
  viewer->InitForm(run.zm.get());
  viewer->show();  // the legend's markers are visible in a shown chart only
  QChart& chart = *viewer->ResultChart().Chart();
  // The titles of the value lines in their order; only they are in the legend, each in a
  // colour of its own.
  const auto lines = [&] {
    QCoreApplication::sendPostedEvents();  // the legend shows its new markers when laid out
    QStringList titles;
    QSet<QRgb> colours;
    for (QAbstractSeries* series : chart.series()) {
      const bool value = series->name() != kCriticalTitle;
      const QList<QLegendMarker*> markers = chart.legend()->markers(series);
      // The marker series must not show up in the legend, and each value line must.
      EXPECT_EQ(!markers.isEmpty() && markers.front()->isVisible(), value) << series->name().toStdString();
      if (!value) continue;
      titles << series->name();
      colours.insert(static_cast<QXYSeries*>(series)->color().rgb());
    }
    // Equal colours fall together in the set, so the sizes match only if no two lines share a
    // colour.
    EXPECT_EQ(colours.size(), titles.size()) << titles.join(", ").toStdString();
    return titles;
  };
  const QString fire = run.Data(0).FullName(), corridor = run.Data(1).FullName(),
                store = run.Data(2).FullName();

  ShowPage(2, 0);
  // Item 1 of this group puts all the sets of the report list on one chart; item 0, chosen further
  // down, gives one set per chart.
  Choose(Radio("rgCalcPointChart"), 1);
  ShowPage(1, 0);  // temperature: critical at 30 s in the fire room only
  EXPECT_TRUE(chart.legend()->isVisible());
  // Only the fire room has a blocking time for temperature, so its title alone carries one.
  EXPECT_EQ(lines(), (QStringList{fire + "-30", corridor, store}));
  EXPECT_EQ(chart.series().size(), 5) << "the fire room's marker line and critical point";
  // The marker series stand right behind the line they belong to, here at 1 and 2, before the
  // lines of the other rooms.
  EXPECT_EQ(SeriesPoints(1), (QList<QPointF>{{7, 343}, {30, 343}, {30, 0}}));
  EXPECT_EQ(SeriesPoints(2), QList<QPointF>{QPointF(30, 343)});

  auto* list = Find<QListWidget>("CheckListBoxRoomsReport");
  list->item(1)->setCheckState(Qt::Unchecked);  // a check change redraws
  EXPECT_EQ(lines(), (QStringList{fire + "-30", store}));
  ShowPage(0, 0);  // a calculated parameter: value lines only, no blocking time
  // The title loses its "-30" on this page, and the corridor stays out: the checks of the report
  // list hold for both pages.
  EXPECT_EQ(lines(), (QStringList{fire, store}));
  EXPECT_EQ(chart.series().size(), 2);

  for (int i = 0; i < list->count(); ++i) list->item(i)->setCheckState(Qt::Unchecked);
  EXPECT_TRUE(chart.series().isEmpty()) << "no set in the report, no curve";
  // With one set per chart the checks no longer count: the curve of the chosen room is back
  // although every entry is unchecked.
  Choose(Radio("rgCalcPointChart"), 0);  // one set per chart again, at once
  EXPECT_EQ(chart.series().size(), 1);
  EXPECT_FALSE(chart.legend()->isVisible());
}

// At the viewer's first size every title is shown whole: at the top left in grey bold 13 px,
// wrapped rather than cut, above the plot.
TEST_F(ResultsViewerTest, ChartTitlesStandLeftAndWrapWholeAtTheFirstSize) {
  viewer->InitForm(run.zm.get());
  viewer->show();
  // Where the titles wrap depends on the width, so another first size would make the checks below
  // mean something else.
  ASSERT_EQ(viewer->size(), QSize(887, 420));
  const TResultChart& result = viewer->ResultChart();
  const TChartTitle& title = result.TitleItem();
  EXPECT_EQ(title.font().pixelSize(), 13);
  EXPECT_TRUE(title.font().bold());
  EXPECT_EQ(title.defaultTextColor(), QColor(Qt::gray));
  int wrapped = 0;
  // Checks one title after its item has been chosen. The events come first, as the positions are
  // right only after the layout has run.
  const auto check = [&](TParameters parameter) {
    QCoreApplication::sendPostedEvents();  // the chart's layout
    const QChart& chart = *result.Chart();
    const std::string what = ChartTitles(parameter).Chart.toStdString();
    EXPECT_EQ(result.Title(), ChartTitles(parameter).Chart);
    EXPECT_EQ(title.toPlainText(), ChartTitles(parameter).Chart);
    EXPECT_TRUE(chart.title().isEmpty()) << "Qt Charts' own title would cut the text";
    EXPECT_EQ(title.pos().x(), chart.margins().left()) << what;
    EXPECT_GT(title.textWidth(), 0);
    // A document wider than its text width would mean a word too long to wrap, which would stick
    // out.
    EXPECT_LE(title.document()->size().width(), title.textWidth()) << what;
    EXPECT_LE(title.pos().x() + title.textWidth(), chart.size().width()) << what;
    // The title's lower edge has to stay above the plot area, also when the title takes two lines.
    EXPECT_LE(title.pos().y() + title.boundingRect().height(), chart.plotArea().top()) << what;
    // Adds 1 for a title of more than one line; the sum is checked after both loops.
    wrapped += title.document()->firstBlock().layout()->lineCount() > 1;
  };
  Find<QComboBox>("ComboResultRooms")->setCurrentIndex(2);  // with smoke exhaust: seven quantities
  for (int item = 0; item < 7; ++item) {
    Choose(Radio("RadioResults"), item);
    // Relies on kResultParameters being in the order of the radio buttons, as kOfpParameters is
    // for the factors.
    check(kResultParameters[std::size_t(item)]);
  }
  // The factor page keeps a selector of its own, still at the fire room, so all seven factors are
  // there although the other page stands at the store.
  ShowPage(1, 0);
  for (int item = 0; item < 7; ++item) {
    Choose(Radio("RadioOFP"), item);
    check(kOfpParameters[std::size_t(item)]);
  }
  EXPECT_GT(wrapped, 0) << "the long titles need a second line at this size";
}

TEST_F(ResultsViewerTest, BlockingTimeMarkIsBoldOnWhiteWithACallout) {
  viewer->InitForm(run.zm.get());
  viewer->show();
  ShowPage(1, 0);
  // The mark gets its final place with the layout, so its position is read after the posted
  // events.
  QCoreApplication::sendPostedEvents();
  const TResultChart& result = viewer->ResultChart();
  ASSERT_EQ(result.Marks().size(), 1u);
  const TPointMark& mark = *result.Marks().front();
  EXPECT_EQ(mark.Text(), QStringLiteral("30"));
  EXPECT_EQ(mark.Font().pixelSize(), 13);
  EXPECT_TRUE(mark.Font().bold());
  EXPECT_EQ(TPointMark::kCallout, 8);
  QChart& chart = *result.Chart();
  // Series 2 is the critical point, so the mark has to stand exactly where that point is drawn.
  EXPECT_EQ(mark.pos(), chart.mapToPosition(QPointF(30, 343), chart.series().at(2)));
  EXPECT_TRUE(chart.plotArea().contains(mark.pos()));
  // The viewer's picture: white under the text, the callout line beneath it.
  const QImage shot = Find<QChartView>("ChartResult")->grab().toImage();
  // From the mark's own coordinates through the scene to the pixels of the grabbed picture. The
  // marked point is the origin of the mark.
  const QPointF at = Find<QChartView>("ChartResult")->mapFromScene(mark.mapToScene(QPointF(0, 0)));
  const QRectF box = mark.boundingRect();
  int white = 0, dark = 0;
  // Looks at the text box alone: two pixels in from its edges, and down to 8 pixels above the
  // marked point, where the callout begins.
  for (int y = int(at.y() + box.top()) + 2; y < int(at.y()) - TPointMark::kCallout; ++y)
    for (int x = int(at.x() + box.left()) + 2; x < int(at.x() + box.right()) - 2; ++x) {
      const QColor c = shot.pixelColor(x, y);
      // The comparisons add 1 for each pixel that fits. Pure white counts as background and a
      // lightness below 100 of 255 as text; the blended edges of the letters may count as neither.
      white += c == Qt::white;
      dark += c.lightness() < 100;
    }
  EXPECT_GT(white, dark) << "text on white";
  EXPECT_GT(dark, 0) << "the time written in the mark";

  Find<QComboBox>("ComboOFPRooms")->setCurrentIndex(2);  // never critical: no mark
  // A mark left from the room shown before would give a blocking time to a room that has none.
  EXPECT_TRUE(result.Marks().empty());
}

TEST_F(ResultsViewerTest, SourceDataReportHasTheFloorPlansLikeTheCommandLines) {
  TGraphicQX plan;
  LoadProject2File(plan, QStringLiteral(QX_EXAMPLES_DIR "/warehouse-with-background.qxt"));
  // Without floors both picture lists would be empty and the comparison at the end would pass
  // without proving anything.
  ASSERT_GT(plan.FloorList().Count(), 0);
  viewer->SetDocument(&plan);
  viewer->InitForm(run.zm.get());
  // The scripted prompts answer in place of the user: first the name for the file dialog, then OK
  // for the message that follows.
  prompts.saveNames = {dir.filePath("window.qxrepsrc")};
  prompts.answers = {QMessageBox::Ok};
  // Called directly, because the button itself is hidden and disabled.
  viewer->btnXmlSrcClick();
  ASSERT_EQ(prompts.asked.size(), 1u);
  EXPECT_EQ(prompts.asked[0].text, QStringLiteral("Отчет исходных данных успешно сохранен."));
  // What qalvex-cli report --xml-source writes for the plan.
  WriteXmlSourceReport(plan, dir.filePath("cli.qxrepsrc"));

  // Collects the PNG pictures of a report in their order. They stand in the file as hex digits
  // after the pngblip word and its options, and the digits are what is captured.
  const auto pictures = [&](const char* name) {
    QFile file(dir.filePath(QString::fromLatin1(name)));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name;
    QStringList found;
    const QRegularExpression png(QStringLiteral("\\\\pngblip[^ ]* ([0-9A-F]+)"));
    for (const QRegularExpressionMatch& m : png.globalMatch(QString::fromUtf8(file.readAll())))
      found << m.captured(1);
    return found;
  };
  const QStringList window = pictures("window.qxrepsrc");
  EXPECT_EQ(window.size(), 2 * plan.FloorList().Count()) << "a plan per floor in both size tables";
  // Compares the contents and the order of the pictures, not just how many there are.
  EXPECT_EQ(window, pictures("cli.qxrepsrc"));
}

TEST(ResultsViewerLongHistory, ChartThinsOutTheCurveButKeepsItsEndsAndExtremesWhileTheTableKeepsEveryPoint) {
  EnsureApplication();
  QTemporaryDir dir;
  TGlobalState settings(dir.filePath(QStringLiteral("qalvex.ini")));
  ScriptedPrompts prompts;
  TF_ShowResult viewer(settings, prompts);
  // Half-second steps up to 10000 s give 20001 points, far more than a chart can show apart.
  HandMadeRun run(0.5, 20001, 10000);
  run.AddRoom(QStringLiteral("Зал"));
  run.Fill(0, 0, [&](double t, TiParams& p) {
    // The waves grow to about 11 at the end of the run, so the 50 added at 4321 s is sure to be
    // the highest value. Half seconds are exact in binary, so comparing with == hits that one
    // point.
    p.Fp = std::sin(t * 0.37) * (1 + t / 1000) + (t == 4321 ? 50 : 0);  // wiggles and one spike
  });
  const QList<QPointF> full = BuildChartLine(*run.zm, 0, 0, prFp, false).Values;
  // Nothing is critical here, so the line holds every point but the last.
  ASSERT_EQ(full.size(), 20000);
  const auto [lowest, highest] =
      std::minmax_element(full.begin(), full.end(), [](QPointF a, QPointF b) { return a.y() < b.y(); });
  const double low = lowest->y(), high = highest->y();
  // Index 8642 is 4321 s at two points a second.
  EXPECT_EQ(high, full[8642].y());  // the spike

  viewer.InitForm(run.zm.get());
  const auto* series = static_cast<QXYSeries*>(viewer.ResultChart().Chart()->series().at(0));
  const QList<QPointF> shown = series->points();
  EXPECT_LT(shown.size(), full.size());
  EXPECT_EQ(shown.front(), full.front());
  EXPECT_EQ(shown.back(), full.back());
  // The start values lie far outside the curve, so the first point replaces both.
  double shownLow = 1e9, shownHigh = -1e9;
  for (const QPointF& p : shown) {
    shownLow = std::min(shownLow, p.y());
    shownHigh = std::max(shownHigh, p.y());
  }
  // Exact equality: thinning has to keep points of the curve itself, as averaged ones would
  // flatten the spike.
  EXPECT_EQ(shownHigh, high);
  EXPECT_EQ(shownLow, low);
  // If the lowest and highest points of a stretch were kept in the wrong order, the line would run
  // back in time.
  EXPECT_TRUE(std::is_sorted(shown.begin(), shown.end(), [](QPointF a, QPointF b) { return a.x() < b.x(); }));

  viewer.findChild<QTabWidget*>(QStringLiteral("PageResults"))->setCurrentIndex(1);
  // The table is fed with the full line, not with the thinned one drawn on the chart.
  EXPECT_EQ(viewer.TableModel().rowCount(), 20000);
}

TEST_F(ResultsViewerTest, TableHeadersFollowTheChosenQuantity) {
  viewer->InitForm(run.zm.get());
  // The headers stand in the order of the radio buttons and are compared by item number.
  const QStringList parameterHeaders{"Fп, м2.", "Gк, кг/с.", "Yк, м.",   "Ro2, кг/м2.",
                                     "T2, °K.", "Gм, кг/с.", "Gd, кг/с."};
  // Four of the factors share one header text, so here only the temperature, the visibility and
  // the heat flux can be told apart.
  const QStringList factorHeaders{"T, °K.",    "кг/м3, м.", "L, м.", "кг/м3, м.",
                                  "кг/м3, м.", "кг/м3, м.", "Вт*м-2"};
  Find<QComboBox>("ComboResultRooms")->setCurrentIndex(2);  // with exhaust: all seven items
  ShowPage(0, 1);
  for (int item = 0; item < 7; ++item) {
    Choose(Radio("RadioResults"), item);
    EXPECT_EQ(viewer->TableModel().headerData(0, Qt::Horizontal, Qt::DisplayRole).toString(),
              QStringLiteral("Время (t), с."));
    EXPECT_EQ(viewer->TableModel().headerData(1, Qt::Horizontal, Qt::DisplayRole).toString(),
              parameterHeaders[item]);
    EXPECT_EQ(viewer->TableModel().rowCount(), 100);  // nothing critical: every result point but the last
  }
  // The factor page's own selector is still at the fire room, which offers all seven factors.
  ShowPage(1, 1);
  for (int item = 0; item < 7; ++item) {
    Choose(Radio("RadioOFP"), item);
    EXPECT_EQ(viewer->TableModel().headerData(1, Qt::Horizontal, Qt::DisplayRole).toString(),
              factorHeaders[item]);
  }
}

TEST_F(ResultsViewerTest, TableColumnsShowEveryValueAndHeaderWhole) {
  // Small negative values of fifteen digits: the longest texts a value can have.
  run.Fill(2, 0, [](double t, TiParams& p) { p.Gk = -1.23456789012345e-5 * (1 + t / 1000); });
  viewer->InitForm(run.zm.get());
  Find<QComboBox>("ComboResultRooms")->setCurrentIndex(2);
  ShowPage(0, 1);
  // Item 1 is the quantity filled with the long values above.
  Choose(Radio("RadioResults"), 1);
  auto* grid = Find<QTableView>("GridResult");
  const QAbstractItemModel& model = viewer->TableModel();
  ASSERT_EQ(model.rowCount(), 100);
  // A cell's text is drawn inside a margin on each side and the grid line.
  const int margins = 2 * (grid->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, grid) + 1) + 1;
  for (int column = 0; column < 2; ++column) {
    const int width = grid->columnWidth(column);
    // Each column also has a least width, 64 pixels for the time and 104 for the value, however
    // short the texts are.
    EXPECT_GE(width, column == 0 ? 64 : 104);
    EXPECT_GE(width, grid->horizontalHeader()->sectionSizeHint(column));
    QString widest;
    // The widest text is found in pixels, not in characters, since a shorter text can be the wider
    // one in a proportional font.
    for (int row = 0; row < model.rowCount(); ++row) {
      const QString text = model.data(model.index(row, column), Qt::DisplayRole).toString();
      if (grid->fontMetrics().horizontalAdvance(text) > grid->fontMetrics().horizontalAdvance(widest))
        widest = text;
    }
    EXPECT_LE(grid->fontMetrics().horizontalAdvance(widest) + margins, width) << widest.toStdString();
  }
}

TEST_F(ResultsViewerTest, ReportListFollowsIncludeAndItsChecksChooseTheReportedSets) {
  viewer->InitForm(run.zm.get());
  const QString fire = run.Data(0).FullName(), point = run.Data(0, 1).FullName();
  // At first the list holds the rooms without the calculation point, all of them checked.
  EXPECT_EQ(ReportList(),
            (QStringList{fire + "+", run.Data(1).FullName() + "+", run.Data(2).FullName() + "+"}));

  Choose(Radio("rgInclude"), 1);
  EXPECT_EQ(ReportList(), QStringList{point + "+"});
  Find<QListWidget>("CheckListBoxRoomsReport")->item(0)->setCheckState(Qt::Unchecked);
  // The rooms had been checked while they were listed. Once the list holds points they must drop
  // out of the report, or it would contain sets the user cannot see.
  for (int r = 0; r < 3; ++r) EXPECT_FALSE(run.Data(r).in_report);
  EXPECT_FALSE(run.Data(0, 1).in_report);
  Find<QCheckBox>("CheckBoxAllRoom")->click();  // checked -> unchecked
  Find<QCheckBox>("CheckBoxAllRoom")->click();  // and back: every entry checked
  EXPECT_EQ(ReportList(), QStringList{point + "+"});
  EXPECT_TRUE(run.Data(0, 1).in_report);

  // Back to rooms: the list is built anew with its three entries.
  Choose(Radio("rgInclude"), 0);
  EXPECT_EQ(ReportList().size(), 3);
}

TEST_F(ResultsViewerTest, ReportOptionsComeFromTheSettingsAndGoBackWithTheReport) {
  TReportParams stored;
  stored.TbUnits = tbuMinutes;
  stored.ShowResStep = 5;
  stored.ShowOFPInChart = false;
  stored.ShowOFPInTables = true;
  stored.ShowTablesOfAverageVolumeValues = true;
  stored.IncludeRooms = false;
  stored.IncludeCalcPoints = true;
  stored.InsertStageImages = true;
  // Stored before InitForm, which sets the controls from the settings.
  settings->SetReportParams(stored);

  viewer->InitForm(run.zm.get());
  EXPECT_EQ(viewer->ReportParamsFromControls(), stored);
  EXPECT_EQ(ReportList(), QStringList{run.Data(0, 1).FullName() + "+"});
  // The viewer is not shown in this test, so isVisible would be false for every box; isHidden
  // tells what the viewer itself has hidden. Charts of average values go away when the factor
  // charts are switched off.
  EXPECT_TRUE(Find<QCheckBox>("chkShowChartsOfAverageVolumeValues")->isHidden());
  EXPECT_FALSE(Find<QCheckBox>("chkShowTablesOfAverageVolumeValues")->isHidden());

  Find<QCheckBox>("chkIsShowOfpChart")->click();
  EXPECT_FALSE(Find<QCheckBox>("chkShowChartsOfAverageVolumeValues")->isHidden());
  Find<QSpinBox>("EditTableStep")->setValue(7);
  Choose(Radio("rgCalcPointChart"), 1);
  bool allInOne = false;
  // The opener gets the finished report object, which lets the test look at an option without
  // opening any program.
  viewer->SetReportOpener([&](const TReport& report) { allInOne = report.AllGraphicInOneChart; });
  viewer->SetTitleFolder(QStringLiteral(QX_TITLE_DIR));
  Find<QPushButton>("btnGenerateReport")->click();

  EXPECT_TRUE(allInOne);
  // Just the two options changed above differ from what was stored. The all-in-one choice is
  // checked through the report and is not expected here.
  TReportParams expected = stored;
  expected.ShowOFPInChart = true;
  expected.ShowResStep = 7;
  // A second settings object reads the same file, so the options must really have reached the
  // disk.
  EXPECT_EQ(TGlobalState(settings->IniFileName()).ReportParams(), expected);
}

TEST_F(ResultsViewerTest, TickingChartsOrTablesMovesNoOptionUnderThem) {
  viewer->InitForm(run.zm.get());
  viewer->show();
  Find<QTabWidget>("PageAllResults")->setCurrentIndex(2);
  // The first layout has to be done before positions are compared.
  QApplication::processEvents();
  const QWidget* units = Find<QComboBox>("CBTbUnitsInReport");
  for (const char* box : {"chkIsShowOfpTable", "chkIsShowOfpChart"}) {
    // Taken anew before each click and relative to the viewer, so each box is judged by its own
    // effect.
    const int before = units->mapTo(viewer.get(), QPoint()).y();
    Find<QCheckBox>(box)->click();
    // A box that appears or goes away moves its neighbours only when the layout runs, which is
    // here.
    QApplication::processEvents();
    EXPECT_EQ(units->mapTo(viewer.get(), QPoint()).y(), before) << box;
  }
}

TEST_F(ResultsViewerTest, CommonReportButtonsAreHiddenAndDisabled) {
  // InitForm is not called first: the buttons are out of use from the moment the viewer is made.
  for (const char* name : {"btnXml", "btnXmlSrc"}) {
    EXPECT_TRUE(Find<QPushButton>(name)->isHidden()) << name;
    EXPECT_FALSE(Find<QPushButton>(name)->isEnabled()) << name;
  }
}

TEST_F(ResultsViewerTest, OutOfMemoryWhileWritingTheReportIsSaidAndTheViewerStaysUsable) {
  viewer->InitForm(run.zm.get());
  viewer->SetTitleFolder(QStringLiteral(QX_TITLE_DIR));
  // The exception comes from the opener, inside the viewer's handling of the click, so the test
  // needs no real shortage of memory.
  viewer->SetReportOpener([](const TReport&) { throw std::bad_alloc(); });
  // The message waits for an answer, so one is queued before the click.
  prompts.answers.push_back(QMessageBox::Ok);
  Find<QPushButton>("btnGenerateReport")->click();
  ASSERT_EQ(prompts.asked.size(), 1u);
  EXPECT_EQ(prompts.asked[0].caption, QString());
  EXPECT_EQ(prompts.asked[0].icon, QMessageBox::Critical);
  EXPECT_EQ(prompts.asked[0].text,
            QStringLiteral(
                "Не хватило памяти для построения отчета. \r\n\r\nВыберите меньшее количество комнат или "
                "уменьшите вывод элементов, таблиц, изображений в отчет."));
  ShowPage(1, 0);
  // The same 36 points as for the temperature in an undisturbed viewer.
  EXPECT_EQ(SeriesPoints(0).size(), 36);
}

TEST_F(ResultsViewerTest, ReportShowsItsProgressAndCancelledWritesNothing) {
  viewer->InitForm(run.zm.get());
  viewer->SetTitleFolder(QStringLiteral(QX_TITLE_DIR));
  bool opened = false;
  viewer->SetReportOpener([&](const TReport&) { opened = true; });
  // The dialog takes events between pictures: once it shows, the click on its button comes in.
  int maximum = 0;
  QTimer watcher;
  // The click on the report button below does not return until the report ends, so the cancel has
  // to come from a timer. It looks again on each round of events until the dialog is there and
  // visible.
  QObject::connect(&watcher, &QTimer::timeout, [&] {
    auto* dialog = viewer->findChild<QProgressDialog*>();
    if (!dialog || !dialog->isVisible()) return;
    // Stopped before the click, so a further timeout cannot press the button a second time.
    watcher.stop();
    maximum = dialog->maximum();
    dialog->findChild<QPushButton*>()->click();
  });
  watcher.start(0);
  Find<QPushButton>("btnGenerateReport")->click();
  // Also covers a dialog that never showed up; otherwise the timer would cancel the second report.
  watcher.stop();
  EXPECT_EQ(maximum, 3 * 6 + 1) << "6 hazard factor pictures per room and radiation for the fire room";
  EXPECT_FALSE(opened);
  EXPECT_TRUE(prompts.asked.empty()) << "a cancel is no error";
  // The dialog is a child of the viewer and must be gone, or each report would leave one behind.
  EXPECT_EQ(viewer->findChild<QProgressDialog*>(), nullptr);

  Find<QPushButton>("btnGenerateReport")->click();
  EXPECT_TRUE(opened) << "the next report runs to its end";
}

// A desktop with no program for RTF: the report stays in its temporary file, the message names
// it and offers to save it elsewhere; "Сохранить отчет как..." writes the file and opens nothing.
TEST_F(ResultsViewerTest, AReportNothingOpensIsSaidWithItsFileAndCanBeSavedAs) {
  viewer->InitForm(run.zm.get());
  viewer->SetTitleFolder(QStringLiteral(QX_TITLE_DIR));
  QList<QUrl> opened;
  // Returning false says that no program took the file. The address is kept so the test can find
  // the temporary report.
  viewer->SetUrlOpener([&](const QUrl& url) {
    opened << url;
    return false;
  });
  const QString kept = dir.filePath(QStringLiteral("kept.rtf"));
  // Choice 0 is the first button, to save the report elsewhere. The file dialog then gets `kept`,
  // and OK closes the message about the saved file.
  prompts.choiceAnswers = {0};
  prompts.saveNames = {kept};
  prompts.answers = {QMessageBox::Ok};
  Find<QPushButton>("btnGenerateReport")->click();

  ASSERT_EQ(opened.size(), 1);
  const QString temporary = opened[0].toLocalFile();
  ASSERT_EQ(prompts.asked.size(), 2u);
  EXPECT_EQ(prompts.asked[0].icon, QMessageBox::Warning);
  // The message has to end with the full path on a line of its own, so the user can find the
  // report without saving it again.
  EXPECT_TRUE(prompts.asked[0].text.endsWith("\n" + QDir::toNativeSeparators(temporary)))
      << prompts.asked[0].text.toStdString();
  EXPECT_EQ(prompts.asked[0].choices, (QStringList{"Сохранить отчет как...", "Закрыть"}));
  EXPECT_EQ(prompts.saveFilters, QStringList{"Документ RTF (*.rtf)"});
  QFile temporaryFile(temporary);
  ASSERT_TRUE(temporaryFile.open(QIODevice::ReadOnly));
  const QByteArray bytes = temporaryFile.readAll();
  // The viewer leaves the temporary report in place for the user, so the test removes it.
  temporaryFile.remove();
  EXPECT_TRUE(bytes.startsWith("{\\rtf"));
  QFile keptFile(kept);
  ASSERT_TRUE(keptFile.open(QIODevice::ReadOnly));
  // The file saved elsewhere has to be the same report, byte for byte.
  EXPECT_EQ(keptFile.readAll(), bytes);
  EXPECT_EQ(prompts.asked[1].text, "Отчет сохранен в файл \"" + QDir::toNativeSeparators(kept) + "\".");

  // "Закрыть": nothing more is asked.
  prompts.choiceAnswers = {1};
  Find<QPushButton>("btnGenerateReport")->click();
  ASSERT_EQ(opened.size(), 2);
  QFile::remove(opened[1].toLocalFile());
  // One more than before: the warning alone, with no message about a saved file after it.
  EXPECT_EQ(prompts.asked.size(), 3u);
  EXPECT_EQ(prompts.saveDialogs, 1);

  // Saved as without opening; a cancelled file dialog writes no report at all.
  const QString chosen = dir.filePath(QStringLiteral("chosen.rtf"));
  // The empty name is a cancelled file dialog. The two names serve the two clicks below in turn.
  prompts.saveNames = {QString(), chosen};
  prompts.answers = {QMessageBox::Ok};
  Find<QPushButton>("btnSaveReportAs")->click();
  // The cancelled dialog ends the matter without a message.
  EXPECT_EQ(prompts.asked.size(), 3u);
  Find<QPushButton>("btnSaveReportAs")->click();
  // Still the two from before: this button must not try to open the file.
  EXPECT_EQ(opened.size(), 2);
  QFile chosenFile(chosen);
  ASSERT_TRUE(chosenFile.open(QIODevice::ReadOnly));
  EXPECT_TRUE(chosenFile.readAll().startsWith("{\\rtf"));
  ASSERT_EQ(prompts.asked.size(), 4u);
  EXPECT_EQ(prompts.asked[3].icon, QMessageBox::Information);
}

TEST_F(ResultsViewerTest, GeneratedReportIsAnRtfThatLibreOfficeReads) {
  const QString soffice = QStandardPaths::findExecutable(QStringLiteral("soffice"));
  if (soffice.isEmpty()) GTEST_SKIP() << "soffice not found (QX_WITH_OFFICE=1 scripts/install-deps.sh)";
  viewer->InitForm(run.zm.get());
  viewer->SetTitleFolder(QStringLiteral(QX_TITLE_DIR));
  const QString rtf = dir.filePath(QStringLiteral("report.rtf"));
  // Saves the report under a known name in place of opening it.
  viewer->SetReportOpener([&](const TReport& report) { report.SaveReport(rtf); });
  Find<QPushButton>("btnGenerateReport")->click();
  ASSERT_TRUE(QFile::exists(rtf));

  QProcess office;
  // A profile of its own keeps this run apart from an office program already open, which would
  // otherwise take over the job.
  office.start(soffice,
               {"-env:UserInstallation=" + QUrl::fromLocalFile(dir.filePath("profile")).toString(),
                "--headless", "--convert-to", "txt:Text (encoded):UTF8", "--outdir", dir.path(), rtf});
  // Ten minutes, as a first start with an empty profile can be slow on a busy machine.
  ASSERT_TRUE(office.waitForFinished(600000));
  // The converter keeps the base name, so report.rtf becomes report.txt in the folder given by
  // --outdir.
  QFile text(dir.filePath(QStringLiteral("report.txt")));
  ASSERT_TRUE(text.open(QIODevice::ReadOnly)) << office.readAllStandardError().toStdString();
  const QString content = QString::fromUtf8(text.readAll());
  for (int r = 0; r < 3; ++r)
    EXPECT_TRUE(content.contains(run.Data(r).name)) << run.Data(r).name.toStdString();
}

TEST_F(ResultsViewerTest, TableCopiesTabSeparatedAndSavesAsCsvAndTheChartAsPngAndSvg) {
  viewer->InitForm(run.zm.get());
  viewer->show();
  ShowPage(1, 1);
  auto* grid = Find<QTableView>("GridResult");
  // The key press is sent to the grid itself, so this covers the shortcut and not just CopyTable,
  // which is called directly further down.
  QKeyEvent copy(QEvent::KeyPress, Qt::Key_C, Qt::ControlModifier);
  QApplication::sendEvent(grid, &copy);
  QStringList lines = QApplication::clipboard()->text().split('\n', Qt::SkipEmptyParts);
  // A header and the 36 rows of the fire room's temperature.
  ASSERT_EQ(lines.size(), 37);
  EXPECT_EQ(lines[0], QStringLiteral("Время (t), с.\tT, °K."));
  EXPECT_EQ(lines[1], QStringLiteral("7\t293"));
  // The third row is 9 s, still on the flat start at 293 K. With rows selected, just those are
  // copied, still under the header.
  grid->selectRow(2);
  viewer->CopyTable();
  EXPECT_EQ(QApplication::clipboard()->text().split('\n', Qt::SkipEmptyParts),
            (QStringList{"Время (t), с.\tT, °K.", "9\t293"}));

  // The names are used up in order, so the three saves below must keep the order table, PNG, SVG.
  prompts.saveNames = {dir.filePath("t.csv"), dir.filePath("c.png"), dir.filePath("c.svg")};
  viewer->SaveTableCsv();
  QFile csv(dir.filePath("t.csv"));
  ASSERT_TRUE(csv.open(QIODevice::ReadOnly));
  const QByteArray bytes = csv.readAll();
  EXPECT_TRUE(bytes.startsWith("\xEF\xBB\xBF"));  // UTF-8 mark for spreadsheets
  // Skips the three bytes of the mark, which would otherwise become part of the first header.
  lines = QString::fromUtf8(bytes.mid(3)).split('\n', Qt::SkipEmptyParts);
  ASSERT_EQ(lines.size(), 37);
  EXPECT_EQ(lines[0], QStringLiteral("Время (t), с.;T, °K."));
  EXPECT_EQ(lines[36], QStringLiteral("42;") + FormatGeneral(389));

  ShowPage(1, 0);
  // false saves a PNG and true an SVG; the file name does not decide.
  viewer->SaveChartPicture(false);
  viewer->SaveChartPicture(true);
  const QImage png(dir.filePath("c.png"));
  EXPECT_FALSE(png.isNull());
  QFile svg(dir.filePath("c.svg"));
  ASSERT_TRUE(svg.open(QIODevice::ReadOnly));
  EXPECT_TRUE(svg.readAll().contains("<svg"));
  // Saving that works stays silent; a message would have been recorded here.
  EXPECT_TRUE(prompts.asked.empty());
}

// The table and the chart saved over earlier files on a full disk: each earlier file stays, and
// the message names the file and says the disk is full.
TEST_F(ResultsViewerTest, SavingTheTableOrTheChartOnAFullDiskKeepsTheEarlierFiles) {
  viewer->InitForm(run.zm.get());
  viewer->show();
  ShowPage(1, 0);
  const QStringList names = {dir.filePath("t.csv"), dir.filePath("c.png"), dir.filePath("c.svg")};
  for (const QString& name : names) {
    QFile old(name);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    // Seven bytes that none of the exports could produce, so the check at the end shows whether
    // the file was touched.
    old.write("earlier");
  }
  prompts.saveNames = {names.begin(), names.end()};
  prompts.answers = {QMessageBox::Ok, QMessageBox::Ok, QMessageBox::Ok};
  {
    // Four bytes are less than any of the three outputs needs. The limit covers the saves alone
    // and is lifted before the files are read again.
    TFileSizeLimit limit(4);
    viewer->SaveTableCsv();
    viewer->SaveChartPicture(false);
    viewer->SaveChartPicture(true);
  }
  // One message for each failed save, in the order of the names.
  ASSERT_EQ(prompts.asked.size(), 3u);
  for (int i = 0; i < 3; ++i) {
    const QString& text = prompts.asked[std::size_t(i)].text;
    EXPECT_TRUE(text.contains(QDir::toNativeSeparators(names[i]))) << text.toStdString();
    EXPECT_TRUE(text.contains(DiskFullReason())) << text.toStdString();
    QFile kept(names[i]);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), "earlier") << names[i].toStdString();
  }
  // The failed saves must not leave their temporary files beside the earlier ones.
  EXPECT_TRUE(QDir(dir.path()).entryList({QStringLiteral(".*.tmp")}, QDir::Files | QDir::Hidden).isEmpty());
}

}  // namespace
}  // namespace qx::test

// ---- the blocking-time page, the whole run and the chart under the mouse ----

namespace qx::test {
namespace {

// The viewer fixture with a second room blocked and the form already filled. The fire room blocks
// by temperature at 30 s and the store by visibility at 12.5 s; the corridor and the calculation
// point are never blocked.
class ResultsViewerPlacesTest : public ResultsViewerTest {
 protected:
  ResultsViewerPlacesTest() {
    run.Data(2).t_OFP_L = 12.5;  // the store blocks first, by visibility
    // Comes after the change above, so the viewer is filled from a run that already holds the
    // store's blocking time.
    viewer->InitForm(run.zm.get());
  }
  QTableView* Places() const { return Find<QTableView>("GridBlockingTimes"); }
  // Reads the names through the view's own model, so they come in the order the user sees, after
  // any sorting.
  QStringList ShownNames() const {
    QStringList names;
    for (int row = 0; row < Places()->model()->rowCount(); ++row)
      names << Places()->model()->index(row, 0).data().toString();
    return names;
  }
  // Point 0 is the room itself. These names come from FullNameWithOchag, not from FullName as in
  // the room selectors.
  QString Name(int room, int point = 0) { return run.Data(room, point).FullNameWithOchag(); }
};

TEST_F(ResultsViewerPlacesTest, BlockingTimesFollowTheThreePagesListEveryPlaceAndSortCopyAndSaveAsShown) {
  auto* pages = Find<QTabWidget>("PageAllResults");
  ASSERT_EQ(pages->count(), 4);
  EXPECT_EQ(pages->tabText(3), QStringLiteral("Время блокирования"));
  EXPECT_EQ(pages->currentIndex(), 0) << "the first page is still shown first";
  EXPECT_EQ(ShownNames(), (QStringList{Name(0), Name(0, 1), Name(1), Name(2)})) << "plan order at first";
  // Times are written with two decimals; a factor that never becomes critical shows "-".
  EXPECT_EQ(Places()->model()->index(0, 1).data().toString(), QStringLiteral("30.00"));
  EXPECT_EQ(Places()->model()->index(0, 2).data().toString(), QStringLiteral("-"));

  Places()->sortByColumn(8, Qt::AscendingOrder);  // "мин.": the places not blocked last
  // The store at 12.50 s comes before the fire room at 30.00 s. The other two have no time, so
  // their order among themselves is left open.
  EXPECT_EQ(ShownNames().mid(0, 2), (QStringList{Name(2), Name(0)}));
  Places()->sortByColumn(0, Qt::DescendingOrder);
  EXPECT_EQ(ShownNames().first(), std::max({Name(0), Name(0, 1), Name(1), Name(2)}));

  Places()->sortByColumn(8, Qt::AscendingOrder);
  // Empties the clipboard, so text left by an earlier copy cannot satisfy the checks.
  QApplication::clipboard()->clear();
  viewer->CopyBlockingTimes();
  QStringList copied = QApplication::clipboard()->text().split('\n');
  // A header, four places and the empty piece after the last line break.
  ASSERT_EQ(copied.size(), 6);
  EXPECT_EQ(copied[0], QStringLiteral("Помещение / расчетная точка\tT\tL\tO2\tCO\tCO2\tHCl\tq\tмин."));
  EXPECT_EQ(copied[1].section('\t', 0, 0), Name(2));
  EXPECT_EQ(copied[1].section('\t', 2, 2), QStringLiteral("12.50"));
  // Selected rows only, in the order shown.
  Places()->selectRow(1);
  viewer->CopyBlockingTimes();
  copied = QApplication::clipboard()->text().split('\n');
  // The header, one row and the empty piece after the last line break.
  ASSERT_EQ(copied.size(), 3);
  // Row 1 as sorted is the fire room; in plan order it would be the calculation point.
  EXPECT_EQ(copied[1].section('\t', 0, 0), Name(0));

  prompts.saveNames = {dir.filePath("places.csv")};
  viewer->SaveBlockingTimesCsv();
  QFile csv(dir.filePath("places.csv"));
  ASSERT_TRUE(csv.open(QIODevice::ReadOnly));
  const QByteArray bytes = csv.readAll();
  EXPECT_TRUE(bytes.startsWith("\xEF\xBB\xBF"));
  const QStringList lines = QString::fromUtf8(bytes.mid(3)).split('\n');
  ASSERT_EQ(lines.size(), 6) << "every row, not only the selected one";
  EXPECT_EQ(lines[0], QStringLiteral("Помещение / расчетная точка;T;L;O2;CO;CO2;HCl;q;мин."));
  // The file follows the sorting on screen too: the store, last in the plan, is its first row.
  EXPECT_TRUE(lines[1].startsWith(Name(2) + ';'));
  EXPECT_TRUE(prompts.informed.isEmpty());
}

TEST_F(ResultsViewerPlacesTest, ADoubleClickOpensThePlacesChartOfTheFactorOfItsColumn) {
  viewer->show();
  Find<QTabWidget>("PageAllResults")->setCurrentIndex(3);
  QApplication::processEvents();  // the page laid out
  // Aims at the middle of the cell in the viewport, where the view expects mouse events.
  const auto doubleClick = [&](int row, int column) {
    const QRect cell = Places()->visualRect(Places()->model()->index(row, column));
    // The double click as the system sends it: a click, then the second press.
    QTest::mouseClick(Places()->viewport(), Qt::LeftButton, {}, cell.center());
    QTest::mouseDClick(Places()->viewport(), Qt::LeftButton, {}, cell.center());
  };
  // The grid is still in plan order, so row 3 is the store.
  doubleClick(3, 2);  // the store's visibility
  EXPECT_EQ(Find<QTabWidget>("PageAllResults")->currentWidget()->objectName(), QStringLiteral("TabOFP"));
  EXPECT_EQ(Find<QTabWidget>("PageOFP")->currentIndex(), 0) << "the chart, not the table";
  EXPECT_EQ(Find<QComboBox>("ComboOFPRooms")->currentIndex(), 3);
  // A grid column is not the number of a radio item: temperature is column 1 but item 0, and heat
  // flux column 7 but item 6. Visibility just happens to be 2 in both.
  EXPECT_EQ(Radio("RadioOFP")->ItemIndex(), 2);
  EXPECT_EQ(viewer->ResultChart().Title(),
            QStringLiteral("График зависимости дальности видимости от времени"));

  // The name and "мин." columns: the factor that blocks first there.
  viewer->ShowPlaceChart(0, 0);
  EXPECT_EQ(Find<QComboBox>("ComboOFPRooms")->currentIndex(), 0);
  // Column 0 names no factor. The fire room is blocked by temperature at 30 s, so item 0 is
  // chosen.
  EXPECT_EQ(Radio("RadioOFP")->ItemIndex(), 0);
  EXPECT_EQ(viewer->ResultChart().Title(),
            QStringLiteral("График зависимости температуры в рабочей зоне от времени"));
  viewer->ShowPlaceChart(0, 7);  // the heat flux of the fire room
  EXPECT_EQ(Radio("RadioOFP")->ItemIndex(), 6);
  // Nothing blocks in the corridor, where the heat flux is no choice: the quantity falls back.
  viewer->ShowPlaceChart(2, 8);
  EXPECT_EQ(Find<QComboBox>("ComboOFPRooms")->currentIndex(), 2);
  EXPECT_EQ(Radio("RadioOFP")->Count(), 6);
  // The radiation chosen just before was item 6. The corridor has six factors and none that
  // blocks, so the choice lands on the last one, 5.
  EXPECT_EQ(Radio("RadioOFP")->ItemIndex(), 5);
}

TEST_F(ResultsViewerPlacesTest, TheWholeRunRunsFromZeroToTheModelledTimeOnBothPagesAndIsRemembered) {
  ShowPage(1, 0);  // the fire room's temperature
  ASSERT_FALSE(Find<QCheckBox>("chkWholeRunOFP")->isChecked());
  EXPECT_EQ(SeriesPoints(0).front().x(), 7);
  // By default the curve stops soon after the blocking time, well before the end of the run.
  EXPECT_LT(SeriesPoints(0).back().x(), 100);
  Find<QCheckBox>("chkWholeRunOFP")->click();
  EXPECT_EQ(SeriesPoints(0).front(), QPointF(0, 293));
  // The end of the run: 293 + 3 * (100 - 10) = 563 K.
  EXPECT_EQ(SeriesPoints(0).back(), QPointF(100, 293 + 3 * 90));
  EXPECT_TRUE(Find<QCheckBox>("chkWholeRunResults")->isChecked()) << "one choice for both pages";
  ShowPage(1, 1);
  // Every result point from 0 to 100 s, the last one included, which the usual window leaves out.
  EXPECT_EQ(viewer->TableModel().rowCount(), 101);
  EXPECT_TRUE(settings->ShowWholeRun());

  // A second viewer on the same settings has to start with the choice made in the first.
  TF_ShowResult again(*settings, prompts);
  again.InitForm(run.zm.get());
  EXPECT_TRUE(again.findChild<QCheckBox*>(QStringLiteral("chkWholeRunResults"))->isChecked());
  again.Release();
  // Unchecked on the other page than it was checked on, which shows that the two boxes work both
  // ways. The factor page's table is still the one shown and shrinks at once.
  Find<QCheckBox>("chkWholeRunResults")->click();
  EXPECT_FALSE(settings->ShowWholeRun());
  EXPECT_LT(viewer->TableModel().rowCount(), 101) << "the window around the blocking time again";
}

TEST_F(ResultsViewerPlacesTest, TheChartTellsTheValueUnderTheMouseAndItsTimeAxisZoomsPansAndComesBack) {
  viewer->resize(1000, 600);
  viewer->show();
  ShowPage(1, 0);
  Find<QCheckBox>("chkWholeRunOFP")->click();  // 0 .. 100 s
  auto* view = Find<QChartView>("ChartResult");
  TResultChart& chart = viewer->ResultChart();
  QChart& drawn = *chart.Chart();
  // At 20 s the temperature is 293 + 3 * 10 = 323 K, so this position lies on the curve.
  const QPointF at20 = drawn.mapToPosition(QPointF(20, 323));
  // 30 pixels below the curve the tip is the same, so the mouse needs to match the time but not
  // the value.
  EXPECT_EQ(chart.ToolTipAt(at20 + QPointF(0, 30)), QStringLiteral("t = 20 с\nT = 323 °K"));
  EXPECT_EQ(chart.ToolTipAt(drawn.plotArea().topLeft() - QPointF(5, 5)), QString()) << "outside the plot";
  EXPECT_TRUE(view->viewport()->hasMouseTracking()) << "the tip follows the mouse without a button";
  QMouseEvent hover(QEvent::MouseMove, view->mapFromScene(at20 + QPointF(0, 30)),
                    view->viewport()->mapToGlobal(view->mapFromScene(at20 + QPointF(0, 30))), Qt::NoButton,
                    Qt::NoButton, Qt::NoModifier);
  // The event goes straight to the viewport and is handled before the call returns, so the tip can
  // be read on the next line.
  QApplication::sendEvent(view->viewport(), &hover);
  EXPECT_EQ(QToolTip::text(), QStringLiteral("t = 20 с\nT = 323 °K"));

  // The time range the chart was drawn with, the widest that zooming may show.
  const auto axis = [&] { return std::pair(chart.UsualTimeFrom(), chart.UsualTimeTo()); };
  // Reads the axis anew at each call, so the result follows every zoom and drag below.
  const auto shown = [&] {
    const auto* x = static_cast<QValueAxis*>(drawn.axes(Qt::Horizontal).first());
    return std::pair(x->min(), x->max());
  };
  ASSERT_EQ(shown(), axis());
  const QPoint mouse = view->mapFromScene(at20);
  // 120 is one notch of a usual mouse wheel; a positive value zooms in.
  QWheelEvent wheel(mouse, view->viewport()->mapToGlobal(mouse), QPoint(), QPoint(0, 120), Qt::NoButton,
                    Qt::NoModifier, Qt::NoScrollPhase, false);
  QApplication::sendEvent(view->viewport(), &wheel);
  // One notch leaves four fifths of the range.
  EXPECT_NEAR(shown().second - shown().first, 0.8 * (axis().second - axis().first), 1e-9);
  // The mouse sits on whole pixels while the position of 20 s does not, hence the tolerance of 0.2
  // s.
  EXPECT_NEAR(drawn.mapToValue(QPointF(at20)).x(), 20, 0.2) << "the time under the mouse stays";

  const double before = shown().first;
  QTest::mousePress(view->viewport(), Qt::LeftButton, {}, mouse);
  QTest::mouseMove(view->viewport(), mouse - QPoint(100, 0));
  QTest::mouseRelease(view->viewport(), Qt::LeftButton, {}, mouse - QPoint(100, 0));
  EXPECT_GT(shown().first, before) << "dragged left: later times come in";
  QTest::mousePress(view->viewport(), Qt::LeftButton, {}, mouse);
  // 800 pixels is much further than the first drag went, so without a stop the axis would show
  // times before the start of the chart.
  QTest::mouseMove(view->viewport(), mouse + QPoint(800, 0));
  QTest::mouseRelease(view->viewport(), Qt::LeftButton, {}, mouse + QPoint(800, 0));
  EXPECT_EQ(shown().first, axis().first) << "never before the chart's start";

  // Three more notches on top of the first leave about 0.41 of the range (0.8 to the fourth
  // power), so the double click has something to undo.
  for (int i = 0; i < 3; ++i) QApplication::sendEvent(view->viewport(), &wheel);
  QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, mouse);
  EXPECT_EQ(shown(), axis());
  QWheelEvent out(mouse, view->viewport()->mapToGlobal(mouse), QPoint(), QPoint(0, -120), Qt::NoButton,
                  Qt::NoModifier, Qt::NoScrollPhase, false);
  QApplication::sendEvent(view->viewport(), &out);
  // The axis already shows its full range, so a notch outwards must change nothing.
  EXPECT_EQ(shown(), axis()) << "never wider than the chart drawn";
}

}  // namespace
}  // namespace qx::test
