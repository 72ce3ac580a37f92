#include "app/StartOptions.h"

#include "common/Version.h"

namespace qx {

namespace {

// Options the application object of the window system reads itself; those in the second list
// take a value.
const QStringList kToolkitFlags = {"reverse", "nograb", "dograb", "widgetcount"};
const QStringList kToolkitValued = {
    "platform",    "platformpluginpath", "platformtheme", "plugin",  "qwindowgeometry",
    "qwindowicon", "qwindowtitle",       "session",       "display", "geometry",
    "style",       "stylesheet",         "name",          "title",   "qmljsdebugger",
    "fontengine"};

// -platform and --platform are the same to the toolkit.
QString ToolkitName(const QString& arg) {
  QString name = arg.mid(arg.startsWith(QLatin1String("--")) ? 2 : 1);
  return name.section(u'=', 0, 0);
}

}  // namespace

QString StartUsage() {
  return QStringLiteral(
             "qalvex %1: fire-safety assessment of buildings\n\n"
             "Usage: qalvex [PROJECT.qxt] [--screenshot PICTURE.png]\n\n"
             "  PROJECT.qxt              the project to open\n"
             "  --screenshot PICTURE.png save a picture of the window once it is shown, then end\n"
             "  --version                print the program version\n"
             "  --help                   print this help\n\n"
             "Calculations without the window: qalvex-cli --help\n")
      .arg(QLatin1String(kProgramVersion));
}

TStartOptions ParseStartOptions(const QStringList& args) {
  using TAction = TStartOptions::TAction;
  TStartOptions options;
  const auto refuse = [&options](const QString& why) {
    options.action = TAction::saRefuse;
    options.refusal = why + QStringLiteral(" Run 'qalvex --help' for the usage.");
    return options;
  };
  QString* const ignored = nullptr;
  for (qsizetype i = 0; i < args.size(); ++i) {
    const QString& arg = args[i];
    if (arg == QLatin1String("--help") || arg == QLatin1String("-h")) {
      options.action = TAction::saHelp;
      return options;
    }
    if (arg == QLatin1String("--version") || arg == QLatin1String("-v")) {
      options.action = TAction::saVersion;
      return options;
    }
    if (!arg.startsWith(u'-') || arg == QLatin1String("-")) {
      if (options.project.isEmpty()) options.project = arg;
      continue;
    }
    QString* value = arg == QLatin1String("--screenshot")        ? &options.screenshot
                     : arg == QLatin1String("--recovery-answer") ? &options.recoveryAnswer
                     : arg == QLatin1String("--test-edit")       ? &options.testEdit
                     : arg == QLatin1String("--test-finish")     ? &options.testFinish
                                                                 : ignored;
    const QString toolkit = ToolkitName(arg);
    if (!value && kToolkitFlags.contains(toolkit)) continue;
    if (!value && !kToolkitValued.contains(toolkit))
      return refuse(QStringLiteral("qalvex: unknown option '%1'.").arg(arg));
    if (!value && arg.contains(u'=')) continue;  // -style=fusion
    if (i + 1 >= args.size()) return refuse(QStringLiteral("qalvex: option '%1' needs a value.").arg(arg));
    if (value) *value = args[i + 1];
    ++i;
  }
  return options;
}

}  // namespace qx
