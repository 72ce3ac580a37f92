// A plan that cannot be calculated is refused by the window and by the command line with the
// same words: the calculation and the sweep, through the real window and the real qalvex-cli.

#include <functional>
#include <ostream>

#include "app/tests/AppTestSupport.h"
#include "plan/GraphicDoor.h"
#include "testsupport/ProcessRun.h"

namespace qx::test {
namespace {

struct RefusalCase {
  const char* label;
  std::function<void(TGraphicQX&)> breakIt;
  bool sweepRefused;  // a sweep brings its own fire rooms
  int selectedRoom;   // the room the window shows with the problem, -1 none
  bool doorSelected;
};

void PrintTo(const RefusalCase& c, std::ostream* out) { *out << c.label; }

class RunRefusal : public MainWindowTest, public ::testing::WithParamInterface<RefusalCase> {
 protected:
  // The one message the window showed for `command`, and whether the parameters dialog opened.
  QString WindowMessage(Tf_main& w, const std::function<void()>& command, int& parameterDialogs) {
    prompts.informed.clear();
    w.Project().SetRunHooks({[&] { return ++parameterDialogs, true; },
                             [](TEngineInput&, TRunOptions&) { ADD_FAILURE() << "a refused plan ran"; }});
    command();
    EXPECT_EQ(prompts.informed.size(), 1);
    EXPECT_TRUE(prompts.asked.empty());
    EXPECT_TRUE(w.isEnabled());
    return prompts.informed.value(0);
  }

  static QString CliMessage(const QString& command, const QString& project) {
    const TProcessRun r = RunProcess(QStringLiteral(QX_CLI_PATH), {command, project});
    EXPECT_EQ(r.exitCode, 1) << command.toStdString() << ": " << r.err.toStdString();
    EXPECT_TRUE(r.out.isEmpty()) << r.out.toStdString();
    return r.err.trimmed();
  }

  static QString ForTerminal(QString text) {
    return text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  }
};

TEST_P(RunRefusal, TheWindowAndTheCommandLineSayTheSame) {
  const RefusalCase& c = GetParam();
  Tf_main& w = Start(QStringLiteral(QX_EXAMPLES_DIR "/office.qxt"));
  c.breakIt(w.Plan());
  const QString project = Path(QStringLiteral("broken.qxt"));
  SaveProject2File(w.Plan(), project);
  const int fireRoom = w.Plan().FireRoom();
  const bool noNu = w.Plan().ModelParams.Nu == 0;

  int dialogs = 0;
  const QString calc = WindowMessage(
      w, [&] { w.Project().Calculate(); }, dialogs);
  EXPECT_EQ(dialogs, noNu ? 1 : 0) << "the refusal without Nu opens the parameters";
  EXPECT_EQ(ForTerminal(calc), CliMessage(QStringLiteral("calc"), project));
  for (int r = 0; r < int(w.Plan().Rooms.size()); ++r)
    EXPECT_EQ(w.Plan().Rooms[std::size_t(r)]->Selected(), r == c.selectedRoom) << r;
  EXPECT_EQ(w.Plan().Doors[0]->Selected(), c.doorSelected);

  if (c.sweepRefused) {
    dialogs = 0;
    const QString sweep = WindowMessage(
        w, [&] { w.Project().Sweep(); }, dialogs);
    EXPECT_EQ(dialogs, noNu ? 1 : 0);
    EXPECT_EQ(sweep, calc) << "one rule for a run and a sweep";
    EXPECT_EQ(ForTerminal(sweep), CliMessage(QStringLiteral("sweep"), project));
  }
  EXPECT_EQ(w.Plan().FireRoom(), fireRoom);
}

INSTANTIATE_TEST_SUITE_P(
    Problems, RunRefusal,
    ::testing::Values(
        RefusalCase{"NoCompletenessOfCombustion", [](TGraphicQX& d) { d.ModelParams.Nu = 0; }, true, -1,
                    false},
        RefusalCase{"NoScale",
                    [](TGraphicQX& d) {
                      d.Scale().Length = 0;  // the file keeps the segment, the scale follows from it
                      d.Scale().Scale = 0;
                    },
                    true, -1, false},
        RefusalCase{"NoFireRoom", [](TGraphicQX& d) { d.SetFireRoom(-1); }, false, -1, false},
        RefusalCase{"RoomLowerThanItsWorkingZone",
                    [](TGraphicQX& d) { d.Rooms[1]->hr = d.Rooms[1]->Height + 1; }, true, 1, false},
        RefusalCase{"OpeningOfNoRoom", [](TGraphicQX& d) { d.Doors[0]->Bounds.translate(100000, 100000); },
                    true, -1, true},
        RefusalCase{"StepNotPositive", [](TGraphicQX& d) { d.ModelParams.step = 0; }, true, -1, false}),
    [](const auto& info) { return std::string(info.param.label); });

}  // namespace
}  // namespace qx::test
