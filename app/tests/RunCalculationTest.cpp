// "Выполнить расчет" through the real main window on an example project: the checks before the
// run, the run on its worker thread with the progress window, stopping it, engine errors, and
// the results viewer it ends in.

#include <QComboBox>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTimer>
#include <QToolBar>
#include <atomic>
#include <chrono>
#include <new>
#include <thread>

#include "app/CommandIds.h"
#include "app/tests/AppTestSupport.h"
#include "engine/CalcErrors.h"
#include "engine/EngineRun.h"
#include "engine/ui/ProgressWindow.h"
#include "results/XmlReport.h"
#include "results/ui/ShowResult.h"
#include "testsupport/RefusedThreads.h"

namespace qx::test {
namespace {

const QString kNuMissing =
    QStringLiteral("Не указан коэффициент полноты сгорания.\r\nУкажите коэффициент в настройках");

// Counts how often a window was shown.
class ShowCounter : public QObject {
 public:
  int shown = 0;
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Show) ++shown;
    return false;
  }
};

class RunCalculationTest : public MainWindowTest {
 protected:
  Tf_main& StartOffice() {
    Tf_main& w = Start(QStringLiteral(QX_EXAMPLES_DIR "/office.qxt"));
    w.Project().ProgressWindow().installEventFilter(&progressShows);
    return w;
  }

  // Runs `look` once the viewer is on screen, then closes the viewer.
  void WhenViewerOpens(std::function<void(TF_ShowResult&)> look) {
    auto* poll = new QTimer(window.get());
    poll->setInterval(5);
    QObject::connect(poll, &QTimer::timeout, poll, [this, poll, look] {
      TF_ShowResult& viewer = window->Project().ResultsViewer();
      if (!viewer.isVisible()) return;
      poll->stop();
      viewer.windowHandle();  // on screen: look now
      look(viewer);
      ++viewerLooks;
      viewer.reject();
      poll->deleteLater();
    });
    poll->start();
  }

  void ExpectCommandFinished() {
    EXPECT_TRUE(window->isEnabled());
    EXPECT_FALSE(window->Project().ProgressWindow().isVisible());
    EXPECT_FALSE(window->Project().ResultsViewer().isVisible());
  }

  ShowCounter progressShows;
  int viewerLooks = 0;
};

// Without a thread to calculate on (the system out of memory or of threads) the calculation and
// the sweep say so and end; the window goes on, and calculates once threads are there again.
TEST_F(RunCalculationTest, WithoutAThreadToCalculateOnTheRunsSaySoAndTheWindowGoesOn) {
  Tf_main& w = StartOffice();
  w.Project().SetRunHooks({{}, [](TEngineInput& input, TRunOptions&) { input.ModelParams.Tmodel = 2; }});
  const QString noThread = QStringLiteral("системе не хватает памяти или потоков");
  prompts.answers.push_back(QMessageBox::Ok);
  {
    const TRefusedThreads refused;
    w.Project().Calculate();
    w.Project().Sweep();
  }
  ASSERT_EQ(prompts.asked.size(), 1u);
  EXPECT_TRUE(prompts.asked[0].text.contains(noThread)) << prompts.asked[0].text.toStdString();
  ASSERT_EQ(prompts.informed.size(), 1);
  EXPECT_TRUE(prompts.informed[0].contains(noThread)) << prompts.informed[0].toStdString();
  ExpectCommandFinished();

  WhenViewerOpens([](TF_ShowResult&) {});
  w.Project().Calculate();
  EXPECT_EQ(viewerLooks, 1);
  ExpectCommandFinished();
}

TEST_F(RunCalculationTest, WithoutCompletenessOfCombustionOnlyTheParametersDialogOpensNotEvenThePlanCheck) {
  Tf_main& w = Start();  // an empty plan: no rooms, no fire room
  w.Project().ProgressWindow().installEventFilter(&progressShows);
  w.Plan().ModelParams.Nu = 0;
  int dialogs = 0;
  bool ran = false;
  w.Project().SetRunHooks(
      {[&] { return ++dialogs, true; }, [&](TEngineInput&, TRunOptions&) { ran = true; }});

  w.Action(cmd::kRunCalculation)->trigger();

  EXPECT_EQ(prompts.informed, QStringList{kNuMissing});  // no message of the plan check
  EXPECT_EQ(dialogs, 1);
  EXPECT_FALSE(ran);  // not even after the user "entered" a value
  EXPECT_EQ(progressShows.shown, 0);
  ExpectCommandFinished();
}

TEST_F(RunCalculationTest, PlanErrorEndsTheCommandWithTheCheckMessage) {
  Tf_main& w = Start();  // no rooms
  w.Project().ProgressWindow().installEventFilter(&progressShows);
  w.Plan().ModelParams.Nu = 0.95;
  int dialogs = 0;
  bool ran = false;
  w.Project().SetRunHooks(
      {[&] { return ++dialogs, true; }, [&](TEngineInput&, TRunOptions&) { ran = true; }});

  w.Project().Calculate();

  ASSERT_EQ(prompts.informed.size(), 1);
  EXPECT_NE(prompts.informed[0], kNuMissing);
  EXPECT_EQ(dialogs, 0);
  EXPECT_FALSE(ran);
  EXPECT_EQ(progressShows.shown, 0);
  ExpectCommandFinished();
}

TEST_F(RunCalculationTest, FinishedRunOpensTheViewerWithItsDurationAndEveryRoomAndPoint) {
  Tf_main& w = StartOffice();
  int points = 0;
  for (const auto& room : w.Plan().Rooms) points += room->CalcPointList().Count();
  const int rooms = int(w.Plan().Rooms.size());
  ASSERT_GT(points, 0);
  w.Project().SetRunHooks({{}, [](TEngineInput& input, TRunOptions& options) {
                             input.ModelParams.Tmodel = 2;
                             // The clock reads 0 at the start and 75 s ever after.
                             options.TickCount = [calls = 0]() mutable { return calls++ == 0 ? 0u : 75000u; };
                           }});
  WhenViewerOpens([&](TF_ShowResult& viewer) {
    EXPECT_FALSE(w.isEnabled());
    EXPECT_FALSE(w.close());  // the run still needs the window and its plan
    EXPECT_FALSE(w.Project().ProgressWindow().isVisible());
    EXPECT_TRUE(viewer.isModal());
    EXPECT_EQ(viewer.windowTitle(), QStringLiteral("Результаты расчета (01:15)"));
    auto* roomsCombo = viewer.findChild<QComboBox*>(QStringLiteral("ComboResultRooms"));
    auto* ofpCombo = viewer.findChild<QComboBox*>(QStringLiteral("ComboOFPRooms"));
    ASSERT_EQ(roomsCombo->count(), rooms);
    ASSERT_EQ(ofpCombo->count(), rooms + points);
    EXPECT_EQ(roomsCombo->currentIndex(), 0);
    int pointEntries = 0;
    for (int i = 0; i < ofpCombo->count(); ++i)
      pointEntries += ofpCombo->itemText(i).startsWith(QStringLiteral("Расчетная точка \"")) ? 1 : 0;
    EXPECT_EQ(pointEntries, points);
    const auto tag = roomsCombo->itemData(0).value<TRoomDataForTag>();
    EXPECT_EQ(roomsCombo->itemText(0),
              QStringLiteral("Помещение \"") + tag.Room->GetItem(0).FullName() + QStringLiteral("\""));
    EXPECT_EQ(ofpCombo->itemText(0), roomsCombo->itemText(0));
  });

  w.Action(cmd::kRunCalculation)->trigger();

  EXPECT_EQ(viewerLooks, 1);
  EXPECT_EQ(progressShows.shown, 1);
  EXPECT_EQ(w.Project().ProgressWindow().TextIterAll->text(), QStringLiteral("20001"));
  EXPECT_TRUE(prompts.asked.empty());
  ExpectCommandFinished();
}

// The ways to stop a run from the progress window.
enum class TStop { ButtonYes, EscapeYes, FrameCloseBox, ButtonNoThenCloseBox };

struct StopCase {
  const char* label;
  TStop how;
  std::vector<QMessageBox::StandardButton> answers;
};

class StopDuringRun : public RunCalculationTest, public ::testing::WithParamInterface<StopCase> {};

TEST_P(StopDuringRun, ViewerOpensOnThePartialResults) {
  const StopCase& c = GetParam();
  Tf_main& w = StartOffice();
  for (auto a : c.answers) prompts.answers.push_back(a);
  w.Project().SetRunHooks({{}, [&](TEngineInput&, TRunOptions& options) {
                             // A clock a second ahead at every look: progress (and the stop flag) every step.
                             options.TickCount = [ms = 0u]() mutable { return ms += 1001; };
                           }});
  Tf_progress& progress = w.Project().ProgressWindow();
  bool stopped = false;
  int stepSeenAtNo = 0;
  auto* stopper = new QTimer(&w);
  stopper->setInterval(5);
  QObject::connect(stopper, &QTimer::timeout, stopper, [&] {
    if (stopped || progress.TextIter->text().toInt() < 2) return;
    stopped = true;
    switch (c.how) {
      case TStop::ButtonYes:
        progress.btnClose->click();
        break;
      case TStop::EscapeYes: {
        QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(&progress, &escape);
        break;
      }
      case TStop::FrameCloseBox:
        progress.close();
        break;
      case TStop::ButtonNoThenCloseBox:
        progress.btnClose->click();
        EXPECT_TRUE(progress.isVisible());  // "No": the run goes on
        stepSeenAtNo = progress.TextIter->text().toInt();
        QTimer::singleShot(50, &progress, [&] { progress.close(); });
        break;
    }
  });
  stopper->start();
  WhenViewerOpens([&](TF_ShowResult& viewer) {
    const TEngineResult* run = viewer.Result();
    ASSERT_NE(run, nullptr);
    EXPECT_LT(run->Currstep, run->steps - 1);  // stopped long before the end
    EXPECT_GE(run->Currstep, progress.TextIter->text().toInt());
    EXPECT_GT(run->Currstep, stepSeenAtNo);
    EXPECT_EQ(progress.TextIterAll->text(), QString::number(run->steps));
  });

  w.Project().Calculate();
  delete stopper;

  EXPECT_EQ(viewerLooks, 1);
  ASSERT_EQ(prompts.asked.size(), c.answers.size());
  for (const TAsked& q : prompts.asked) {
    EXPECT_EQ(q.caption, QStringLiteral("Внимание!"));
    EXPECT_EQ(q.text, QStringLiteral("Вы действительно хотите прервать расчет?"));
    EXPECT_EQ(q.icon, QMessageBox::Warning);
    EXPECT_EQ(q.buttons, QMessageBox::Yes | QMessageBox::No);
  }
  ExpectCommandFinished();
}

INSTANTIATE_TEST_SUITE_P(
    ProgressWindow, StopDuringRun,
    ::testing::Values(StopCase{"CloseButtonYes", TStop::ButtonYes, {QMessageBox::Yes}},
                      StopCase{"EscapeYes", TStop::EscapeYes, {QMessageBox::Yes}},
                      StopCase{"FrameCloseBoxAsksNothing", TStop::FrameCloseBox, {}},
                      StopCase{"NoGoesOnUntilTheCloseBox", TStop::ButtonNoThenCloseBox, {QMessageBox::No}}),
    [](const auto& info) { return std::string(info.param.label); });

struct FaultCase {
  const char* label;
  std::function<void(TEngineInput&, TRunOptions&)> breakRun;
  QString message;
};

class EngineFault : public RunCalculationTest, public ::testing::WithParamInterface<FaultCase> {};

TEST_P(EngineFault, ReportsTheStepItStoodAtAndShowsNoViewer) {
  Tf_main& w = StartOffice();
  prompts.answers.push_back(QMessageBox::Ok);
  w.Project().SetRunHooks({{}, GetParam().breakRun});
  WhenViewerOpens([](TF_ShowResult&) { ADD_FAILURE() << "the viewer opened"; });

  w.Project().Calculate();

  ASSERT_EQ(prompts.asked.size(), 1u);
  EXPECT_EQ(prompts.asked[0].caption, QStringLiteral("Ошибка"));
  EXPECT_EQ(prompts.asked[0].icon, QMessageBox::Critical);
  EXPECT_EQ(prompts.asked[0].text, GetParam().message);
  EXPECT_EQ(viewerLooks, 0);
  ExpectCommandFinished();
}

INSTANTIATE_TEST_SUITE_P(
    RunCommand, EngineFault,
    ::testing::Values(
        FaultCase{"FaultAtStep1234",
                  [](TEngineInput&, TRunOptions& options) {
                    // A clock that moves 25 ms a reading is read once as the run starts and then
                    // at every step: its reading 1234 after the start is step 1234's.
                    options.TickCount = [readings = 0, clock = std::uint32_t{0}]() mutable -> std::uint32_t {
                      if (readings++ == 1234) throw ECalcError("Сбой в модели");
                      return clock += 25;
                    };
                  },
                  QStringLiteral("Ошибка при выполнении расчета \r\nна итерации №1234\r\nСбой в модели")},
        // A step of 0.03 s leaves no steps in a result point: the run fails before its first step.
        FaultCase{"FaultBeforeTheFirstStep",
                  [](TEngineInput& input, TRunOptions&) { input.ModelParams.step = 0.03; },
                  QStringLiteral("Ошибка при выполнении расчета \r\nна итерации №0\r\n") +
                      EIntegerDivision().message()}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(RunCalculationTest, OutOfMemoryInTheRunIsSaidAndTheProjectStaysOpen) {
  Tf_main& w = StartOffice();
  const std::size_t rooms = w.Plan().Rooms.size();
  const QString file = w.Plan().SavedFileName;
  // The memory gauge is read as the histories are set up: there the memory runs out.
  w.Project().SetRunHooks({{}, [](TEngineInput&, TRunOptions& options) {
                             options.CommittedMemory = []() -> std::uint64_t { throw std::bad_alloc(); };
                           }});

  prompts.answers.push_back(QMessageBox::Ok);
  w.Project().Calculate();

  ASSERT_EQ(prompts.asked.size(), 1u);
  EXPECT_EQ(
      prompts.asked[0].text,
      QStringLiteral("Недостаточно памяти: расчет остановлен на итерации №0.\r\nПроект остался открытым."));
  EXPECT_EQ(viewerLooks, 0);
  EXPECT_EQ(w.Plan().Rooms.size(), rooms);
  EXPECT_EQ(w.Plan().SavedFileName, file);
  ExpectCommandFinished();
}

TEST_F(RunCalculationTest, EventLoopTurnsWhileTheEngineRuns) {
  Tf_main& w = StartOffice();
  std::atomic<int> uiTicks{0};
  QTimer ticker;
  ticker.setInterval(20);
  QObject::connect(&ticker, &QTimer::timeout, [&] { ++uiTicks; });
  ticker.start();
  // At five of its clock readings the engine waits for the window thread's timer to fire; an
  // engine on the window thread would wait in vain.
  std::atomic<int> handshakes{0};
  std::atomic<bool> stalled{false};
  w.Project().SetRunHooks({{}, [&](TEngineInput& input, TRunOptions& options) {
                             input.ModelParams.Tmodel = 1;
                             options.TickCount = [&]() -> std::uint32_t {
                               if (handshakes < 5 && !stalled) {
                                 const int seen = uiTicks;
                                 const auto give_up =
                                     std::chrono::steady_clock::now() + std::chrono::seconds(10);
                                 while (uiTicks <= seen + 1 && !stalled)
                                   if (std::chrono::steady_clock::now() > give_up)
                                     stalled = true;
                                   else
                                     std::this_thread::sleep_for(std::chrono::milliseconds(1));
                                 ++handshakes;
                               }
                               return 0;
                             };
                           }});
  WhenViewerOpens([](TF_ShowResult&) {});

  w.Project().Calculate();

  EXPECT_FALSE(stalled);
  EXPECT_EQ(handshakes, 5);
  EXPECT_EQ(viewerLooks, 1);
  ExpectCommandFinished();
}

TEST_F(RunCalculationTest, CalcMenuHasTheRunCommandAndHidesTheCommonReportExport) {
  Tf_main& w = Start();
  QAction* run = w.Action(cmd::kRunCalculation);
  ASSERT_NE(run, nullptr);
  EXPECT_EQ(run->text(), QStringLiteral("Выполнить расчет"));
  EXPECT_EQ(run->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_R));
  QAction* common = w.Action(QStringLiteral("TBExportSizesToCommonReport"));
  ASSERT_NE(common, nullptr);
  EXPECT_FALSE(common->isVisible());
  EXPECT_FALSE(common->isEnabled());
  auto* calcToolbar = w.findChild<QToolBar*>(QStringLiteral("TBXToolbarCalc"));
  EXPECT_TRUE(calcToolbar->actions().contains(run));

  // The menu in its documented order, the commands beyond a single run after a separator.
  QStringList order;
  for (const QAction* item : w.findChild<QMenu*>(QStringLiteral("CalcMenu"))->actions())
    order << (item->isSeparator() ? QStringLiteral("-") : item->objectName());
  EXPECT_EQ(order,
            QStringList({QString::fromLatin1(cmd::kRunCalculation), "tbxiLastResults",
                         "TBExportSizesToCommonReport", "TBXParams", "tbxiEvacParams", "tbxiPeopleByArea",
                         "tbxiEvacuation", "-", "tbxiSweep", "tbxiStudy", "tbxiBlockingMap"}));
}

// The hidden export of the sizes for the common report writes what the command line's
// report --xml-source writes: the size tables with a plan picture per floor.
TEST_F(RunCalculationTest, CommonReportExportHasTheFloorPlansLikeTheCommandLine) {
  Tf_main& w = Start(MakeProject(QStringLiteral("two-floors.qxt"), 2, 2));
  const QString window = dir.filePath(QStringLiteral("window.qxrepsrc"));
  prompts.saveNames = {window};
  w.Project().ExportSizesToCommonReport();
  const QString cli = dir.filePath(QStringLiteral("cli.qxrepsrc"));
  WriteXmlSourceReport(w.Plan(), cli);

  const auto bytes = [](const QString& name) {
    QFile file(name);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
    return file.readAll();
  };
  EXPECT_EQ(bytes(window).count("\\pngblip"), 2 * 2) << "a plan per floor in both size tables";
  EXPECT_EQ(bytes(window), bytes(cli));
}

}  // namespace
}  // namespace qx::test

namespace qx::test {
namespace {

// "Результаты последнего расчета": the viewer on the last run again, without another run, while
// the plan is as it was calculated.
TEST_F(RunCalculationTest, LastResultsReopenWithoutARunUntilThePlanChangesOrAnotherProjectOpens) {
  Tf_main& w = StartOffice();
  QAction* last = w.Action(QStringLiteral("tbxiLastResults"));
  ASSERT_NE(last, nullptr);
  EXPECT_FALSE(last->isEnabled());
  EXPECT_EQ(last->toolTip(), w.Project().LastResultsRefusal());
  EXPECT_EQ(last->toolTip(), QStringLiteral("Расчет для этого проекта еще не выполнялся"));
  int runs = 0;
  w.Project().SetRunHooks({{}, [&](TEngineInput& input, TRunOptions&) {
                             input.ModelParams.Tmodel = 3;
                             ++runs;
                           }});
  QString firstTitle, againTitle;
  WhenViewerOpens([&](TF_ShowResult& viewer) { firstTitle = viewer.windowTitle(); });
  w.Project().Calculate();
  ASSERT_EQ(runs, 1);
  EXPECT_TRUE(last->isEnabled());
  EXPECT_TRUE(last->toolTip().startsWith(QStringLiteral("Открыть результаты последнего расчета")));

  const int shown = progressShows.shown;
  WhenViewerOpens([&](TF_ShowResult& viewer) {
    againTitle = viewer.windowTitle();
    ASSERT_NE(viewer.Result(), nullptr);
    EXPECT_EQ(viewer.Result()->ModelParams.Tmodel, 3);
    EXPECT_EQ(viewer.Result()->RoomCount(), int(w.Plan().Rooms.size()));
  });
  last->trigger();
  EXPECT_EQ(viewerLooks, 2);
  EXPECT_EQ(runs, 1) << "nothing calculated again";
  EXPECT_EQ(progressShows.shown, shown);
  EXPECT_EQ(againTitle, firstTitle);
  ExpectCommandFinished();

  // A change, even undone, is a plan other than the one calculated.
  w.Plan().Rooms.front()->Height += 1;
  w.Plan().SetNeedSave(true);
  EXPECT_FALSE(last->isEnabled());
  EXPECT_EQ(last->toolTip(),
            QStringLiteral("Проект изменен после последнего расчета: выполните расчет заново"));
  w.Undo();
  EXPECT_FALSE(last->isEnabled());
  w.Project().ShowLastResults();
  EXPECT_EQ(viewerLooks, 2) << "the command does nothing while it is greyed out";

  WhenViewerOpens([](TF_ShowResult&) {});
  w.Project().Calculate();
  EXPECT_TRUE(last->isEnabled());
  w.Plan().SetNeedSave(false);
  w.Project().New();
  EXPECT_FALSE(last->isEnabled());
  EXPECT_FALSE(w.Project().HasLastResults()) << "the old plan's result is let go";
}

}  // namespace
}  // namespace qx::test
