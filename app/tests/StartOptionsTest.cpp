#include <gtest/gtest.h>

#include "app/StartOptions.h"
#include "common/Version.h"
#include "testsupport/ProcessRun.h"

namespace qx {
namespace {

using TAction = TStartOptions::TAction;

struct TStartCase {
  QStringList args;
  TAction action;
  QString project;
  QString screenshot;
};

TEST(StartOptions, ReadsTheCommandLineOfTheWindow) {
  const TStartCase cases[] = {
      {{}, TAction::saRun, {}, {}},
      {{"house.qxt"}, TAction::saRun, "house.qxt", {}},
      {{"--screenshot", "shot.png", "house.qxt"}, TAction::saRun, "house.qxt", "shot.png"},
      // The toolkit's own options are left to the application object, with their values.
      {{"-platform", "offscreen", "house.qxt"}, TAction::saRun, "house.qxt", {}},
      {{"--style=fusion", "-reverse", "house.qxt"}, TAction::saRun, "house.qxt", {}},
      // Help and version win wherever they stand.
      {{"house.qxt", "--help"}, TAction::saHelp, {}, {}},
      {{"-h"}, TAction::saHelp, {}, {}},
      {{"--version", "--bogus"}, TAction::saVersion, {}, {}},
      {{"--bogus", "house.qxt"}, TAction::saRefuse, {}, {}},
      {{"house.qxt", "--screenshot"}, TAction::saRefuse, {}, {}},
  };
  for (const TStartCase& c : cases) {
    SCOPED_TRACE(c.args.join(u' ').toStdString());
    const TStartOptions options = ParseStartOptions(c.args);
    EXPECT_EQ(options.action, c.action);
    if (c.action == TAction::saRun) {
      EXPECT_EQ(options.project, c.project);
      EXPECT_EQ(options.screenshot, c.screenshot);
    }
    EXPECT_EQ(options.action == TAction::saRefuse, !options.refusal.isEmpty());
  }
  EXPECT_TRUE(ParseStartOptions({"--bogus"}).refusal.contains("unknown option '--bogus'"));
  EXPECT_TRUE(ParseStartOptions({"--screenshot"}).refusal.contains("'--screenshot' needs a value"));
}

// Help, version and a refused command line answer in a terminal without any display.
TEST(StartOptions, TheProgramAnswersWithoutADisplay) {
  test::TProcessOptions noDisplay;
  noDisplay.unsetVariables = {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"};
  noDisplay.timeoutMs = 60000;

  const test::TProcessRun help = test::RunProcess(QX_QALVEX_EXE, {"--help"}, noDisplay);
  EXPECT_EQ(help.exitCode, 0) << help.err.toStdString();
  EXPECT_TRUE(help.out.startsWith("qalvex ")) << help.out.toStdString();
  EXPECT_TRUE(help.out.contains("Usage: qalvex [PROJECT.qxt]"));

  const test::TProcessRun version = test::RunProcess(QX_QALVEX_EXE, {"--version"}, noDisplay);
  EXPECT_EQ(version.exitCode, 0) << version.err.toStdString();
  EXPECT_EQ(version.out, QString::fromLatin1(kProgramVersion) + "\n");

  const test::TProcessRun unknown = test::RunProcess(QX_QALVEX_EXE, {"--bogus"}, noDisplay);
  EXPECT_EQ(unknown.exitCode, 2);
  EXPECT_TRUE(unknown.out.isEmpty());
  EXPECT_TRUE(unknown.err.contains("qalvex: unknown option '--bogus'. Run 'qalvex --help'"))
      << unknown.err.toStdString();
}

}  // namespace
}  // namespace qx
